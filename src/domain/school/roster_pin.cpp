/*
 * Reads and replaces a pin's time slot through std::visit, so either alternative works without
 * first checking which one the pin holds.
 */
#include "domain/school/roster_pin.hpp"

#include "common/json/record.hpp"

namespace quorvel_domain::school {

const Uuid& RosterPin::time_slot_id() const {
  return std::visit([](const auto& pin) -> const Uuid& { return pin.time_slot_id; }, variant);
}

RosterPin RosterPin::in_slot(const Uuid& time_slot_id) const {
  // Works on a copy, so the pin it is called on stays unchanged.
  RosterPin moved = *this;
  std::visit([&](auto& pin) { pin.time_slot_id = time_slot_id; }, moved.variant);
  return moved;
}

QUORVEL_DEFINE_RECORD_JSON(RosterPin)

}  // namespace quorvel_domain::school
