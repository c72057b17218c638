/*
 * Tests the School commands for the bell schedule and for turns. It covers adding time slots to
 * one day or several, giving slots a turn and on-call counts, naming, removing and reordering
 * turns, and the legacy on-call turn. Most tests start from week_school, which is built with the
 * same commands, and then read results back through schedule(), find_turn, turns() and
 * find_teacher. Refusals go to expect_refusals as a description, a command and the Kind that must
 * come back. Cases with two faults therefore fix which check a command runs first.
 */
#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "domain/school/memento/school_memento.hpp"
#include "school_commands_support.hpp"

namespace school_commands_test {
namespace {

using quorvel_domain::school::BellSchedule;
using quorvel_domain::school::DayOfWeek;
using quorvel_domain::school::SlotIdentifierSource;
using quorvel_domain::school::SlotKind;
using quorvel_domain::school::TimeSlot;

// kUnknown is never added to any school here, so commands given it reach the not-found paths.
const Uuid kSchool = id(0x50);
const Uuid kMonday9 = id(0x01);
const Uuid kMonday10 = id(0x02);
const Uuid kTuesday9 = id(0x03);
const Uuid kMorning = id(0x31);
const Uuid kAfternoon = id(0x32);
const Uuid kAna = id(0x21);
const Uuid kUnknown = id(0xee);

// Monday 09-10 and 10-11, Tuesday 09-10; a morning turn on the first.
School week_school() {
  School school(kSchool, "IES Demo");
  // The on-call counts 1, 0 and 2 let later tests see whether a command keeps a slot's count or
  // resets it.
  ok(school.add_time_slot_to_schedule(kMonday9, DayOfWeek::Monday, at(9), at(10), 1, SlotKind::Class));
  ok(school.add_time_slot_to_schedule(kMonday10, DayOfWeek::Monday, at(10), at(11), 0, SlotKind::Break));
  ok(school.add_time_slot_to_schedule(kTuesday9, DayOfWeek::Tuesday, at(9), at(10), 2, SlotKind::Class));
  ok(school.add_turn(kMorning, "Morning"));
  ok(school.add_turn(kAfternoon, "Afternoon"));
  // Only Monday 9 belongs to a turn. Monday 10 and Tuesday 9 stay without one, which the
  // legacy-turn and removal tests rely on.
  ok(school.set_time_slot_turn(kMonday9, kMorning));
  ok(school.add_teacher(kAna, "1A", "Ana"));
  // Ana is on call 2 in Morning and 1 in Afternoon, for a total of 3 before any turn is removed.
  ok(school.set_teacher_turn_on_call(kAna, kMorning, 2));
  ok(school.set_teacher_turn_on_call(kAna, kAfternoon, 1));
  return school;
}

// Keeps the order turns() returns, which is by position with identifier breaking ties, as the
// reorder test shows.
std::vector<std::int32_t> positions(const School& school) {
  std::vector<std::int32_t> out;
  for (const auto* turn : school.turns()) out.push_back(turn->position);
  return out;
}

TEST(BellScheduleAndTurns, RefusedCommandsReportTheFirstFailingCheckAndChangeNothing) {
  // The order of checks seen in the cases is: range before on-call count, turn lookup before slot
  // lookup, and on-call count before slot lookup. In set_time_slots_turn, one unknown slot
  // anywhere in the list refuses the whole call, whether a turn is being set or cleared.
  const std::vector<Refusal> cases = {
      {"end equal to start, before a negative on-call count",
       [](School& s) {
         // Equal start and end count as an invalid range, and that is reported ahead of the -1
         // count.
         return s.add_time_slot_to_schedule(id(9), DayOfWeek::Friday, at(9), at(9), -1, SlotKind::Class);
       },
       Kind::InvalidTimeSlotRange},
      {"end before start",
       [](School& s) {
         return s.add_time_slot_to_schedule(id(9), DayOfWeek::Friday, at(10), at(9), 0, SlotKind::Class);
       },
       Kind::InvalidTimeSlotRange},
      {"negative on-call count",
       [](School& s) {
         // The range is valid here, so the count alone is at fault.
         return s.add_time_slot_to_schedule(id(9), DayOfWeek::Friday, at(9), at(10), -1, SlotKind::Class);
       },
       Kind::InvalidOnCallCount},
      {"overlapping a slot of the same day",
       [](School& s) {
         // 9:30 to 10:30 overlaps both Monday 9-10 and Monday 10-11.
         return s.add_time_slot_to_schedule(id(9), DayOfWeek::Monday, at(9, 30), at(10, 30), 0, SlotKind::Class);
       },
       Kind::OverlappingTimeSlot},
      {"a slot inside another",
       [](School& s) {
         // Lies wholly inside Monday 9-10, which also counts as an overlap.
         return s.add_time_slot_to_schedule(id(9), DayOfWeek::Monday, at(9, 15), at(9, 45), 0, SlotKind::Break);
       },
       Kind::OverlappingTimeSlot},
      {"several days, end before start, even with no day",
       [](School& s) {
         std::vector<Uuid> generated;
         auto source = SlotIdentifierSource::fresh(generated);
         // The range is checked before the day list is looked at, so even an empty list is
         // refused.
         return s.add_time_slot_to_days({}, at(10), at(9), 0, SlotKind::Class, source);
       },
       Kind::InvalidTimeSlotRange},
      {"several days, negative on-call count",
       [](School& s) {
         std::vector<Uuid> generated;
         auto source = SlotIdentifierSource::fresh(generated);
         const std::array days{DayOfWeek::Friday};
         // Friday is free in week_school, so only the count of -2 is at fault.
         return s.add_time_slot_to_days(days, at(9), at(10), -2, SlotKind::Class, source);
       },
       Kind::InvalidOnCallCount},
      {"unknown turn, even for an unknown slot", [](School& s) { return s.set_time_slot_turn(kUnknown, kUnknown); },
       Kind::TurnNotFound},
      {"turn of an unknown slot", [](School& s) { return s.set_time_slot_turn(kUnknown, kMorning); },
       Kind::TimeSlotNotFound},
      {"turn of several slots, one unknown",
       [](School& s) {
         return s.set_time_slots_turn({kMonday10, kUnknown, kTuesday9}, kMorning);
       },
       Kind::TimeSlotNotFound},
      {"no turn for several slots, one unknown",
       [](School& s) {
         return s.set_time_slots_turn({kMonday9, kUnknown}, std::nullopt);
       },
       Kind::TimeSlotNotFound},
      {"unknown turn for several slots with an unknown slot",
       [](School& s) { return s.set_time_slots_turn({kUnknown}, kUnknown); }, Kind::TurnNotFound},
      {"negative on-call count of an unknown slot",
       [](School& s) { return s.set_time_slot_on_call_teachers_required(kUnknown, -1); }, Kind::InvalidOnCallCount},
      {"on-call count of an unknown slot",
       [](School& s) { return s.set_time_slot_on_call_teachers_required(kUnknown, 1); }, Kind::TimeSlotNotFound},
      {"schedule's on-call count of an unknown slot",
       [](School& s) { return s.set_time_slot_on_call_teachers_required(kUnknown, 1); }, Kind::TimeSlotNotFound},
      {"turn name of blanks", [](School& s) { return s.add_turn(id(0x33), " \t "); }, Kind::InvalidTurnName},
      {"turn name in other capitals", [](School& s) { return s.add_turn(id(0x33), "morning"); },
       Kind::DuplicatedTurnName},
      {"turn name with blanks around a taken name", [](School& s) { return s.add_turn(id(0x33), " MORNING "); },
       Kind::DuplicatedTurnName},
      {"rename to blanks", [](School& s) { return s.rename_turn(kMorning, "  "); }, Kind::InvalidTurnName},
      {"rename unknown turn to a taken name", [](School& s) { return s.rename_turn(kUnknown, "afternoon"); },
       Kind::DuplicatedTurnName},
      {"rename unknown turn to a free name", [](School& s) { return s.rename_turn(kUnknown, "Evening"); },
       Kind::TurnNotFound},
      {"remove unknown turn", [](School& s) { return s.remove_turn(kUnknown); }, Kind::TurnNotFound},
      {"reorder with a shorter list", [](School& s) { return s.reorder_turns({kMorning}); }, Kind::TurnNotFound},
      {"reorder with a longer list",
       [](School& s) {
         // reorder_turns needs exactly one entry per turn. Here three entries for two turns are
         // refused with TurnNotFound, though a repeat is accepted when the length matches.
         return s.reorder_turns({kMorning, kAfternoon, kMorning});
       },
       Kind::TurnNotFound},
      {"reorder with an unknown turn",
       [](School& s) {
         // The length matches the two turns, so the unknown identifier alone is what refuses it.
         return s.reorder_turns({kMorning, kUnknown});
       },
       Kind::TurnNotFound},
  };
  // The name cases show that turn names are trimmed and compared without regard to case, so
  // `morning` and ` MORNING ` both clash with Morning. rename_turn checks the name (blank, then
  // taken) before it looks up the turn. An unknown turn renamed to a taken name therefore reports
  // DuplicatedTurnName, and to a free name TurnNotFound.
  expect_refusals(week_school(), cases);
}

// Slots that share only an end time, like 8-9, 9-10 and 10-11, do not overlap, and the same times
// on Tuesday clash with nothing.
TEST(BellScheduleAndTurns, SlotsThatOnlyTouchOrLieOnOtherDaysDoNotOverlap) {
  School school(kSchool, "IES Demo");
  ok(school.add_time_slot_to_schedule(id(1), DayOfWeek::Monday, at(9), at(10), 0, SlotKind::Class));
  ok(school.add_time_slot_to_schedule(id(2), DayOfWeek::Monday, at(10), at(11), 0, SlotKind::Class));
  ok(school.add_time_slot_to_schedule(id(3), DayOfWeek::Monday, at(8), at(9), 0, SlotKind::Break));
  ok(school.add_time_slot_to_schedule(id(4), DayOfWeek::Tuesday, at(9, 30), at(10, 30), 0, SlotKind::Class));
  const auto slots = school.schedule().time_slots();
  ASSERT_EQ(slots.size(), 4U);
  const TimeSlot expected{id(4), DayOfWeek::Tuesday, at(9, 30), at(10, 30), 0, SlotKind::Class, std::nullopt};
  // The Tuesday slot comes last in time_slots and is stored as given, with no turn.
  EXPECT_EQ(*slots[3], expected);
}

TEST(BellScheduleAndTurns, AddingASlotUnderAnExistingIdentifierReplacesItWhole) {
  School school = week_school();
  // Friday 12-13 overlaps nothing. The new slot takes the new day, times, count and kind and drops
  // the old Morning turn, and the count stays at 3.
  ok(school.add_time_slot_to_schedule(kMonday9, DayOfWeek::Friday, at(12), at(13), 0, SlotKind::Break));
  const TimeSlot* slot = school.schedule().find(kMonday9);
  EXPECT_EQ(slot->day_of_week, DayOfWeek::Friday);
  EXPECT_EQ(slot->turn_id, std::nullopt);
  EXPECT_EQ(school.schedule().time_slots().size(), 3U);
}

TEST(BellScheduleAndTurns, AddingToSeveralDaysSkipsDaysWhereTheSlotWouldOverlap) {
  School school(kSchool, "IES Demo");
  ok(school.add_time_slot_to_schedule(id(1), DayOfWeek::Wednesday, at(9, 30), at(10, 30), 0, SlotKind::Class));
  std::vector<Uuid> generated;
  auto source = SlotIdentifierSource::fresh(generated);
  const std::array days{DayOfWeek::Monday,   DayOfWeek::Tuesday, DayOfWeek::Wednesday,
                        DayOfWeek::Thursday, DayOfWeek::Friday,  DayOfWeek::Monday};
  // Wednesday already holds 9:30-10:30, which 9-10 overlaps, so that day is skipped rather than
  // refusing the call. The second Monday would overlap the first and is skipped as well. That
  // makes 4 slots, each with one identifier recorded into generated in day order, and 5 slots in
  // total.
  ok(school.add_time_slot_to_days(days, at(9), at(10), 1, SlotKind::Break, source));

  ASSERT_EQ(generated.size(), 4U);
  const std::array created{DayOfWeek::Monday, DayOfWeek::Tuesday, DayOfWeek::Thursday, DayOfWeek::Friday};
  for (std::size_t i = 0; i < created.size(); ++i) {
    const TimeSlot* slot = school.schedule().find(generated[i]);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->day_of_week, created[i]);
    EXPECT_EQ(slot->on_call_teachers_required, 1);
    EXPECT_EQ(slot->kind, SlotKind::Break);
    EXPECT_EQ(slot->turn_id, std::nullopt);
  }
  EXPECT_EQ(school.schedule().time_slots().size(), 5U);

