/*
 * Sums the weekly lesson counts of a rostering request: every class group's requirements, then
 * every elective block.
 */
#include "application/rostering/count_sessions.hpp"

namespace quorvel_application::rostering {

namespace {

// Clamps a negative count to 0 before the unsigned cast, so -3 adds nothing instead of wrapping.
std::uint32_t non_negative(std::int32_t count) { return count < 0 ? 0u : static_cast<std::uint32_t>(count); }

}  // namespace

std::uint32_t count_sessions(const WeeklyRosteringArgs& args) {
  std::uint32_t total = 0;
  for (const auto& group : args.class_groups) {
    for (const auto& requirement : group.weekly_subject_requirements) {
      total += non_negative(requirement.weekly_slots_required);
    }
  }
  for (const auto& block : args.elective_blocks) total += non_negative(block.weekly_slots_required);
  return total;
}

}  // namespace quorvel_application::rostering
