// Alternative repair sets on the real CP-SAT, with two workers and weeks
// of one or a few slots.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "optimizer/run/explore_alternatives.hpp"
#include "quorvel_test/rostering_input.hpp"

namespace {

namespace repair = quorvel_application::roster::repair;
using quorvel_application::optimizer::CancelFlag;
using quorvel_application::roster::RosterRepair;
using quorvel_application::rostering::RosteringSlot;
using quorvel_application::rostering::WeeklyRosteringArgs;
using quorvel_common::Uuid;
using quorvel_domain::school::DayOfWeek;
using quorvel_domain::school::TeacherSlotAvoidanceLevel;
using quorvel_optimizer::explore_repair_alternatives;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

// One group taught Maths by one teacher in `days` days of `slots` slots.
struct School {
  quorvel_test::WeekBuilder week;
  Uuid teacher = week.add_teacher("Ana Pla");
  Uuid group = week.add_class_group(25, "1A");
  Uuid maths = week.add_subject("Maths");
  std::vector<RosteringSlot> first_day;

  // weekly gives how many lessons the group needs, with the teacher assigned. Without it the
  // requirement has no teacher and asks for 2, which is a setup error.
  School(int days, int slots, std::optional<std::int32_t> weekly) {
    week.add_room(30);
    constexpr DayOfWeek week_days[] = {DayOfWeek::Monday, DayOfWeek::Tuesday, DayOfWeek::Wednesday, DayOfWeek::Thursday,
                                       DayOfWeek::Friday};
    for (int d = 0; d < days; ++d) {
      const auto day = week.add_day(week_days[d], slots);
      if (d == 0) first_day = day;
    }
    week.require(group, maths, weekly ? std::optional(teacher) : std::nullopt, weekly.value_or(2));
  }
};

struct Exploration : testing::Test {
  // Limits the solver to two workers, overwriting the variable before each test.
  void SetUp() override { setenv("QUORVEL_WORKERS", "2", 1); }
  CancelFlag cancel;

  // A setup error fails the test and yields no sets, so the test that expects an error calls the
  // explorer directly.
  std::vector<std::vector<RosterRepair>> explore(const WeeklyRosteringArgs& args, std::uint64_t count = 2) {
    auto result = explore_repair_alternatives(args, count, cancel, 20.0);
    EXPECT_TRUE(result.has_value());
    return result.value_or(std::vector<std::vector<RosterRepair>>{});
  }
};

TEST_F(Exploration, ProposesDistinctSetsCheapestFirst) {
  // The week's only slot is blocked for the teacher: either the block gives
  // way or the lesson is dropped.
  School school(1, 1, 1);
  school.week.avoid(school.teacher, school.first_day[0], TeacherSlotAvoidanceLevel::Blocked);
  // Unblocking the slot costs less than dropping the lesson, so it comes first.
  EXPECT_THAT(
      explore(school.week.args),
      ElementsAre(
          ElementsAre(RosterRepair(repair::UnblockTeacherSlot{"Ana Pla", 0, "08:00", school.teacher})),
          ElementsAre(RosterRepair(repair::DropSessions{"1A/Maths", 1, school.group, school.maths, std::nullopt}))));
  // A count of 0 still returns the cheapest set.
  EXPECT_THAT(explore(school.week.args, 0), SizeIs(1));
}

TEST_F(Exploration, ARepairEverySolutionNeedsIsTheOnlySet) {
  School school(5, 2, 6);  // six lessons spread over five days
  // Every solution needs the same single repair, so no second, different set is proposed.
  EXPECT_THAT(explore(school.week.args), ElementsAre(SizeIs(1)));
}

TEST_F(Exploration, NothingToRepairNoSets) {
  School school(2, 2, 2);
  // Two lessons fit the four slots, so there is nothing to repair.
  EXPECT_THAT(explore(school.week.args), IsEmpty());
}

TEST_F(Exploration, ACancelledFlagExploresNothing) {
  School school(5, 2, 6);
  // When cancelled before the call, the explorer returns an empty list rather than an error.
  cancel.cancel();
  EXPECT_THAT(explore(school.week.args), IsEmpty());
}

TEST_F(Exploration, ASetupErrorIsTheResult) {
  School school(2, 2, std::nullopt);  // no teacher
  // Called directly, since the helper would flag the error as a test failure.
  const auto result = explore_repair_alternatives(school.week.args, 2, cancel, 20.0);
  ASSERT_FALSE(result.has_value());
  EXPECT_TRUE(
      std::holds_alternative<quorvel_application::optimizer::setup_error::MissingClassTeacher>(result.error().variant));
}

}  // namespace
