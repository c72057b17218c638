/*
 * Sums the per-turn on-call counts as unsigned 32-bit values, so an overflowing total wraps
 * instead of being undefined.
 */
#include "domain/school/teacher.hpp"

namespace quorvel_domain::school {

std::int32_t Teacher::total_on_call() const {
  std::uint32_t total = 0;
  for (const auto& [turn, count] : on_call_by_turn) total += static_cast<std::uint32_t>(count);
  return static_cast<std::int32_t>(total);
}

}  // namespace quorvel_domain::school
