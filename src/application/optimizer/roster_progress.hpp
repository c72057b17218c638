#pragma once

#include <cstdint>
#include <string_view>

#include "common/json/fields.hpp"

namespace quorvel_application::optimizer {

// Sent for every improved solution of a solve. The objective figures are
// CP-SAT's at that moment; the ideal and worst figures are the run's fixed
// reference pair, so the interface can place the objective between them.
struct RosterProgress {
  // Counts solutions over the whole run: it does not restart at a later pass.
  std::uint32_t solution_index = 0;
  double objective_value = 0.0;
  double best_objective_bound = 0.0;
  double elapsed_secs = 0.0;
  double ideal_objective = 0.0;
  double worst_objective = 0.0;

  static constexpr std::string_view kRecordName = "RosterProgress";
  static void fields(auto& self, auto& f) {
    f.required("solutionIndex", self.solution_index);
    f.required("objectiveValue", self.objective_value);
    f.required("bestObjectiveBound", self.best_objective_bound);
    f.required("elapsedSecs", self.elapsed_secs);
    f.required("idealObjective", self.ideal_objective);
    f.required("worstObjective", self.worst_objective);
  }
  bool operator==(const RosterProgress&) const = default;
};

// JSON (the "onProgress" channel's message): the keys above in this order, a
// figure that is not finite as null.
QUORVEL_DECLARE_RECORD_JSON(RosterProgress)

}  // namespace quorvel_application::optimizer
