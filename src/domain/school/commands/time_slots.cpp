/*
 * Edits the bell schedule. Adding slots is delegated to the schedule, while turn changes, removal
 * and day copying work directly on its slot map. Removing a slot also drops the teacher avoidances
 * and class group blocks that name it, then prunes roster pins. Copying a day replaces each target
 * day's slots with new-id copies of the source day's slots.
 */
#include <algorithm>

#include "domain/school/commands/command_rules.hpp"
#include "domain/school/school.hpp"

namespace quorvel_domain::school {

using Kind = DomainError::Kind;

namespace {

// A slot that leaves its turn owes no on-call teachers any more.
void assign_turn(TimeSlot& slot, const std::optional<Uuid>& turn_id) {
  slot.turn_id = turn_id;
  // For example, a slot needing 2 on-call teachers drops to 0 when its turn is cleared, but keeps
  // 2 when moved to another turn.
  if (!turn_id) slot.on_call_teachers_required = 0;
}

}  // namespace

CommandResult School::add_time_slot_to_schedule(const Uuid& id, DayOfWeek day, TimeOfDay start, TimeOfDay end,
                                                std::int32_t on_call, SlotKind kind) {
  return schedule_.add_time_slot(id, day, start, end, on_call, kind);
}

CommandResult School::add_time_slot_to_days(std::span<const DayOfWeek> days, TimeOfDay start, TimeOfDay end,
                                            std::int32_t on_call, SlotKind kind, SlotIdentifierSource& source) {
  return schedule_.add_time_slot_to_days(days, start, end, on_call, kind, source);
}

CommandResult School::set_time_slot_turn(const Uuid& slot_id, const std::optional<Uuid>& turn_id) {
  // The turn is checked before the slot.
  if (turn_id && !turns_.contains(*turn_id)) return fail(Kind::TurnNotFound);
  auto it = schedule_.slots_.find(slot_id);
  if (it == schedule_.slots_.end()) return fail(Kind::TimeSlotNotFound);
  assign_turn(it->second, turn_id);
  return {};
}

CommandResult School::set_time_slots_turn(const std::vector<Uuid>& slot_ids, const std::optional<Uuid>& turn_id) {
  if (turn_id && !turns_.contains(*turn_id)) return fail(Kind::TurnNotFound);
  // Every id is checked before any slot changes, so one unknown id leaves all the slots as they
  // were.
  for (const Uuid& slot_id : slot_ids) {
    if (!schedule_.slots_.contains(slot_id)) return fail(Kind::TimeSlotNotFound);
  }
  // A repeated id just has the same turn assigned twice.
  for (const Uuid& slot_id : slot_ids) assign_turn(schedule_.slots_.at(slot_id), turn_id);
  return {};
}

CommandResult School::set_time_slot_on_call_teachers_required(const Uuid& slot_id, std::int32_t count) {
  return schedule_.set_on_call_teachers_required(slot_id, count);
}

CommandResult School::remove_time_slot(const Uuid& slot_id) {
  // Avoidances and blocks are keyed by slot id, so entries naming this slot are dropped. Pruning
  // then removes pins whose slot is gone.
  if (schedule_.slots_.erase(slot_id) == 0) return fail(Kind::TimeSlotNotFound);
  std::erase_if(teacher_slot_avoidances_, [&](const auto& entry) { return entry.first.second == slot_id; });
  std::erase_if(class_group_slot_blocks_, [&](const SlotPair& block) { return block.second == slot_id; });
  prune_roster_pins();
  return {};
}

CommandResult School::copy_day_time_slots(DayOfWeek from_day, std::span<const DayOfWeek> to_days,
                                          SlotIdentifierSource& source) {
  // Taken once, before any target day changes.
  std::vector<TimeSlot> template_slots;
  // Copies rather than pointers, because the removals below change the slot map.
  for (const auto& [id, slot] : schedule_.slots_) {
    if (slot.day_of_week == from_day) template_slots.push_back(slot);
  }
  for (DayOfWeek day : to_days) {
    // Without this skip the source day would be replaced by copies of itself with new ids, losing
    // its pins, blocks and avoidances.
    if (day == from_day) continue;
    std::vector<Uuid> replaced;
    for (const auto& [id, slot] : schedule_.slots_) {
      if (slot.day_of_week == day) replaced.push_back(id);
    }
    // Each step takes effect at once: a failure keeps the days copied so far.
    for (const Uuid& id : replaced) {
      // Goes through remove_time_slot rather than a plain erase, so the replaced slots'
      // avoidances, blocks and pins are cleared too.
      if (auto removed = remove_time_slot(id); !removed) return removed;
    }
    for (const TimeSlot& slot : template_slots) {
      // Each copy gets a new id from source and only its times, on-call count and kind, so
      // references to the replaced slots do not carry over.
      const Uuid id = source.next();
      auto added =
          schedule_.add_time_slot(id, day, slot.start_time, slot.end_time, slot.on_call_teachers_required, slot.kind);
      if (!added) return added;
    }
  }
  return {};
}

}  // namespace quorvel_domain::school
