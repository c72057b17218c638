#pragma once

// Reading a built model back in the terms the tests speak: linear
// constraints as merged term maps with their bounds, at-most-one
// constraints as literal sets, variable domains, and solves through the
// real CP-SAT with few workers.

#include <cstdint>
#include <map>
#include <ostream>
#include <set>
#include <utility>
#include <vector>

#include "kelvane/builder.hpp"
#include "ortools/sat/cp_model.pb.h"

namespace model_view {

using kelvane::builder::BoolVar;
using kelvane::builder::IntVar;
using kelvane::builder::LinearExpr;
using operations_research::sat::CpModelProto;
using operations_research::sat::CpSolverResponse;

// sum(terms) within [lower, upper], equal terms merged, zero terms dropped.
struct Linear {
  std::map<std::int32_t, std::int64_t> terms;
  std::int64_t lower = 0;
  std::int64_t upper = 0;
  auto operator<=>(const Linear&) const = default;
};
// "lower <= 1*x3 + -1*x7 <= upper" in test failures.
void PrintTo(const Linear& linear, std::ostream* out);

// An expression's merged terms and its constant.
struct Terms {
  std::map<std::int32_t, std::int64_t> terms;
  std::int64_t constant = 0;
  bool operator==(const Terms&) const = default;
};
Terms terms_of(const LinearExpr& expression);

std::vector<Linear> linear_constraints(const CpModelProto& model);
// The literals of every at-most-one constraint.
std::vector<std::set<std::int32_t>> at_most_ones(const CpModelProto& model);
std::pair<std::int64_t, std::int64_t> domain_of(const CpModelProto& model, IntVar variable);

// The linear constraints that mention `variable`.
std::vector<Linear> constraints_on(const CpModelProto& model, IntVar variable);

std::set<std::int32_t> indices(const std::vector<BoolVar>& literals);

// Minimises `objective` with two workers to its proof, however long the
// machine takes (the test's own limit bounds a broken search).
CpSolverResponse minimise(kelvane::builder::CpModelBuilder model, const LinearExpr& objective);

bool is_solution(const CpSolverResponse& response);

}  // namespace model_view
