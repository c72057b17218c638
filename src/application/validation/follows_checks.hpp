#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "application/validation/feasibility_check.hpp"
#include "application/validation/group_members.hpp"

// A follows group wants the lessons of `before` followed, on the same day,
// by those of `after`.
namespace quorvel_application::validation {

// "VALIDATION_FOLLOWS_SIMULTANEOUS_CONFLICT" (follows group; no parameters):
// its two members are also bound, directly or through a chain of
// simultaneous groups sharing members, to run at the same time.
class SimultaneousFollowsConflict final : public FeasibilityCheck {
 public:
  std::vector<ValidationIssue> evaluate(const ValidationContext& context) const override;
};

// "VALIDATION_FOLLOWS_LENGTH_EXCEEDS_DAY" (follows group; "combined",
// "available"): the two members together need more consecutive class slots
// than the longest day has.
class FollowsCombinedLength final : public FeasibilityCheck {
 public:
  std::vector<ValidationIssue> evaluate(const ValidationContext& context) const override;
};

// The shortest and longest run, in consecutive slots, of a member's weekly
// lessons: (1, 1) when spread, the smallest and largest block otherwise;
// nothing when the member resolves to nothing, has no weekly lessons or has
// no blocks.
std::optional<std::pair<std::int32_t, std::int32_t>> follows_member_run_span(const rostering::WeeklyRosteringArgs& args,
                                                                             const MemberVariant& member);

}  // namespace quorvel_application::validation
