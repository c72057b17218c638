/*
 * Exercises the School commands that set a block pattern, either on one requirement or on every
 * member of a simultaneous group, and checks the refusals, what gets stored and which roster pins
 * are pruned afterwards. The PatternCommands fixture builds a three-day week, two three-lesson
 * requirements and a three-lesson elective block. SetUp then joins all three in one simultaneous
 * group, so every test starts with those members sharing a count of three. pattern_of reads a
 * requirement's stored pattern, and maths_pin builds a Maths session pin from a day and position
 * in the week grid.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quorvel_test/school_builder.hpp"
#include "school_commands_support.hpp"

namespace {

using namespace quorvel_test;
using school_commands_test::expect_refusals;
using school_commands_test::Refusal;
using Kind = quorvel_domain::DomainError::Kind;

// Three class days of six class slots. A is taught maths three times a
// week, B art three times; block E (C) has three lessons. "Together" holds
// all three.
class PatternCommands : public ::testing::Test {
 protected:
  SchoolBuilder f;
  // The grid is indexed by day first and position second, which maths_pin relies on.
  std::vector<std::vector<Uuid>> week = f.week(3, 6);
  // Each requirement is a pair of class group identifier (first) and subject identifier (second),
  // the order that member and pattern_of read it in.
  std::pair<Uuid, Uuid> maths = f.requirement(3, "A");
  std::pair<Uuid, Uuid> art = f.requirement(3, "B");
  Uuid e = f.elective({f.class_group("C")}, 3, "E");
  Uuid together = f.next_id();

  void SetUp() override {
    // All three members have three lessons, so any group pattern summing to three suits each of
    // them.
    expect_ok(f.school.add_simultaneous_group(together, "Together",
                                              {member(maths), member(art), SimultaneousMember::elective_block(e)}));
  }
  static SimultaneousMember member(const std::pair<Uuid, Uuid>& requirement) {
    return SimultaneousMember::requirement(requirement.first, requirement.second);
  }
  const BlockPattern& pattern_of(const std::pair<Uuid, Uuid>& requirement) const {
    return f.school.find_class_group(requirement.first)->requirement_for(requirement.second)->block_pattern;
  }
  RosterPin maths_pin(std::size_t day, std::size_t position) const {
    return RosterPin::session(maths.first, maths.second, week[day][position]);
  }
};

TEST_F(PatternCommands, RequirementPatternRefusals) {
  const Uuid unknown = f.next_id();
  auto set = [](Uuid group, Uuid subject, BlockPattern pattern) {
    return [=](School& s) { return s.set_subject_requirement_block_pattern(group, subject, pattern); };
  };
  // An empty block list never passes the pattern rules, so when a case using it is refused with a
  // lookup kind instead, the lookup ran before the pattern was checked.
  const BlockPattern broken = BlockPattern::fixed_blocks({});
  // Three lessons on three class days: {2,1} with gaps {1,1} has one gap too many, and {1,1,1}
  // with gaps {1,0} needs three block days plus one gap day, four in all.
  const std::vector<Refusal> cases = {
      {"unknown class group before the pattern", set(unknown, maths.second, broken), Kind::ClassGroupNotFound},
      {"subject not required, before the pattern", set(maths.first, art.second, broken),
       Kind::SubjectNotRequiredInClassGroup},
      {"an empty block list", set(maths.first, maths.second, broken), Kind::FixedBlocksSumMismatch},
      {"two gaps for two blocks", set(maths.first, maths.second, BlockPattern::fixed_blocks({2, 1}, {1, 1})),
       Kind::FixedBlocksGapsMismatch},
      {"three blocks and a gap on three days",
       set(maths.first, maths.second, BlockPattern::fixed_blocks({1, 1, 1}, {1, 0})), Kind::FixedBlocksExceedClassDays},
      {"group pattern of an unknown group",
       [=](School& s) { return s.set_simultaneous_group_pattern(unknown, BlockPattern::spread()); },
       Kind::SimultaneousGroupNotFound},
      {"group pattern refused by the first member, nothing stored",
       [this](School& s) {
         // {2,2} sums to four against the members' three, so the first member refuses the pattern.
         return s.set_simultaneous_group_pattern(together, BlockPattern::fixed_blocks({2, 2}));
       },
       Kind::FixedBlocksSumMismatch},
  };
  // Each case pairs a description and a command on the School with the kind it must be refused
  // with.
  expect_refusals(f.school, cases);
}

TEST_F(PatternCommands, RequirementPatternIsStoredForAMemberToo) {
  // maths is a member of Together, yet its own pattern can still be set directly.
  expect_ok(f.school.set_subject_requirement_block_pattern(maths.first, maths.second,
                                                           BlockPattern::fixed_blocks({2, 1}, {1})));
  EXPECT_EQ(pattern_of(maths), BlockPattern::fixed_blocks({2, 1}, {1}));
  // art keeps its default, because three lessons on three class days spread.
  EXPECT_EQ(pattern_of(art), BlockPattern::spread());
}

TEST_F(PatternCommands, ANewPatternPrunesThePinsThatNoLongerFit) {
  // {2,1} lets two adjacent Monday slots share one block.
  expect_ok(
      f.school.set_subject_requirement_block_pattern(maths.first, maths.second, BlockPattern::fixed_blocks({2, 1})));
  // Monday positions 4 and 3 are adjacent, so both pins fit the block of two.
  expect_ok(f.school.pin_roster_slot(maths_pin(0, 4)));
  expect_ok(f.school.pin_roster_slot(maths_pin(0, 3)));
  // Spread allows one pin per day, so one Monday pin must go. The survivor is position 3, which
  // was pinned second, so pinning order does not choose it.
  expect_ok(f.school.set_subject_requirement_block_pattern(maths.first, maths.second, BlockPattern::spread()));
  // The first of the two Monday pins in set order stays.
  EXPECT_EQ(f.school.roster_pins(), std::vector{maths_pin(0, 3)});
}

TEST_F(PatternCommands, GroupPatternIsSetOnEveryMember) {
  // Two elective pins on different days, Monday and Tuesday, each at the first position.
  expect_ok(f.school.pin_roster_slot(RosterPin::elective_block_slot(e, week[0][0])));
  expect_ok(f.school.pin_roster_slot(RosterPin::elective_block_slot(e, week[1][0])));
  // One block of three covers a single day, so only one of the two pinned days can stay.
  expect_ok(f.school.set_simultaneous_group_pattern(together, BlockPattern::fixed_blocks({3})));
  EXPECT_EQ(pattern_of(maths), BlockPattern::fixed_blocks({3}));
  EXPECT_EQ(pattern_of(art), BlockPattern::fixed_blocks({3}));
  EXPECT_EQ(f.school.find_elective(e)->block_pattern, BlockPattern::fixed_blocks({3}));
  // One block cannot cover pins on two days.
  EXPECT_EQ(f.school.roster_pins(), std::vector{RosterPin::elective_block_slot(e, week[0][0])});
}

TEST_F(PatternCommands, AGroupPatternStopsAtTheFirstRefusingMemberKeepingThoseBefore) {
  // As a snapshot could hold it: members whose counts differ, and one whose
  // class group has gone.
  const std::pair<Uuid, Uuid> history = f.requirement(4, "D");
  const Uuid mixed = f.next_id();
  // Stored directly rather than through School::add_simultaneous_group.
  SchoolTestAccess::add_simultaneous_group(
      f.school, SimultaneousGroup{mixed, "Mixed", {member(maths), member(history), member(art)}});
  expect_ok(f.school.pin_roster_slot(maths_pin(0, 0)));
  expect_ok(f.school.pin_roster_slot(maths_pin(1, 0)));

  // Members are handled in list order. maths takes {3} and loses its Tuesday pin, history refuses
  // because three differs from four, and art is never reached. Nothing done before the refusal is
  // undone.
  const auto refused = f.school.set_simultaneous_group_pattern(mixed, BlockPattern::fixed_blocks({3}));
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().kind(), Kind::FixedBlocksSumMismatch);
  EXPECT_EQ(pattern_of(maths), BlockPattern::fixed_blocks({3}));
  EXPECT_EQ(pattern_of(history), BlockPattern::fixed_blocks({2, 2}));
  EXPECT_EQ(pattern_of(art), BlockPattern::spread());
  EXPECT_EQ(f.school.roster_pins(), std::vector{maths_pin(0, 0)});

  const Uuid gone = f.next_id();
  SchoolTestAccess::add_simultaneous_group(
      f.school, SimultaneousGroup{gone, "Gone", {member(art), SimultaneousMember::requirement(gone, maths.second)}});
  // art, listed first, takes {2,1}, which is two blocks and no gaps on two of three days, before
  // the lookup of the absent class group fails.
  const auto unknown = f.school.set_simultaneous_group_pattern(gone, BlockPattern::fixed_blocks({2, 1}));
  ASSERT_FALSE(unknown);
  EXPECT_EQ(unknown.error().kind(), Kind::ClassGroupNotFound);
  EXPECT_EQ(pattern_of(art), BlockPattern::fixed_blocks({2, 1}));
}

}  // namespace
