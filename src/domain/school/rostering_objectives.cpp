/*
 * Turns balance levels into solver weight factors and normalizes stored objectives; normalized()
 * relies on clamped(), and the record macros supply the JSON codecs.
 */
#include "domain/school/rostering_objectives.hpp"

#include <algorithm>

#include "common/json/record.hpp"

namespace quorvel_domain::school {

std::int64_t SolverBalance::scale(std::uint8_t level, std::int64_t base) {
  // Levels above 4 scale like 4, so the largest factor is 16/4 = 4. For example, level 3 with base
  // 10 gives 10*8/4 = 20, and level 0 with base 3 gives 3/4 = 0.
  const int shift = std::min<int>(level, 4);
  // Multiplying keeps the sign; C++ division truncates toward zero.
  return (base * (std::int64_t{1} << shift)) / 4;
}

SolverBalance SolverBalance::clamped() const {
  auto cap = [](std::uint8_t level) { return std::min<std::uint8_t>(level, 4); };
  return SolverBalance{cap(curriculum), cap(availability_blocks), cap(caps_and_minimums), cap(duties),
                       cap(preferences)};
}

RosteringObjectives RosteringObjectives::normalized() const {
  RosteringObjectives result = *this;
  // Only these fields are bounded; the enabled flags pass through as given, and a disabled setting
  // still has its value clamped.
  result.min_daily_teaching_slots.minimum = std::clamp(min_daily_teaching_slots.minimum, 1, 8);
  result.max_weekly_in_school_slots.maximum = std::max(max_weekly_in_school_slots.maximum, 1);
  result.solver_balance = solver_balance.clamped();
  return result;
}

QUORVEL_DEFINE_RECORD_JSON(ObjectiveSetting)
QUORVEL_DEFINE_RECORD_JSON(MinDailyTeachingSetting)
QUORVEL_DEFINE_RECORD_JSON(MaxWeeklyInSchoolSlotsSetting)
QUORVEL_DEFINE_RECORD_JSON(SolverBalance)
QUORVEL_DEFINE_RECORD_JSON(RosteringObjectives)

}  // namespace quorvel_domain::school
