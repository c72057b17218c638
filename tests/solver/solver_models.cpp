/*
 * Builds fixed CP-SAT models for the solver tests and benchmark, each returned as a builder whose
 * model is read with model(). All three minimise a negated value, so the solver maximises it. The
 * packing model draws its variable indices from a fixed-seed linear congruential generator, so
 * every call with the same count gives the same model.
 */
#include "solver_models.hpp"

#include <array>
#include <vector>

namespace solver_models {

using kelvane::builder::BoolVar;
using kelvane::builder::ClosedInterval;
using kelvane::builder::CpModelBuilder;
using kelvane::builder::LinearExpr;

CpModelBuilder small_knapsack() {
  CpModelBuilder builder;
  const BoolVar a = builder.new_bool_var();
  const BoolVar b = builder.new_bool_var();
  const BoolVar c = builder.new_bool_var();
  LinearExpr weight = a * 2;
  weight += b * 3;
  weight += c * 4;
  builder.add_linear_constraint(weight, ClosedInterval{0, 5});
  LinearExpr value = a * -3;
  value += b * -4;
  value += c * -5;
  builder.minimize(value);
  return builder;
}

CpModelBuilder random_packing(std::int32_t variables) {
  // A fixed linear congruential sequence, so every run builds the same model.
  std::uint64_t state = 12345;
  auto next = [&state](std::uint64_t bound) {
    // Unsigned multiplication wraps modulo 2^64. The state's high bits (from bit 33) are then
    // reduced modulo bound, giving an index in [0, bound).
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<std::int32_t>((state >> 33) % bound);
  };
  CpModelBuilder builder;
  std::vector<BoolVar> x;
  for (std::int32_t i = 0; i < variables; ++i) x.push_back(builder.new_bool_var());
  constexpr std::array<std::int64_t, 5> weights = {3, 5, 7, 11, 13};
  for (std::int32_t k = 0; k < 2 * variables; ++k) {
    LinearExpr load;
    // The five drawn indices may repeat; the repeated terms stay separate, as expression addition
    // never merges.
    for (std::int64_t weight : weights) load += x[next(static_cast<std::uint64_t>(variables))] * weight;
    builder.add_linear_constraint(load, ClosedInterval{0, 20});
  }
  LinearExpr objective;
  // Objective weights cycle through 1 to 17 by index, so variable 17 gets -1 again.
  for (std::int32_t i = 0; i < variables; ++i) objective += x[i] * -(1 + i % 17);
  builder.minimize(objective);
  return builder;
}

CpModelBuilder wide_model(std::int32_t variables, std::int32_t constraints) {
  CpModelBuilder builder;
  std::vector<BoolVar> x;
  x.reserve(static_cast<std::size_t>(variables));
  for (std::int32_t i = 0; i < variables; ++i) x.push_back(builder.new_bool_var());
  for (std::int32_t k = 0; k < constraints; ++k) {
    // Indices are taken modulo variables, so variables must be positive.
    LinearExpr triple = x[k % variables];
    triple += x[(k * 7 + 1) % variables];
    triple += x[(k * 13 + 5) % variables];
    builder.add_linear_constraint(triple, ClosedInterval{0, 2});
  }
  // Minimising the negated sum of all variables sets as many as the constraints allow.
  builder.minimize(-kelvane::builder::sum(x));
  return builder;
}

}  // namespace solver_models
