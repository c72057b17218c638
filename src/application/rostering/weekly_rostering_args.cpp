/*
 * Sums a teacher's on-call counts across turns into an unsigned total; counts 3, -2 and 4 give 7.
 */
#include "application/rostering/weekly_rostering_args.hpp"

namespace quorvel_application::rostering {

std::uint32_t RosteringTeacher::total_on_call() const {
  std::uint32_t total = 0;
  for (const auto& [turn, count] : on_call_by_turn) {
    if (count > 0) total += static_cast<std::uint32_t>(count);
  }
  return total;
}

}  // namespace quorvel_application::rostering
