/*
 * Splits an optional run time limit into per-phase budgets.
 */
#include "optimizer/run/run_budgets.hpp"

#include <algorithm>

namespace quorvel_optimizer {

double day_probe_budget(std::optional<double> limit_secs) {
  if (!limit_secs) return 12.0;
  // A 40 s limit gives 6 s; a 10 s limit gives 2 s; a 100 s limit gives 12 s.
  return std::min(std::max(0.15 * *limit_secs, 2.0), 12.0);
}

std::optional<double> main_pass_limit(std::optional<double> limit_secs) {
  if (!limit_secs) return std::nullopt;
  // A 5 s limit gives 5 s, not 3 s.
  return std::max(0.6 * *limit_secs, 5.0);
}

bool later_pass_fits(std::optional<double> limit_secs, double elapsed_secs, double margin_secs) {
  return !limit_secs || *limit_secs - elapsed_secs > margin_secs;
}

std::optional<double> elective_pin_pass_limit(std::optional<double> limit_secs, double elapsed_secs) {
  if (!limit_secs) return std::nullopt;
  // A 60 s limit with 30 s spent gives 15 s.
  return std::max(0.5 * (*limit_secs - elapsed_secs), 5.0);
}

std::optional<double> soft_pass_limit(std::optional<double> limit_secs, double elapsed_secs) {
  if (!limit_secs) return std::nullopt;
  // A 60 s limit with 40 s spent gives 20 s.
  return *limit_secs - elapsed_secs;
}

}  // namespace quorvel_optimizer
