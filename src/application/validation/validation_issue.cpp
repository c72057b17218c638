/*
 * Defines the two JSON writers that the header declares for issues and reports.
 */
#include "application/validation/validation_issue.hpp"

#include "common/json/record.hpp"

namespace quorvel_application::validation {

QUORVEL_DEFINE_RECORD_WRITERS(ValidationIssue)
QUORVEL_DEFINE_RECORD_WRITERS(ValidationReport)

}  // namespace quorvel_application::validation
