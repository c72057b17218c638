#pragma once

#include <vector>

#include "application/validation/feasibility_check.hpp"

// The two teacher-load objectives against each teacher's work; each check
// runs only while its objective is enabled. A stored minimum or maximum
// below 1 counts as 1.
namespace quorvel_application::validation {

// "VALIDATION_MIN_DAILY_TEACHING_UNREACHABLE" (teacher; "days", "minimum",
// "coverableDays", "available"): the teacher's lessons cannot fill the
// minimum on every day the teacher can be in school. A block of consecutive
// lessons cannot be split across days, so a long piece fills one day alone
// and shorter pieces are pooled.
class MinimumDailyTeaching final : public FeasibilityCheck {
 public:
  std::vector<ValidationIssue> evaluate(const ValidationContext& context) const override;
};

// "VALIDATION_MAX_WEEKLY_IN_SCHOOL_EXCEEDED" (teacher; "required",
// "maximum"): lessons, on-call duties and complementary hours already exceed
// the maximum of slots in school.
class MaxWeeklyInSchoolSlots final : public FeasibilityCheck {
 public:
  std::vector<ValidationIssue> evaluate(const ValidationContext& context) const override;
};

}  // namespace quorvel_application::validation
