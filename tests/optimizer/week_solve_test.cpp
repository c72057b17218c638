// Small weeks solved by the real CP-SAT (two workers): weekly shapes, follows
// and simultaneous groups, and the relaxation the solver chooses when a
// requirement cannot be met.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "quorvel_test/rostering_input.hpp"
#include "solved_week.hpp"

namespace {

using namespace quorvel_test;
using namespace solved_week;
using quorvel_optimizer::SessionItem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// Penalty that solved.penalty() reports for each required session left unplaced, so one lesson
// short gives 200000 and the tests expect whole multiples of it.
constexpr std::int64_t dropped_session = 200000;

// A class group with two subjects, each with its own teacher, and two
// generic rooms.
struct OneGroup {
  WeekBuilder week;
  Uuid ana, ben, maths, science, group;

  OneGroup() {
    ana = week.add_teacher("Ana");
    ben = week.add_teacher("Ben");
    maths = week.add_subject("Maths");
    science = week.add_subject("Science");
    week.add_room(30);
    week.add_room(30);
    group = week.add_class_group(25, "1A");
  }

  // Adds `count` days taken in order from kAllDays, each with `slots` class slots, and returns
  // each day's slots so a test can name a slot as days[d][s]; count must not exceed the seven
  // entries of kAllDays.
  std::vector<std::vector<RosteringSlot>> days(int count, int slots, std::optional<int> break_after = std::nullopt) {
    std::vector<std::vector<RosteringSlot>> made;
    for (int d = 0; d < count; ++d) made.push_back(week.add_day(kAllDays[d], slots, break_after));
    return made;
  }

