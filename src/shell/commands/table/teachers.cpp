/*
 * Declares the shell commands for a school's teachers: adding by id card and full name, renaming,
 * removing, and setting the id card, the department or the on-call count for a turn, identical to
 * the teacher entries of staff_and_room_commands.
 */
#include "shell/commands/table/families.hpp"

namespace quorvel_shell::commands::table {

std::vector<DeclaredCommand> teachers_commands() {
  const auto school = required<Uuid>("schoolId");
  // departmentId is the only key that may be left out; set_teacher_turn_on_call needs a teacher, a
  // turn and an I32 count.
  return {
      service_command("add_teacher", QUORVEL_SERVICE(add_teacher), school, required<Text>("idCard"),
                      required<Text>("fullName")),
      service_command("rename_teacher", QUORVEL_SERVICE(rename_teacher), school, required<Uuid>("teacherId"),
                      required<Text>("newName")),
      service_command("remove_teacher", QUORVEL_SERVICE(remove_teacher), school, required<Uuid>("teacherId")),
      service_command("set_teacher_id_card", QUORVEL_SERVICE(set_teacher_id_card), school, required<Uuid>("teacherId"),
                      required<Text>("idCard")),
      service_command("set_teacher_department", QUORVEL_SERVICE(set_teacher_department), school,
                      required<Uuid>("teacherId"), optional<Uuid>("departmentId")),
      service_command("set_teacher_turn_on_call", QUORVEL_SERVICE(set_teacher_turn_on_call), school,
                      required<Uuid>("teacherId"), required<Uuid>("turnId"), required<I32>("count")),
  };
}

}  // namespace quorvel_shell::commands::table
