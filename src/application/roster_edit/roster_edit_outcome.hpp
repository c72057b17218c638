#pragma once

#include <string_view>
#include <vector>

#include "application/roster/roster_solution.hpp"
#include "application/validation/validation_issue.hpp"
#include "common/json/fields.hpp"

namespace quorvel_application::roster_edit {

// An applied manual edit: the roster after it, and the warnings computed
// on the roster before it.
struct RosterEditOutcome {
  roster::RosterSolution solution;
  std::vector<validation::ValidationIssue> warnings;

  static constexpr std::string_view kRecordName = "RosterEditOutcome";
  static void fields(auto& self, auto& f) {
    f.required("solution", self.solution);
    f.required("warnings", self.warnings);
  }
  bool operator==(const RosterEditOutcome&) const = default;
};

// {"solution": the roster's interface form, "warnings": [issues]}.
QUORVEL_DECLARE_RECORD_WRITERS(RosterEditOutcome)

}  // namespace quorvel_application::roster_edit
