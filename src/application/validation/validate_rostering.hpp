#pragma once

#include <vector>

#include "application/rostering/weekly_rostering_args.hpp"
#include "application/validation/validation_issue.hpp"

namespace quorvel_application::validation {

// Runs the fifteen feasibility checks in their fixed order and concatenates
// their issues (nothing sorted, merged or capped). Never fails and never
// changes its input.
std::vector<ValidationIssue> validate_rostering(const rostering::WeeklyRosteringArgs& args);

}  // namespace quorvel_application::validation
