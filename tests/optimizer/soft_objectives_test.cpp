// The soft objectives: the linear gap encoding, the daily load peak and the
// avoided slots, structurally and through small solves.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "optimizer/model/soft_objectives.hpp"
#include "quorvel_test/rostering_input.hpp"
#include "solved_week.hpp"

namespace {

using namespace quorvel_optimizer;
using namespace quorvel_test;
using namespace model_view;
using namespace solved_week;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// Builds the week's variables through `build_variables`; when that fails it records a test failure
// and hands back empty `Variables`, so the calling test goes on rather than dereferencing an empty
// optional.
Variables variables_of(CpModelBuilder& model, const WeeklyRosteringArgs& args) {
  auto variables = build_variables(model, args);
  EXPECT_TRUE(variables.has_value());
  return variables ? std::move(*variables) : Variables{};
}

TEST(SoftObjectives, AGapWindowIsLinearInItsLength) {
  for (int n : {3, 4, 7}) {
    SCOPED_TRACE(n);
    CpModelBuilder model;
    std::vector<LinearExpr> occupancy;
    for (int k = 0; k < n; ++k) occupancy.emplace_back(model.new_bool_var());
    LinearExpr preferences;
    compact_intraday_gaps(model, occupancy, 750, preferences);
    // For `n` occupancy literals the encoding adds 3n − 2 variables and 5n − 4 constraints, so its
    // size grows linearly with `n`. For example, n = 4 gives 4 + 10 = 14 variables and 16
    // constraints. The n − 2 preference terms match the slots that have a neighbour on both sides.
    EXPECT_EQ(model.model().variables_size(), n + 3 * n - 2);
    EXPECT_EQ(model.model().constraints_size(), 5 * n - 4);
    EXPECT_THAT(terms_of(preferences).terms, SizeIs(n - 2));
    for (const auto& [variable, weight] : terms_of(preferences).terms) EXPECT_EQ(weight, 750);
  }
}

// One day of `slots` class slots; each class group of `placements` can only
// be taught in the listed positions, by Ana.
struct OneTeacherDay {
  WeekBuilder week;
  std::vector<RosteringSlot> day;
  Uuid ana, subject;
  std::vector<Uuid> groups;

