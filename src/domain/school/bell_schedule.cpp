/*
 * Keeps the school's time slots in a map keyed by slot identifier. Each new slot is checked for a
 * start before its end, a non-negative on-call count and no overlap with a slot of the same day.
 * Creating slots on several days takes identifiers from a SlotIdentifierSource, which either draws
 * new ones and records them or hands back recorded ones, so a replayed command rebuilds the same
 * slots under the same identifiers.
 */
#include "domain/school/bell_schedule.hpp"

#include "domain/school/commands/command_rules.hpp"

namespace quorvel_domain::school {

namespace {

// The checks every new slot passes before its day is looked at.
BellSchedule::CommandResult check_slot_shape(TimeOfDay start, TimeOfDay end, std::int32_t on_call) {
  if (end <= start) return fail(DomainError::Kind::InvalidTimeSlotRange);
  if (on_call < 0) return fail(DomainError::Kind::InvalidOnCallCount);
  return {};
}

}  // namespace

Uuid SlotIdentifierSource::next() {
  if (generated_ != nullptr) {
    generated_->push_back(draw_());
    return generated_->back();
  }
  // taken_ advances only when a recorded identifier is handed out, so the k-th slot created in a
  // replay gets the k-th recorded identifier.
  if (taken_ < recorded_.size()) return recorded_[taken_++];
  return Uuid::nil();
}

std::vector<const TimeSlot*> BellSchedule::time_slots() const {
  std::vector<const TimeSlot*> out;
  out.reserve(slots_.size());
  for (const auto& [id, slot] : slots_) out.push_back(&slot);
  return out;
}

const TimeSlot* BellSchedule::find(const Uuid& id) const {
  auto it = slots_.find(id);
  return it == slots_.end() ? nullptr : &it->second;
}

bool BellSchedule::overlaps(DayOfWeek day, TimeOfDay start, TimeOfDay end) const {
  for (const auto& [id, slot] : slots_) {
    // The intervals are half-open. An existing 08:00–09:00 slot checked against a new 09:00–10:00
    // gives 09:00 < 09:00 false, so touching slots pass.
    if (slot.day_of_week == day && slot.start_time < end && start < slot.end_time) return true;
  }
  return false;
}

BellSchedule::CommandResult BellSchedule::add_time_slot(const Uuid& id, DayOfWeek day, TimeOfDay start, TimeOfDay end,
                                                        std::int32_t on_call, SlotKind kind) {
  if (auto shape = check_slot_shape(start, end, on_call); !shape) return shape;
  if (overlaps(day, start, end)) return fail(DomainError::Kind::OverlappingTimeSlot);
  slots_[id] = TimeSlot{id, day, start, end, on_call, kind, std::nullopt};
  return {};
}

BellSchedule::CommandResult BellSchedule::add_time_slot_to_days(std::span<const DayOfWeek> days, TimeOfDay start,
                                                                TimeOfDay end, std::int32_t on_call, SlotKind kind,
                                                                SlotIdentifierSource& source) {
  // The shape is checked once for all days, so a bad range or count fails before any slot is
  // stored or any identifier is taken.
  if (auto shape = check_slot_shape(start, end, on_call); !shape) return shape;
  for (DayOfWeek day : days) {
    // The skip happens before next(), which keeps recorded identifiers aligned. If Monday is
    // listed twice, only one slot is created, because the second Monday overlaps the first, and
    // the source is asked only once.
    if (overlaps(day, start, end)) continue;
    const Uuid id = source.next();
    slots_[id] = TimeSlot{id, day, start, end, on_call, kind, std::nullopt};
  }
  return {};
}

void BellSchedule::clear_turn(const Uuid& turn_id) {
  for (auto& [id, slot] : slots_) {
    if (slot.turn_id == turn_id) {
      slot.turn_id.reset();
      slot.on_call_teachers_required = 0;
    }
  }
}

BellSchedule::CommandResult BellSchedule::set_on_call_teachers_required(const Uuid& slot_id, std::int32_t count) {
  if (count < 0) return fail(DomainError::Kind::InvalidOnCallCount);
  auto it = slots_.find(slot_id);
  if (it == slots_.end()) return fail(DomainError::Kind::TimeSlotNotFound);
  it->second.on_call_teachers_required = count;
  return {};
}

}  // namespace quorvel_domain::school