  static constexpr std::array<DayOfWeek, 7> kAllDays = quorvel_domain::school::kAllDays;
};

// Distinct days a lesson list touches: when its size equals the list's size, no two lessons share
// a day.
std::set<DayOfWeek> days_of(const std::vector<RosteringSlot>& slots) {
  std::set<DayOfWeek> days;
  for (const auto& slot : slots) days.insert(slot.day_of_week);
  return days;
}

// True only when b starts the instant a ends on the same day, so nothing in time lies between
// them.
bool back_to_back(const RosteringSlot& a, const RosteringSlot& b) {
  return a.day_of_week == b.day_of_week && a.end == b.start;
}

TEST(WeekSolve, ASpreadRequirementTakesOneLessonADay) {
  OneGroup w;
  // Three days of three slots and three lessons: the one-a-day spread leaves exactly one lesson
  // per day, at no penalty.
  w.days(3, 3);
  w.week.require(w.group, w.maths, w.ana, 3);
  const SolvedWeek solved = solve(w.week.args);
  EXPECT_EQ(solved.penalty(), 0);
  EXPECT_THAT(solved.lessons(w.group, w.maths), SizeIs(3));
  EXPECT_THAT(days_of(solved.lessons(w.group, w.maths)), SizeIs(3));

  // More lessons than days: a requirement keeps one a day and drops the rest,
  // an elective block has no daily limit at all.
  OneGroup more;
  more.days(3, 3);
  // Four lessons over three days: the fourth has no day left, so one session is dropped, costing
  // exactly one dropped_session.
  more.week.require(more.group, more.maths, more.ana, 4);
  // The elective's four meetings have no daily limit, so all of them fit in the nine slots and add
  // no penalty.
  const Uuid block = more.week.add_elective({}, 4, {{more.science, more.ben}});
  const SolvedWeek crowded = solve(more.week.args);
  EXPECT_THAT(crowded.lessons(more.group, more.maths), SizeIs(3));
  EXPECT_THAT(crowded.meetings(block), SizeIs(4));
  EXPECT_EQ(crowded.penalty(), dropped_session);
}

TEST(WeekSolve, AFixedBlocksRequirementIsConsecutiveBlocksWithItsGapDays) {
  OneGroup w;
  w.days(5, 4);
  // Pattern {2, 1} with gap {1}: three lessons as a double and a single at least one free day
  // apart. Five days of four slots leave room for that, so even with soft terms the objective
  // stays zero.
  w.week.require(w.group, w.maths, w.ana, 3, BlockPattern::fixed_blocks({2, 1}, {1}));
  const SolvedWeek solved = solve(w.week.args, /*include_soft=*/true);
  EXPECT_EQ(solved.response.objective_value(), 0.0);
  const auto lessons = solved.lessons(w.group, w.maths);
  ASSERT_THAT(lessons, SizeIs(3));
  std::map<DayOfWeek, std::vector<RosteringSlot>> by_day;
  for (const auto& slot : lessons) by_day[slot.day_of_week].push_back(slot);
  ASSERT_THAT(by_day, SizeIs(2));
  std::vector<std::size_t> lengths;
  for (const auto& [day, slots] : by_day) {
    lengths.push_back(slots.size());
    if (slots.size() == 2) {
      EXPECT_EQ(slots[0].end, slots[1].start);
    }
  }
  // A multiset makes the check independent of which day holds the double and which the single.
  EXPECT_THAT(std::multiset<std::size_t>(lengths.begin(), lengths.end()), ElementsAre(1, 2));
  // The map keeps days in DayOfWeek order, so the first and last keys are the earliest and latest
  // block days; a difference of 2 or more leaves at least one day between them.
  const int first = static_cast<int>(by_day.begin()->first);
  const int last = static_cast<int>(by_day.rbegin()->first);
  EXPECT_GE(last - first, 2) << "a free day between the blocks";
}

TEST(WeekSolve, OneRunADayOfAPatternLength) {
  struct Case {
    const char* name;
    BlockPattern pattern;
    std::int32_t weekly;
    std::size_t placed;
  };
  // One day of four class slots.
  const std::vector<Case> cases = {
      {"blocks 2 and 1 on one day: one run of two, never 2 + 1 nor a run of three", BlockPattern::fixed_blocks({2, 1}),
       3, 2},
      {"blocks 1 and 1: two single lessons never share a day", BlockPattern::fixed_blocks({1, 1}), 2, 1},
      {"a block of four fills the day", BlockPattern::fixed_blocks({4}), 4, 4},
  };
  // Each case has a single day of four slots, so every block must land on it. The penalty is one
  // dropped_session per lesson not placed, e.g. {2, 1} with weekly 3 places 2 and costs (3 - 2) *
  // 200000.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OneGroup w;
    w.days(1, 4);
    w.week.require(w.group, w.maths, w.ana, c.weekly, c.pattern);
    const SolvedWeek solved = solve(w.week.args);
    EXPECT_THAT(solved.lessons(w.group, w.maths), SizeIs(c.placed));
    EXPECT_EQ(solved.penalty(),
              static_cast<std::int64_t>(c.weekly - static_cast<std::int32_t>(c.placed)) * dropped_session);
  }
}

TEST(WeekSolve, ARunMaySpanABreak) {
  OneGroup w;
  // One day of three slots with break_after 2, and the group's first slot blocked. That leaves
  // only the second and third slots free, so the block of two can be placed only if a run may span
  // the break.
  const auto days = w.days(1, 3, 2);
  w.week.block(w.group, days[0][0]);
  w.week.require(w.group, w.maths, w.ana, 2, BlockPattern::fixed_blocks({2}));
  const SolvedWeek solved = solve(w.week.args);
  EXPECT_THAT(solved.lessons(w.group, w.maths), ElementsAre(days[0][1], days[0][2]));
}

TEST(WeekSolve, BlockDaysCloserThanTheGapsCostThePreferenceWeight) {
  struct Case {
    const char* name;
    int blocked_day;
    double expected;
  };
  // Three days of one slot each, with one day blocked for the group. Blocking index 2 leaves
  // Monday and Tuesday, which are closer than the one-day gap and cost the soft weight 500.
  // Blocking index 1 leaves Monday and Wednesday, which meet the gap at no cost.
  for (const Case& c : std::vector<Case>{{"Monday and Tuesday", 2, 500.0}, {"Monday and Wednesday", 1, 0.0}}) {
    SCOPED_TRACE(c.name);
    OneGroup w;
    const auto days = w.days(3, 1);
    w.week.block(w.group, days[c.blocked_day][0]);
    w.week.require(w.group, w.maths, w.ana, 2, BlockPattern::fixed_blocks({1, 1}, {1}));
    const SolvedWeek solved = solve(w.week.args, /*include_soft=*/true);
    EXPECT_THAT(solved.lessons(w.group, w.maths), SizeIs(2));
    EXPECT_EQ(solved.response.objective_value(), c.expected);
  }
}

