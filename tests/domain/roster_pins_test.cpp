/*
 * Exercises School's roster pin commands on a small school built by SchoolBuilder: pinning a
 * lesson or an elective block slot, unpinning, clearing, and the pruning that drops pins the
 * school no longer fits. The pin helper wraps pin_roster_slot and yields nullopt on success or the
 * DomainError kind on refusal. The tests fix the order in which refusals are checked, require a
 * refused pin to leave the stored list unchanged, and require roster_pins to list pins in set
 * order rather than insertion order. SchoolTestAccess stores states that a snapshot could hold but
 * the commands would refuse, so that pruning can be tested on them.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "quorvel_test/school_builder.hpp"

namespace {

using namespace quorvel_test;
using Kind = quorvel_domain::DomainError::Kind;

// Reduces a command result to a single optional, so each expectation can compare success and the
// refusal kind in one value.
std::optional<Kind> refusal(const CommandResult& result) {
  return result ? std::nullopt : std::optional(result.error().kind());
}

// Monday to Friday, six class slots a day, a lunch break on Monday; class
// group A requires subject S three times a week (Spread), B requires T
// twice, and block E (Spread, four a week) has A and C as participants.
class RosterPins : public ::testing::Test {
 protected:
  // Members initialise in declaration order, so f exists before the others use it and every
  // identifier is drawn in this order.
  SchoolBuilder f;
  std::vector<std::vector<Uuid>> week = f.week(5, 6);
  Uuid lunch = f.break_slot(DayOfWeek::Monday, 14);
  Uuid a = f.class_group("A");
  Uuid s = f.subject("S");
  Uuid b = f.class_group("B");
  Uuid t = f.subject("T");
  Uuid c = f.class_group("C");
  // Block E takes four lessons a week, with A and C as participants.
  Uuid e = f.elective({a, c}, 4);

  void SetUp() override {
    f.require(a, s, 3);
    f.require(b, t, 2);
  }
  RosterPin lesson(const Uuid& group, const Uuid& subject, const Uuid& slot) const {
    return RosterPin::session(group, subject, slot);
  }
  // day and position index week as week[day][position].
  RosterPin lesson_a(std::size_t day, std::size_t position) const { return lesson(a, s, week[day][position]); }
  RosterPin lesson_b(std::size_t day, std::size_t position) const { return lesson(b, t, week[day][position]); }
  RosterPin block_e(std::size_t day, std::size_t position) const {
    return RosterPin::elective_block_slot(e, week[day][position]);
  }
  // Attempts the pin on the fixture school and reports the refusal kind, or nullopt when the pin
  // was stored.
  std::optional<Kind> pin(const RosterPin& p) { return refusal(f.school.pin_roster_slot(p)); }
};

// The pins are added in the order E, B, A but listed as A, B, E, which shows that roster_pins
// follows set order.
TEST_F(RosterPins, AcceptsALessonAndListsPinsInSetOrder) {
  EXPECT_EQ(pin(block_e(0, 0)), std::nullopt);
  EXPECT_EQ(pin(lesson_b(1, 0)), std::nullopt);
  EXPECT_EQ(pin(lesson_a(2, 0)), std::nullopt);
  EXPECT_EQ(f.school.roster_pins(), (std::vector<RosterPin>{lesson_a(2, 0), lesson_b(1, 0), block_e(0, 0)}));
}

// Cases follow the order in which the checks run. Some are built to fail two checks at once, so
// the reported kind shows which check comes first; for example, an unknown group in an unknown
// slot reports the slot. The last case is accepted because B differs from A, which holds that
// slot.
TEST_F(RosterPins, ChecksRunInOrder) {
  const Uuid unknown = f.next_id();
  struct Case {
    std::string name;
    RosterPin pin;
    std::optional<Kind> refused;
  };
  // Blocking A here lets the later cases reach the blocked-slot check through A's own lesson and
  // through block E, which has A as a participant.
  f.block(a, week[3][0]);
  // This pin occupies week[0][0] for A and uses up day 0 of A's Spread requirement, setting up the
  // conflict and pattern cases.
  ASSERT_EQ(pin(lesson_a(0, 0)), std::nullopt);
  const std::vector<Case> cases = {
      {"unknown slot before an unknown group", lesson(unknown, s, unknown), Kind::TimeSlotNotFound},
      {"break before an unknown group", lesson(unknown, s, lunch), Kind::RosterPinSlotUnavailable},
      {"unknown class group", lesson(unknown, s, week[1][0]), Kind::ClassGroupNotFound},
      {"subject not required", lesson(a, t, week[1][0]), Kind::SubjectNotRequiredInClassGroup},
      {"unknown block", RosterPin::elective_block_slot(unknown, week[1][0]), Kind::ElectiveBlockNotFound},
      {"pattern before the blocked slot", lesson_a(0, 3), Kind::RosterPinBlockPatternMismatch},
      {"blocked for the lesson's group", lesson_a(3, 0), Kind::RosterPinSlotUnavailable},
      {"blocked for a participant", block_e(3, 0), Kind::RosterPinSlotUnavailable},
      {"a block of the group in the slot", block_e(0, 0), Kind::RosterPinConflict},
      {"another group in the slot", lesson_b(0, 0), std::nullopt},
  };
  for (const Case& check : cases) {
    const auto before = f.school.roster_pins();
    EXPECT_EQ(pin(check.pin), check.refused) << check.name;
    // Only refusals must leave the list as it was, because the final, accepted case adds a pin.
    if (check.refused) {
      EXPECT_EQ(f.school.roster_pins(), before) << check.name;
    }
  }
}

// B requires T twice. After two pins, lesson_b(1, 3) would also break the one-a-day pattern on day
// 1, yet it is refused as a conflict; lesson_b(2, 3) falls on a free day and fails only the count.
TEST_F(RosterPins, CountIsCheckedBeforeThePattern) {
  ASSERT_EQ(pin(lesson_b(0, 0)), std::nullopt);
  ASSERT_EQ(pin(lesson_b(1, 0)), std::nullopt);
  EXPECT_EQ(pin(lesson_b(1, 3)), Kind::RosterPinConflict);
  EXPECT_EQ(pin(lesson_b(2, 3)), Kind::RosterPinConflict);
}

// Two subjects of one group clash in a shared slot, but the same group may take the second subject
// in another slot.
TEST_F(RosterPins, TwoSubjectsOfOneGroupCannotShareASlot) {
  const Uuid u = f.subject("U");
  f.require(a, u, 1);
  ASSERT_EQ(pin(lesson_a(0, 0)), std::nullopt);
  EXPECT_EQ(pin(lesson(a, u, week[0][0])), Kind::RosterPinConflict);
  EXPECT_EQ(pin(lesson(a, u, week[0][1])), std::nullopt);
}

// A block conflicts with a lesson only through its participants. C's lesson clashes with E in
// week[0][0], while a block without participants touches no group and can share that slot.
TEST_F(RosterPins, ElectivePinsConflictThroughTheirParticipants) {
  ASSERT_EQ(pin(lesson_b(0, 0)), std::nullopt);
  EXPECT_EQ(pin(block_e(0, 0)), std::nullopt);  // B does not take part
  const Uuid c_subject = f.subject();
  f.require(c, c_subject, 1);
  EXPECT_EQ(pin(lesson(c, c_subject, week[0][0])), Kind::RosterPinConflict);
  const Uuid lonely = f.elective_without_participants(2);
  EXPECT_EQ(pin(RosterPin::elective_block_slot(lonely, week[0][0])), std::nullopt);
}

// For a Spread requirement, a second lesson of A on day 0 is refused as a pattern mismatch.
TEST_F(RosterPins, SpreadMeansOneLessonADayForRequirementsOnly) {
  ASSERT_EQ(pin(lesson_a(0, 0)), std::nullopt);
  EXPECT_EQ(pin(lesson_a(0, 2)), Kind::RosterPinBlockPatternMismatch);
  // Block E has 4 lessons and 5 class days: one a day.
  ASSERT_EQ(pin(block_e(1, 0)), std::nullopt);
  EXPECT_EQ(pin(block_e(1, 1)), Kind::RosterPinBlockPatternMismatch);
  // A block with more lessons than class days may take two on one day.
  const Uuid wide = f.elective({b}, 7, "Wide");
  SchoolTestAccess::set_elective_pattern(f.school, wide, BlockPattern::spread());
  ASSERT_EQ(pin(RosterPin::elective_block_slot(wide, week[2][0])), std::nullopt);
  EXPECT_EQ(pin(RosterPin::elective_block_slot(wide, week[2][1])), std::nullopt);
}

TEST_F(RosterPins, AnExistingPinIsAcceptedAgainWithoutChecks) {
  ASSERT_EQ(pin(lesson_a(0, 0)), std::nullopt);
  // As a snapshot could hold it: the slot blocked under the pin.
  SchoolTestAccess::block(f.school, a, week[0][0]);
  // Re-pinning an identical pin succeeds even though its slot is now blocked, and the stored list
  // keeps a single copy.
  EXPECT_EQ(pin(lesson_a(0, 0)), std::nullopt);
  EXPECT_EQ(f.school.roster_pins().size(), 1u);
}

// Unpinning a pin that was never stored (lesson_a(1, 0)) leaves the list unchanged; neither
// unpinning nor clearing returns a result to check.
TEST_F(RosterPins, UnpinAndClearNeverFail) {
  ASSERT_EQ(pin(lesson_a(0, 0)), std::nullopt);
  ASSERT_EQ(pin(lesson_b(0, 0)), std::nullopt);
  f.school.unpin_roster_slot(lesson_a(1, 0));
  EXPECT_EQ(f.school.roster_pins().size(), 2u);
  f.school.unpin_roster_slot(lesson_a(0, 0));
  EXPECT_EQ(f.school.roster_pins(), std::vector<RosterPin>{lesson_b(0, 0)});
  f.school.clear_roster_pins();
  EXPECT_TRUE(f.school.roster_pins().empty());
}

// roster_pin_groups reads a block's participants at call time, so it follows changes to them. An
// unknown block gives an empty set, and so does the static overload given an empty block map.
TEST_F(RosterPins, PinGroupsFollowTheBlockAsItIsNow) {
  EXPECT_EQ(f.school.roster_pin_groups(lesson_b(0, 0)), std::set<Uuid>{b});
  EXPECT_EQ(f.school.roster_pin_groups(block_e(0, 0)), (std::set<Uuid>{a, c}));
  expect_ok(f.school.set_elective_block_participants(e, {c}));
  EXPECT_EQ(f.school.roster_pin_groups(block_e(0, 0)), std::set<Uuid>{c});
  EXPECT_TRUE(f.school.roster_pin_groups(RosterPin::elective_block_slot(f.next_id(), week[0][0])).empty());
  std::map<Uuid, ElectiveBlock> none;
  EXPECT_TRUE(School::roster_pin_groups(none, block_e(0, 0)).empty());
}

// ---- Pruning ----

TEST_F(RosterPins, BlockingASlotDropsThePinsOfTheGroupAndItsBlocks) {
  // Three pins are stored: A's lesson at week[0][0], block E at week[1][0] and B's lesson at
  // week[1][0].
  ASSERT_EQ(pin(lesson_a(0, 0)), std::nullopt);
  ASSERT_EQ(pin(block_e(1, 0)), std::nullopt);
  ASSERT_EQ(pin(lesson_b(1, 0)), std::nullopt);
  // Blocking A at week[0][0] drops A's lesson there, and blocking C at week[1][0] drops block E's
  // pin there because C takes part in E; B's pin stays.
  f.block(a, week[0][0]);
  f.block(c, week[1][0]);
  EXPECT_EQ(f.school.roster_pins(), std::vector<RosterPin>{lesson_b(1, 0)});
}

// Removing the (A, S) requirement drops only A's lesson, not D's lesson of the same subject.
// Removing E drops its pin, and removing slot week[4][0] drops B's pin on that slot; the two
// survivors come out in set order.
TEST_F(RosterPins, PruneDropsPinsOfRemovedOwnersAndSlots) {
  const Uuid other_group = f.class_group("D");
  f.require(other_group, s, 3);
  const RosterPin other_s = lesson(other_group, s, week[2][0]);
  for (const RosterPin& p : {lesson_a(0, 0), other_s, lesson_b(1, 0), block_e(3, 0), lesson_b(4, 0)}) {
    ASSERT_EQ(pin(p), std::nullopt);
  }
  expect_ok(f.school.remove_weekly_subject_requirement(a, s));
  expect_ok(f.school.remove_elective_block(e));
  expect_ok(f.school.remove_time_slot(week[4][0]));
  EXPECT_EQ(f.school.roster_pins(), (std::vector<RosterPin>{lesson_b(1, 0), other_s}));
}

// Lowering A's count from 3 to 2 keeps the two pins on the lowest slots, days 0 and 1, and drops
// the pin on day 3.
TEST_F(RosterPins, LoweringTheCountKeepsTheLowestSlotsThatFit) {
  for (const RosterPin& p : {lesson_a(3, 0), lesson_a(1, 0), lesson_a(0, 5)}) ASSERT_EQ(pin(p), std::nullopt);
  expect_ok(f.school.assign_weekly_subject_requirement(a, s, 2));
  EXPECT_EQ(f.school.roster_pins(), (std::vector<RosterPin>{lesson_a(0, 5), lesson_a(1, 0)}));
}

TEST_F(RosterPins, AmongCompetingPinsTheFirstInSetOrderSurvives) {
  // Stored as a snapshot could hold them: the block and A's lesson share
  // A in one slot, and C's lesson shares C with the block.
  const Uuid c_subject = f.subject();
  f.require(c, c_subject, 1);
  for (const RosterPin& p : {block_e(0, 0), lesson_a(0, 0), lesson(c, c_subject, week[1][0]), block_e(1, 0)}) {
    SchoolTestAccess::insert_pin(f.school, p);
  }
  // Pruning walks the pins in set order and keeps each pin that fits those already kept. A's
  // lesson precedes block E in week[0][0], so that block pin is dropped, and C's lesson in
  // week[1][0] likewise knocks out E's pin there.
  SchoolTestAccess::prune_roster_pins(f.school);
  EXPECT_EQ(f.school.roster_pins(), (std::vector<RosterPin>{lesson_a(0, 0), lesson(c, c_subject, week[1][0])}));
}

// The lesson stored on the lunch break is dropped, while the block without participants is kept
// because no group blocks it.
TEST_F(RosterPins, PruneDropsStoredPinsOnBreaksAndKeepsBlocksWithoutParticipants) {
  const Uuid lonely = f.elective_without_participants(1);
  SchoolTestAccess::insert_pin(f.school, lesson_a(0, 0));
  SchoolTestAccess::insert_pin(f.school, lesson(a, s, lunch));
  SchoolTestAccess::insert_pin(f.school, RosterPin::elective_block_slot(lonely, week[0][0]));
  SchoolTestAccess::prune_roster_pins(f.school);
  EXPECT_EQ(f.school.roster_pins(),
            (std::vector<RosterPin>{lesson_a(0, 0), RosterPin::elective_block_slot(lonely, week[0][0])}));
}

// Pins accepted by the commands already fit together, so pruning them must leave the list exactly
// as it was.
TEST_F(RosterPins, PruneOfAFittingSetChangesNothing) {
  for (const RosterPin& p : {lesson_a(0, 0), lesson_a(1, 1), lesson_b(0, 0), block_e(2, 2), block_e(3, 2)}) {
    ASSERT_EQ(pin(p), std::nullopt);
  }
  const auto before = f.school.roster_pins();
  SchoolTestAccess::prune_roster_pins(f.school);
  EXPECT_EQ(f.school.roster_pins(), before);
}

}  // namespace
