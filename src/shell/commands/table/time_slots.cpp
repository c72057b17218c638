/*
 * Declares the shell commands for a school's time slots: adding one on a day or on several days,
 * removing, copying one day's slots to other days, and setting the on-call teachers required or
 * the turn of one or more slots. The entries match the first seven of
 * schedule_and_class_group_commands.
 */
#include "shell/commands/table/families.hpp"

namespace quorvel_shell::commands::table {

std::vector<DeclaredCommand> time_slots_commands() {
  using quorvel_domain::school::SlotKind;
  const auto school = required<Uuid>("schoolId");
  // Only turnId is optional, in both turn setters; plural forms take days, toDays or timeSlotIds
  // as lists, and slot times arrive as text in startTime and endTime.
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
  };
}

}  // namespace quorvel_shell::commands::table
