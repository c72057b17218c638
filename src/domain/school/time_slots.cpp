/*
 * Schedule commands that reach the school's slots. Adding slots and setting on-call counts go to
 * the schedule, while turn assignment checks the school's turns first.
 */
#include "domain/school/command_rules.hpp"
#include "domain/school/school.hpp"

namespace quorvel_domain::school {

using Kind = DomainError::Kind;

namespace {

// A slot that leaves its turn owes no on-call teachers any more.
void assign_turn(TimeSlot& slot, const std::optional<Uuid>& turn_id) {
  slot.turn_id = turn_id;
  if (!turn_id) slot.on_call_teachers_required = 0;
}

}  // namespace

CommandResult School::add_time_slot_to_schedule(const Uuid& id, DayOfWeek day, TimeOfDay start, TimeOfDay end,
                                                std::int32_t on_call, SlotKind kind) {
  return schedule_.add_time_slot(id, day, start, end, on_call, kind);
}

CommandResult School::set_time_slot_turn(const Uuid& slot_id, const std::optional<Uuid>& turn_id) {
  // The turn is checked before the slot, so when both are unknown the error is TurnNotFound.
  if (turn_id && !turns_.contains(*turn_id)) return fail(Kind::TurnNotFound);
  auto it = schedule_.slots_.find(slot_id);
  if (it == schedule_.slots_.end()) return fail(Kind::TimeSlotNotFound);
  assign_turn(it->second, turn_id);
  return {};
}

CommandResult School::set_time_slots_turn(const std::vector<Uuid>& slot_ids, const std::optional<Uuid>& turn_id) {
  if (turn_id && !turns_.contains(*turn_id)) return fail(Kind::TurnNotFound);
  for (const Uuid& slot_id : slot_ids) {
    // Every slot is checked before any is changed, so one unknown identifier leaves all slots
    // untouched. A repeated identifier is simply assigned twice.
    if (!schedule_.slots_.contains(slot_id)) return fail(Kind::TimeSlotNotFound);
  }
  // at cannot throw here, because each id was just found.
  for (const Uuid& slot_id : slot_ids) assign_turn(schedule_.slots_.at(slot_id), turn_id);
  return {};
}

CommandResult School::set_time_slot_on_call_teachers_required(const Uuid& slot_id, std::int32_t count) {
  return schedule_.set_on_call_teachers_required(slot_id, count);
}

}  // namespace quorvel_domain::school
