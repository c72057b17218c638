/*
 * Declares, in one list, the shell commands that edit a school's departments, subjects, teachers,
 * rooms and turns. Each entry binds a command name to a service method and names its parameters,
 * always after the shared schoolId. The subject, teacher and turn entries match subjects_commands,
 * teachers_commands and turns_commands name for name and parameter for parameter, so a change to
 * one of them belongs in both lists.
 */
#include "shell/commands/table/families.hpp"

namespace quorvel_shell::commands::table {

// Returns the entries in the order written: departments, subjects, teachers, rooms, then turns.
std::vector<DeclaredCommand> staff_and_room_commands() {
  // Built once and passed first to every entry.
  const auto school = required<Uuid>("schoolId");
  // A subject can be added by name alone or created with an optional code, color and department;
  // set_subject_code and set_subject_color require their value, while set_subject_department and
  // set_teacher_department accept a missing departmentId. add_room and set_room_subjects take
  // subjectIds as a list, reorder_turns takes the turn ids in orderedIds, and
  // set_teacher_turn_on_call pairs a teacher and a turn with an I32 count.
  return {
      service_command("add_department", QUORVEL_SERVICE(add_department), school, required<Text>("name")),
      service_command("rename_department", QUORVEL_SERVICE(rename_department), school, required<Uuid>("departmentId"),
                      required<Text>("newName")),
      service_command("remove_department", QUORVEL_SERVICE(remove_department), school, required<Uuid>("departmentId")),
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
      service_command("add_room", QUORVEL_SERVICE(add_room), school, required<Text>("name"), required<I32>("capacity"),
                      required<std::vector<Uuid>>("subjectIds")),
      service_command("rename_room", QUORVEL_SERVICE(rename_room), school, required<Uuid>("roomId"),
                      required<Text>("newName")),
      service_command("remove_room", QUORVEL_SERVICE(remove_room), school, required<Uuid>("roomId")),
      service_command("set_room_capacity", QUORVEL_SERVICE(set_room_capacity), school, required<Uuid>("roomId"),
                      required<I32>("capacity")),
      service_command("set_room_subjects", QUORVEL_SERVICE(set_room_subjects), school, required<Uuid>("roomId"),
                      required<std::vector<Uuid>>("subjectIds")),
      service_command("add_turn", QUORVEL_SERVICE(add_turn), school, required<Text>("name")),
      service_command("rename_turn", QUORVEL_SERVICE(rename_turn), school, required<Uuid>("turnId"),
                      required<Text>("newName")),
      service_command("remove_turn", QUORVEL_SERVICE(remove_turn), school, required<Uuid>("turnId")),
      service_command("reorder_turns", QUORVEL_SERVICE(reorder_turns), school,
                      required<std::vector<Uuid>>("orderedIds")),
  };
}

}  // namespace quorvel_shell::commands::table
