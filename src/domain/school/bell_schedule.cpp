#include "domain/school/bell_schedule.hpp"

namespace quorvel_domain::school {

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

}  // namespace quorvel_domain::school
