#pragma once

#include <cstdint>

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
  bool operator==(const RosterProgress&) const = default;
};

}  // namespace quorvel_application::optimizer
