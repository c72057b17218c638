/*
 * Table tests for two load checks. MinimumDailyTeaching reports when a teacher's lessons cannot
 * fill the minimum number of teaching slots on each day that can take lessons.
 * MaxWeeklyInSchoolSlots reports teachers whose weekly in-school load goes past a maximum. Each
 * case builds WeeklyRosteringArgs with the small helpers here on top of validation_fixture.
 * expect_cases then compares the issues the check produces with the expected ones, which are built
 * from the same code, subject and named counts the checks emit.
 */
#include "application/validation/load_checks.hpp"
#include "validation_fixture.hpp"

namespace {

using namespace validation_fixture;
using namespace quorvel_application::validation;

const Uuid kGroupA = id(0, 0x1a);
const Uuid kMaths = id(0, 0x5a), kArt = id(0, 0x5b), kMusic = id(0, 0x5c);
const Uuid kAna = id(0, 0x7a), kBen = id(0, 0x7b);
const Uuid kBlock = id(0, 0xb1), kTutoring = id(0, 0xd1), kMeetings = id(0, 0xd2);
const Uuid kMorning = id(0, 0xa1), kAfternoon = id(0, 0xa2);

// Builds an Independent activity; teaching_load decides whether MinimumDailyTeaching counts its
// hours as lessons, and negative hours are allowed so tests can show that such counts add nothing.
RosteringComplementaryActivity activity(Uuid activity_id, std::int32_t hours, std::vector<Uuid> teachers,
                                        bool teaching_load) {
  return {activity_id, "activity", hours, std::move(teachers), ComplementaryScheduling::Independent, teaching_load};
}

// Three days of four class periods, and a Thursday of breaks only.
WeeklyRosteringArgs daily_school(std::int32_t minimum, std::vector<RosteringWeeklySubjectRequirement> requirements) {
  WeeklyRosteringArgs args;
  // week(3, 4) gives the three teaching days; the two breaks on day 3 give that day slots but no
  // class period, so every unreachable issue below reports 3 days, not 4.
  args.slots = week(3, 4);
  args.slots.push_back(break_after(day(3), 0));
  args.slots.push_back(break_after(day(3), 1));
  args.teachers = {teacher(kAna), teacher(kBen)};
  args.class_groups = {group(kGroupA, 20, std::move(requirements))};
  args.objectives.min_daily_teaching_slots = {true, minimum};
  return args;
}

// Expected issue for Ana: days is how many days need the minimum, coverableDays how many of them
// her lesson pieces can fill, and available the lessons counted.
Issues unreachable(std::int32_t days, std::int32_t minimum, std::int32_t coverable, std::int32_t available) {
  return {ValidationIssue("VALIDATION_MIN_DAILY_TEACHING_UNREACHABLE", kAna)
              .count("days", days)
              .count("minimum", minimum)
              .count("coverableDays", coverable)
              .count("available", available)};
}

TEST(MinimumDailyTeaching, Table) {
  const auto fixed = [](std::vector<std::uint8_t> blocks) { return BlockPattern::fixed_blocks(std::move(blocks)); };
  // Ben teaches enough to satisfy any minimum here.
  const auto ben = requirement(kMusic, 12, kBen);
  auto disabled = daily_school(2, {ben});
  disabled.objectives.min_daily_teaching_slots.enabled = false;
  // Ana's avoidances cover periods 0 to 2 of day 2, leaving that day one class period, fewer than
  // the minimum of 2; only the Blocked level takes the day out, dropping days from 3 to 2, which
  // her 4 lessons cover.
  auto blocked_day = [&](TeacherSlotAvoidanceLevel level) {
    auto args = daily_school(2, {ben, requirement(kMaths, 4, kAna)});
    for (int p = 0; p < 3; ++p) args.teacher_slot_avoidances.push_back(avoid(kAna, period(day(2), p), level));
    return args;
  };
  // Ana and Ben share 2 hours of tutoring; as teaching load, Ana's 4 maths lessons become 6
  // singles, 6 / 2 = 3 days and no issue; otherwise 4 / 2 = 2 of 3 days.
  auto with_activities = [&](bool teaching_load) {
    auto args = daily_school(2, {ben, requirement(kMaths, 4, kAna)});
    args.complementary_activities = {activity(kTutoring, 2, {kBen, kAna}, teaching_load)};
    return args;
  };
  // Ana appears in both subjects of a 2-hour block, yet the block counts once: 2 maths + 2 = 4
  // lessons, covering 2 of 3 days.
  auto with_block = daily_school(2, {ben, requirement(kMaths, 2, kAna)});
  with_block.elective_blocks = {elective(kBlock, 2, {{kArt, kAna, {}}, {kMusic, kBen, kAna}})};

  // Worked cases: five singles fill 5 / 2 = 2 of 3 days and six fill 3; fixed blocks {2, 2} give 4
  // lessons whatever the weekly count of 9; pieces 3, 1, 1, 1 fill one day with the block and one
  // with two of the three singles, so 2 days.
  expect_cases(
      MinimumDailyTeaching(),
      {
          {"the objective disabled", disabled, {}},
          {"no lessons at all", daily_school(2, {ben}), unreachable(3, 2, 0, 0)},
          {"a stored minimum of 0 works as 1", daily_school(0, {ben, requirement(kMaths, 2, kAna)}),
           unreachable(3, 1, 2, 2)},
          {"pieces 3, 1, 1, 1 against 2: one day alone, three lessons pooled",
           daily_school(2, {ben, requirement(kMaths, 3, kAna, {}, fixed({3})), requirement(kArt, 3, {}, kAna)}),
           unreachable(3, 2, 2, 6)},
          {"five single lessons against 2", daily_school(2, {ben, requirement(kMaths, 5, kAna)}),
           unreachable(3, 2, 2, 5)},
          {"six single lessons against 2", daily_school(2, {ben, requirement(kMaths, 6, kAna)}), {}},
          {"fixed blocks count their blocks, not the weekly count",
           daily_school(2, {ben, requirement(kMaths, 9, kAna, {}, fixed({2, 2}))}), unreachable(3, 2, 2, 4)},
          {"a day whose class slots are too blocked does not count",
           blocked_day(TeacherSlotAvoidanceLevel::Blocked),
           {}},
          {"Strong avoidances do not lower the days", blocked_day(TeacherSlotAvoidanceLevel::Strong),
           unreachable(3, 2, 2, 4)},
          {"activities that are not teaching load add nothing", with_activities(false), unreachable(3, 2, 2, 4)},
          {"activities that are teaching load add single lessons", with_activities(true), {}},
          {"an elective block counts once however many of its subjects", with_block, unreachable(3, 2, 2, 4)},
      });
}

// The maximum is checked against the sum of each teacher's lessons, block hours, on-call duties
// and activity hours, whether the activity is teaching load or not.
TEST(MaxWeeklyInSchoolSlots, Table) {
  auto school = [](std::int32_t maximum, std::int32_t extra_lessons) {
    WeeklyRosteringArgs args;
    // Ana's afternoon count of -1 adds nothing; only her 2 morning duties count.
    args.teachers = {teacher(kAna, {{kMorning, 2}, {kAfternoon, -1}}), teacher(kBen)};
    args.class_groups = {
        group(kGroupA, 20, {requirement(kMaths, 3, kAna, kAna), requirement(kArt, extra_lessons, kBen, kAna)})};
    args.elective_blocks = {elective(kBlock, 2, {{kArt, kAna, {}}, {kMusic, {}, kAna}, {kMaths, kBen, {}}})};
    // Tutoring counts for Ana though it is not teaching load; the meetings' -3 hours add nothing,
    // as Ben's total of 2 shows.
    args.complementary_activities = {activity(kTutoring, 2, {kAna}, false),
                                     activity(kMeetings, -3, {kBen, kAna}, true)};
    args.objectives.max_weekly_in_school_slots = {true, maximum, false};
    return args;
  };
  // Ana: 3 + extra lessons, 2 x 2 in the block, 2 on-call duties and 2 hours of activities.
  auto exceeded = [](Uuid teacher_id, std::int32_t required, std::int32_t maximum) {
    return Issues{ValidationIssue("VALIDATION_MAX_WEEKLY_IN_SCHOOL_EXCEEDED", teacher_id)
                      .count("required", required)
                      .count("maximum", maximum)};
  };
  auto disabled = school(1, 1);
  disabled.objectives.max_weekly_in_school_slots.enabled = false;

  // Ana's total is 3 + extra + 4 + 2 + 2: extra 1 gives 12, extra 2 gives 13, extra 0 gives 11; a
  // stored maximum of 0 is checked as 1, so Ben's 2 block hours are reported too.
  expect_cases(MaxWeeklyInSchoolSlots(), {
                                             {"the objective disabled", disabled, {}},
                                             {"required equal to the maximum", school(12, 1), {}},
                                             {"one slot more", school(12, 2), exceeded(kAna, 13, 12)},
                                             {"a stored maximum of 0 works as 1 (Ben teaches 2 in the block)",
                                              school(0, 0),
                                              {exceeded(kAna, 11, 1)[0], exceeded(kBen, 2, 1)[0]}},
                                         });
}

}  // namespace
