#pragma once

// Short names for the constraint shapes the week model writes, so each rule
// reads as its inequality.

#include <cstdint>
#include <limits>
#include <span>

#include "kelvane/builder.hpp"

namespace quorvel_optimizer {

inline constexpr std::int64_t unbounded_below = std::numeric_limits<std::int64_t>::min();
inline constexpr std::int64_t unbounded_above = std::numeric_limits<std::int64_t>::max();

// expression <= bound
inline void add_at_most(kelvane::builder::CpModelBuilder& model, const kelvane::builder::LinearExpr& expression,
                        std::int64_t bound) {
  model.add_linear_constraint(expression, kelvane::builder::ClosedInterval{unbounded_below, bound});
}

// expression >= bound
inline void add_at_least(kelvane::builder::CpModelBuilder& model, const kelvane::builder::LinearExpr& expression,
                         std::int64_t bound) {
  model.add_linear_constraint(expression, kelvane::builder::ClosedInterval{bound, unbounded_above});
}

// expression == value
inline void add_equal(kelvane::builder::CpModelBuilder& model, const kelvane::builder::LinearExpr& expression,
                      std::int64_t value) {
  model.add_linear_constraint(expression, kelvane::builder::ClosedInterval{value, value});
}

// At most one of the literals is true (CP-SAT's own constraint kind).
inline void add_at_most_one(kelvane::builder::CpModelBuilder& model,
                            std::span<const kelvane::builder::BoolVar> literals) {
  model.add_cst(kelvane::builder::AtMostOne{kelvane::builder::bool_argument(literals)});
}

// a + b, leaving both operands as they are.
inline kelvane::builder::LinearExpr plus(kelvane::builder::LinearExpr a, const kelvane::builder::LinearExpr& b) {
  a += b;
  return a;
}

}  // namespace quorvel_optimizer
