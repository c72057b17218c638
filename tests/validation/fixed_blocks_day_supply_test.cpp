/*
 * Tests FixedBlocksDaySupply and day_supply_shortfall. Under a fixed block pattern, each block
 * needs a day whose run of consecutive usable class slots is at least as long. For a length L, the
 * blocks of length L or more are compared with the days holding such a run. The issue reports the
 * needed count, the available count and that length, and requirement issues come before elective
 * block issues.
 */
#include "application/validation/fixed_blocks_day_supply.hpp"
#include "validation_fixture.hpp"

namespace {

using namespace validation_fixture;
using namespace quorvel_application::validation;

const Uuid kGroupA = id(0, 0x1a), kGroupB = id(0, 0x1b);
const Uuid kMaths = id(0, 0x5a), kArt = id(0, 0x5b);
const Uuid kAna = id(0, 0x7a), kBen = id(0, 0x7b), kCarla = id(0, 0x7c);
const Uuid kBlock = id(0, 0xb1);

BlockPattern fixed(std::vector<std::uint8_t> blocks) { return BlockPattern::fixed_blocks(std::move(blocks), {1}); }

// Monday: five class periods with a break after the second; Tuesday and
// Wednesday: one period each.
std::vector<RosteringSlot> uneven_week() {
  auto slots = week(1, 5);
  slots.push_back(break_after(day(0), 1));
  slots.push_back(period(day(1), 0));
  slots.push_back(period(day(2), 3));
  return slots;
}

// Maths is taught by Ana with Ben as co-teacher and uses the given pattern; Ben also teaches art,
// which keeps requirement's default pattern.
WeeklyRosteringArgs maths_in_blocks(std::vector<RosteringSlot> slots, BlockPattern pattern) {
  WeeklyRosteringArgs args;
  args.slots = std::move(slots);
  args.class_groups = {
      group(kGroupA, 20, {requirement(kArt, 3, kBen), requirement(kMaths, 4, kAna, kBen, std::move(pattern))})};
  return args;
}

ValidationIssue unreachable(Uuid entity, std::int32_t needed, std::int32_t available, std::int32_t run_length) {
  return ValidationIssue("VALIDATION_FIXED_BLOCKS_DAYS_UNREACHABLE", entity)
      .count("needed", needed)
      .count("available", available)
      .count("runLength", run_length);
}

// The uneven week has runs of 5 on Monday (the break does not split it), 1 on Tuesday and 1 on
// Wednesday. Blocks {2, 2} need two days with a run of 2 and find one. Blocking Monday's 10:00
// slot splits Monday into runs of 2 and 2, leaving no run of 3. Group B's Tuesday block never
// counts against group A.
TEST(FixedBlocksDaySupply, Requirements) {
  auto blocked_for_group = [](WeeklyRosteringArgs args, RosteringSlot slot) {
    args.class_group_slot_blocks.push_back({kGroupA, std::move(slot)});
    args.class_group_slot_blocks.push_back({kGroupB, period(day(1), 0)});
    return args;
  };
  // Avoids Monday's 10:00 slot, the middle one of its five class slots.
  auto avoided = [](WeeklyRosteringArgs args, Uuid teacher_id, TeacherSlotAvoidanceLevel level) {
    args.teacher_slot_avoidances.push_back(avoid(teacher_id, period(day(0), 2), level));
    return args;
  };
  const auto maths = [](ValidationIssue issue) { return std::move(issue).reference("subjectId", kMaths); };

  expect_cases(FixedBlocksDaySupply(),
               {
                   {"blocks 2, 2 and one day long enough",
                    maths_in_blocks(uneven_week(), fixed({2, 2})),
                    {maths(unreachable(kGroupA, 2, 1, 2))}},
                   {"six single blocks in a five-day week",
                    maths_in_blocks(week(5, 2), fixed({1, 1, 1, 1, 1, 1})),
                    {maths(unreachable(kGroupA, 6, 5, 1))}},
                   {"a break does not interrupt a run", maths_in_blocks(uneven_week(), fixed({5, 1})), {}},
                   {"the third of five class slots blocked for the group leaves runs of 2",
                    blocked_for_group(maths_in_blocks(uneven_week(), fixed({3})), period(day(0), 2)),
                    {maths(unreachable(kGroupA, 1, 0, 3))}},
                   {"a blocked break changes nothing",
                    blocked_for_group(maths_in_blocks(uneven_week(), fixed({5})), break_after(day(0), 1)),
                    {}},
                   {"the co-teacher's Blocked avoidance shortens the runs",
                    avoided(maths_in_blocks(uneven_week(), fixed({3})), kBen, TeacherSlotAvoidanceLevel::Blocked),
                    {maths(unreachable(kGroupA, 1, 0, 3))}},
                   {"a Strong avoidance does not",
                    avoided(maths_in_blocks(uneven_week(), fixed({3})), kBen, TeacherSlotAvoidanceLevel::Strong),
                    {}},
                   {"someone else's avoidance does not",
                    avoided(maths_in_blocks(uneven_week(), fixed({3})), kCarla, TeacherSlotAvoidanceLevel::Blocked),
                    {}},
                   {"no blocks", maths_in_blocks(week(0, 0), fixed({})), {}},
                   {"blocks of 0 need no day", maths_in_blocks(week(0, 0), fixed({0, 0})), {}},
                   {"a spread requirement is not examined", maths_in_blocks(week(0, 0), BlockPattern::spread()), {}},
               });
}

// The block needs one day with a run of 3, which Monday's run of 5 gives until its 10:00 slot
// becomes unusable. That happens either through group B, a participant, or through Carla,
// co-teacher of the maths assignment that has no teacher set. The block's issue carries no
// subjectId and follows the maths requirement's issue.
TEST(FixedBlocksDaySupply, ElectiveBlocksComeAfterRequirementsWithoutSubject) {
  auto school = [](std::function<void(WeeklyRosteringArgs&)> change) {
    WeeklyRosteringArgs args = maths_in_blocks(uneven_week(), fixed({2, 2}));
    args.elective_blocks = {
        elective(kBlock, 3, {{kArt, kAna, {}}, {kMaths, {}, kCarla}}, {kGroupA, kGroupB}, fixed({3}))};
    change(args);
    return args;
  };
  const auto requirement_issue = unreachable(kGroupA, 2, 1, 2).reference("subjectId", kMaths);

  expect_cases(FixedBlocksDaySupply(),
               {
                   {"nothing unusable", school([](WeeklyRosteringArgs&) {}), {requirement_issue}},
                   {"a slot blocked for any participating group",
                    school([](WeeklyRosteringArgs& args) {
                      args.class_group_slot_blocks.push_back({kGroupB, period(day(0), 2)});
                    }),
                    {requirement_issue, unreachable(kBlock, 1, 0, 3)}},
                   {"a slot any subject's co-teacher cannot work",
                    school([](WeeklyRosteringArgs& args) {
                      args.teacher_slot_avoidances.push_back(
                          avoid(kCarla, period(day(0), 2), TeacherSlotAvoidanceLevel::Blocked));
                    }),
                    {requirement_issue, unreachable(kBlock, 1, 0, 3)}},
               });
}

// With four slots, five single-step rotations put each slot at the front at least once. Every
// order must yield the shortfall found first, so the two 09:00 slots are not told apart by their
// position in args.slots.
TEST(DaySupplyShortfall, SlotsSharingAStartAreOrderedAlike) {
  // Two Monday slots start at 09:00 and differ in their turn; one is blocked.
  WeeklyRosteringArgs args;
  args.slots = week(1, 3);
  args.slots.push_back(with_turn(period(day(0), 1), id(0, 0xa1), 0));
  args.class_group_slot_blocks.push_back({kGroupA, args.slots.back()});
  const auto shortfall = day_supply_shortfall(args, {4}, {}, {kGroupA});
  ASSERT_TRUE(shortfall);
  EXPECT_EQ(*shortfall, (DaySupplyShortfall{1, 0, 3}));
  for (int round = 0; round < 5; ++round) {
    std::rotate(args.slots.begin(), args.slots.begin() + 1, args.slots.end());
    EXPECT_EQ(day_supply_shortfall(args, {4}, {}, {kGroupA}), shortfall);
  }
}

}  // namespace
