/*
 * Completes a partial CP-SAT assignment by bound propagation over interval hulls. Propagator keeps
 * a lower and an upper bound for each variable, the constraints that watch each variable, and a
 * FIFO queue of constraints to revisit; narrowing a bound requeues every constraint that watches
 * that variable. complete_assignment fixes the given values, propagates every constraint, then
 * settle fixes the open variables one at a time in index order and propagates after each. Because
 * propagation only uses hulls, the result is accepted only after satisfied checks exact domains
 * and every constraint.
 */
#include "optimizer/construction/hint_completion.hpp"

#include <algorithm>
#include <deque>

namespace quorvel_optimizer::construction {

namespace {

using operations_research::sat::ConstraintProto;
using operations_research::sat::CpModelProto;

// Values stay far inside the i64 range in a week model (at most a few
// million), so sums of bounds cannot overflow.
class Propagator {
 public:
  explicit Propagator(const CpModelProto& model) : model_(model) {
    const int n = model.variables_size();
    lower_.resize(static_cast<std::size_t>(n));
    upper_.resize(static_cast<std::size_t>(n));
    watching_.resize(static_cast<std::size_t>(n));
    for (int v = 0; v < n; ++v) {
      const auto& domain = model.variables(v).domain();
      // A domain is a flat list of interval ends, so its first and last entries give the hull; an
      // empty domain leaves the variable at 0..0.
      lower_[static_cast<std::size_t>(v)] = domain.empty() ? 0 : domain[0];
      upper_[static_cast<std::size_t>(v)] = domain.empty() ? 0 : domain[domain.size() - 1];
    }
    for (int c = 0; c < model.constraints_size(); ++c) {
      for (int v : variables_of(model.constraints(c))) watching_[static_cast<std::size_t>(v)].push_back(c);
    }
    queued_.assign(static_cast<std::size_t>(model.constraints_size()), false);
  }

  bool fix(int v, std::int64_t value) { return tighten(v, value, value); }

  bool propagate_all() {
    for (int c = 0; c < model_.constraints_size(); ++c) enqueue(c);
    return propagate();
  }

  // Open variables take the bound the objective prefers, one at a time.
  bool settle() {
    std::vector<std::int64_t> objective(lower_.size(), 0);
    if (model_.has_objective()) {
      for (int k = 0; k < model_.objective().vars_size(); ++k) {
        objective[static_cast<std::size_t>(model_.objective().vars(k))] += model_.objective().coeffs(k);
      }
    }
    for (std::size_t v = 0; v < lower_.size(); ++v) {
      if (lower_[v] == upper_[v]) continue;
      // The objective is minimised, so a negative total coefficient favours the upper bound, and a
      // zero or positive one, including for variables the objective omits, favours the lower
      // bound. There is no backtracking, so the first contradiction fails the whole completion.
      const std::int64_t value = objective[v] < 0 ? upper_[v] : lower_[v];
      if (!fix(static_cast<int>(v), value) || !propagate()) return false;
    }
    return true;
  }

  // After a successful settle every lower bound equals its upper bound, so the lower bounds are
  // the values.
  std::vector<std::int64_t> values() const { return lower_; }

 private:
  static std::vector<int> variables_of(const ConstraintProto& constraint) {
    std::vector<int> vars;
    if (constraint.has_linear()) {
      vars.assign(constraint.linear().vars().begin(), constraint.linear().vars().end());
    } else if (constraint.has_at_most_one() || constraint.has_exactly_one()) {
      const auto& literals =
          constraint.has_at_most_one() ? constraint.at_most_one().literals() : constraint.exactly_one().literals();
      // A negative literal ~v refers to variable v, so both signs make the constraint watch the
      // same variable.
      for (int literal : literals) vars.push_back(literal >= 0 ? literal : ~literal);
    }
    return vars;
  }

  void enqueue(int c) {
    // A constraint already waiting is not queued twice, so the queue never holds more entries than
    // there are constraints.
    if (queued_[static_cast<std::size_t>(c)]) return;
    queued_[static_cast<std::size_t>(c)] = true;
    queue_.push_back(c);
  }

