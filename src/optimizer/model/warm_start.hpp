#pragma once

#include "application/roster/roster_solution.hpp"
#include "optimizer/model/variables.hpp"

namespace quorvel_optimizer {

using quorvel_application::roster::RosterSolution;

// Seeds a freshly built model with a saved roster: every saved session that
// still matches a placement variable hints that variable true (nothing is
// hinted false, relaxations get no hint). A saved session that no longer
// matches (its teacher changed, its slot is gone...) is skipped silently, so
// a stale roster only weakens the hints.
void apply_warm_start_hints(CpModelBuilder& model, const Variables& variables, const RosterSolution& saved);

}  // namespace quorvel_optimizer
