/*
 * Declares, in one list, the commands for complementary activities, simultaneous groups, follows
 * groups, roster pins and rostering objectives. Each command name is bound to a service method,
 * followed by the arguments it reads, in the order listed. Argument values pass through
 * ServiceValue: member records become domain members, and the objectives argument is unwrapped.
 * The same declarations, argument for argument, are also given by complementary_activities.cpp,
 * follows_groups.cpp, roster_pins.cpp and rostering_objectives.cpp.
 */
#include "shell/commands/table/families.hpp"

namespace quorvel_shell::commands::table {

// Builds 26 declarations: ten for complementary activities, five each for simultaneous groups,
// follows groups and pins, and one for objectives. The using declarations name argument types that
// only these entries need.
std::vector<DeclaredCommand> arrangement_commands() {
  using quorvel_application::dto::FollowsMemberDto;
  using quorvel_application::dto::SimultaneousMemberDto;
  using quorvel_application::service::RosteringObjectivesArgument;
  using quorvel_domain::school::BlockPattern;
  using quorvel_domain::school::RosterPin;
  // Declared once and reused, so every command here reads the school under the key schoolId, and a
  // change to this key reaches all 26 entries.
  const auto school = required<Uuid>("schoolId");
  // Shared by the eight complementary-activity commands that address an existing activity; add and
  // create read no activity id.
  const auto activity = required<Uuid>("activityId");
  // Used by both the simultaneous-group and the follows-group commands, which read the group under
  // the same key, groupId.
  const auto group = required<Uuid>("groupId");
  // Group renames read the new name under newName, while rename_complementary_activity reads it
  // under name. Vectors of SimultaneousMemberDto are converted element by element into
  // SimultaneousMember, and FollowsMemberDto values are converted one at a time. RosterPin has no
  // ServiceValue specialisation, so it passes through as read.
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
      service_command("add_simultaneous_group", QUORVEL_SERVICE(add_simultaneous_group), school, required<Text>("name"),
                      required<std::vector<SimultaneousMemberDto>>("members")),
      service_command("rename_simultaneous_group", QUORVEL_SERVICE(rename_simultaneous_group), school, group,
                      required<Text>("newName")),
      service_command("remove_simultaneous_group", QUORVEL_SERVICE(remove_simultaneous_group), school, group),
      service_command("set_simultaneous_group_members", QUORVEL_SERVICE(set_simultaneous_group_members), school, group,
                      required<std::vector<SimultaneousMemberDto>>("members")),
      service_command("set_simultaneous_group_pattern", QUORVEL_SERVICE(set_simultaneous_group_pattern), school, group,
                      required<BlockPattern>("blockPattern")),
      service_command("add_follows_group", QUORVEL_SERVICE(add_follows_group), school, required<Text>("name"),
                      required<FollowsMemberDto>("before"), required<FollowsMemberDto>("after"),
                      required<bool>("allowBreak")),
      service_command("rename_follows_group", QUORVEL_SERVICE(rename_follows_group), school, group,
                      required<Text>("newName")),
      service_command("remove_follows_group", QUORVEL_SERVICE(remove_follows_group), school, group),
      service_command("set_follows_group_members", QUORVEL_SERVICE(set_follows_group_members), school, group,
                      required<FollowsMemberDto>("before"), required<FollowsMemberDto>("after")),
      service_command("set_follows_group_allow_break", QUORVEL_SERVICE(set_follows_group_allow_break), school, group,
                      required<bool>("allowBreak")),
      service_command("pin_roster_slot", QUORVEL_SERVICE(pin_roster_slot), school, required<RosterPin>("pin")),
      service_command("pin_roster_slots", QUORVEL_SERVICE(pin_roster_slots), school,
                      required<std::vector<RosterPin>>("pins")),
      service_command("unpin_roster_slot", QUORVEL_SERVICE(unpin_roster_slot), school, required<RosterPin>("pin")),
      service_command("unpin_roster_slots", QUORVEL_SERVICE(unpin_roster_slots), school,
                      required<std::vector<RosterPin>>("pins")),
      service_command("clear_roster_pins", QUORVEL_SERVICE(clear_roster_pins), school),
      service_command("set_rostering_objectives", QUORVEL_SERVICE(set_rostering_objectives), school,
                      required<RosteringObjectivesArgument>("objectives")),
  };
}

}  // namespace quorvel_shell::commands::table
