/*
 * Tests the per-slot marks that teachers and class groups carry: teacher avoidances at one of
 * three levels and class-group slot blocks. school_with_marks builds a two-day, two-period week
 * plus a Monday break, one group with a maths requirement taught by Ana, and avoidances for Ana
 * and Bruno on Monday's first period. Each test starts from a fresh copy; refusals go through
 * expect_refusals, which also checks nothing changed. Other tests show duplicates collapsing,
 * clears of absent marks succeeding, blocks dropping pins while avoidances keep them, and removals
 * of slots or teachers taking their marks.
 */
#include <vector>

#include <gtest/gtest.h>

#include "school_commands_support.hpp"

namespace school_commands_test {
namespace {

using quorvel_domain::school::ClassGroupSlotBlock;
using quorvel_domain::school::DayOfWeek;
using quorvel_domain::school::RosterPin;
using quorvel_domain::school::SlotKind;
using quorvel_domain::school::TeacherSlotAvoidance;
using quorvel_domain::school::TeacherSlotAvoidanceLevel;

const Uuid kSchool = id(0x50);
const Uuid kMaths = id(0x11);
const Uuid kAna = id(0x21);
const Uuid kBruno = id(0x22);
const Uuid k1A = id(0x41);
// A break slot with a fixed identifier, so it can be marked like a class slot.
const Uuid kBreak = id(0x6f);
const Uuid kUnknown = id(0xee);
const Uuid kMon0 = class_slot_id(DayOfWeek::Monday, 0);
const Uuid kMon1 = class_slot_id(DayOfWeek::Monday, 1);
const Uuid kTue0 = class_slot_id(DayOfWeek::Tuesday, 0);

// Both marks sit on Monday's first period with different levels and different teachers.
School school_with_marks() {
  School school(kSchool, "IES Demo");
  add_class_week(school, 2, 2);
  ok(school.add_time_slot_to_schedule(kBreak, DayOfWeek::Monday, at(10), at(11), 0, SlotKind::Break));
  ok(school.add_subject(kMaths, "Maths"));
  ok(school.add_teacher(kAna, "1A", "Ana"));
  ok(school.add_teacher(kBruno, "2B", "Bruno"));
  ok(school.add_class_group(k1A, "1A", 20));
  ok(school.assign_weekly_subject_requirement(k1A, kMaths, 2));
  ok(school.assign_teacher_to_class_group(k1A, kMaths, kAna));
  ok(school.set_teacher_slot_avoidance(kAna, kMon0, TeacherSlotAvoidanceLevel::Soft));
  ok(school.set_teacher_slot_avoidance(kBruno, kMon0, TeacherSlotAvoidanceLevel::Strong));
  return school;
}

// The owner (teacher or class group) is always checked before the slot: an unknown teacher with an
// unknown slot reports TeacherNotFound.
TEST(SlotAvailability, RefusedCommandsReportTheFirstFailingCheckAndChangeNothing) {
  const auto level = TeacherSlotAvoidanceLevel::Blocked;
  const std::vector<Refusal> cases = {
      {"avoidance of an unknown teacher, whatever the slot",
       [&](School& s) { return s.set_teacher_slot_avoidance(kUnknown, kUnknown, level); }, Kind::TeacherNotFound},
      {"avoidance of an unknown slot", [&](School& s) { return s.set_teacher_slot_avoidance(kAna, kUnknown, level); },
       Kind::TimeSlotNotFound},
      {"clear for an unknown teacher", [](School& s) { return s.clear_teacher_slot_avoidance(kUnknown, kMon0); },
       Kind::TeacherNotFound},
      {"clear for an unknown slot", [](School& s) { return s.clear_teacher_slot_avoidance(kAna, kUnknown); },
       Kind::TimeSlotNotFound},
      {"avoidances of an unknown teacher",
       [&](School& s) { return s.set_teacher_slot_avoidances(kUnknown, {kUnknown}, level); }, Kind::TeacherNotFound},
      {"avoidances with one unknown slot among valid ones",
       [&](School& s) {
         // One unknown slot refuses the whole list; the valid Mon1 and Tue0 before and after it
         // are not marked either.
         return s.set_teacher_slot_avoidances(kAna, {kMon1, kUnknown, kTue0}, level);
       },
       Kind::TimeSlotNotFound},
      {"clearing avoidances with an unknown slot",
       [](School& s) {
         // Clearing (no level) validates the slots just as setting does.
         return s.set_teacher_slot_avoidances(kAna, {kMon0, kUnknown}, std::nullopt);
       },
       Kind::TimeSlotNotFound},
      {"block for an unknown group, whatever the slot",
       [](School& s) { return s.block_class_group_slot(kUnknown, kUnknown); }, Kind::ClassGroupNotFound},
      {"block of an unknown slot", [](School& s) { return s.block_class_group_slot(k1A, kUnknown); },
       Kind::TimeSlotNotFound},
      {"unblock for an unknown group", [](School& s) { return s.unblock_class_group_slot(kUnknown, kMon0); },
       Kind::ClassGroupNotFound},
      {"unblock of an unknown slot", [](School& s) { return s.unblock_class_group_slot(k1A, kUnknown); },
       Kind::TimeSlotNotFound},
      {"blocks for an unknown group", [](School& s) { return s.set_class_group_slot_blocks(kUnknown, {}, true); },
       Kind::ClassGroupNotFound},
      {"blocks with one unknown slot",
       [](School& s) {
         // An unknown slot refuses the whole list, so Mon0 is not blocked either.
         return s.set_class_group_slot_blocks(k1A, {kMon0, kUnknown}, true);
       },
       Kind::TimeSlotNotFound},
  };
  expect_refusals(school_with_marks(), cases);
}

// Setting a level for a pair already marked replaces it: Ana's Mon0 goes from Soft to Blocked
// without a second entry.
TEST(SlotAvailability, OneLevelPerTeacherAndSlot) {
  School school = school_with_marks();
  ok(school.set_teacher_slot_avoidance(kAna, kMon0, TeacherSlotAvoidanceLevel::Blocked));
  ok(school.set_teacher_slot_avoidance(kAna, kBreak, TeacherSlotAvoidanceLevel::Soft));
  // The expected list keeps Ana's two entries together ahead of Bruno's, not in the order the
  // commands ran.
  const std::vector<TeacherSlotAvoidance> expected = {
      {kAna, kMon0, TeacherSlotAvoidanceLevel::Blocked},
      {kAna, kBreak, TeacherSlotAvoidanceLevel::Soft},
      {kBruno, kMon0, TeacherSlotAvoidanceLevel::Strong},
  };
  EXPECT_EQ(school.teacher_slot_avoidances(), expected);

  // Clearing Tue0, which Ana never marked, succeeds and changes nothing, so only the break clear
  // reduces the list to two.
  ok(school.clear_teacher_slot_avoidance(kAna, kTue0));
  ok(school.clear_teacher_slot_avoidance(kAna, kBreak));
  EXPECT_EQ(school.teacher_slot_avoidances().size(), 2U);
}

TEST(SlotAvailability, SettingSeveralAvoidancesAndClearingOnlyTheListedOnes) {
  School school = school_with_marks();
  // Mon1 listed twice yields one entry: Ana gains Mon1 and Tue0, making four with the two existing
  // marks.
  ok(school.set_teacher_slot_avoidances(kAna, {kMon1, kTue0, kMon1}, TeacherSlotAvoidanceLevel::Strong));
  EXPECT_EQ(school.teacher_slot_avoidances().size(), 4U);
  // Clearing removes only the listed slots; Ana's Mon1 survives because it is not listed.
  ok(school.set_teacher_slot_avoidances(kAna, {kMon0, kTue0}, std::nullopt));
  const std::vector<TeacherSlotAvoidance> expected = {
      {kAna, kMon1, TeacherSlotAvoidanceLevel::Strong},
      {kBruno, kMon0, TeacherSlotAvoidanceLevel::Strong},
  };
  EXPECT_EQ(school.teacher_slot_avoidances(), expected);
  const School before = school;
  // An empty list is accepted and leaves the school equal to before.
  ok(school.set_teacher_slot_avoidances(kAna, {}, TeacherSlotAvoidanceLevel::Soft));
  EXPECT_TRUE(school == before);
}

// Blocking an already blocked slot succeeds without a duplicate, and blocks on a break are
// allowed.
TEST(SlotAvailability, BlocksAreASetAndBreaksCanBeBlocked) {
  School school = school_with_marks();
  ok(school.block_class_group_slot(k1A, kMon1));
  ok(school.block_class_group_slot(k1A, kMon1));
  ok(school.set_class_group_slot_blocks(k1A, {kBreak, kTue0, kBreak}, true));
  // Entries keep insertion order: Mon1, then Tue0, then the break, even though the break falls on
  // Monday.
  EXPECT_EQ(school.class_group_slot_blocks(),
            (std::vector<ClassGroupSlotBlock>{{k1A, kMon1}, {k1A, kTue0}, {k1A, kBreak}}));
  // Unblocking a slot that was never blocked succeeds silently.
  ok(school.unblock_class_group_slot(k1A, kMon0));
  ok(school.set_class_group_slot_blocks(k1A, {kMon1, kBreak}, false));
  EXPECT_EQ(school.class_group_slot_blocks(), (std::vector<ClassGroupSlotBlock>{{k1A, kTue0}}));
  ok(school.unblock_class_group_slot(k1A, kTue0));
  EXPECT_TRUE(school.class_group_slot_blocks().empty());
}

// A block drops the group's pins at that slot only; Tuesday's pin survives the Monday block.
TEST(SlotAvailability, BlockingDropsTheGroupsPinsThereAndUnblockingDoesNotBringThemBack) {
  School school = school_with_marks();
  const RosterPin monday = RosterPin::session(k1A, kMaths, kMon1);
  const RosterPin tuesday = RosterPin::session(k1A, kMaths, kTue0);
  ok(school.pin_roster_slot(monday));
  ok(school.pin_roster_slot(tuesday));
  ok(school.block_class_group_slot(k1A, kMon1));
  EXPECT_EQ(school.roster_pins(), std::vector<RosterPin>{tuesday});
  ok(school.unblock_class_group_slot(k1A, kMon1));
  // Unblocking does not restore the dropped pin.
  EXPECT_EQ(school.roster_pins(), std::vector<RosterPin>{tuesday});
  ok(school.set_class_group_slot_blocks(k1A, {kTue0}, true));
  EXPECT_TRUE(school.roster_pins().empty());
}

// A Blocked avoidance for the requirement's teacher on a pinned slot does not drop the pin.
TEST(SlotAvailability, AvoidancesNeverTouchPins) {
  School school = school_with_marks();
  const RosterPin pin = RosterPin::session(k1A, kMaths, kMon1);
  ok(school.pin_roster_slot(pin));
  ok(school.set_teacher_slot_avoidance(kAna, kMon1, TeacherSlotAvoidanceLevel::Blocked));
  EXPECT_EQ(school.roster_pins(), std::vector<RosterPin>{pin});
}

// Both avoidances, one block and one pin point at Mon0, so removing it exercises all three
// cascades.
TEST(SlotAvailability, RemovingASlotTakesItsAvoidancesBlocksAndPins) {
  School school = school_with_marks();
  const RosterPin kept = RosterPin::session(k1A, kMaths, kTue0);
  ok(school.pin_roster_slot(RosterPin::session(k1A, kMaths, kMon0)));
  ok(school.pin_roster_slot(kept));
  ok(school.block_class_group_slot(k1A, kMon0));
  ok(school.block_class_group_slot(k1A, kMon1));
  ok(school.remove_time_slot(kMon0));
  EXPECT_EQ(school.schedule().find(kMon0), nullptr);
  EXPECT_TRUE(school.teacher_slot_avoidances().empty());
  EXPECT_EQ(school.class_group_slot_blocks(), (std::vector<ClassGroupSlotBlock>{{k1A, kMon1}}));
  EXPECT_EQ(school.roster_pins(), std::vector<RosterPin>{kept});

  const School before = school;
  // A second removal of the same slot is refused and leaves the school unchanged.
  EXPECT_EQ(school.remove_time_slot(kMon0).error().kind(), Kind::TimeSlotNotFound);
  EXPECT_TRUE(school == before);
}

// The pin is on a requirement Ana teaches, yet only Ana's avoidance goes; Bruno's and the pin
// stay.
TEST(SlotAvailability, RemovingATeacherTakesOnlyItsAvoidances) {
  School school = school_with_marks();
  const RosterPin pin = RosterPin::session(k1A, kMaths, kMon1);
  ok(school.pin_roster_slot(pin));
  ok(school.remove_teacher(kAna));
  EXPECT_EQ(school.teacher_slot_avoidances(),
            (std::vector<TeacherSlotAvoidance>{{kBruno, kMon0, TeacherSlotAvoidanceLevel::Strong}}));
  EXPECT_EQ(school.roster_pins(), std::vector<RosterPin>{pin});
}

}  // namespace
}  // namespace school_commands_test