  bool tighten(int v, std::int64_t lower, std::int64_t upper) {
    auto& lo = lower_[static_cast<std::size_t>(v)];
    auto& hi = upper_[static_cast<std::size_t>(v)];
    // Nothing narrows, so nothing is requeued; this is what lets propagation reach a fixed point.
    if (lower <= lo && upper >= hi) return true;
    lo = std::max(lo, lower);
    hi = std::min(hi, upper);
    if (lo > hi) return false;
    for (int c : watching_[static_cast<std::size_t>(v)]) enqueue(c);
    return true;
  }

  bool propagate() {
    while (!queue_.empty()) {
      const int c = queue_.front();
      queue_.pop_front();
      queued_[static_cast<std::size_t>(c)] = false;
      const ConstraintProto& constraint = model_.constraints(c);
      // Kinds other than linear, at-most-one and exactly-one are passed over here; satisfied
      // rejects them at the end.
      const bool kept = constraint.has_linear()        ? propagate_linear(constraint)
                        : constraint.has_at_most_one() ? propagate_literals(constraint.at_most_one().literals(), false)
                        : constraint.has_exactly_one() ? propagate_literals(constraint.exactly_one().literals(), true)
                                                       : true;
      if (!kept) {
        // Pending work is dropped on a contradiction, and the caller gives up.
        queue_.clear();
        return false;
      }
    }
    return true;
  }

  // The constraint's interval hull; the exact domain is checked at the end.
  bool propagate_linear(const ConstraintProto& constraint) {
    const auto& linear = constraint.linear();
    if (linear.domain_size() < 2) return true;
    const std::int64_t lower = linear.domain(0);
    const std::int64_t upper = linear.domain(linear.domain_size() - 1);
    std::int64_t least = 0;
    std::int64_t most = 0;
    // least and most bound the whole sum from below and above; for example, x + y in [0,3] with x
    // in [0,5] and y in [2,4] gives least 2 and most 9.
    for (int k = 0; k < linear.vars_size(); ++k) {
      const auto [low, high] = term_range(linear.vars(k), linear.coeffs(k));
      least += low;
      most += high;
    }
    if (least > upper || most < lower) return false;
    // Each term is bounded by what the other terms leave: for x in the example, room = 3 - (2 - 0)
    // = 1, so x drops to at most 1. least and most are not updated inside this loop, but narrowing
    // a bound requeues this constraint, so it runs again with the new bounds.
    for (int k = 0; k < linear.vars_size(); ++k) {
      const std::int64_t coeff = linear.coeffs(k);
      if (coeff == 0) continue;
      const int v = linear.vars(k);
      const auto [low, high] = term_range(v, coeff);
      // coeff * x <= upper - (least - low) and >= lower - (most - high)
      const bool bounded_above = upper != std::numeric_limits<std::int64_t>::max();
      const bool bounded_below = lower != std::numeric_limits<std::int64_t>::min();
      std::int64_t new_lower = lower_[static_cast<std::size_t>(v)];
      std::int64_t new_upper = upper_[static_cast<std::size_t>(v)];
      if (bounded_above) {
        const std::int64_t room = upper - (least - low);
        if (coeff > 0) {
          new_upper = std::min(new_upper, floor_div(room, coeff));
        } else {
          // Dividing by a negative coefficient flips the inequality, so the room above bounds x
          // from below.
          new_lower = std::max(new_lower, ceil_div(room, coeff));
        }
      }
      if (bounded_below) {
        const std::int64_t need = lower - (most - high);
        if (coeff > 0) {
          new_lower = std::max(new_lower, ceil_div(need, coeff));
        } else {
          new_upper = std::min(new_upper, floor_div(need, coeff));
        }
      }
      if (!tighten(v, new_lower, new_upper)) return false;
    }
    return true;
  }

  std::pair<std::int64_t, std::int64_t> term_range(int v, std::int64_t coeff) const {
    const std::int64_t a = coeff * lower_[static_cast<std::size_t>(v)];
    const std::int64_t b = coeff * upper_[static_cast<std::size_t>(v)];
    return {std::min(a, b), std::max(a, b)};
  }

  static std::int64_t floor_div(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    // Division truncates toward zero, so step down when there is a remainder and the signs differ:
    // -7 / 2 gives -3, adjusted to -4. ceil_div(7, 2) is then -floor_div(-7, 2) = 4.
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
  }
  static std::int64_t ceil_div(std::int64_t a, std::int64_t b) { return -floor_div(-a, b); }

