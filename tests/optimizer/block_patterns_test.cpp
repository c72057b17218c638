// The weekly shapes' structure; their effect on placements is solved in
// week_solve_test.

#include <map>
#include <set>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "model_view.hpp"
#include "optimizer/model/block_patterns.hpp"
#include "quorvel_test/rostering_input.hpp"

namespace {

using namespace quorvel_optimizer;
using namespace quorvel_test;
using namespace model_view;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// Model state after shaping: the builder, the placement variables it holds, and the penalty terms
// the pattern rules add to the objective.
struct Shaped {
  CpModelBuilder model;
  Variables variables;
  LinearExpr soft;
};

// Builds the variables for args, then adds the block pattern rules and the elective once-a-day
// rules, both with a penalty weight of 500. If variable building fails, the test is flagged and
// the rules still run on default-constructed Variables.
Shaped shape(const WeeklyRosteringArgs& args) {
  Shaped shaped;
  auto variables = build_variables(shaped.model, args);
  EXPECT_TRUE(variables.has_value());
  if (variables) shaped.variables = std::move(*variables);
  apply_block_pattern_constraints(shaped.model, args, shaped.variables, 500, shaped.soft);
  apply_elective_session_per_day_constraint(shaped.model, args, shaped.variables, 500, shaped.soft);
  return shaped;
}

// The week has only a break slot, so nothing can be placed, and even a fixed-block pattern with a
// gap adds no variable or constraint.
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

// A session's day rule holds every way it can be present that day: with
// two room choices the choices themselves, with three the literal each slot
// has for them, the sum of its choices there.
TEST(BlockPatterns, SpreadPutsEveryRoomChoiceOfADayInOneRule) {
  // Monday has two slots and one lesson is required, so the day rule must cover both slots. With 2
  // rooms it lists the four room variables; with 3 rooms it lists the two per-slot presence
  // literals.
  for (const std::size_t rooms : {2u, 3u}) {
    SCOPED_TRACE(rooms);
    WeekBuilder week;
    week.add_day(DayOfWeek::Monday, 2);
    const Uuid subject = week.add_subject();
    for (std::size_t r = 0; r < rooms; ++r) week.add_room(30, {subject});
    const Uuid group = week.add_class_group();
    week.require(group, subject, week.add_teacher(), 1);
    const Shaped shaped = shape(week.args);
    const auto& sessions = shaped.variables.class_sessions;
    ASSERT_THAT(sessions, SizeIs(2 * rooms));  // room by room, two slots each
    std::vector<BoolVar> present;
    for (std::size_t slot = 0; slot < 2; ++slot) {
      const BoolVar presence = sessions[slot].presence;
      // The expected link for three rooms puts -1 on the presence and 1 on each room choice, with
      // both bounds 0, so the presence equals the sum of its choices.
      Linear sum{{{presence.index, -1}}, 0, 0};
      for (std::size_t r = 0; r < rooms; ++r) {
        // Sessions are ordered room by room, so index r*2+slot is room r in that slot. With two
        // rooms, each choice serves as its own presence.
        EXPECT_EQ(sessions[r * 2 + slot].presence, rooms == 2 ? sessions[r * 2 + slot].var : presence);
        sum.terms[sessions[r * 2 + slot].var.index] = 1;
        if (rooms == 2) present.push_back(sessions[r * 2 + slot].var);
      }
      if (rooms == 3) {
        EXPECT_THAT(constraints_on(shaped.model.model(), presence), ElementsAre(sum));
        present.push_back(presence);
      }
    }
    // The model must contain exactly one at-most-one, the day rule.
    EXPECT_THAT(at_most_ones(shaped.model.model()), ElementsAre(indices(present)));
  }
}

// Each weekday has one slot. Every gap window that fits the week adds one soft term at weight 500,
// and no term is added when the gaps total 0.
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

// One lesson a day cannot hold an elective block that meets more often than
// the week has class days, so it gets no daily limit; a class group's
// requirement keeps it (its extra lessons are dropped instead).
TEST(BlockPatterns, SpreadElectiveMeetingMoreOftenThanTheDaysHasNoDailyLimit) {
  struct Case {
    const char* name;
    std::int32_t elective_weekly;
    bool elective_limited;
  };
  const std::vector<Case> cases = {
      {"two meetings in a two-day week: one a day", 2, true},
      {"three meetings in a two-day week: no daily limit", 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WeekBuilder week;
    week.add_day(DayOfWeek::Monday, 2);
    week.add_day(DayOfWeek::Tuesday, 2);
    const Uuid maths = week.add_subject();
    const Uuid art = week.add_subject();
    week.add_room(30);
    week.require(week.add_class_group(), maths, week.add_teacher(), 3);
    week.add_elective({week.add_class_group()}, c.elective_weekly, {{art, week.add_teacher()}});
    const Shaped shaped = shape(week.args);
    ASSERT_THAT(shaped.variables.elective_blocks, SizeIs(1));

    // Lessons and elective meetings are grouped by day. The final match ignores order, so only the
    // grouping matters.
    std::map<DayOfWeek, std::vector<BoolVar>> lessons;
    for (const auto& session : shaped.variables.class_sessions)
      lessons[session.slot.day_of_week].push_back(session.var);
    std::map<DayOfWeek, std::vector<BoolVar>> meetings;
    for (const auto& slot_var : shaped.variables.elective_blocks[0].slot_vars) {
      meetings[slot_var.slot.day_of_week].push_back(slot_var.var);
    }
    ASSERT_THAT(lessons, SizeIs(2));
    ASSERT_THAT(meetings, SizeIs(2));
    std::vector<std::set<std::int32_t>> expected;
    for (const auto& [day, vars] : lessons) expected.push_back(indices(vars));
    // Maths keeps a one-a-day rule on both days even with three lessons over two days. The
    // elective gets its two per-day rules only when it meets no more often than there are days.
    if (c.elective_limited) {
      for (const auto& [day, vars] : meetings) expected.push_back(indices(vars));
    }
    // The match is exact: with three elective meetings, only the two lesson rules may exist.
    EXPECT_THAT(at_most_ones(shaped.model.model()), ::testing::UnorderedElementsAreArray(expected));
  }
}

}  // namespace
