/*
 * Reads a built CP-SAT model back into plain values the tests can compare. Linear constraints
 * become ordered term maps with their bounds, at-most-one constraints become literal sets, and a
 * variable's domain becomes its lowest and highest value. It also runs the real solver with two
 * workers and tells whether a response holds a solution.
 */
#include "model_view.hpp"

#include <limits>

#include "kelvane/ffi/solver.hpp"

namespace model_view {

namespace {

// Sums the coefficients of repeated variables and drops those that cancel, so vars {3, 7, 3} with
// coeffs {1, -1, -1} give {7: -1}. The map's ordering makes the result independent of the order of
// the terms.
std::map<std::int32_t, std::int64_t> merged(const auto& vars, const auto& coeffs) {
  std::map<std::int32_t, std::int64_t> terms;
  for (int k = 0; k < static_cast<int>(vars.size()); ++k) terms[vars[k]] += coeffs[k];
  std::erase_if(terms, [](const auto& term) { return term.second == 0; });
  return terms;
}

}  // namespace

void PrintTo(const Linear& linear, std::ostream* out) {
  *out << linear.lower << " <=";
  for (const auto& [variable, coeff] : linear.terms) *out << " " << coeff << "*x" << variable;
  *out << " <= " << linear.upper;
}

Terms terms_of(const LinearExpr& expression) {
  return {merged(expression.vars(), expression.coeffs()), expression.constant_term()};
}

std::vector<Linear> linear_constraints(const CpModelProto& model) {
  std::vector<Linear> found;
  for (const auto& constraint : model.constraints()) {
    if (!constraint.has_linear()) continue;
    const auto& linear = constraint.linear();
    // The bounds are the first two domain entries, that is, the first interval.
    found.push_back({merged(linear.vars(), linear.coeffs()), linear.domain(0), linear.domain(1)});
  }
  return found;
}

std::vector<std::set<std::int32_t>> at_most_ones(const CpModelProto& model) {
  std::vector<std::set<std::int32_t>> found;
  for (const auto& constraint : model.constraints()) {
    if (!constraint.has_at_most_one()) continue;
    const auto& literals = constraint.at_most_one().literals();
    found.emplace_back(literals.begin(), literals.end());
  }
  return found;
}

std::pair<std::int64_t, std::int64_t> domain_of(const CpModelProto& model, IntVar variable) {
  const auto& domain = model.variables(variable.index).domain();
  // The first and last domain entries, which are the variable's lowest and highest values.
  return {domain.Get(0), domain.Get(domain.size() - 1)};
}

std::vector<Linear> constraints_on(const CpModelProto& model, IntVar variable) {
  std::vector<Linear> found;
  for (Linear& linear : linear_constraints(model)) {
    if (linear.terms.contains(variable.index)) found.push_back(std::move(linear));
  }
  return found;
}

std::set<std::int32_t> indices(const std::vector<BoolVar>& literals) {
  std::set<std::int32_t> found;
  for (BoolVar literal : literals) found.insert(literal.index);
  return found;
}

// The builder is taken by value, so the caller's model gets no objective.
CpSolverResponse minimise(kelvane::builder::CpModelBuilder model, const LinearExpr& objective) {
  model.minimize(objective);
  operations_research::sat::SatParameters parameters;
  parameters.set_num_workers(2);
  kelvane::ffi::Solver solver;
  return solver.solve(model.model(), parameters, nullptr);
}

// Both of these statuses carry a solution; no other status does.
bool is_solution(const CpSolverResponse& response) {
  return response.status() == operations_research::sat::OPTIMAL ||
         response.status() == operations_research::sat::FEASIBLE;
}

}  // namespace model_view
