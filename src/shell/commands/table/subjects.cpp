/*
 * Declares the shell commands for a school's subjects: adding by name, creating with an optional
 * code, color and department, renaming, removing, and setting code, color or department, identical
 * to the subject entries of staff_and_room_commands.
 */
#include "shell/commands/table/families.hpp"

namespace quorvel_shell::commands::table {

std::vector<DeclaredCommand> subjects_commands() {
  // Built once and passed first to every entry.
  const auto school = required<Uuid>("schoolId");
  // Only create_subject and set_subject_department take optional keys; set_subject_code and
  // set_subject_color require their value.
  return {
      service_command("add_subject", QUORVEL_SERVICE(add_subject), school, required<Text>("name")),
      service_command("create_subject", QUORVEL_SERVICE(create_subject), school, required<Text>("name"),
                      optional<Text>("code"), optional<Text>("color"), optional<Uuid>("departmentId")),
      service_command("rename_subject", QUORVEL_SERVICE(rename_subject), school, required<Uuid>("subjectId"),
                      required<Text>("newName")),
      service_command("remove_subject", QUORVEL_SERVICE(remove_subject), school, required<Uuid>("subjectId")),
      service_command("set_subject_code", QUORVEL_SERVICE(set_subject_code), school, required<Uuid>("subjectId"),
                      required<Text>("code")),
      service_command("set_subject_color", QUORVEL_SERVICE(set_subject_color), school, required<Uuid>("subjectId"),
                      required<Text>("color")),
      service_command("set_subject_department", QUORVEL_SERVICE(set_subject_department), school,
                      required<Uuid>("subjectId"), optional<Uuid>("departmentId")),
  };
}

}  // namespace quorvel_shell::commands::table
