/*
 * Tests School::copy_day_time_slots. The method empties each target day, removing its slots
 * together with the teacher avoidances, class-group blocks and roster pins on them. It then copies
 * the source day's slots onto that day without their turn, taking each new identifier from a
 * SlotIdentifierSource. A fresh source records the identifiers it generates, a recorded source
 * replays a given list, and a drawing source takes identifiers from a callback and records them
 * too. Targets are processed in list order and source slots in identifier order; a failure stops
 * the copy but keeps the days already done.
 */
#include <array>
#include <vector>

#include <gtest/gtest.h>

#include "quorvel_test/school_builder.hpp"
#include "school_commands_support.hpp"

namespace school_commands_test {
namespace {

using quorvel_domain::school::DayOfWeek;
using quorvel_domain::school::RosterPin;
using quorvel_domain::school::SchoolTestAccess;
using quorvel_domain::school::SlotIdentifierSource;
using quorvel_domain::school::SlotKind;
using quorvel_domain::school::TeacherSlotAvoidanceLevel;
using quorvel_domain::school::TimeSlot;

const Uuid kSchool = id(0x50);
const Uuid kMaths = id(0x11);
const Uuid kAna = id(0x21);
const Uuid k1A = id(0x41);
const Uuid kMorning = id(0x31);
// Monday's slots, deliberately out of time order by identifier.
const Uuid kMonLate = id(0x01);
const Uuid kMonEarly = id(0x02);
const Uuid kTuesday = id(0x03);
const Uuid kWednesday = id(0x04);

// Monday: a class 09-10 with two on-call teachers in the morning turn and a
// break 08-09; Tuesday and Wednesday one class each, Tuesday's avoided,
// blocked and pinned.
School school_to_copy() {
  School school(kSchool, "IES Demo");
  ok(school.add_time_slot_to_schedule(kMonLate, DayOfWeek::Monday, at(9), at(10), 2, SlotKind::Class));
  ok(school.add_time_slot_to_schedule(kMonEarly, DayOfWeek::Monday, at(8), at(9), 0, SlotKind::Break));
  ok(school.add_time_slot_to_schedule(kTuesday, DayOfWeek::Tuesday, at(12), at(13), 1, SlotKind::Class));
  ok(school.add_time_slot_to_schedule(kWednesday, DayOfWeek::Wednesday, at(12), at(13), 0, SlotKind::Class));
  ok(school.add_turn(kMorning, "Morning"));
  ok(school.set_time_slot_turn(kMonLate, kMorning));
  ok(school.add_subject(kMaths, "Maths"));
  ok(school.add_teacher(kAna, "1A", "Ana"));
  ok(school.add_class_group(k1A, "1A", 20));
  ok(school.assign_weekly_subject_requirement(k1A, kMaths, 2));
  // These three marks sit on the Tuesday and Wednesday slots, so the tests can see which marks go
  // when their slot's day is replaced.
  ok(school.set_teacher_slot_avoidance(kAna, kTuesday, TeacherSlotAvoidanceLevel::Soft));
  ok(school.block_class_group_slot(k1A, kWednesday));
  ok(school.pin_roster_slot(RosterPin::session(k1A, kMaths, kTuesday)));
  return school;
}

// Collects one day's slots in the order that time_slots() yields them.
std::vector<const TimeSlot*> slots_on(const School& school, DayOfWeek day) {
  std::vector<const TimeSlot*> out;
  for (const auto* slot : school.schedule().time_slots()) {
    if (slot->day_of_week == day) out.push_back(slot);
  }
  return out;
}

TEST(CopyDayTimeSlots, CopiesReplaceTheTargetDayWithoutTurnsInSourceIdentifierOrder) {
  School school = school_to_copy();
  std::vector<Uuid> generated;
  auto source = SlotIdentifierSource::fresh(generated);
  // Monday is both source and target. The results show it is left as is and gets no new
  // identifiers.
  const std::array targets{DayOfWeek::Thursday, DayOfWeek::Monday, DayOfWeek::Tuesday};
  ok(school.copy_day_time_slots(DayOfWeek::Monday, targets, source));

  // Two Monday slots copied to two other days make four identifiers; Monday's entry draws none.
  ASSERT_EQ(generated.size(), 4U);
  // Thursday first, then Tuesday; within a day the source slots in
  // identifier order (the 09:00 class before the 08:00 break).
  const std::array<TimeSlot, 4> expected = {{
      {generated[0], DayOfWeek::Thursday, at(9), at(10), 2, SlotKind::Class, std::nullopt},
      {generated[1], DayOfWeek::Thursday, at(8), at(9), 0, SlotKind::Break, std::nullopt},
      {generated[2], DayOfWeek::Tuesday, at(9), at(10), 2, SlotKind::Class, std::nullopt},
      {generated[3], DayOfWeek::Tuesday, at(8), at(9), 0, SlotKind::Break, std::nullopt},
  }};
  // Every copy has no turn, including the one copied from kMonLate, which is in the Morning turn.
  for (const TimeSlot& slot : expected) EXPECT_EQ(*school.schedule().find(slot.id), slot);

  // The source day is untouched; Tuesday's old slot went with its marks.
  EXPECT_EQ(school.schedule().find(kMonLate)->turn_id, kMorning);
  EXPECT_EQ(slots_on(school, DayOfWeek::Monday).size(), 2U);
  EXPECT_EQ(school.schedule().find(kTuesday), nullptr);
  EXPECT_EQ(slots_on(school, DayOfWeek::Tuesday).size(), 2U);
  // The avoidance and the pin were on kTuesday and went with it. Wednesday's block stays because
  // Wednesday was not a target.
  EXPECT_TRUE(school.teacher_slot_avoidances().empty());
  EXPECT_TRUE(school.roster_pins().empty());
  EXPECT_EQ(school.class_group_slot_blocks().size(), 1U);
}

TEST(CopyDayTimeSlots, AnEmptySourceDayEmptiesTheTargets) {
  School school = school_to_copy();
  std::vector<Uuid> generated;
  auto source = SlotIdentifierSource::fresh(generated);
  const std::array targets{DayOfWeek::Tuesday, DayOfWeek::Wednesday};
  // Friday has no slots, so Tuesday and Wednesday are only emptied and no identifiers are drawn.
  ok(school.copy_day_time_slots(DayOfWeek::Friday, targets, source));
  EXPECT_TRUE(generated.empty());
  // Of the four original slots, only Monday's two remain.
  EXPECT_EQ(school.schedule().time_slots().size(), 2U);
  EXPECT_TRUE(school.teacher_slot_avoidances().empty());
  EXPECT_TRUE(school.class_group_slot_blocks().empty());
  EXPECT_TRUE(school.roster_pins().empty());
}

TEST(CopyDayTimeSlots, ATargetListedTwiceIsCopiedTwice) {
  School school = school_to_copy();
  std::vector<Uuid> generated;
  auto source = SlotIdentifierSource::fresh(generated);
  const std::array targets{DayOfWeek::Friday, DayOfWeek::Friday};
  // The second Friday pass empties Friday again, which removes the first pass's copies
  // (generated[0] and [1]) before adding its own.
  ok(school.copy_day_time_slots(DayOfWeek::Monday, targets, source));
  ASSERT_EQ(generated.size(), 4U);
  EXPECT_EQ(school.schedule().find(generated[0]), nullptr);
  EXPECT_EQ(school.schedule().find(generated[1]), nullptr);
  EXPECT_NE(school.schedule().find(generated[2]), nullptr);
  EXPECT_EQ(slots_on(school, DayOfWeek::Friday).size(), 2U);
}

TEST(CopyDayTimeSlots, ReplayTakesTheRecordedIdentifiers) {
  School school = school_to_copy();
  // Only two of the three recorded identifiers are used, one per Monday slot, so the third never
  // appears in the schedule.
  const std::array recorded{id(0x70), id(0x71), id(0x72)};
  auto source = SlotIdentifierSource::recorded(recorded);
  const std::array targets{DayOfWeek::Friday};
  ok(school.copy_day_time_slots(DayOfWeek::Monday, targets, source));
  EXPECT_EQ(school.schedule().find(id(0x70))->start_time, at(9));
  EXPECT_EQ(school.schedule().find(id(0x71))->start_time, at(8));
  EXPECT_EQ(school.schedule().find(id(0x72)), nullptr);
}

TEST(CopyDayTimeSlots, ADrawingSourceTakesEachNewIdentifierFromItsCallerAndHandsItBack) {
  School school = school_to_copy();
  std::uint8_t drawn = 0x80;
  std::vector<Uuid> generated;
  // Each call hands out the next identifier: 0x80, then 0x81.
  auto source = SlotIdentifierSource::drawing(generated, [&drawn] { return id(drawn++); });
  const std::array targets{DayOfWeek::Friday};
  ok(school.copy_day_time_slots(DayOfWeek::Monday, targets, source));
  // The drawn identifiers are also appended to generated, in the order they were drawn.
  EXPECT_EQ(generated, (std::vector<Uuid>{id(0x80), id(0x81)}));
  EXPECT_EQ(school.schedule().find(id(0x80))->start_time, at(9));
  EXPECT_EQ(school.schedule().find(id(0x81))->start_time, at(8));
}

TEST(CopyDayTimeSlots, AFailurePartWayKeepsTheDaysAlreadyCopied) {
  // Only a stored snapshot can bring overlapping slots onto one day.
  School school = school_to_copy();
  // The stored slot overlaps Monday's 09-10 class, so Monday now has identifiers 0x01, 0x02 and
  // 0x05. Copied in that order onto Tuesday, the third clashes with the first copy.
  SchoolTestAccess::add_slot(school,
                             TimeSlot{id(0x05), DayOfWeek::Monday, at(9, 30), at(10, 30), 0, SlotKind::Class, {}});
  std::vector<Uuid> generated;
  auto source = SlotIdentifierSource::fresh(generated);
  const std::array targets{DayOfWeek::Tuesday, DayOfWeek::Wednesday};
  const CommandResult result = school.copy_day_time_slots(DayOfWeek::Monday, targets, source);
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error().kind(), Kind::OverlappingTimeSlot);
  // Tuesday lost its slot with its marks and got the copies made before the
  // overlap; Wednesday was not reached.
  EXPECT_EQ(school.schedule().find(kTuesday), nullptr);
  EXPECT_TRUE(school.roster_pins().empty());
  EXPECT_EQ(slots_on(school, DayOfWeek::Tuesday).size(), 2U);
  // Three identifiers were taken even though only two slots landed, because an identifier is drawn
  // for the slot whose insertion then fails.
  EXPECT_EQ(generated.size(), 3U);
  // Wednesday keeps its slot and its block because the copy stopped before reaching it.
  EXPECT_NE(school.schedule().find(kWednesday), nullptr);
  EXPECT_EQ(school.class_group_slot_blocks().size(), 1U);
}

}  // namespace
}  // namespace school_commands_test