  // A literal's value range: the variable's, or its complement's.
  std::pair<std::int64_t, std::int64_t> literal_range(int literal) const {
    if (literal >= 0) return {lower_[static_cast<std::size_t>(literal)], upper_[static_cast<std::size_t>(literal)]};
    const auto v = static_cast<std::size_t>(~literal);
    // The complement 1 - x mirrors the bounds: x in [0,1] stays [0,1], and x fixed at 1 gives
    // [0,0].
    return {1 - upper_[v], 1 - lower_[v]};
  }
  bool set_literal(int literal, std::int64_t value) {
    return literal >= 0 ? fix(literal, value) : fix(~literal, 1 - value);
  }

  template <typename Literals>
  bool propagate_literals(const Literals& literals, bool exactly) {
    int true_count = 0;
    int open_count = 0;
    int open_literal = 0;
    for (int literal : literals) {
      const auto [low, high] = literal_range(literal);
      if (low == 1) ++true_count;
      if (low == 0 && high == 1) {
        ++open_count;
        open_literal = literal;
      }
    }
    if (true_count > 1) return false;
    // One true literal forces every open literal to false.
    if (true_count == 1) {
      for (int literal : literals) {
        const auto [low, high] = literal_range(literal);
        if (low == 0 && high == 1 && !set_literal(literal, 0)) return false;
      }
      return true;
    }
    // For exactly-one with no true literal, having no open literal is a contradiction, and a
    // single open literal must be true.
    if (exactly && open_count == 0) return false;
    if (exactly && open_count == 1) return set_literal(open_literal, 1);
    return true;
  }

  const CpModelProto& model_;
  std::vector<std::int64_t> lower_;
  std::vector<std::int64_t> upper_;
  std::vector<std::vector<int>> watching_;
  std::vector<bool> queued_;
  std::deque<int> queue_;
};

bool in_domain(std::int64_t value, const google::protobuf::RepeatedField<std::int64_t>& domain) {
  // Domains are sorted pairs of inclusive ends; an empty domain admits nothing.
  for (int k = 0; k + 1 < domain.size(); k += 2) {
    if (value >= domain[k] && value <= domain[k + 1]) return true;
  }
  return false;
}

bool satisfied(const CpModelProto& model, const std::vector<std::int64_t>& values) {
  const auto literal_value = [&](int literal) {
    return literal >= 0 ? values[static_cast<std::size_t>(literal)] : 1 - values[static_cast<std::size_t>(~literal)];
  };
  for (int v = 0; v < model.variables_size(); ++v) {
    if (!in_domain(values[static_cast<std::size_t>(v)], model.variables(v).domain())) return false;
  }
  // Unlike propagate_linear, this checks each sum against its exact domain, so a value in a gap
  // between intervals fails here.
  for (const ConstraintProto& constraint : model.constraints()) {
    if (constraint.has_linear()) {
      std::int64_t total = 0;
      for (int k = 0; k < constraint.linear().vars_size(); ++k) {
        total += constraint.linear().coeffs(k) * values[static_cast<std::size_t>(constraint.linear().vars(k))];
      }
      if (!in_domain(total, constraint.linear().domain())) return false;
    } else if (constraint.has_at_most_one() || constraint.has_exactly_one()) {
      const auto& literals =
          constraint.has_at_most_one() ? constraint.at_most_one().literals() : constraint.exactly_one().literals();
      std::int64_t count = 0;
      for (int literal : literals) count += literal_value(literal);
      if (count > 1 || (constraint.has_exactly_one() && count != 1)) return false;
    } else {
      return false;  // a kind the week model never writes
    }
  }
  return true;
}

}  // namespace

std::optional<std::vector<std::int64_t>> complete_assignment(const CpModelProto& model,
                                                             const std::vector<std::optional<std::int64_t>>& given) {
  Propagator propagator(model);
  // Given values beyond the model's variables are ignored, and variables without a given value
  // stay open.
  for (std::size_t v = 0; v < given.size() && v < static_cast<std::size_t>(model.variables_size()); ++v) {
    if (given[v] && !propagator.fix(static_cast<int>(v), *given[v])) return std::nullopt;
  }
  // Fixing only queues watchers; propagate_all queues every constraint, so constraints without
  // given variables are enforced too before open variables are chosen.
  if (!propagator.propagate_all() || !propagator.settle()) return std::nullopt;
  std::vector<std::int64_t> values = propagator.values();
  if (!satisfied(model, values)) return std::nullopt;
  return values;
}

}  // namespace quorvel_optimizer::construction
