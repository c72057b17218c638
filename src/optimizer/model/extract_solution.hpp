#pragma once

#include "application/roster/roster_solution.hpp"
#include "optimizer/model/variables.hpp"

namespace quorvel_optimizer {

using kelvane::builder::CpSolverResponse;
using quorvel_application::roster::RosterSolution;

// The roster of a pass's final response: its status and figures with the
// reference pair, and for a solved model (Optimal or Feasible) the four
// session lists. The model only guarantees that enough generic rooms exist
// in each slot, so the pooled sessions are matched to rooms here: larger
// groups first, a preferred room when the rest still fits. A session left
// without a room (its dedicated room already taken in that slot, or no
// generic room left) is left out; its room relaxation is then active and
// reported as a repair. Repairs are left empty; the version absent.
RosterSolution extract_solution(const CpSolverResponse& response, const Variables& variables, double ideal_objective,
                                double worst_objective);

}  // namespace quorvel_optimizer