TEST(WeekSolve, AFollowsGroupPlacesTheAfterLessonRightAfterTheBeforeLesson) {
  OneGroup w;
  w.days(2, 4);
  w.week.require(w.group, w.maths, w.ana, 2);
  w.week.require(w.group, w.science, w.ben, 2);
  // The last argument is false, so no break may lie between a maths lesson and the science lesson
  // after it.
  w.week.add_follows(WeekBuilder::requirement(w.group, w.maths), WeekBuilder::requirement(w.group, w.science), false);
  const SolvedWeek solved = solve(w.week.args);
  EXPECT_EQ(solved.penalty(), 0);
  const auto before = solved.lessons(w.group, w.maths);
  const auto after = solved.lessons(w.group, w.science);
  ASSERT_THAT(before, SizeIs(2));
  ASSERT_THAT(after, SizeIs(2));
  // Compares by position, so the k-th maths lesson must end exactly where the k-th science lesson
  // starts.
  for (std::size_t k = 0; k < 2; ++k) {
    EXPECT_TRUE(back_to_back(before[k], after[k]));
  }
}

TEST(WeekSolve, FollowsAcrossABreakOnlyWhenBreaksAreAllowed) {
  struct Case {
    const char* name;
    bool allow_break;
    bool slots_touch;  // the two class slots end and start together, no break slot
    std::int64_t penalty;
  };
  const std::vector<Case> cases = {
      {"a break slot between, breaks not allowed", false, false, dropped_session},
      {"a break slot between, breaks allowed", true, false, 0},
      {"a gap in time without a break slot", false, false, dropped_session},
      {"slots that touch", false, true, 0},
  };
  // An indexed loop because only the first two cases (i < 2) add a break slot between the class
  // slots. Case 2 leaves a half-hour gap with no slot in it, and only case 3 has slots that touch.
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    OneGroup w;
    const auto at = [](int h, int m) {
      return TimeOfDay::hm(static_cast<std::uint8_t>(h), static_cast<std::uint8_t>(m));
    };
    const RosteringSlot first = w.week.add_slot(class_slot(DayOfWeek::Monday, at(9, 0), at(10, 0)));
    if (i < 2) w.week.add_slot(break_slot(DayOfWeek::Monday, at(10, 0), at(10, 30)));
    const RosteringSlot second =
        w.week.add_slot(class_slot(DayOfWeek::Monday, c.slots_touch ? at(10, 0) : at(10, 30), at(11, 30)));
    w.week.require(w.group, w.maths, w.ana, 1);
    w.week.require(w.group, w.science, w.ben, 1);
    w.week.add_follows(WeekBuilder::requirement(w.group, w.maths), WeekBuilder::requirement(w.group, w.science),
                       c.allow_break);
    const SolvedWeek solved = solve(w.week.args);
    EXPECT_EQ(solved.penalty(), c.penalty);
    // Only when the pair fits must maths take the 9:00 slot and science the later slot; a failed
    // pair costs exactly one dropped session.
    if (c.penalty == 0) {
      EXPECT_THAT(solved.lessons(w.group, w.maths), ElementsAre(first));
      EXPECT_THAT(solved.lessons(w.group, w.science), ElementsAre(second));
    }
  }
}

TEST(WeekSolve, TheMemberWithMoreLessonsIsFreeBeyondThePairs) {
  OneGroup w;
  w.days(2, 3);
  w.week.require(w.group, w.maths, w.ana, 2);
  w.week.require(w.group, w.science, w.ben, 1);
  // Two maths lessons but one science lesson form only one pair, so the extra maths lesson may go
  // anywhere. The check therefore asks only that some maths lesson directly precedes the science
  // lesson.
  w.week.add_follows(WeekBuilder::requirement(w.group, w.maths), WeekBuilder::requirement(w.group, w.science), false);
  const SolvedWeek solved = solve(w.week.args);
  EXPECT_EQ(solved.penalty(), 0);
  const auto after = solved.lessons(w.group, w.science);
  ASSERT_THAT(after, SizeIs(1));
  bool preceded = false;
  for (const auto& before : solved.lessons(w.group, w.maths)) preceded = preceded || back_to_back(before, after[0]);
  EXPECT_TRUE(preceded);
}

