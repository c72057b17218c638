#pragma once

#include <string>
#include <vector>

#include "application/validation/feasibility_check.hpp"

// Who teaches what, and groups of lessons that must run at the same time.
namespace quorvel_application::validation {

// "VALIDATION_SUBJECT_UNSTAFFED" (class group; "subjectId"): a requirement
// whose teacher is missing or names no teacher of the input. A co-teacher
// never staffs a lesson.
class SubjectStaffing final : public FeasibilityCheck {
 public:
  std::vector<ValidationIssue> evaluate(const ValidationContext& context) const override;
};

// "VALIDATION_ELECTIVE_UNSTAFFED" (elective block; "subjectId"): the same for
// each subject of an elective block.
class ElectiveStaffing final : public FeasibilityCheck {
 public:
  std::vector<ValidationIssue> evaluate(const ValidationContext& context) const override;
};

// "VALIDATION_SIMULTANEOUS_PATTERN_MISMATCH" (simultaneous group; no
// parameters): members spread over the week in different shapes.
class SimultaneousPatternMismatch final : public FeasibilityCheck {
 public:
  std::vector<ValidationIssue> evaluate(const ValidationContext& context) const override;
};

// "VALIDATION_SIMULTANEOUS_TEACHER_CLASH" (simultaneous group; "teacherId"):
// the first teacher, in member order, who would teach twice at once.
class SimultaneousTeacherClash final : public FeasibilityCheck {
 public:
  std::vector<ValidationIssue> evaluate(const ValidationContext& context) const override;
};

// Equal for two patterns exactly when they are the same weekly shape:
// "spread", or the sorted block lengths joined by "+" followed by "|gap" and
// the total of gap days when that total is not 0 ("1+2+2|gap1").
std::string pattern_key(const rostering::BlockPattern& pattern);

}  // namespace quorvel_application::validation
