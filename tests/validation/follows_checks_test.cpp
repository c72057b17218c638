/*
 * Tests how follows groups are checked against simultaneous groups and day length. One check flags
 * a follows group whose two members are tied together through simultaneous groups.
 * follows_member_run_span gives a member's shortest and longest block. FollowsCombinedLength
 * compares the two members' joint block length with the longest day. All cases share one school of
 * four groups and an elective block, and differ only in slots, follows members and simultaneous
 * groups.
 */
#include "application/validation/follows_checks.hpp"
#include "validation_fixture.hpp"

namespace {

using namespace validation_fixture;
using namespace quorvel_application::validation;

// kGone names no group in school(), so members built from it stay unresolved.
const Uuid kGroupA = id(0, 0x1a), kGroupB = id(0, 0x1b), kGroupC = id(0, 0x1c), kGroupD = id(0, 0x1d),
           kGone = id(0, 0x1f);
const Uuid kMaths = id(0, 0x5a), kArt = id(0, 0x5b);
const Uuid kBlock = id(0, 0xb1);
const Uuid kFollows = id(0, 0xf1);

// Groups A to D require maths (A: fixed blocks 2 and 3, 5 a week; B: 3
// spread; C: 6 spread; D: none a week) and art; the elective block has
// fixed blocks 3 and 1, 5 a week.
WeeklyRosteringArgs school(std::vector<RosteringSlot> slots) {
  WeeklyRosteringArgs args;
  args.slots = std::move(slots);
  args.class_groups = {
      group(kGroupA, 20, {requirement(kMaths, 5, {}, {}, BlockPattern::fixed_blocks({2, 3})), requirement(kArt, 1)}),
      group(kGroupB, 20, {requirement(kMaths, 3), requirement(kArt, 1)}),
      group(kGroupC, 20, {requirement(kMaths, 6), requirement(kArt, 1)}),
      group(kGroupD, 20, {requirement(kMaths, 0), requirement(kArt, 2, {}, {}, BlockPattern::fixed_blocks({}))}),
  };
  // The block has no subject assignments and no participating groups; only its weekly count and
  // its pattern matter here.
  args.elective_blocks = {elective(kBlock, 5, {}, {}, BlockPattern::fixed_blocks({3, 1}))};
  return args;
}

WeeklyRosteringArgs with_follows(WeeklyRosteringArgs args, RosteringFollowsMember before, RosteringFollowsMember after,
                                 std::vector<std::vector<RosteringSimultaneousMember>> simultaneous = {}) {
  // Replaces any follows groups with the single kFollows group, with allow_break set to false.
  args.follows_groups = {{kFollows, "then", std::move(before), std::move(after), false}};
  for (std::size_t i = 0; i < simultaneous.size(); ++i) {
    // Each inner list becomes its own simultaneous group, with id 0xc0 + i.
    args.simultaneous_groups.push_back({id(0, 0xc0 + i), "together", std::move(simultaneous[i])});
  }
  return args;
}

// Simultaneous groups that share a member merge into one cluster, whatever order they are listed
// in. A conflict arises when before and after fall in the same cluster, or are the same member
// inside one. In a later group joins two clusters, the third list {B, C} merges {A, B} with {C,
// block}.
TEST(SimultaneousFollowsConflict, Table) {
  const auto a = simultaneous(kGroupA, kArt), b = simultaneous(kGroupB, kArt), c = simultaneous(kGroupC, kArt);
  const auto block = simultaneous_block(kBlock);
  const Issues conflict = {ValidationIssue("VALIDATION_FOLLOWS_SIMULTANEOUS_CONFLICT", kFollows)};
  const auto base = school({});

  expect_cases(
      SimultaneousFollowsConflict(),
      {
          {"no simultaneous groups", with_follows(base, follows(kGroupA, kArt), follows(kGroupA, kArt)), {}},
          {"{A, B} and {B, C} chain A to C",
           with_follows(base, follows(kGroupA, kArt), follows(kGroupC, kArt), {{a, b}, {b, c}}), conflict},
          {"the chain does not reach D",
           with_follows(base, follows(kGroupA, kArt), follows(kGroupD, kArt), {{a, b}, {b, c}}),
           {}},
          {"separate groups do not link",
           with_follows(base, follows(kGroupA, kArt), follows(kGroupC, kArt), {{a, b}, {c, block}}),
           {}},
          {"a later group joins two clusters",
           with_follows(base, follows(kGroupA, kArt), follows_block(kBlock), {{a, b}, {c, block}, {b, c}}), conflict},
          {"a member following itself inside a simultaneous group",
           with_follows(base, follows_block(kBlock), follows_block(kBlock), {{c, block}}), conflict},
          {"a member following itself outside any",
           with_follows(base, follows(kGroupD, kArt), follows(kGroupD, kArt), {{a, b}}),
           {}},
          {"members are compared by their ids, resolved or not",
           with_follows(base, follows(kGone, kMaths), follows(kGroupA, kArt), {{simultaneous(kGone, kMaths), a}}),
           conflict},
      });
  // Simultaneous groups alone, with no follows group, give no issue.
  auto no_follows = with_follows(base, follows(kGroupA, kArt), follows(kGroupB, kArt), {{a, b}});
  no_follows.follows_groups.clear();
  EXPECT_EQ(run(SimultaneousFollowsConflict(), no_follows), Issues{});
}

// Group B's spread maths counts as blocks of 1, so (1, 1). Group A's fixed {2, 3} gives (2, 3),
// and the block's {3, 1} gives (1, 3). No weekly lessons, an empty fixed pattern or an unresolved
// id give nullopt.
TEST(FollowsMemberRunSpan, Table) {
  const auto args = school({});
  using Span = std::optional<std::pair<std::int32_t, std::int32_t>>;
  EXPECT_EQ(follows_member_run_span(args, follows(kGroupA, kMaths).variant), Span(std::pair(2, 3)));
  EXPECT_EQ(follows_member_run_span(args, follows(kGroupB, kMaths).variant), Span(std::pair(1, 1)));
  EXPECT_EQ(follows_member_run_span(args, follows_block(kBlock).variant), Span(std::pair(1, 3)));
  EXPECT_EQ(follows_member_run_span(args, follows(kGroupD, kMaths).variant), std::nullopt) << "no weekly lessons";
  EXPECT_EQ(follows_member_run_span(args, follows(kGroupD, kArt).variant), std::nullopt) << "no blocks";
  EXPECT_EQ(follows_member_run_span(args, follows(kGone, kArt).variant), std::nullopt) << "unresolved";
  EXPECT_EQ(follows_member_run_span(args, follows_block(kGone).variant), std::nullopt) << "unresolved";
}

// Available is the most class slots on one day. When before has more weekly lessons, combined is
// its shortest block plus after's longest; otherwise, ties included, it is before's longest plus
// after's shortest. A (5 lessons, blocks 2–3) before C (6 lessons, blocks 1) gives 3 + 1 = 4
// against 3, while A before B (3 lessons) gives 2 + 1 = 3, which fits.
TEST(FollowsCombinedLength, Table) {
  auto too_long = [](std::int32_t combined, std::int32_t available) {
    return Issues{ValidationIssue("VALIDATION_FOLLOWS_LENGTH_EXCEEDS_DAY", kFollows)
                      .count("combined", combined)
                      .count("available", available)};
  };
  // Days of at most one class slot (plus breaks), and a longest day of 3 or 4.
  auto one_a_day = week(5, 1);
  one_a_day.push_back(break_after(day(0), 0));
  // Builds two days of two periods each and extends Tuesday to the given count, so that count is
  // the longest day.
  auto longest_day = [](int periods) {
    auto slots = week(2, 2);
    for (int p = 2; p < periods; ++p) slots.push_back(period(day(1), p));
    return slots;
  };

  expect_cases(
      FollowsCombinedLength(),
      {
          {"two spread members, one class slot a day",
           with_follows(school(one_a_day), follows(kGroupB, kArt), follows(kGroupC, kMaths)), too_long(2, 1)},
          {"more lessons before: its shortest block and the other's longest",
           with_follows(school(longest_day(3)), follows(kGroupA, kMaths), follows(kGroupB, kMaths)),
           {}},
          {"fewer lessons before: its longest block and the other's shortest",
           with_follows(school(longest_day(3)), follows(kGroupA, kMaths), follows(kGroupC, kMaths)), too_long(4, 3)},
          {"a day exactly as long as needed",
           with_follows(school(longest_day(4)), follows(kGroupA, kMaths), follows(kGroupC, kMaths)),
           {}},
          {"equal weekly lessons: longest before, shortest after",
           with_follows(school(longest_day(4)), follows_block(kBlock), follows(kGroupA, kMaths)), too_long(5, 4)},
          {"equal weekly lessons the other way round",
           with_follows(school(longest_day(4)), follows(kGroupA, kMaths), follows_block(kBlock)),
           {}},
          {"a member without weekly lessons is skipped",
           with_follows(school(one_a_day), follows(kGroupD, kMaths), follows(kGroupC, kMaths)),
           {}},
          {"a member without blocks is skipped",
           with_follows(school(one_a_day), follows(kGroupB, kArt), follows(kGroupD, kArt)),
           {}},
          {"no class slots at all",
           with_follows(school({break_after(day(0), 1)}), follows(kGroupB, kArt), follows(kGroupC, kArt)),
           too_long(2, 0)},
      });
}

}  // namespace
