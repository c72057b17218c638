#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "common/time.hpp"
#include "common/uuid.hpp"
#include "domain/school/value_types.hpp"

namespace quorvel_domain::school {

using quorvel_common::TimeOfDay;
using quorvel_common::Uuid;

struct TimeSlot {
  Uuid id;
  DayOfWeek day_of_week = DayOfWeek::Monday;
  TimeOfDay start_time;
  TimeOfDay end_time;  // exclusive
  std::int32_t on_call_teachers_required = 0;
  SlotKind kind = SlotKind::Class;
  std::optional<Uuid> turn_id;
  bool operator==(const TimeSlot&) const = default;
};

// The school's week of time slots.
class BellSchedule {
 public:
  // All slots, breaks included, in identifier order.
  std::vector<const TimeSlot*> time_slots() const;
  const std::map<Uuid, TimeSlot>& slots() const { return slots_; }
  const TimeSlot* find(const Uuid& id) const;

  bool operator==(const BellSchedule&) const = default;

 private:
  friend class School;
  std::map<Uuid, TimeSlot> slots_;
};

}  // namespace quorvel_domain::school
