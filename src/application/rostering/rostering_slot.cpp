/*
 * Gives RosteringSlot its JSON reading and writing through the record macro, and defines the
 * std::hash the header declares so slots can key unordered maps and sets.
 */
#include "application/rostering/rostering_slot.hpp"

#include <boost/container_hash/hash.hpp>

#include "common/json/record.hpp"

namespace quorvel_application::rostering {

QUORVEL_DEFINE_RECORD_JSON(RosteringSlot)

}  // namespace quorvel_application::rostering

namespace {

void hash_time(std::size_t& seed, const quorvel_common::TimeOfDay& time) {
  boost::hash_combine(seed, time.hour);
  boost::hash_combine(seed, time.minute);
  boost::hash_combine(seed, time.second);
  boost::hash_combine(seed, time.nanosecond);
}

}  // namespace

std::size_t std::hash<quorvel_application::rostering::RosteringSlot>::operator()(
    const quorvel_application::rostering::RosteringSlot& slot) const noexcept {
  std::size_t seed = 0;
  boost::hash_combine(seed, static_cast<std::uint8_t>(slot.day_of_week));
  hash_time(seed, slot.start);
  hash_time(seed, slot.end);
  boost::hash_combine(seed, slot.on_call_teachers_required);
  boost::hash_combine(seed, static_cast<std::uint8_t>(slot.kind));
  // Presence goes into the seed before the bytes, so a slot without a turn and a slot with one
  // feed different sequences, just as equality tells them apart.
  boost::hash_combine(seed, slot.turn_id.has_value());
  if (slot.turn_id) {
    for (std::uint8_t byte : slot.turn_id->bytes()) boost::hash_combine(seed, byte);
  }
  return seed;
}