  std::vector<Uuid> none;
  auto empty_source = SlotIdentifierSource::fresh(none);
  // An empty day list succeeds, creates nothing and draws no identifier.
  ok(school.add_time_slot_to_days({}, at(9), at(10), 0, SlotKind::Class, empty_source));
  EXPECT_TRUE(none.empty());
}

TEST(BellScheduleAndTurns, RecordedIdentifiersAreReusedAndRunOutIntoTheNilIdentifier) {
  const std::array days{DayOfWeek::Monday, DayOfWeek::Tuesday, DayOfWeek::Wednesday};
  {
    School school(kSchool, "IES Demo");
    const std::array recorded{id(7), id(8), id(9), id(10)};
    auto source = SlotIdentifierSource::recorded(recorded);
    // recorded hands out its identifiers in order, so the three days take id(7), id(8) and id(9),
    // and id(10) is never used.
    ok(school.add_time_slot_to_days(days, at(9), at(10), 0, SlotKind::Class, source));
    ASSERT_EQ(school.schedule().time_slots().size(), 3U);
    EXPECT_EQ(school.schedule().find(id(9))->day_of_week, DayOfWeek::Wednesday);
    EXPECT_EQ(school.schedule().find(id(10)), nullptr);
  }
  {
    // Too few identifiers: the later nil slot replaces the earlier one.
    School school(kSchool, "IES Demo");
    const std::array recorded{id(7)};
    auto source = SlotIdentifierSource::recorded(recorded);
    ok(school.add_time_slot_to_days(days, at(9), at(10), 0, SlotKind::Class, source));
    // id(7) goes to Monday. Tuesday and Wednesday both draw the nil identifier, so 2 slots remain.
    ASSERT_EQ(school.schedule().time_slots().size(), 2U);
    EXPECT_EQ(school.schedule().find(id(7))->day_of_week, DayOfWeek::Monday);
    EXPECT_EQ(school.schedule().find(Uuid::nil())->day_of_week, DayOfWeek::Wednesday);
  }
}

TEST(BellScheduleAndTurns, ClearingASlotsTurnResetsItsOnCallCount) {
  School school = week_school();
  ok(school.set_time_slot_turn(kTuesday9, kAfternoon));
  // Setting a turn keeps the slot's existing count of 2.
  EXPECT_EQ(school.schedule().find(kTuesday9)->on_call_teachers_required, 2);
  ok(school.set_time_slot_turn(kTuesday9, std::nullopt));
  EXPECT_EQ(school.schedule().find(kTuesday9)->turn_id, std::nullopt);
  EXPECT_EQ(school.schedule().find(kTuesday9)->on_call_teachers_required, 0);

  // A slot without a turn may still be given a count.
  ok(school.set_time_slot_on_call_teachers_required(kTuesday9, 3));
  EXPECT_EQ(school.schedule().find(kTuesday9)->on_call_teachers_required, 3);
  ok(school.set_time_slot_on_call_teachers_required(kTuesday9, 0));
  EXPECT_EQ(school.schedule().find(kTuesday9)->on_call_teachers_required, 0);

  // A repeated identifier in the list is accepted, and a slot not listed, like kMonday9, keeps its
  // own turn.
  ok(school.set_time_slots_turn({kMonday10, kTuesday9, kMonday10}, kAfternoon));
  EXPECT_EQ(school.schedule().find(kMonday10)->turn_id, kAfternoon);
  EXPECT_EQ(school.schedule().find(kMonday9)->turn_id, kMorning);
  ok(school.set_time_slots_turn({kMonday9}, std::nullopt));
  EXPECT_EQ(school.schedule().find(kMonday9)->on_call_teachers_required, 0);
  const School before = school;
  // An empty list changes nothing even with a valid turn; the comparison is against a copy taken
  // before.
  ok(school.set_time_slots_turn({}, kMorning));
  EXPECT_TRUE(school == before);
}

TEST(BellScheduleAndTurns, TurnsAreStoredTrimmedAndListedByPosition) {
  School school(kSchool, "IES Demo");
  // Turns get positions in the order they are added, not by identifier, so id(3) is first.
  ok(school.add_turn(id(3), "  Morning "));
  ok(school.add_turn(id(2), "Afternoon"));
  ok(school.add_turn(id(1), "Evening"));
  EXPECT_EQ(school.find_turn(id(3))->name, "Morning");
  EXPECT_EQ(positions(school), (std::vector<std::int32_t>{0, 1, 2}));
  EXPECT_EQ(school.turns()[0]->id, id(3));

  // Renaming a turn to another casing of its own name is not a clash.
  ok(school.rename_turn(id(3), " MORNING "));
  EXPECT_EQ(school.find_turn(id(3))->name, "MORNING");

  ok(school.remove_turn(id(2)));
  // A new turn takes one past the largest position, not the gap left by a removed turn: after
  // id(2) leaves position 1, Night gets 3.
  ok(school.add_turn(id(4), "Night"));
  EXPECT_EQ(positions(school), (std::vector<std::int32_t>{0, 2, 3}));
}

TEST(BellScheduleAndTurns, ReorderingGivesEachListedTurnItsIndex) {
  School school(kSchool, "IES Demo");
  // Reordering with an empty list succeeds on a school that has no turns.
  EXPECT_TRUE(school.reorder_turns({}).has_value());
  ok(school.add_turn(id(1), "A"));
  ok(school.add_turn(id(2), "B"));
  ok(school.add_turn(id(3), "C"));
  // Each listed turn's position becomes its index in the list.
  ok(school.reorder_turns({id(3), id(1), id(2)}));
  EXPECT_EQ(school.turns()[0]->id, id(3));
  EXPECT_EQ(school.find_turn(id(2))->position, 2);

  // A repeated turn keeps its last index; the one left out keeps its place,
  // and equal positions are listed by identifier.
  ok(school.reorder_turns({id(1), id(1), id(3)}));
  // Tracing {id1, id1, id3}: id1 gets 0 and then 1, id3 gets 2, and id2 keeps the 2 from the
  // previous reorder. turns() then lists id2 before id3.
  EXPECT_EQ(school.find_turn(id(1))->position, 1);
  EXPECT_EQ(school.find_turn(id(2))->position, 2);
  EXPECT_EQ(school.find_turn(id(3))->position, 2);
  std::vector<Uuid> order;
  for (const auto* turn : school.turns()) order.push_back(turn->id);
  EXPECT_EQ(order, (std::vector<Uuid>{id(1), id(2), id(3)}));
}

TEST(BellScheduleAndTurns, RemovingATurnDetachesItsSlotsAndOnCallCounts) {
  School school = week_school();
  // Removing Morning takes Monday 9 out of the turn and resets its count from 1 to 0. Tuesday 9
  // was never in Morning and keeps 2. Ana loses her Morning entry, so her total falls from 3 to 1.
  // Afternoon keeps position 1, because positions are not closed up.
  ok(school.remove_turn(kMorning));
  EXPECT_EQ(school.find_turn(kMorning), nullptr);
  EXPECT_EQ(school.schedule().find(kMonday9)->turn_id, std::nullopt);
  EXPECT_EQ(school.schedule().find(kMonday9)->on_call_teachers_required, 0);
  EXPECT_EQ(school.schedule().find(kTuesday9)->on_call_teachers_required, 2);
  EXPECT_FALSE(school.find_teacher(kAna)->on_call_by_turn.contains(kMorning));
  EXPECT_EQ(school.find_teacher(kAna)->total_on_call(), 1);
  EXPECT_EQ(school.find_turn(kAfternoon)->position, 1);
}

TEST(BellScheduleAndTurns, NewTurnPositionsWrapAroundAfterTheLargest) {
  // Stored schools may carry any positions.
  quorvel_domain::memento::SchoolMemento record = School(kSchool, "IES Demo").to_memento();
  // The largest position is INT32_MAX, not the -5 added last, so one past it wraps to INT32_MIN
  // instead of overflowing.
  record.turns.push_back({id(1), "Last", std::numeric_limits<std::int32_t>::max()});
  record.turns.push_back({id(2), "First", -5});
  School school = School::from_memento(record);
  ok(school.add_turn(id(3), "Wrapped"));
  EXPECT_EQ(school.find_turn(id(3))->position, std::numeric_limits<std::int32_t>::min());
  const Uuid legacy = school.ensure_legacy_on_call_turn();
  // INT32_MAX is still the largest position after Wrapped, so the legacy turn gets INT32_MIN as
  // well.
  EXPECT_EQ(school.find_turn(legacy)->position, std::numeric_limits<std::int32_t>::min());
}

TEST(BellScheduleAndTurns, LegacyTurnIdentifierIsTheNameBasedUuidOfTheSchool) {
  // uuid5(NAMESPACE_OID, "quorvel:legacy-on-call-turn:50000000-0000-4000-8000-000000000000")
  const Uuid expected = *Uuid::parse("833661b9-4475-5ca6-9814-406f084b15c8");
  School school(kSchool, "IES Demo");
  EXPECT_EQ(school.ensure_legacy_on_call_turn(), expected);
}

TEST(BellScheduleAndTurns, LegacyTurnOnASchoolWithoutTurnsTakesEverySlot) {
  School school(kSchool, "IES Demo");
  ok(school.add_time_slot_to_schedule(kMonday9, DayOfWeek::Monday, at(9), at(10), 1, SlotKind::Class));
  ok(school.add_time_slot_to_schedule(kMonday10, DayOfWeek::Monday, at(10), at(11), 0, SlotKind::Break));
  // With no turns, the legacy turn is named General at position 0 and every slot joins it. Each
  // slot keeps its on-call count, so Monday 9 stays at 1.
  const Uuid legacy = school.ensure_legacy_on_call_turn();
  ASSERT_EQ(school.turns().size(), 1U);
  EXPECT_EQ(school.turns()[0]->name, "General");
  EXPECT_EQ(school.turns()[0]->position, 0);
  for (const auto* slot : school.schedule().time_slots()) EXPECT_EQ(slot->turn_id, legacy);
  EXPECT_EQ(school.schedule().find(kMonday9)->on_call_teachers_required, 1);

  const School before = school;
  // A second call returns the same identifier and leaves the school equal to the copy taken
  // before.
  EXPECT_EQ(school.ensure_legacy_on_call_turn(), legacy);
  EXPECT_TRUE(school == before);
}

TEST(BellScheduleAndTurns, LegacyTurnBesideOtherTurnsComesLastAndTakesNoSlot) {
  School school = week_school();
  // Beside Morning at 0 and Afternoon at 1, it takes position 2. Monday 10, which had no turn,
  // stays without one.
  const Uuid legacy = school.ensure_legacy_on_call_turn();
  EXPECT_EQ(school.find_turn(legacy)->position, 2);
  EXPECT_EQ(school.schedule().find(kMonday10)->turn_id, std::nullopt);
  EXPECT_EQ(school.schedule().find(kMonday9)->turn_id, kMorning);
}

}  // namespace
}  // namespace school_commands_test
