#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "optimizer/run/run_budgets.hpp"

namespace {

using namespace quorvel_optimizer;

struct BudgetCase {
  std::optional<double> limit;
  double probe;
  std::optional<double> main;
};

TEST(RunBudgets, ProbeAndMainPassShareOfTheLimit) {
  const std::vector<BudgetCase> cases = {
      {10.0, 2.0, 6.0}, {60.0, 9.0, 36.0}, {std::nullopt, 12.0, std::nullopt}, {4.0, 2.0, 5.0}, {200.0, 12.0, 120.0},
  };
  for (const BudgetCase& c : cases) {
    SCOPED_TRACE(c.limit.value_or(-1));
    EXPECT_DOUBLE_EQ(day_probe_budget(c.limit), c.probe);
    EXPECT_EQ(main_pass_limit(c.limit), c.main);
  }
}

TEST(RunBudgets, LaterPassesRunOnlyWhileTheirMarginRemains) {
  // Limit 10 with probe and main pass spent (2 + 6 s): neither later pass.
  EXPECT_FALSE(later_pass_fits(10.0, 8.0, elective_pin_pass_margin_secs));
  EXPECT_FALSE(later_pass_fits(10.0, 8.0, soft_pass_margin_secs));
  // The main pass proved optimality within 1 s: the soft pass gets the 7 s left.
  EXPECT_TRUE(later_pass_fits(10.0, 3.0, soft_pass_margin_secs));
  EXPECT_EQ(soft_pass_limit(10.0, 3.0), 7.0);
  // Exactly the margin left is not more than it.
  EXPECT_FALSE(later_pass_fits(20.0, 10.0, elective_pin_pass_margin_secs));
  EXPECT_FALSE(later_pass_fits(60.0, 51.0, elective_pin_pass_margin_secs));
  // Limit 60 with 9 + 36 s spent: 15 s remain, the pin pass gets half.
  EXPECT_TRUE(later_pass_fits(60.0, 45.0, elective_pin_pass_margin_secs));
  EXPECT_EQ(elective_pin_pass_limit(60.0, 45.0), 7.5);
  EXPECT_EQ(elective_pin_pass_limit(60.0, 51.0), 5.0);  // half of 9 s is below the floor
  // No limit: every pass runs, unbounded.
  EXPECT_TRUE(later_pass_fits(std::nullopt, 1e9, elective_pin_pass_margin_secs));
  EXPECT_EQ(elective_pin_pass_limit(std::nullopt, 3.0), std::nullopt);
  EXPECT_EQ(soft_pass_limit(std::nullopt, 3.0), std::nullopt);
}

}  // namespace
