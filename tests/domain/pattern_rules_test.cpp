/*
 * Checks the School's read-only pattern helpers: counting class days and class-slot capacity,
 * choosing the default block pattern for a weekly count, validating a pattern against the class
 * days, and testing whether pinned slots can fit a pattern. Table tests build a fresh
 * SchoolBuilder for each case. The pin-fitting tests expect each day with pins to take its own
 * block. That block must be no shorter than the span of the day's pins and no longer than the
 * day's class slots. Positions are counted among class slots ordered by start time.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "json_paths.hpp"
#include "quorvel_test/school_builder.hpp"

namespace {

using namespace quorvel_test;
using Kind = quorvel_domain::DomainError::Kind;

TEST(ClassDays, CountDistinctDaysWithClassSlotsOnly) {
  SchoolBuilder f;
  // An empty school has no class days and no class slots.
  EXPECT_EQ(f.school.class_day_count(), 0);
  EXPECT_EQ(f.school.class_slot_capacity(), 0);
  // A break alone makes no class day, so Saturday adds to neither count.
  f.break_slot(DayOfWeek::Saturday, 10);
  f.slot(DayOfWeek::Monday, 8);
  f.slot(DayOfWeek::Monday, 9);
  f.slot(DayOfWeek::Friday, 9);
  // Two slots on Monday and one on Friday give two distinct days and three slots.
  EXPECT_EQ(f.school.class_day_count(), 2);
  EXPECT_EQ(f.school.class_slot_capacity(), 3);
}

struct DefaultCase {
  std::size_t class_days;
  std::size_t slots_per_day;
  std::int32_t weekly;
  BlockPattern expected;
};

TEST(DefaultBlockPattern, SpreadThenPairsThenOneBlock) {
  // Traced for five class days: a count up to five spreads, and so do zero and negatives. Six to
  // ten, at most two per day, become pairs with an odd lesson last, so 7 gives {2,2,2,1}. Eleven
  // or more become one block. With no class days the pattern stays spread, and no block exceeds
  // 255, so 300 gives {255,45}.
  const std::vector<DefaultCase> cases = {
      {5, 6, 4, BlockPattern::spread()},
      {5, 6, 5, BlockPattern::spread()},
      {5, 6, 0, BlockPattern::spread()},
      {5, 6, -3, BlockPattern::spread()},
      {5, 6, 6, BlockPattern::fixed_blocks({2, 2, 2})},
      {5, 6, 7, BlockPattern::fixed_blocks({2, 2, 2, 1})},
      {5, 6, 10, BlockPattern::fixed_blocks({2, 2, 2, 2, 2})},
      {5, 6, 11, BlockPattern::fixed_blocks({11})},
      {5, 6, 12, BlockPattern::fixed_blocks({12})},
      {0, 0, 12, BlockPattern::spread()},
      {1, 1, 2, BlockPattern::fixed_blocks({2})},
      {1, 1, 3, BlockPattern::fixed_blocks({3})},
      // Beyond what one 8-bit block holds: blocks of 255, then the rest.
      {1, 1, 255, BlockPattern::fixed_blocks({255})},
      {1, 1, 300, BlockPattern::fixed_blocks({255, 45})},
      {2, 1, 510, BlockPattern::fixed_blocks({255, 255})},
      {2, 1, 600, BlockPattern::fixed_blocks({255, 255, 90})},
  };
  for (const DefaultCase& c : cases) {
    SchoolBuilder f;
    // Each case gets a new builder, so weeks from earlier cases add no class days.
    f.week(c.class_days, c.slots_per_day);
    EXPECT_EQ(f.school.default_block_pattern(c.weekly), c.expected) << c.class_days << " days, weekly " << c.weekly;
  }
}

TEST(DefaultBlockPattern, BreakDaysAreNotClassDays) {
  SchoolBuilder f;
  // Two class days: three lessons exceed them and fit in pairs, giving {2,1}. If the two
  // break-only days counted, four days would give spread.
  f.week(2, 3);
  f.break_slot(DayOfWeek::Wednesday, 10);
  f.break_slot(DayOfWeek::Thursday, 10);
  EXPECT_EQ(f.school.default_block_pattern(3), BlockPattern::fixed_blocks({2, 1}));
}

struct RuleCase {
  std::size_t class_days;
  BlockPattern pattern;
  std::int32_t weekly;
  // nullopt means the pattern must be accepted.
  std::optional<Kind> refused;
};

TEST(PatternRules, CheckedInOrderAgainstTheClassDays) {
  using BP = BlockPattern;
  // A FixedBlocks pattern must sum to the weekly count with no empty list and no zero block. It
  // must have either no gaps or one fewer gap than blocks. It must need no more days than exist,
  // one per block plus each gap's value. For example, {3,3} with gap {2} needs 2 + 2 = 4 days, so
  // it is refused on three and accepted on four. Spread needs only the count to be at most the
  // class days, so 6 on 5 is refused.
  const std::vector<RuleCase> cases = {
      {5, BP::fixed_blocks({2, 1}), 3, std::nullopt},
      {2, BP::fixed_blocks({2, 1}, {1}), 3, Kind::FixedBlocksExceedClassDays},
      {3, BP::fixed_blocks({2, 1}, {1}), 3, std::nullopt},
      {5, BP::fixed_blocks({2, 1}, {1, 1}), 3, Kind::FixedBlocksGapsMismatch},
      {5, BP::fixed_blocks({2, 1}, {0}), 3, std::nullopt},
      {5, BP::fixed_blocks({2, 0, 1}), 3, Kind::FixedBlocksSumMismatch},
      {5, BP::fixed_blocks({}), 0, Kind::FixedBlocksSumMismatch},
      {5, BP::fixed_blocks({}, {1}), 3, Kind::FixedBlocksSumMismatch},
      {5, BP::fixed_blocks({2, 2}), 3, Kind::FixedBlocksSumMismatch},
      {5, BP::fixed_blocks({3}), -3, Kind::FixedBlocksSumMismatch},
      {5, BP::fixed_blocks({1, 1, 1, 1, 1, 1}), 6, Kind::FixedBlocksExceedClassDays},
      {3, BP::fixed_blocks({3, 3}, {2}), 6, Kind::FixedBlocksExceedClassDays},
      {4, BP::fixed_blocks({3, 3}, {2}), 6, std::nullopt},
      {5, BP::spread(), 6, Kind::SpreadExceedsClassDays},
      {6, BP::spread(), 6, std::nullopt},
      {5, BP::spread(), 5, std::nullopt},
      {5, BP::spread(), -1, std::nullopt},
      // Order: the sum before the gaps, the gaps before the days.
      {1, BP::fixed_blocks({2, 2}, {1, 1}), 3, Kind::FixedBlocksSumMismatch},
      {1, BP::fixed_blocks({2, 1}, {1, 1}), 3, Kind::FixedBlocksGapsMismatch},
      // Without class days only the shape of FixedBlocks is checked.
      {0, BP::spread(), 40, std::nullopt},
      {0, BP::fixed_blocks({1, 1, 1, 1, 1, 1, 1, 1}, {9, 9, 9, 9, 9, 9, 9}), 8, std::nullopt},
      {0, BP::fixed_blocks({1, 1}, {1, 1}), 2, Kind::FixedBlocksGapsMismatch},
      {0, BP::fixed_blocks({1, 0}), 1, Kind::FixedBlocksSumMismatch},
  };
  for (const RuleCase& c : cases) {
    SchoolBuilder f;
    // One slot per day, since only the number of class days matters to these rules.
    f.week(c.class_days, 1);
    const auto result = f.school.check_pattern_rules(c.pattern, c.weekly);
    // Turns the result into the refused kind, or nullopt when accepted, so both outcomes compare
    // against the table in one check.
    const std::optional<Kind> refused = result ? std::nullopt : std::optional(result.error().kind());
    // written gives the pattern's text for the failure message.
    EXPECT_EQ(refused, c.refused) << c.class_days << " days, weekly " << c.weekly << ", " << written(c.pattern);
  }
}

// A week of six class slots a day, Monday to Friday.
class PinnedSlotsFit : public ::testing::Test {
 protected:
  SchoolBuilder f;
  std::vector<std::vector<Uuid>> week = f.week(5, 6);
};

TEST_F(PinnedSlotsFit, EachPinnedDayTakesItsOwnBlock) {
  // The Monday span of two fits the block of three, and the lone Tuesday pin fits the block of
  // one. Three pinned days would need three blocks, one more than the pattern has.
  const BlockPattern three_and_one = BlockPattern::fixed_blocks({3, 1});
  EXPECT_TRUE(f.school.pinned_slots_fit_pattern({week[0][0], week[0][1], week[1][4]}, three_and_one, true));
  EXPECT_FALSE(f.school.pinned_slots_fit_pattern({week[0][0], week[1][1], week[2][4]}, three_and_one, true));
  // Positions 0 and 2 of one day need a block of 3; pins far apart on
  // Monday and Tuesday need two blocks of 3.
  EXPECT_TRUE(f.school.pinned_slots_fit_pattern({week[0][2], week[0][0]}, three_and_one, true));
  EXPECT_FALSE(
      f.school.pinned_slots_fit_pattern({week[0][0], week[0][2], week[1][0], week[1][2]}, three_and_one, true));
  // Positions 0 and 5 span six slots, so a block of five cannot cover them and a block of six can.
  EXPECT_FALSE(f.school.pinned_slots_fit_pattern({week[0][0], week[0][5]}, BlockPattern::fixed_blocks({5}), true));
  EXPECT_TRUE(f.school.pinned_slots_fit_pattern({week[0][0], week[0][5]}, BlockPattern::fixed_blocks({6}), true));
  // No pins fit even an empty block list, which the pattern rules would refuse.
  EXPECT_TRUE(f.school.pinned_slots_fit_pattern({}, BlockPattern::fixed_blocks({}), true));
}

TEST_F(PinnedSlotsFit, SpreadAllowsOnePinADayWhenAsked) {
  // With the flag true, spread allows at most one pin per day; with it false, two pins on one day
  // are accepted.
  EXPECT_FALSE(f.school.pinned_slots_fit_pattern({week[0][0], week[0][3]}, BlockPattern::spread(), true));
  EXPECT_TRUE(f.school.pinned_slots_fit_pattern({week[0][0], week[0][3]}, BlockPattern::spread(), false));
  EXPECT_TRUE(f.school.pinned_slots_fit_pattern({week[0][0], week[1][0]}, BlockPattern::spread(), true));
  // A slot given twice counts twice.
  EXPECT_FALSE(f.school.pinned_slots_fit_pattern({week[0][0], week[0][0]}, BlockPattern::spread(), true));
}

TEST_F(PinnedSlotsFit, BreakAndUnknownSlotsNeverFit) {
  const Uuid lunch = f.break_slot(DayOfWeek::Monday, 14);
  // Neither spread nor blocks as long as the whole day admit a break slot or an unknown slot.
  for (const BlockPattern& pattern : {BlockPattern::spread(), BlockPattern::fixed_blocks({6, 6})}) {
    EXPECT_FALSE(f.school.pinned_slots_fit_pattern({lunch}, pattern, false));
    // One known class slot does not save a list that also holds an unknown identifier.
    EXPECT_FALSE(f.school.pinned_slots_fit_pattern({week[1][0], f.next_id()}, pattern, false));
  }
}

TEST(PinnedSlotsPositions, CountClassSlotsByStartTimeSkippingBreaks) {
  SchoolBuilder f;
  // Made out of order, so identifier order differs from time order.
  const Uuid third = f.slot(DayOfWeek::Monday, 11);
  const Uuid first = f.slot(DayOfWeek::Monday, 8);
  f.break_slot(DayOfWeek::Monday, 9);
  // The break at 9 is skipped, so first and second are positions 0 and 1 and third is position 2.
  const Uuid second = f.slot(DayOfWeek::Monday, 10);
  const BlockPattern pair = BlockPattern::fixed_blocks({2});
  EXPECT_TRUE(f.school.pinned_slots_fit_pattern({first, second}, pair, true));
  // The order within the pin list does not matter: third and second still span two.
  EXPECT_TRUE(f.school.pinned_slots_fit_pattern({third, second}, pair, true));
  EXPECT_FALSE(f.school.pinned_slots_fit_pattern({first, third}, pair, true));
  EXPECT_TRUE(f.school.pinned_slots_fit_pattern({first, third}, BlockPattern::fixed_blocks({3}), true));
  // Monday has only three class slots, so a block of four cannot be placed there even for a single
  // pin.
  EXPECT_FALSE(f.school.pinned_slots_fit_pattern({first}, BlockPattern::fixed_blocks({4}), true));
}

}  // namespace
