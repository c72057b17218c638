/*
 * Tests the issue value type's parameter builders and a full validate_rostering run. The run
 * counts only class slots, not breaks, then applies its checks in a fixed order, so issues from
 * different checks arrive in that order rather than grouped by entity.
 */
#include "application/validation/validate_rostering.hpp"
#include "application/rostering/rostering_args_from.hpp"
#include "quorvel_test/school_builder.hpp"
#include "validation_fixture.hpp"

namespace {

using namespace validation_fixture;
using namespace quorvel_application::validation;

// Params are kept keyed, so the JSON dump lists them alphabetically, a second count under the same
// key replaces the first, and a reference is stored as the id's string form.
TEST(ValidationIssue, ParametersComeInKeyOrderWhateverTheOrderAdded) {
  const ValidationIssue issue =
      ValidationIssue("CODE", id(0, 1)).count("slots", 3).count("required", 7).count("delta", -2);
  EXPECT_EQ(nlohmann::json(issue.params).dump(), R"({"delta":-2,"required":7,"slots":3})");

  const ValidationIssue replaced = ValidationIssue("CODE", std::nullopt)
                                       .reference("subjectId", id(0, 0xab))
                                       .count("students", 1)
                                       .count("students", 2);
  EXPECT_EQ(nlohmann::json(replaced.params).dump(),
            R"({"students":2,"subjectId":"00000000-0000-4000-8000-0000000000ab"})");
  EXPECT_FALSE(replaced.entity_id);

  const ValidationIssue base("CODE", id(0, 1));
  const ValidationIssue extended = base.count("n", 1);
  EXPECT_TRUE(base.params.empty()) << "the builders take the issue by value";
  EXPECT_EQ(extended.params.size(), 1u);
}

// week(2, 3) gives two days of three class slots. Breaks are not counted, and day 3, having only a
// break, gets no entry, hence two keys.
TEST(ClassSlotsByDay, CountsClassSlotsOfDaysThatHaveThem) {
  auto slots = week(2, 3);
  slots.push_back(break_after(day(0), 1));
  slots.push_back(break_after(day(3), 1));
  const auto counts = class_slots_by_day(slots);
  EXPECT_EQ(counts.size(), 2u);
  EXPECT_EQ(counts.at(day(0)), 3u);
  EXPECT_EQ(counts.at(day(1)), 3u);
}

TEST(ValidateRostering, AnEmptySchoolHasNoIssue) { EXPECT_EQ(validate_rostering(WeeklyRosteringArgs{}), Issues{}); }

TEST(ValidateRostering, TheSmallValidSchoolHasNoIssue) {
  const auto school = quorvel_test::small_school::make();
  // A fatal failure inside the builder only returns from the builder, so this assertion ends the
  // test before a half-built school is used.
  ASSERT_FALSE(testing::Test::HasFatalFailure());
  const auto args = rostering_args_from(school);
  EXPECT_EQ(count_class_slots(args), 30u);
  EXPECT_EQ(args.slots.size(), 35u);
  EXPECT_EQ(validate_rostering(args), Issues{});
}

TEST(ValidateRostering, ChecksRunInTheirFixedOrderOverBreaklessClassSlots) {
  // 30 slots, 5 of them breaks: 25 class slots for one group needing 26
  // (check 1); a slot without a turn needing cover (check 10); an unstaffed
  // requirement (check 6); and a teacher owing more duties than a turn has
  // slots (check 10 again, after the untimed slots).
  WeeklyRosteringArgs args;
  args.slots = week(5, 5);
  for (int d = 0; d < 5; ++d) args.slots.push_back(break_after(day(d), 2));
  // Slot 3 lies among the 25 class slots and needs 2 on-call teachers with no turn to draw them
  // from.
  args.slots[3].on_call_teachers_required = 2;
  // The teacher owes one duty in turn id(0, 0xa1), which no slot carries, so that turn counts 0
  // slots.
  args.teachers = {teacher(id(0, 0x7a), {{id(0, 0xa1), 1}})};
  args.class_groups = {group(id(0, 0x1a), 20, {requirement(id(0, 0x5a), 26)})};
  args.rooms = {room(id(0, 0x31), 20), room(id(0, 0x32), 20)};

  // The expected list holds no room issue, so the two rooms of capacity 20 for a group of 20 raise
  // none.
  EXPECT_EQ(
      validate_rostering(args),
      (Issues{
          ValidationIssue("VALIDATION_GROUP_OVERSUBSCRIBED", id(0, 0x1a)).count("required", 26).count("available", 25),
          ValidationIssue("VALIDATION_SUBJECT_UNSTAFFED", id(0, 0x1a)).reference("subjectId", id(0, 0x5a)),
          ValidationIssue("VALIDATION_ON_CALL_SLOTS_WITHOUT_TURN", std::nullopt).count("slots", 1).count("required", 2),
          ValidationIssue("VALIDATION_ON_CALL_EXCEEDS_TURN_SLOTS", id(0, 0x7a))
              .reference("turnId", id(0, 0xa1))
              .count("assigned", 1)
              .count("slots", 0)}));
}

}  // namespace
