#pragma once

// The thin layer through which the optimizer writes CP-SAT's CpModelProto.
// Variables are plain indices into the model's variable list, literals follow
// CP-SAT's negation convention (the negation of variable j is -j - 1), and
// expressions are term lists that are never merged, sorted or pruned, so the
// message holds exactly what the caller wrote. Nothing here validates: CP-SAT
// checks the model when it solves it.

#include <boost/container/small_vector.hpp>

#include <cstdint>
#include <span>
#include <variant>

#include "ortools/sat/cp_model.pb.h"

namespace kelvane::builder {

using operations_research::sat::BoolArgumentProto;
using operations_research::sat::CpModelProto;
using operations_research::sat::CpSolverResponse;
using operations_research::sat::LinearConstraintProto;

class LinearExpr;

// A literal: i >= 0 is Boolean variable i, i < 0 the negation of variable -i - 1.
struct BoolVar {
  std::int32_t index = 0;

  BoolVar negated() const { return BoolVar{~index}; }
  bool operator==(const BoolVar&) const = default;
  // Requires a response that carries a solution; a variable outside it is a defect.
  bool solution_value(const CpSolverResponse& response) const;
};

// A variable number; a BoolVar converts keeping its number, so a negative
// IntVar stands for a negated Boolean.
struct IntVar {
  std::int32_t index = 0;

  IntVar() = default;
  explicit IntVar(std::int32_t number) : index(number) {}
  IntVar(BoolVar literal) : index(literal.index) {}  // the literal is a variable
  bool operator==(const IntVar&) const = default;

  std::int64_t solution_value(const CpSolverResponse& response) const;
};

// sum(coeffs[k] * vars[k]) + constant. Up to four variable numbers and two
// coefficients live inside the value, so the common expressions (a literal,
// a literal and its negation, a literal times a weight) allocate nothing.
class LinearExpr {
 public:
  using Vars = boost::container::small_vector<std::int32_t, 4>;
  using Coeffs = boost::container::small_vector<std::int64_t, 2>;

  LinearExpr() = default;
  LinearExpr(BoolVar literal);  // every literal is an expression
  LinearExpr(IntVar variable);  // every variable is an expression
  static LinearExpr constant(std::int64_t value);

  // Appends the other's terms after the longer of the two term lists (when
  // the other is longer, its terms come first) and adds the constants.
  LinearExpr& operator+=(LinearExpr other);
  LinearExpr operator-() const;
  LinearExpr operator*(std::int64_t factor) const;

  std::span<const std::int32_t> vars() const { return {vars_.data(), vars_.size()}; }
  std::span<const std::int64_t> coeffs() const { return {coeffs_.data(), coeffs_.size()}; }
  std::int64_t constant_term() const { return constant_; }
  std::size_t size() const { return vars_.size(); }

 private:
  friend LinearExpr operator*(BoolVar literal, std::int64_t factor);

  Vars vars_;
  Coeffs coeffs_;
  std::int64_t constant_ = 0;
};

// literal * k: k times the variable, or for a negated literal k * (1 - variable).
LinearExpr operator*(BoolVar literal, std::int64_t factor);

// The empty expression plus each literal in order.
LinearExpr sum(std::span<const BoolVar> literals);

struct ClosedInterval {
  std::int64_t lower = 0;
  std::int64_t upper = 0;
};

// The constraint kinds the optimizer adds through add_cst.
struct AtMostOne {
  BoolArgumentProto literals;
};
struct ExactlyOne {
  BoolArgumentProto literals;
};
using Constraint = std::variant<LinearConstraintProto, AtMostOne, ExactlyOne>;

// The literals, in order, as the argument of a Boolean constraint.
BoolArgumentProto bool_argument(std::span<const BoolVar> literals);

class CpModelBuilder {
 public:
  BoolVar new_bool_var();
  IntVar new_int_var(std::int64_t lower, std::int64_t upper);

  // Appends the constraint with an empty name and no enforcement literal;
  // returns its index.
  std::int32_t add_cst(Constraint constraint);
  // lower <= expression <= upper for each interval; an infinite bound (an i64
  // limit) stays infinite, a finite one is shifted by the constant with
  // saturation at the i64 limits.
  std::int32_t add_linear_constraint(const LinearExpr& expression, std::span<const ClosedInterval> domain);
  std::int32_t add_linear_constraint(const LinearExpr& expression, ClosedInterval interval);
  std::int32_t add_ge(LinearExpr lhs, const LinearExpr& rhs);
  std::int32_t add_le(LinearExpr lhs, const LinearExpr& rhs);

  // Hinting a negated literal hints its variable with 1 - value; duplicates are kept.
  void add_hint(IntVar variable, std::int64_t value);
  // Replaces any earlier objective.
  void minimize(const LinearExpr& expression);

  const CpModelProto& model() const { return model_; }

 private:
  CpModelProto model_;
};

}  // namespace kelvane::builder
