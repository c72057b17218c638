#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "application/rostering/weekly_rostering_args.hpp"
#include "application/validation/validation_issue.hpp"
#include "domain/school/value_types.hpp"

namespace quorvel_application::validation {

using rostering::WeeklyRosteringArgs;
using quorvel_domain::school::DayOfWeek;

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

// Counting in the checks is signed 32-bit. A sum that leaves the range wraps
// in two's complement, as the stored counts would, computed in unsigned
// arithmetic so that it is never undefined.
namespace count32 {

inline std::int32_t add(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
inline std::int32_t sub(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
inline std::int32_t mul(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}
// A number of list entries (or any unsigned count) taken as a signed count.
inline std::int32_t of(std::uint64_t n) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(n)); }

}  // namespace count32

}  // namespace quorvel_application::validation
