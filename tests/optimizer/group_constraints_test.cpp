// The group rules' structure; their effect on placements is solved in
// week_solve_test.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "model_view.hpp"
#include "optimizer/model/group_constraints.hpp"
#include "quorvel_test/rostering_input.hpp"

namespace {

using namespace quorvel_optimizer;
using namespace quorvel_test;
using namespace model_view;
using quorvel_application::rostering::member::ElectiveBlock;
using ::testing::Contains;
using ::testing::SizeIs;

// The lower bound of a one-sided constraint as linear_constraints reads it back, so Linear{...,
// i64_min, 0} means that the sum is at most 0.
constexpr std::int64_t i64_min = std::numeric_limits<std::int64_t>::min();

// Three Monday slots, one 30-seat room and one group, with two subjects. Each test adds the
// requirements it needs.
struct TwoSubjects {
  WeekBuilder week;
  std::vector<RosteringSlot> monday;
  Uuid maths, art, group;

  TwoSubjects() {
    monday = week.add_day(DayOfWeek::Monday, 3);
    maths = week.add_subject();
    art = week.add_subject();
    week.add_room(30);
    group = week.add_class_group();
  }
};

TEST(GroupConstraints, ASimultaneousMemberWithoutVariablesCountsAsAbsent) {
  TwoSubjects w;
  w.week.require(w.group, w.maths, w.week.add_teacher(), 1);
  // Block 999 is never added, so that member has no variables and the maths requirement is left
  // without a partner, which gives no constraint at all.
  w.week.add_simultaneous({WeekBuilder::requirement(w.group, w.maths), ElectiveBlock{id(0, 999)}});
  CpModelBuilder model;
  const Variables variables = *build_variables(model, w.week.args);
  apply_simultaneous_group_constraints(model, w.week.args, variables);
  EXPECT_EQ(model.model().constraints_size(), 0);

  // A third member that exists makes a pair again: one equality per class slot.
  const Uuid other = w.week.add_class_group();
  w.week.require(other, w.art, w.week.add_teacher(), 1);
  w.week.args.simultaneous_groups[0].members.push_back(WeekBuilder::requirement(other, w.art));
  CpModelBuilder paired;
  const Variables paired_variables = *build_variables(paired, w.week.args);
  apply_simultaneous_group_constraints(paired, w.week.args, paired_variables);
  // Both real members have one lesson to place in three Monday slots, so each slot ties the two
  // lesson variables once.
  EXPECT_EQ(paired.model().constraints_size(), 3);
}

TEST(GroupConstraints, TheMemberWithFewerLessonsIsTiedToTheOther) {
  struct Case {
    const char* name;
    std::int32_t before;
    std::int32_t after;
    bool after_is_tied;
  };
  // With 2 before lessons and 1 after lesson the after member is constrained; with equal counts
  // the before member is.
  for (const Case& c : std::vector<Case>{{"more before lessons", 2, 1, true}, {"equal counts", 1, 1, false}}) {
    SCOPED_TRACE(c.name);
    TwoSubjects w;
    w.week.require(w.group, w.maths, w.week.add_teacher(), c.before);
    w.week.require(w.group, w.art, w.week.add_teacher(), c.after);
    w.week.add_follows(WeekBuilder::requirement(w.group, w.maths), WeekBuilder::requirement(w.group, w.art), false);
    CpModelBuilder model;
    const Variables variables = *build_variables(model, w.week.args);
    apply_follows_group_constraints(model, w.week.args, variables);
    // The index of the subject's session variable in Monday slot k, or -1 if there is none.
    const auto var_at = [&](const Uuid& subject, int k) {
      for (const auto& session : variables.class_sessions) {
        if (session.subject_id == subject && session.slot == w.monday[k]) return session.var.index;
      }
      return -1;
    };
    const auto constraints = linear_constraints(model.model());
    // One constraint per Monday slot.
    ASSERT_THAT(constraints, SizeIs(3));
    if (c.after_is_tied) {
      // No after lesson in the day's first slot; each one follows a before
      // lesson or continues a run of after lessons.
      EXPECT_THAT(constraints, Contains(Linear{{{var_at(w.art, 0), 1}}, i64_min, 0}));
      EXPECT_THAT(
          constraints,
          Contains(Linear{{{var_at(w.art, 1), 1}, {var_at(w.art, 0), -1}, {var_at(w.maths, 0), -1}}, i64_min, 0}));
    } else {
      // No before lesson in the day's last slot; each one is followed.
      EXPECT_THAT(constraints, Contains(Linear{{{var_at(w.maths, 2), 1}}, i64_min, 0}));
      EXPECT_THAT(
          constraints,
          Contains(Linear{{{var_at(w.maths, 1), 1}, {var_at(w.maths, 2), -1}, {var_at(w.art, 2), -1}}, i64_min, 0}));
    }
  }
}

}  // namespace