TEST(WeekSolve, SimultaneousMembersShareTheirSlots) {
  WeekBuilder week;
  week.add_day(DayOfWeek::Monday, 3);
  week.add_day(DayOfWeek::Tuesday, 3);
  const Uuid ana = week.add_teacher();
  const Uuid ben = week.add_teacher();
  const Uuid cleo = week.add_teacher();
  const Uuid music = week.add_subject();
  const Uuid art = week.add_subject();
  // Three rooms so that both groups' music lessons and the elective can meet in the same slot.
  for (int r = 0; r < 3; ++r) week.add_room(30);
  const Uuid first = week.add_class_group();
  const Uuid second = week.add_class_group();
  week.require(first, music, ana, 2);
  week.require(second, music, ben, 2);
  const Uuid block = week.add_elective({}, 2, {{art, cleo}});
  // Both music requirements and the elective block must occupy identical slots.
  week.add_simultaneous({WeekBuilder::requirement(first, music), WeekBuilder::requirement(second, music),
                         quorvel_application::rostering::member::ElectiveBlock{block}});
  const SolvedWeek solved = solve(week.args);
  EXPECT_EQ(solved.penalty(), 0);
  ASSERT_THAT(solved.lessons(first, music), SizeIs(2));
  EXPECT_EQ(solved.lessons(first, music), solved.lessons(second, music));
  EXPECT_EQ(solved.lessons(first, music), solved.meetings(block));

  // Three lessons and two cannot all be placed: every slot holds both or neither.
  week.args.class_groups[0].weekly_subject_requirements[0].weekly_slots_required = 3;
  const SolvedWeek uneven = solve(week.args);
  EXPECT_EQ(uneven.penalty(), dropped_session);
  EXPECT_EQ(uneven.lessons(first, music), uneven.lessons(second, music));
}

TEST(WeekSolve, AnImpossibleRequirementBendsItsCheapestRelaxation) {
  struct Case {
    const char* name;
    quorvel_domain::school::SolverBalance balance;
    std::size_t active_kind;
    std::int64_t penalty;
  };
  using Balance = quorvel_domain::school::SolverBalance;
  const std::vector<Case> cases = {
      {"by default lifting the block is cheaper than dropping a lesson", Balance{}, 0, 20000},
      {"with blocks defended and the curriculum not, a lesson is dropped", Balance{0, 4, 2, 2, 2}, 3, 50000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OneGroup w;
    // Two days of one slot each, with Ana blocked on the second day: both lessons fit only if the
    // block is lifted or a lesson is dropped.
    const auto days = w.days(2, 1);
    w.week.require(w.group, w.maths, w.ana, 2);
    w.week.avoid(w.ana, days[1][0], TeacherSlotAvoidanceLevel::Blocked);
    w.week.args.objectives.solver_balance = c.balance;
    const SolvedWeek solved = solve(w.week.args);
    const auto active = solved.active();
    // Exactly one relaxation is active; its variant index and cost depend on the balance. With no
    // soft terms requested, the objective equals that penalty.
    ASSERT_THAT(active, SizeIs(1));
    EXPECT_EQ(active[0].variant.index(), c.active_kind);
    EXPECT_EQ(solved.penalty(), c.penalty);
    EXPECT_DOUBLE_EQ(solved.response.objective_value(), static_cast<double>(c.penalty));
  }
}

TEST(WeekSolve, APinnedLessonStaysInItsSlot) {
  OneGroup w;
  const auto days = w.days(2, 2);
  w.week.require(w.group, w.maths, w.ana, 1);
  // Pins the only lesson to the second slot of the second day; the solver must keep it there, and
  // no relaxation becomes active.
  w.week.pin_session(w.group, w.maths, days[1][1]);
  const SolvedWeek solved = solve(w.week.args);
  EXPECT_THAT(solved.lessons(w.group, w.maths), ElementsAre(days[1][1]));
  EXPECT_THAT(solved.active(), IsEmpty());
}

}  // namespace
