#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "application/validation/feasibility_check.hpp"

namespace quorvel_application::validation {

// "VALIDATION_FIXED_BLOCKS_DAYS_UNREACHABLE": a fixed-blocks pattern needs
// more days with long enough runs of usable class slots than the week has,
// once the slots blocked for its class groups and those its teachers cannot
// work are taken out. Entity the class group with "needed", "available",
// "runLength" and "subjectId" for a requirement (groups and requirements in
// list order), then entity the elective block without "subjectId".
class FixedBlocksDaySupply final : public FeasibilityCheck {
 public:
  std::vector<ValidationIssue> evaluate(const ValidationContext& context) const override;
};

// For the first run length L that falls short: how many blocks need a run of
// at least L, and how many days offer one.
struct DaySupplyShortfall {
  std::int32_t needed = 0;
  std::int32_t available = 0;
  std::int32_t run_length = 0;
  bool operator==(const DaySupplyShortfall&) const = default;
};

// Each day holds at most one block, in its longest run of consecutive class
// slots (breaks do not interrupt a run) none of which is blocked for one of
// `class_group_ids` or avoided at level Blocked by one of the present
// `teacher_ids`.
std::optional<DaySupplyShortfall> day_supply_shortfall(const rostering::WeeklyRosteringArgs& args,
                                                       const std::vector<std::uint8_t>& blocks,
                                                       const std::vector<std::optional<Uuid>>& teacher_ids,
                                                       const std::vector<Uuid>& class_group_ids);

}  // namespace quorvel_application::validation
