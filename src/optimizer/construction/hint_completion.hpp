#pragma once

// A value for every variable of a model, given values for some of them: the
// auxiliary variables a rule introduces (run and window variables, slacks,
// indicators) follow from the placement variables by bound propagation over
// the model's own constraints. Where propagation leaves a variable open it
// takes the bound the objective prefers (its lower bound when the
// objective does not mention it) and propagation goes on. CP-SAT accepts a
// complete hint that satisfies every constraint as a first solution before
// it presolves; a partial hint only steers its search.

#include <cstdint>
#include <optional>
#include <vector>

#include "ortools/sat/cp_model.pb.h"

namespace quorvel_optimizer::construction {

// Nothing when the given values break a constraint, or when a choice made
// for an open variable leads to one (there is no backtracking).
std::optional<std::vector<std::int64_t>> complete_assignment(const operations_research::sat::CpModelProto& model,
                                                             const std::vector<std::optional<std::int64_t>>& given);

}  // namespace quorvel_optimizer::construction
