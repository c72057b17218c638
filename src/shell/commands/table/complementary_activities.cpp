/*
 * Declares the ten commands that create, rename, remove and configure complementary activities,
 * binding each command name to the service method of the same name. Arguments are read in the
 * order listed. add reads only a name, while create reads the name, an optional code and color,
 * weekly hours, the participant flag and list, the together flag and the teaching-load flag.
 */
#include "shell/commands/table/families.hpp"

namespace quorvel_shell::commands::table {

// Its entries are the same as the complementary-activity entries of arrangement_commands.
std::vector<DeclaredCommand> complementary_activities_commands() {
  const auto school = required<Uuid>("schoolId");
  // Shared by the eight commands that act on an existing activity.
  const auto activity = required<Uuid>("activityId");
  // set_complementary_activity_participants requires both allTeachers and teacherIds, so the list
  // is sent even when the flag is set. Code and color are optional only at creation; their setters
  // require them.
  return {
      service_command("add_complementary_activity", QUORVEL_SERVICE(add_complementary_activity), school,
                      required<Text>("name")),
      service_command("create_complementary_activity", QUORVEL_SERVICE(create_complementary_activity), school,
                      required<Text>("name"), optional<Text>("code"), optional<Text>("color"),
                      required<I32>("weeklyHours"), required<bool>("allTeachers"),
                      required<std::vector<Uuid>>("teacherIds"), required<bool>("together"),
                      required<bool>("countsAsTeachingLoad")),
      service_command("rename_complementary_activity", QUORVEL_SERVICE(rename_complementary_activity), school, activity,
                      required<Text>("name")),
      service_command("remove_complementary_activity", QUORVEL_SERVICE(remove_complementary_activity), school,
                      activity),
      service_command("set_complementary_activity_code", QUORVEL_SERVICE(set_complementary_activity_code), school,
                      activity, required<Text>("code")),
      service_command("set_complementary_activity_color", QUORVEL_SERVICE(set_complementary_activity_color), school,
                      activity, required<Text>("color")),
      service_command("set_complementary_activity_counts_as_teaching_load",
                      QUORVEL_SERVICE(set_complementary_activity_counts_as_teaching_load), school, activity,
                      required<bool>("countsAsTeachingLoad")),
      service_command("set_complementary_activity_participants",
                      QUORVEL_SERVICE(set_complementary_activity_participants), school, activity,
                      required<bool>("allTeachers"), required<std::vector<Uuid>>("teacherIds")),
      service_command("set_complementary_activity_scheduling", QUORVEL_SERVICE(set_complementary_activity_scheduling),
                      school, activity, required<bool>("together")),
      service_command("set_complementary_activity_weekly_hours",
                      QUORVEL_SERVICE(set_complementary_activity_weekly_hours), school, activity,
                      required<I32>("weeklyHours")),
  };
}

}  // namespace quorvel_shell::commands::table
