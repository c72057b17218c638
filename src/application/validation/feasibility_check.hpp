#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "application/count32.hpp"
#include "application/rostering/weekly_rostering_args.hpp"
#include "application/validation/validation_issue.hpp"
#include "domain/school/value_types.hpp"

namespace quorvel_application::validation {

using quorvel_domain::school::DayOfWeek;
using rostering::WeeklyRosteringArgs;

// What every check reads: the input and the week's number of class slots
// (breaks not counted), truncated to 32 bits.
struct ValidationContext {
  const WeeklyRosteringArgs& args;
  std::uint32_t class_slot_count = 0;
};

// One necessary condition of a feasible week. Checks hold no state; an empty
// result promises nothing.
class FeasibilityCheck {
 public:
  virtual ~FeasibilityCheck() = default;
  virtual std::vector<ValidationIssue> evaluate(const ValidationContext& context) const = 0;
};

// The number of class slots of each day that has at least one.
std::unordered_map<DayOfWeek, std::uint32_t> class_slots_by_day(const std::vector<rostering::RosteringSlot>& slots);

}  // namespace quorvel_application::validation
