/*
 * Declares, in one list, the shell commands that edit a school's time slots, class groups,
 * class-group slot blocks and teacher slot avoidances. Each entry binds a command name to a
 * service method through QUORVEL_SERVICE and names its parameters with required or optional,
 * always after the shared schoolId. The time-slot entries match time_slots_commands, and the block
 * and avoidance entries match slot_availability_commands, name for name and parameter for
 * parameter, so a change to one of them belongs in both lists.
 */
#include "shell/commands/table/families.hpp"

namespace quorvel_shell::commands::table {

// Builds a new vector on each call, with entries in the order written: time slots first, then
// class groups, then slot blocks, then teacher avoidances.
std::vector<DeclaredCommand> schedule_and_class_group_commands() {
  using quorvel_domain::school::SlotKind;
  using quorvel_domain::school::TeacherSlotAvoidanceLevel;
  // Every command here acts on one school, so its schoolId descriptor is built once and shared by
  // all entries.
  const auto school = required<Uuid>("schoolId");
  // Only four parameters may be left out: turnId in set_time_slot_turn and set_time_slots_turn,
  // roomId in set_class_group_preferred_room, and level in set_teacher_slot_avoidances, although
  // the single-slot set_teacher_slot_avoidance requires its level. Plural forms take lists where
  // the single forms take one value: days instead of dayOfWeek, toDays, timeSlotIds;
  // set_class_group_slot_blocks also requires a blocked flag.
  return {
      service_command("add_time_slot", QUORVEL_SERVICE(add_time_slot), school, required<DayOfWeek>("dayOfWeek"),
                      required<Text>("startTime"), required<Text>("endTime"), required<I32>("onCallTeachersRequired"),
                      required<SlotKind>("kind")),
      service_command("add_time_slot_to_days", QUORVEL_SERVICE(add_time_slot_to_days), school,
                      required<std::vector<DayOfWeek>>("days"), required<Text>("startTime"), required<Text>("endTime"),
                      required<I32>("onCallTeachersRequired"), required<SlotKind>("kind")),
      service_command("remove_time_slot", QUORVEL_SERVICE(remove_time_slot), school, required<Uuid>("timeSlotId")),
      service_command("copy_day_time_slots", QUORVEL_SERVICE(copy_day_time_slots), school,
                      required<DayOfWeek>("fromDay"), required<std::vector<DayOfWeek>>("toDays")),
      service_command("set_time_slot_on_call_teachers_required",
                      QUORVEL_SERVICE(set_time_slot_on_call_teachers_required), school, required<Uuid>("timeSlotId"),
                      required<I32>("onCallTeachersRequired")),
      service_command("set_time_slot_turn", QUORVEL_SERVICE(set_time_slot_turn), school, required<Uuid>("timeSlotId"),
                      optional<Uuid>("turnId")),
      service_command("set_time_slots_turn", QUORVEL_SERVICE(set_time_slots_turn), school,
                      required<std::vector<Uuid>>("timeSlotIds"), optional<Uuid>("turnId")),
      service_command("add_class_group", QUORVEL_SERVICE(add_class_group), school, required<Text>("name"),
                      required<I32>("numberOfStudents")),
      service_command("rename_class_group", QUORVEL_SERVICE(rename_class_group), school, required<Uuid>("classGroupId"),
                      required<Text>("newName")),
      service_command("remove_class_group", QUORVEL_SERVICE(remove_class_group), school,
                      required<Uuid>("classGroupId")),
      service_command("set_class_group_size", QUORVEL_SERVICE(set_class_group_size), school,
                      required<Uuid>("classGroupId"), required<I32>("numberOfStudents")),
      service_command("set_class_group_preferred_room", QUORVEL_SERVICE(set_class_group_preferred_room), school,
                      required<Uuid>("classGroupId"), optional<Uuid>("roomId")),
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
