/*
 * Declares the shell commands that block or unblock time slots for a class group and set or clear
 * a teacher's avoidance of time slots, the same six entries that schedule_and_class_group_commands
 * lists last.
 */
#include "shell/commands/table/families.hpp"

namespace quorvel_shell::commands::table {

std::vector<DeclaredCommand> slot_availability_commands() {
  using quorvel_domain::school::TeacherSlotAvoidanceLevel;
  // Every entry acts on one school, so the schoolId descriptor is built once.
  const auto school = required<Uuid>("schoolId");
  // Single-slot forms take one timeSlotId; plural forms take timeSlotIds, with a required blocked
  // flag for class groups and, for teachers, a level that unlike the single form's may be left
  // out.
  return {
      service_command("block_class_group_slot", QUORVEL_SERVICE(block_class_group_slot), school,
                      required<Uuid>("classGroupId"), required<Uuid>("timeSlotId")),
      service_command("unblock_class_group_slot", QUORVEL_SERVICE(unblock_class_group_slot), school,
                      required<Uuid>("classGroupId"), required<Uuid>("timeSlotId")),
      service_command("set_class_group_slot_blocks", QUORVEL_SERVICE(set_class_group_slot_blocks), school,
                      required<Uuid>("classGroupId"), required<std::vector<Uuid>>("timeSlotIds"),
                      required<bool>("blocked")),
      service_command("set_teacher_slot_avoidance", QUORVEL_SERVICE(set_teacher_slot_avoidance), school,
                      required<Uuid>("teacherId"), required<Uuid>("timeSlotId"),
                      required<TeacherSlotAvoidanceLevel>("level")),
      service_command("set_teacher_slot_avoidances", QUORVEL_SERVICE(set_teacher_slot_avoidances), school,
                      required<Uuid>("teacherId"), required<std::vector<Uuid>>("timeSlotIds"),
                      optional<TeacherSlotAvoidanceLevel>("level")),
      service_command("clear_teacher_slot_avoidance", QUORVEL_SERVICE(clear_teacher_slot_avoidance), school,
                      required<Uuid>("teacherId"), required<Uuid>("timeSlotId")),
  };
}

}  // namespace quorvel_shell::commands::table
