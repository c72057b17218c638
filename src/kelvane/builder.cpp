/*
 * Writes CP-SAT model messages directly into the CpModelProto that CpModelBuilder owns, using
 * plain variable numbers throughout. LinearExpr collects the terms that BoolVar and IntVar convert
 * into, turning a negated literal into a coefficient change plus a constant. add_linear_constraint
 * folds that constant into the domain, and minimize turns it into the objective offset.
 */
#include "kelvane/builder.hpp"

#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

namespace kelvane::builder {

namespace {

constexpr std::int64_t i64_min = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t i64_max = std::numeric_limits<std::int64_t>::max();

std::int64_t saturating_sub(std::int64_t a, std::int64_t b) {
  std::int64_t result = 0;
  if (!__builtin_sub_overflow(a, b, &result)) return result;
  // Overflow passes max only when b is negative and min only when b is positive; e.g. (i64_max -
  // 1) - (-5) gives i64_max.
  return b < 0 ? i64_max : i64_min;
}

std::int64_t solution_at(const CpSolverResponse& response, std::int32_t variable) {
  // Throws rather than reading a value the response does not hold.
  if (variable < 0 || variable >= response.solution_size()) {
    throw std::out_of_range("variable " + std::to_string(variable) + " is outside a solution of " +
                            std::to_string(response.solution_size()) + " values");
  }
  return response.solution(variable);
}

}  // namespace

bool BoolVar::solution_value(const CpSolverResponse& response) const {
  if (index >= 0) return solution_at(response, index) != 0;
  // ~index recovers the variable of a negated literal, e.g. ~(-4) = 3; the literal is true when
  // that variable is 0.
  return solution_at(response, ~index) == 0;
}

std::int64_t IntVar::solution_value(const CpSolverResponse& response) const {
  if (index >= 0) return solution_at(response, index);
  return 1 - solution_at(response, ~index);
}

LinearExpr::LinearExpr(BoolVar literal) : LinearExpr(literal * 1) {}

// The number is read as a literal, so a negative IntVar becomes 1 - variable.
LinearExpr::LinearExpr(IntVar variable) : LinearExpr(BoolVar{variable.index}) {}

LinearExpr LinearExpr::constant(std::int64_t value) {
  LinearExpr expression;
  expression.constant_ = value;
  return expression;
}

LinearExpr& LinearExpr::operator+=(LinearExpr other) {
  // other is a copy, so swapping keeps the longer list's storage and copies only the shorter one.
  if (vars_.size() < other.vars_.size()) std::swap(*this, other);
  vars_.insert(vars_.end(), other.vars_.begin(), other.vars_.end());
  coeffs_.insert(coeffs_.end(), other.coeffs_.begin(), other.coeffs_.end());
  constant_ += other.constant_;
  return *this;
}

LinearExpr LinearExpr::operator-() const { return *this * -1; }

LinearExpr LinearExpr::operator*(std::int64_t factor) const {
  LinearExpr product = *this;
  for (auto& coeff : product.coeffs_) coeff *= factor;
  product.constant_ *= factor;
  return product;
}

LinearExpr operator*(BoolVar literal, std::int64_t factor) {
  LinearExpr term;
  if (literal.index >= 0) {
    term.vars_.push_back(literal.index);
    term.coeffs_.push_back(factor);
  } else {
    term.vars_.push_back(~literal.index);
    term.coeffs_.push_back(-factor);
    // k * (1 - v) = -k * v + k; e.g. literal -4 with factor 5 gives variable 3, coefficient -5 and
    // constant 5.
    term.constant_ = factor;
  }
  return term;
}

LinearExpr sum(std::span<const BoolVar> literals) {
  LinearExpr total;
  for (BoolVar literal : literals) total += literal;
  return total;
}

BoolArgumentProto bool_argument(std::span<const BoolVar> literals) {
  BoolArgumentProto argument;
  argument.mutable_literals()->Reserve(static_cast<int>(literals.size()));
  // Negative indices pass through unchanged because CP-SAT reads them with the same negation
  // convention.
  for (BoolVar literal : literals) argument.add_literals(literal.index);
  return argument;
}

BoolVar CpModelBuilder::new_bool_var() { return BoolVar{new_int_var(0, 1).index}; }

IntVar CpModelBuilder::new_int_var(std::int64_t lower, std::int64_t upper) {
  // A new variable's number is the count before it is added, so numbers run 0, 1, 2 in creation
  // order.
  const auto number = static_cast<std::int32_t>(model_.variables_size());
  auto* variable = model_.add_variables();
  variable->add_domain(lower);
  variable->add_domain(upper);
  return IntVar{number};
}

std::int32_t CpModelBuilder::add_cst(Constraint constraint) {
  const auto index = static_cast<std::int32_t>(model_.constraints_size());
  auto* added = model_.add_constraints();
  // Each alternative is moved into its own field of the new constraint.
  std::visit(
      [added](auto&& chosen) {
        using Chosen = std::decay_t<decltype(chosen)>;
        if constexpr (std::is_same_v<Chosen, LinearConstraintProto>) {
          *added->mutable_linear() = std::move(chosen);
        } else if constexpr (std::is_same_v<Chosen, AtMostOne>) {
          *added->mutable_at_most_one() = std::move(chosen.literals);
        } else {
          *added->mutable_exactly_one() = std::move(chosen.literals);
        }
      },
      std::move(constraint));
  return index;
}

std::int32_t CpModelBuilder::add_linear_constraint(const LinearExpr& expression,
                                                   std::span<const ClosedInterval> domain) {
  // Written in place: a model holds hundreds of thousands of these.
  const auto index = static_cast<std::int32_t>(model_.constraints_size());
  LinearConstraintProto& linear = *model_.add_constraints()->mutable_linear();
  linear.mutable_vars()->Add(expression.vars().begin(), expression.vars().end());
  linear.mutable_coeffs()->Add(expression.coeffs().begin(), expression.coeffs().end());
  // expression + c lies in [l, u] exactly when the terms lie in [l - c, u - c]; e.g. x + 3 <= 10
  // stores an upper bound of 7.
  const std::int64_t shift = expression.constant_term();
  linear.mutable_domain()->Reserve(static_cast<int>(2 * domain.size()));
  for (const ClosedInterval& interval : domain) {
    linear.add_domain(interval.lower == i64_min ? i64_min : saturating_sub(interval.lower, shift));
    linear.add_domain(interval.upper == i64_max ? i64_max : saturating_sub(interval.upper, shift));
  }
  return index;
}

std::int32_t CpModelBuilder::add_linear_constraint(const LinearExpr& expression, ClosedInterval interval) {
  return add_linear_constraint(expression, std::span<const ClosedInterval>(&interval, 1));
}

std::int32_t CpModelBuilder::add_ge(LinearExpr lhs, const LinearExpr& rhs) {
  // lhs - rhs >= 0, so the terms and constants of both sides end up in one expression.
  lhs += -rhs;
  return add_linear_constraint(lhs, ClosedInterval{0, i64_max});
}

std::int32_t CpModelBuilder::add_le(LinearExpr lhs, const LinearExpr& rhs) {
  lhs += -rhs;
  return add_linear_constraint(lhs, ClosedInterval{i64_min, 0});
}

void CpModelBuilder::add_hint(IntVar variable, std::int64_t value) {
  auto* hint = model_.mutable_solution_hint();
  if (variable.index >= 0) {
    hint->add_vars(variable.index);
    hint->add_values(value);
  } else {
    // A negated literal's hint goes on its variable, flipped: hinting 1 on ~v hints v = 0.
    hint->add_vars(~variable.index);
    hint->add_values(1 - value);
  }
}

void CpModelBuilder::minimize(const LinearExpr& expression) {
  auto* objective = model_.mutable_objective();
  objective->Clear();
  objective->mutable_vars()->Add(expression.vars().begin(), expression.vars().end());
  objective->mutable_coeffs()->Add(expression.coeffs().begin(), expression.coeffs().end());
  // The term list holds no constant, so it becomes the offset; a scaling of 1.0 keeps the
  // objective in the expression's units.
  objective->set_offset(static_cast<double>(expression.constant_term()));
  objective->set_scaling_factor(1.0);
}

}  // namespace kelvane::builder
