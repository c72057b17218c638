// The weekly shapes' structure; their effect on placements is solved in
// week_solve_test.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "optimizer/block_patterns.hpp"
#include "optimizer/model_view.hpp"
#include "optimizer/week_builder.hpp"

namespace {

using namespace quorvel_optimizer;
using namespace week_builder;
using namespace model_view;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

struct Shaped {
  CpModelBuilder model;
  Variables variables;
  LinearExpr soft;
};

Shaped shape(const WeeklyRosteringArgs& args) {
  Shaped shaped;
  auto variables = build_variables(shaped.model, args);
  EXPECT_TRUE(variables.has_value());
  if (variables) shaped.variables = std::move(*variables);
  apply_block_pattern_constraints(shaped.model, args, shaped.variables, 500, shaped.soft);
  apply_elective_session_per_day_constraint(shaped.model, args, shaped.variables, 500, shaped.soft);
  return shaped;
}

TEST(BlockPatterns, AWeekWithoutClassSlotsShapesNoRequirement) {
  WeekBuilder week;
  week.add_slot(break_slot(DayOfWeek::Monday, TimeOfDay::hm(10, 0), TimeOfDay::hm(10, 30)));
  const Uuid subject = week.add_subject();
  week.add_room(30);
  week.require(week.add_class_group(), subject, week.add_teacher(), 2, BlockPattern::fixed_blocks({1, 1}, {2}));
  const Shaped shaped = shape(week.args);
  EXPECT_EQ(shaped.model.model().constraints_size(), 0);
  EXPECT_EQ(shaped.model.model().variables_size(), 0);
}

TEST(BlockPatterns, SpreadPutsEveryRoomChoiceOfADayInOneRule) {
  WeekBuilder week;
  const auto monday = week.add_day(DayOfWeek::Monday, 2);
  const Uuid subject = week.add_subject();
  week.add_room(30, {subject});
  week.add_room(30, {subject});
  const Uuid group = week.add_class_group();
  week.require(group, subject, week.add_teacher(), 1);
  const Shaped shaped = shape(week.args);
  std::vector<BoolVar> all;
  for (const auto& session : shaped.variables.class_sessions) all.push_back(session.var);
  ASSERT_THAT(all, SizeIs(4));
  EXPECT_THAT(at_most_ones(shaped.model.model()), ElementsAre(indices(all)));
  (void)monday;
}

TEST(BlockPatterns, GapWindowsOnlyWhileTheyFitTheWeek) {
  struct Case {
    const char* name;
    BlockPattern pattern;
    std::size_t windows;
  };
  const std::vector<Case> cases = {
      {"gaps summing to 0 cost nothing", BlockPattern::fixed_blocks({1, 1}, {0}), 0},
      {"two blocks, two gap days: windows of 2 and 3 days", BlockPattern::fixed_blocks({1, 1}, {1, 1}), 2},
      {"three blocks and six gap days: windows of 3 to 7 days only", BlockPattern::fixed_blocks({1, 1, 1}, {3, 3}), 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WeekBuilder week;
    for (DayOfWeek day : quorvel_domain::school::kAllDays) week.add_day(day, 1);
    const Uuid subject = week.add_subject();
    week.add_room(30);
    week.require(week.add_class_group(), subject, week.add_teacher(), 2, c.pattern);
    const Shaped shaped = shape(week.args);
    const Terms soft = terms_of(shaped.soft);
    EXPECT_THAT(soft.terms, SizeIs(c.windows));
    for (const auto& [variable, weight] : soft.terms) EXPECT_EQ(weight, 500);
  }
}

}  // namespace