  // Each group gets its own room, so rooms never limit the placement. Every position missing from
  // a group's `open` list is blocked for that group, which leaves the listed positions as the only
  // places its lesson can go.
  OneTeacherDay(int slots, const std::vector<std::vector<int>>& placements) {
    day = week.add_day(DayOfWeek::Monday, slots);
    ana = week.add_teacher();
    subject = week.add_subject();
    for (std::size_t g = 0; g < placements.size(); ++g) week.add_room(30);
    for (const auto& open : placements) {
      const Uuid group = week.add_class_group();
      groups.push_back(group);
      week.require(group, subject, ana, 1);
      for (int k = 0; k < slots; ++k) {
        if (std::find(open.begin(), open.end(), k) == open.end()) week.block(group, day[k]);
      }
    }
  }
};

TEST(SoftObjectives, AWindowSpansTheFirstToTheLastPossibleSlot) {
  struct Case {
    const char* name;
    std::vector<int> open;
    int gap_literals;
  };
  // The gap literals count the slots strictly inside the span from the first to the last possible
  // slot. For example, "positions 1 and 4" leaves slots 2 and 3 inside, giving 2 literals, while
  // the adjacent positions 0 and 1 leave none.
  for (const Case& c : std::vector<Case>{
           {"positions 0 and 1 only", {0, 1}, 0}, {"positions 0 and 2", {0, 2}, 1}, {"positions 1 and 4", {1, 4}, 2}}) {
    SCOPED_TRACE(c.name);
    OneTeacherDay w(5, {c.open});
    CpModelBuilder model;
    const Variables variables = variables_of(model, w.week.args);
    LinearExpr preferences;
    compact_group_days(model, w.week.args, variables, 750, preferences);
    EXPECT_THAT(terms_of(preferences).terms, SizeIs(c.gap_literals));
  }
}

TEST(SoftObjectives, ATeacherFreeInTheMiddleOfTheDayPaysEachFreeSlot) {
  // The two lessons can only sit at slots 0 and 3, so Ana is free at slots 1 and 2. That costs 2 ×
  // 750 in preferences and no penalty.
  OneTeacherDay w(4, {{0}, {3}});
  w.week.args.objectives.compact_teacher_days.enabled = true;
  const SolvedWeek solved = solve(w.week.args, /*include_soft=*/true);
  EXPECT_EQ(solved.penalty(), 0);
  EXPECT_EQ(solved.response.objective_value(), 2 * 750.0);

  // Free to choose, the day is compact.
  OneTeacherDay open(4, {{0, 1, 2, 3}, {0, 1, 2, 3}});
  open.week.args.objectives.compact_teacher_days.enabled = true;
  EXPECT_EQ(solve(open.week.args, true).response.objective_value(), 0.0);
}

TEST(SoftObjectives, TheDailyLoadPeakOnlyForTeachersWithLessonsOnTwoDays) {
  WeekBuilder week;
  week.add_day(DayOfWeek::Monday, 3);
  week.add_day(DayOfWeek::Tuesday, 2);
  const Uuid busy = week.add_teacher();
  const Uuid monday_only = week.add_teacher();
  const Uuid subject = week.add_subject();
  const Uuid other = week.add_subject();
  for (int r = 0; r < 2; ++r) week.add_room(30);
  const Uuid first = week.add_class_group();
  const Uuid second = week.add_class_group();
  week.require(first, subject, busy, 1);
  week.require(second, subject, busy, 2);
  week.require(first, other, monday_only, 1);
  // Monday has three slots, so indices 3 and up are Tuesday's two slots. Blocking them keeps both
  // of `first`'s lessons on Monday.
  for (std::size_t k = 3; k < week.args.slots.size(); ++k) week.block(first, week.args.slots[k]);
  week.args.objectives.balance_teacher_load.enabled = true;

  CpModelBuilder model;
  const Variables variables = variables_of(model, week.args);
  const int before = model.model().variables_size();
  LinearExpr preferences;
  balance_teacher_daily_load(model, week.args, variables, 775, preferences);
  // The peak is the only added variable, so it takes index `before`. Only `busy` gets one, because
  // `monday_only` can teach on Monday alone.
  ASSERT_EQ(model.model().variables_size(), before + 1);
  const IntVar peak{before};
  EXPECT_EQ(domain_of(model.model(), peak), std::make_pair(std::int64_t{0}, std::int64_t{3}));
  EXPECT_EQ(terms_of(preferences).terms, (std::map<std::int32_t, std::int64_t>{{peak.index, 775}}));
  EXPECT_EQ(model.model().constraints_size(), 2);

  // Three lessons, one of them only possible on Monday: two on Monday.
  const SolvedWeek solved = solve(week.args, /*include_soft=*/true);
  EXPECT_EQ(solved.penalty(), 0);
  // `busy` has three lessons over two days, so the peak cannot go below 2, which costs 2 × 775.
  EXPECT_EQ(solved.response.objective_value(), 2 * 775.0);
}

TEST(SoftObjectives, AvoidedSlotsCostPerLiteralAndBlockedOnesNothingHere) {
  OneTeacherDay w(2, {{0, 1}, {0, 1}});
  w.week.avoid(w.ana, w.day[0], TeacherSlotAvoidanceLevel::Soft);
  w.week.avoid(w.ana, w.day[1], TeacherSlotAvoidanceLevel::Strong);
  w.week.avoid(w.ana, w.day[1], TeacherSlotAvoidanceLevel::Blocked);
  // An avoidance for a teacher id that the week does not contain adds no term to the expected map.
  w.week.avoid(id(0, 999), w.day[0], TeacherSlotAvoidanceLevel::Strong);
  CpModelBuilder model;
  const Variables variables = variables_of(model, w.week.args);
  LinearExpr preferences;
  discourage_teacher_avoided_slots(w.week.args, variables, preferences);
  // Two groups times two slots gives four session literals, and scoring the avoided slots adds no
  // variable.
  EXPECT_EQ(model.model().variables_size(), 4);
  std::map<std::int32_t, std::int64_t> expected;
  // A Soft avoidance weighs 300 on its session literal. Slot 1 carries both Strong and Blocked yet
  // weighs exactly 2000, so in this function Blocked adds nothing on top of Strong.
  for (const auto& session : variables.class_sessions)
    expected[session.var.index] = session.slot == w.day[0] ? 300 : 2000;
  EXPECT_EQ(terms_of(preferences).terms, expected);
}

TEST(SoftObjectives, WithEverySwitchOffOnlyTheAvoidedSlotsCount) {
  OneTeacherDay w(3, {{0, 2}});
  w.week.avoid(w.ana, w.day[2], TeacherSlotAvoidanceLevel::Soft);
  w.week.args.objectives.balance_teacher_load.enabled = false;
  auto elastic = quorvel_optimizer::build_elastic_model(w.week.args, true, {});
  ASSERT_TRUE(elastic.has_value());
  std::map<std::int32_t, std::int64_t> expected;
  for (const auto& session : elastic->variables.class_sessions) {
    // The single group can only go at slot 0 or slot 2, and only the session at the Soft-avoided
    // slot 2 carries a term, weighted 300.
    if (session.slot == w.day[2]) expected[session.var.index] = 300;
  }
  EXPECT_EQ(terms_of(elastic->preferences).terms, expected);

  // Without soft terms the model has none at all.
  auto plain = quorvel_optimizer::build_elastic_model(w.week.args, false, {});
  ASSERT_TRUE(plain.has_value());
  EXPECT_THAT(terms_of(plain->preferences).terms, IsEmpty());
}

}  // namespace
