#pragma once

// Models of known behaviour for the solver tests and the benchmark.

#include <cstdint>

#include "kelvane/builder.hpp"

namespace solver_models {

// Maximise 3a + 4b + 5c with weights 2, 3, 4 and capacity 5, as the
// minimisation of -(3a + 4b + 5c): optimum -7 with a and b.
kelvane::builder::CpModelBuilder small_knapsack();

// n Boolean variables in 2n random weighted constraints of five terms, with
// a weighted objective. A few dozen variables solve to optimality in well
// under a second through a stream of improving solutions; a few thousand
// keep CP-SAT searching for minutes.
kelvane::builder::CpModelBuilder random_packing(std::int32_t variables);

// variables Boolean variables and constraints linear constraints of three
// terms each, with an objective over every variable: the transfer-size model.
kelvane::builder::CpModelBuilder wide_model(std::int32_t variables, std::int32_t constraints);

}  // namespace solver_models
