/*
 * Tests School commands for rooms, class groups, their weekly subject requirements and their
 * teachers, and how these changes cascade into simultaneous and follows groups, elective blocks,
 * slot blocks and roster pins. Three fixture functions build schools of growing detail, each
 * starting from school_with_groups. Tests take their schools by value, so each starts fresh.
 * Refusal tables go through expect_refusals, which takes the kind of the first failing check. The
 * other tests run accepted commands through ok, then read back stored rooms, groups, requirements
 * and pins, or compare a whole School against a copy taken before.
 */
#include <vector>

#include <gtest/gtest.h>

#include "school_commands_support.hpp"

namespace school_commands_test {
namespace {

using quorvel_domain::school::BlockPattern;
using quorvel_domain::school::ClassGroup;
using quorvel_domain::school::DayOfWeek;
using quorvel_domain::school::FollowsMember;
using quorvel_domain::school::RosterPin;
using quorvel_domain::school::SimultaneousMember;
using quorvel_domain::school::SlotKind;
using quorvel_domain::school::WeeklySubjectRequirement;

// Fixed identifiers shared by the fixtures and tests; kUnknown is never added to any school.
const Uuid kSchool = id(0x50);
const Uuid kMaths = id(0x11);
const Uuid kPhysics = id(0x12);
const Uuid kHistory = id(0x13);
const Uuid kAna = id(0x21);
const Uuid kBruno = id(0x22);
const Uuid kCarla = id(0x23);
const Uuid kLab = id(0x31);
const Uuid kRoomA = id(0x32);
const Uuid kSmall = id(0x33);
const Uuid k1A = id(0x41);
const Uuid k1B = id(0x42);
const Uuid kUnknown = id(0xee);

// Five days of five class slots (25 in the week) and a break; 1A (30
// students) is taught Maths by Ana with Bruno and Physics without teacher.
School school_with_groups() {
  School school(kSchool, "IES Demo");
  // Five days of five class slots give a capacity of 25; the Monday break that follows is not a
  // class slot and adds nothing.
  add_class_week(school, 5, 5);
  ok(school.add_time_slot_to_schedule(id(0x6f), DayOfWeek::Monday, at(13), at(14), 0, SlotKind::Break));
  ok(school.add_subject(kMaths, "Maths"));
  ok(school.add_subject(kPhysics, "Physics"));
  ok(school.add_subject(kHistory, "History"));
  ok(school.add_teacher(kAna, "1A", "Ana"));
  ok(school.add_teacher(kBruno, "2B", "Bruno"));
  ok(school.add_teacher(kCarla, "3C", "Carla"));
  // Lab seats 20 and is tied to Physics. Room A seats exactly 1A's 30 and Small one fewer, which
  // the preferred-room cases rely on.
  ok(school.add_room(kLab, "Lab", 20, {kPhysics}));
  ok(school.add_room(kRoomA, "Room A", 30, {}));
  ok(school.add_room(kSmall, "Small", 29, {}));
  ok(school.add_class_group(k1A, "1A", 30));
  ok(school.add_class_group(k1B, "1B", 20));
  ok(school.assign_weekly_subject_requirement(k1A, kMaths, 4));
  ok(school.assign_weekly_subject_requirement(k1A, kPhysics, 3));
  // Ana is Maths primary and Bruno co-teacher for 1A. Physics has no teacher, which the
  // co-teacher-before-primary case needs.
  ok(school.assign_teacher_to_class_group(k1A, kMaths, kAna));
  ok(school.assign_co_teacher_to_class_group(k1A, kMaths, kBruno));
  return school;
}

// Dereferences without a check, so the group and its requirement must exist.
const WeeklySubjectRequirement& requirement(const School& school, const Uuid& group, const Uuid& subject) {
  return *school.find_class_group(group)->requirement_for(subject);
}

TEST(RoomsAndClassGroups, RefusedCommandsReportTheFirstFailingCheckAndChangeNothing) {
  // Many cases could fail two checks, and the expected kind shows which runs first. A value check
  // runs before a lookup: capacity 0 of an unknown room, size 101 of an unknown group. For
  // requirements, the subject lookup runs first, then the capacity check, then the group lookup. A
  // teacher lookup runs before a group lookup, and a group lookup before the subject-required
  // check. Names compare without regard to capitals, as "LAB", "small" and "1a" show.
  const std::vector<Refusal> cases = {
      {"room capacity 0, before a taken name", [](School& s) { return s.add_room(id(0x34), "Lab", 0, {}); },
       Kind::InvalidRoomCapacity},
      {"negative room capacity", [](School& s) { return s.add_room(id(0x34), "Gym", -5, {}); },
       Kind::InvalidRoomCapacity},
      {"room name in other capitals", [](School& s) { return s.add_room(id(0x34), "LAB", 10, {kUnknown}); },
       Kind::DuplicatedRoomName},
      {"room for an unknown subject",
       [](School& s) {
         // kMaths exists, so the refusal comes from kUnknown later in the same list.
         return s.add_room(id(0x34), "Gym", 10, {kMaths, kUnknown});
       },
       Kind::SubjectNotFound},
      {"rename room to another's name", [](School& s) { return s.rename_room(kRoomA, "small"); },
       Kind::DuplicatedRoomName},
      {"rename unknown room", [](School& s) { return s.rename_room(kUnknown, "Gym"); }, Kind::RoomNotFound},
      {"capacity 0 of an unknown room", [](School& s) { return s.set_room_capacity(kUnknown, 0); },
       Kind::InvalidRoomCapacity},
      {"capacity of an unknown room", [](School& s) { return s.set_room_capacity(kUnknown, 3); }, Kind::RoomNotFound},
      {"subjects of an unknown room", [](School& s) { return s.set_room_subjects(kUnknown, {kUnknown}); },
       Kind::RoomNotFound},
      {"room subjects with an unknown one",
       [](School& s) {
         // The subject list is checked whole, and one unknown subject refuses the change.
         return s.set_room_subjects(kLab, {kMaths, kUnknown});
       },
       Kind::SubjectNotFound},
      {"remove unknown room", [](School& s) { return s.remove_room(kUnknown); }, Kind::RoomNotFound},
      {"class group of 0 students", [](School& s) { return s.add_class_group(id(0x43), "1A", 0); },
       Kind::InvalidNumberOfStudents},
      {"class group of 101 students", [](School& s) { return s.add_class_group(id(0x43), "2A", 101); },
       Kind::InvalidNumberOfStudents},
      {"class group name in other capitals", [](School& s) { return s.add_class_group(id(0x43), "1a", 10); },
       Kind::DuplicatedClassGroupName},
      {"rename class group to another's name", [](School& s) { return s.rename_class_group(k1B, "1A"); },
       Kind::DuplicatedClassGroupName},
      {"rename unknown class group", [](School& s) { return s.rename_class_group(kUnknown, "2A"); },
       Kind::ClassGroupNotFound},
      {"size 101 of an unknown group", [](School& s) { return s.set_class_group_size(kUnknown, 101); },
       Kind::InvalidNumberOfStudents},
      {"size of an unknown group", [](School& s) { return s.set_class_group_size(kUnknown, 10); },
       Kind::ClassGroupNotFound},
      {"preferred room of an unknown group",
       [](School& s) { return s.set_class_group_preferred_room(kUnknown, kUnknown); }, Kind::ClassGroupNotFound},
      {"unknown preferred room", [](School& s) { return s.set_class_group_preferred_room(k1A, kUnknown); },
       Kind::RoomNotFound},
      {"subject-specific preferred room, however large",
       [](School& s) { return s.set_class_group_preferred_room(k1B, kLab); }, Kind::PreferredRoomSubjectSpecific},
      {"preferred room one seat short", [](School& s) { return s.set_class_group_preferred_room(k1A, kSmall); },
       Kind::PreferredRoomTooSmall},
      {"remove unknown class group", [](School& s) { return s.remove_class_group(kUnknown); },
       Kind::ClassGroupNotFound},
      {"requirement for an unknown subject and group",
       [](School& s) { return s.assign_weekly_subject_requirement(kUnknown, kUnknown, 99); }, Kind::SubjectNotFound},
      {"26 weekly slots with 25 class slots, before the group",
       [](School& s) { return s.assign_weekly_subject_requirement(kUnknown, kHistory, 26); },
       Kind::WeeklySlotsExceedScheduleCapacity},
      {"requirement of an unknown group",
       [](School& s) { return s.assign_weekly_subject_requirement(kUnknown, kHistory, 2); }, Kind::ClassGroupNotFound},
      {"remove a requirement of an unknown group",
       [](School& s) { return s.remove_weekly_subject_requirement(kUnknown, kMaths); }, Kind::ClassGroupNotFound},
      {"unknown teacher for an unknown group",
       [](School& s) { return s.assign_teacher_to_class_group(kUnknown, kMaths, kUnknown); }, Kind::TeacherNotFound},
      {"teacher of an unknown group", [](School& s) { return s.assign_teacher_to_class_group(kUnknown, kMaths, kAna); },
       Kind::ClassGroupNotFound},
      {"teacher for a subject the group is not taught",
       [](School& s) { return s.assign_teacher_to_class_group(k1A, kHistory, kAna); },
       Kind::SubjectNotRequiredInClassGroup},
      {"the co-teacher as primary teacher",
       [](School& s) { return s.assign_teacher_to_class_group(k1A, kMaths, kBruno); }, Kind::CoTeacherSameAsPrimary},
      {"unknown co-teacher", [](School& s) { return s.assign_co_teacher_to_class_group(k1A, kMaths, kUnknown); },
       Kind::TeacherNotFound},
      {"co-teacher of an unknown group",
       [](School& s) { return s.assign_co_teacher_to_class_group(kUnknown, kMaths, kCarla); },
       Kind::ClassGroupNotFound},
      {"co-teacher for a subject the group is not taught",
       [](School& s) { return s.assign_co_teacher_to_class_group(k1A, kHistory, kCarla); },
       Kind::SubjectNotRequiredInClassGroup},
      {"co-teacher before a primary teacher",
       [](School& s) { return s.assign_co_teacher_to_class_group(k1A, kPhysics, kCarla); },
       Kind::CoTeacherRequiresPrimaryTeacher},
      {"the primary teacher as co-teacher",
       [](School& s) { return s.assign_co_teacher_to_class_group(k1A, kMaths, kAna); }, Kind::CoTeacherSameAsPrimary},
      {"remove an unknown teacher from a group",
       [](School& s) { return s.remove_teacher_from_class_group(kUnknown, kUnknown); }, Kind::TeacherNotFound},
      {"remove a teacher from an unknown group",
       [](School& s) { return s.remove_teacher_from_class_group(kUnknown, kAna); }, Kind::ClassGroupNotFound},
      {"remove the teachers of an unknown group's subject",
       [](School& s) { return s.remove_teacher_from_class_group_subject(kUnknown, kMaths); }, Kind::ClassGroupNotFound},
      {"remove the teachers of a subject the group is not taught",
       [](School& s) { return s.remove_teacher_from_class_group_subject(k1A, kHistory); },
       Kind::SubjectNotRequiredInClassGroup},
      {"remove the co-teacher of an unknown group",
       [](School& s) { return s.remove_co_teacher_from_class_group(kUnknown, kMaths); }, Kind::ClassGroupNotFound},
      {"remove the co-teacher of a subject the group is not taught",
       [](School& s) { return s.remove_co_teacher_from_class_group(k1B, kMaths); },
       Kind::SubjectNotRequiredInClassGroup},
  };
  // Room capacity must be positive and class sizes lie from 1 to 100. A subject-specific room is
  // refused as preferred room whatever its size, and Small at 29 seats is one short of 1A's 30.
  expect_refusals(school_with_groups(), cases);
}

TEST(RoomsAndClassGroups, RoomsKeepTheirSubjectsAsASet) {
  School school = school_with_groups();
  // Physics is given twice but stored once.
  ok(school.add_room(id(0x34), "Gym", 40, {kPhysics, kMaths, kPhysics}));
  EXPECT_EQ(school.find_room(id(0x34))->subject_ids, (std::set<Uuid>{kMaths, kPhysics}));
  // Renaming a room to its own name in other capitals is accepted, unlike taking another room's
  // name.
  ok(school.rename_room(id(0x34), "GYM"));
  EXPECT_EQ(school.find_room(id(0x34))->name, "GYM");
  ok(school.set_room_subjects(id(0x34), {}));
  EXPECT_TRUE(school.find_room(id(0x34))->subject_ids.empty());
  // A replayed add under an existing identifier replaces the room whole.
  ok(school.add_room(id(0x34), "Hall", 50, {kHistory}));
  EXPECT_EQ(school.find_room(id(0x34))->name, "Hall");
  EXPECT_EQ(school.find_room(id(0x34))->subject_ids, std::set<Uuid>{kHistory});
}

TEST(RoomsAndClassGroups, PreferredRoomIsCheckedOnlyWhenSet) {
  School school = school_with_groups();
  // Room A's 30 seats match 1A's 30 students, so the preferred room is accepted.
  ok(school.set_class_group_preferred_room(k1A, kRoomA));
  // Shrinking the room to 10 and then growing the group to 100 are both accepted, because the fit
  // is checked only when the preferred room is set.
  ok(school.set_room_capacity(kRoomA, 10));
  ok(school.set_class_group_size(k1A, 100));
  EXPECT_EQ(school.find_class_group(k1A)->preferred_room_id, kRoomA);
  EXPECT_EQ(school.find_class_group(k1A)->number_of_students, 100);
  ok(school.set_class_group_preferred_room(k1B, kSmall));

  const School before = school;
  // Removing a room clears it only where it was the preferred room. 1B's Small and 1A's
  // requirements stay as before.
  ok(school.remove_room(kRoomA));
  EXPECT_EQ(school.find_class_group(k1A)->preferred_room_id, std::nullopt);
  EXPECT_EQ(school.find_class_group(k1B)->preferred_room_id, kSmall);
  EXPECT_EQ(school.find_class_group(k1A)->weekly_subject_requirements,
            before.find_class_group(k1A)->weekly_subject_requirements);

  // Passing nullopt clears a preferred room.
  ok(school.set_class_group_preferred_room(k1B, std::nullopt));
  EXPECT_EQ(school.find_class_group(k1B)->preferred_room_id, std::nullopt);
}

TEST(RoomsAndClassGroups, ClassGroupsOfOneToAHundredStudents) {
  School school(kSchool, "IES Demo");
  // 1 and 100 are the accepted bounds; 0 and 101 are refused in the table above.
  ok(school.add_class_group(id(1), "Tiny", 1));
  ok(school.add_class_group(id(2), "Huge", 100));
  ok(school.rename_class_group(id(1), "TINY"));
  EXPECT_EQ(school.find_class_group(id(1))->name, "TINY");
  // Fields in order: identifier, name, students, no preferred room, no requirements.
  const ClassGroup expected{id(2), "Huge", 100, std::nullopt, {}};
  EXPECT_EQ(*school.find_class_group(id(2)), expected);
}

TEST(RoomsAndClassGroups, RequirementsAreAppendedAndRecountedWithTheDefaultPattern) {
  School school = school_with_groups();
  // 25 lessons equals the 25 class slots and is accepted. The new requirement goes to the end of
  // the list with no teacher.
  ok(school.assign_weekly_subject_requirement(k1A, kHistory, 25));
  const auto& list = school.find_class_group(k1A)->weekly_subject_requirements;
  ASSERT_EQ(list.size(), 3U);
  EXPECT_EQ(list[2].subject_id, kHistory);
  EXPECT_EQ(list[2].teacher_id, std::nullopt);

  // Five class days: seven lessons come as blocks of two and a last one.
  ok(school.assign_weekly_subject_requirement(k1A, kMaths, 7));
  EXPECT_EQ(requirement(school, k1A, kMaths).block_pattern, BlockPattern::fixed_blocks({2, 2, 2, 1}));
  // Reassigning a count keeps the requirement's teachers and its place at the head of the list.
  EXPECT_EQ(requirement(school, k1A, kMaths).teacher_id, kAna);
  EXPECT_EQ(requirement(school, k1A, kMaths).co_teacher_id, kBruno);
  EXPECT_EQ(school.find_class_group(k1A)->weekly_subject_requirements[0].subject_id, kMaths);
  ok(school.assign_weekly_subject_requirement(k1A, kMaths, 3));
  // Three lessons fit one per class day, so the pattern becomes spread again.
  EXPECT_EQ(requirement(school, k1A, kMaths).block_pattern, BlockPattern::spread());
}

TEST(RoomsAndClassGroups, WithoutClassSlotsEveryWeeklyCountIsAccepted) {
  School school(kSchool, "IES Demo");
  // Only a break slot means no class days and zero capacity, so no count is refused and the
  // default stays spread, even for 1000 or negative counts.
  ok(school.add_time_slot_to_schedule(id(1), DayOfWeek::Monday, at(10), at(11), 0, SlotKind::Break));
  ok(school.add_subject(kMaths, "Maths"));
  ok(school.add_class_group(k1A, "1A", 20));
  for (std::int32_t weekly : {1000, 0, -3}) {
    ok(school.assign_weekly_subject_requirement(k1A, kMaths, weekly));
    EXPECT_EQ(requirement(school, k1A, kMaths).weekly_slots_required, weekly);
    EXPECT_EQ(requirement(school, k1A, kMaths).block_pattern, BlockPattern::spread());
  }
}

TEST(RoomsAndClassGroups, RemovingARequirementKeepsTheOrderOfTheRest) {
  School school = school_with_groups();
  ok(school.assign_weekly_subject_requirement(k1A, kHistory, 2));
  // Removal keeps the remaining requirements in order: Maths stays first and History moves up.
  ok(school.remove_weekly_subject_requirement(k1A, kPhysics));
  const auto& list = school.find_class_group(k1A)->weekly_subject_requirements;
  ASSERT_EQ(list.size(), 2U);
  EXPECT_EQ(list[0].subject_id, kMaths);
  EXPECT_EQ(list[1].subject_id, kHistory);
  const School before = school;
  // Removing a requirement that no longer exists is accepted and changes nothing.
  ok(school.remove_weekly_subject_requirement(k1A, kPhysics));
  EXPECT_TRUE(school == before);
}

TEST(RoomsAndClassGroups, TeachersOfRequirements) {
  School school = school_with_groups();
  // Replacing the primary keeps the co-teacher.
  ok(school.assign_teacher_to_class_group(k1A, kMaths, kCarla));
  EXPECT_EQ(requirement(school, k1A, kMaths).co_teacher_id, kBruno);
  // Ana is no longer primary, so she may now be co-teacher.
  ok(school.assign_co_teacher_to_class_group(k1A, kMaths, kAna));
  EXPECT_EQ(requirement(school, k1A, kMaths).co_teacher_id, kAna);

  ok(school.remove_co_teacher_from_class_group(k1A, kMaths));
  EXPECT_EQ(requirement(school, k1A, kMaths).teacher_id, kCarla);
  EXPECT_EQ(requirement(school, k1A, kMaths).co_teacher_id, std::nullopt);

  ok(school.assign_co_teacher_to_class_group(k1A, kMaths, kBruno));
  // Clearing a subject's teachers drops both the primary and the co-teacher.
  ok(school.remove_teacher_from_class_group_subject(k1A, kMaths));
  EXPECT_EQ(requirement(school, k1A, kMaths).teacher_id, std::nullopt);
  EXPECT_EQ(requirement(school, k1A, kMaths).co_teacher_id, std::nullopt);
}

TEST(RoomsAndClassGroups, RemovingATeacherFromAGroupReleasesPrimaryAndCoTeacherRoles) {
  School school = school_with_groups();
  ok(school.assign_teacher_to_class_group(k1A, kPhysics, kCarla));
  ok(school.assign_co_teacher_to_class_group(k1A, kPhysics, kAna));
  // Ana was Maths primary and Physics co-teacher in 1A, and both roles go. Bruno's Maths
  // co-teacher role is cleared too, though he was not the one removed, while Carla stays Physics
  // primary.
  ok(school.remove_teacher_from_class_group(k1A, kAna));
  EXPECT_EQ(requirement(school, k1A, kMaths).teacher_id, std::nullopt);
  EXPECT_EQ(requirement(school, k1A, kMaths).co_teacher_id, std::nullopt);
  EXPECT_EQ(requirement(school, k1A, kPhysics).teacher_id, kCarla);
  EXPECT_EQ(requirement(school, k1A, kPhysics).co_teacher_id, std::nullopt);

  const School before = school;
  // Carla teaches nothing in 1B, so the removal is accepted and changes nothing.
  ok(school.remove_teacher_from_class_group(k1B, kCarla));
  EXPECT_TRUE(school == before);
}

TEST(RoomsAndClassGroups, ClearingClassAssignmentsKeepsEverythingButTeachers) {
  School empty(kSchool, "IES Demo");
  const School untouched = empty;
  // On an empty school, clearing assignments changes nothing.
  empty.clear_class_assignments();
  EXPECT_TRUE(empty == untouched);

  School school = school_with_groups();
  // Teachers are cleared while the weekly count of 4 stays.
  school.clear_class_assignments();
  EXPECT_EQ(requirement(school, k1A, kMaths).teacher_id, std::nullopt);
  EXPECT_EQ(requirement(school, k1A, kMaths).co_teacher_id, std::nullopt);
  EXPECT_EQ(requirement(school, k1A, kMaths).weekly_slots_required, 4);
}

TEST(RoomsAndClassGroups, LoweringAWeeklyCountPrunesThePinsBeyondIt) {
  School school = school_with_groups();
  const Uuid monday = class_slot_id(DayOfWeek::Monday, 0);
  const Uuid tuesday = class_slot_id(DayOfWeek::Tuesday, 0);
  // Two Physics pins, Tuesday first and then Monday.
  ok(school.pin_roster_slot(RosterPin::session(k1A, kPhysics, tuesday)));
  ok(school.pin_roster_slot(RosterPin::session(k1A, kPhysics, monday)));
  // Lowering Physics to one lesson keeps one pin. Monday's survives though it was pinned second.
  ok(school.assign_weekly_subject_requirement(k1A, kPhysics, 1));
  EXPECT_EQ(school.roster_pins(), std::vector<RosterPin>{RosterPin::session(k1A, kPhysics, monday)});
}

TEST(RoomsAndClassGroups, RemovingAClassGroupTakesItsRequirementsBlocksAndPins) {
  School school = school_with_groups();
  const Uuid slot = class_slot_id(DayOfWeek::Monday, 0);
  ok(school.pin_roster_slot(RosterPin::session(k1A, kMaths, slot)));
  // The same Friday slot is blocked for both groups, so only 1A's block should go.
  ok(school.block_class_group_slot(k1A, class_slot_id(DayOfWeek::Friday, 4)));
  ok(school.block_class_group_slot(k1B, class_slot_id(DayOfWeek::Friday, 4)));
  // Removing 1A takes its Maths pin and its slot block and leaves 1B's block.
  ok(school.remove_class_group(k1A));
  EXPECT_EQ(school.find_class_group(k1A), nullptr);
  EXPECT_TRUE(school.roster_pins().empty());
  ASSERT_EQ(school.class_group_slot_blocks().size(), 1U);
  EXPECT_EQ(school.class_group_slot_blocks()[0].class_group_id, k1B);
}

// 1A Maths and 1B Maths (4 a week each) run together; 1A Physics comes
// right before 1A Maths.
School school_with_groups_of_requirements() {
  School school = school_with_groups();
  // 1B now needs Maths four times, the same as 1A, before both are joined as simultaneous members.
  ok(school.assign_weekly_subject_requirement(k1B, kMaths, 4));
  ok(school.assign_weekly_subject_requirement(k1B, kHistory, 2));
  ok(school.add_simultaneous_group(
      id(0x51), "Maths \"together\"",
      {SimultaneousMember::requirement(k1A, kMaths), SimultaneousMember::requirement(k1B, kMaths)}));
  // The first follows group names only 1A requirements and the second only 1B ones, so the removal
  // tests can tell which group went.
  ok(school.add_follows_group(id(0x52), "Physics then Maths", FollowsMember::requirement(k1A, kPhysics),
                              FollowsMember::requirement(k1A, kMaths), false));
  ok(school.add_follows_group(id(0x53), "History then Maths", FollowsMember::requirement(k1B, kHistory),
                              FollowsMember::requirement(k1B, kMaths), true));
  return school;
}

TEST(RoomsAndClassGroups, TheWeeklyCountOfASimultaneousMemberIsLocked) {
  School school = school_with_groups_of_requirements();
  const School before = school;
  // 1B Maths is a simultaneous member, so changing its count to 5 is refused, and the error
  // carries the group's name.
  const CommandResult refused = school.assign_weekly_subject_requirement(k1B, kMaths, 5);
  ASSERT_FALSE(refused.has_value());
  EXPECT_EQ(refused.error(), DomainError::requirement_locked("Maths \"together\""));
  EXPECT_EQ(refused.error().display(),
            "REQUIREMENT_LOCKED_BY_SIMULTANEOUS_GROUP: weekly slots are locked by simultaneous group "
            "Maths \"together\"");
  // The refused command leaves the whole School as it was.
  EXPECT_TRUE(school == before);

  // The same count is not a change: the requirement takes the default
  // pattern again.
  ok(school.assign_weekly_subject_requirement(k1B, kMaths, 4));
  // The same count is accepted and keeps the group.
  EXPECT_EQ(school.simultaneous_groups().size(), 1U);
}

TEST(RoomsAndClassGroups, RemovingARequirementTakesItsGroupsAlong) {
  School school = school_with_groups_of_requirements();
  // The simultaneous group and the first follows group both named 1A Maths and go with it. The
  // second follows group, naming only 1B requirements, stays.
  ok(school.remove_weekly_subject_requirement(k1A, kMaths));
  EXPECT_TRUE(school.simultaneous_groups().empty());
  ASSERT_EQ(school.follows_groups().size(), 1U);
  EXPECT_EQ(school.follows_groups()[0]->id, id(0x53));
}

TEST(RoomsAndClassGroups, RemovingASubjectOrAClassGroupPrunesTheGroupsThatNamedIt) {
  {
    School school = school_with_groups_of_requirements();
    // Removing History takes the follows group with 1B History. The simultaneous group names only
    // Maths and stays.
    ok(school.remove_subject(kHistory));
    EXPECT_EQ(school.simultaneous_groups().size(), 1U);
    ASSERT_EQ(school.follows_groups().size(), 1U);
    EXPECT_EQ(school.follows_groups()[0]->id, id(0x52));
    // Removing Maths leaves no group, since each remaining one named Maths.
    ok(school.remove_subject(kMaths));
    EXPECT_TRUE(school.simultaneous_groups().empty());
    EXPECT_TRUE(school.follows_groups().empty());
  }
  {
    School school = school_with_groups_of_requirements();
    // Removing 1B takes the simultaneous group, through 1B Maths, and the second follows group,
    // leaving the 1A one.
    ok(school.remove_class_group(k1B));
    EXPECT_TRUE(school.simultaneous_groups().empty());
    ASSERT_EQ(school.follows_groups().size(), 1U);
    EXPECT_EQ(school.follows_groups()[0]->id, id(0x52));
  }
}

TEST(RoomsAndClassGroups, AssigningTheSameCountResetsACustomPattern) {
  School school = school_with_groups();
  // Reassigning the same count of four replaces the custom {2,2} with the default, which for four
  // lessons on five class days is spread.
  ok(school.set_subject_requirement_block_pattern(k1A, kMaths, BlockPattern::fixed_blocks({2, 2})));
  ok(school.assign_weekly_subject_requirement(k1A, kMaths, 4));
  EXPECT_EQ(requirement(school, k1A, kMaths).block_pattern, BlockPattern::spread());
}

// Languages (French) is taught to 1A, Arts (Art) to 1B; 1A also learns
// History; 1C (25 students, Room A) learns History with Carla.
School school_to_copy_from() {
  School school = school_with_groups();
  ok(school.add_subject(id(0x14), "French"));
  ok(school.add_subject(id(0x15), "Art"));
  ok(school.assign_weekly_subject_requirement(k1A, kHistory, 2));
  ok(school.add_class_group(id(0x43), "1C", 25));
  ok(school.set_class_group_preferred_room(id(0x43), kRoomA));
  // 1C has its own History requirement, preferred room and teacher, which a copy must replace or
  // keep.
  ok(school.assign_weekly_subject_requirement(id(0x43), kHistory, 5));
  ok(school.assign_teacher_to_class_group(id(0x43), kHistory, kCarla));
  // Languages has 1A as its only participant and Arts has 1B.
  ok(school.add_elective_block(id(0x61), "Languages", {{id(0x14), std::nullopt, std::nullopt}}, {k1A}, 2));
  ok(school.add_elective_block(id(0x62), "Arts", {{id(0x15), std::nullopt, std::nullopt}}, {k1B}, 2));
  return school;
}

TEST(RoomsAndClassGroups, CopyingAssignmentsGivesTargetsTheCurriculumWithoutTeachersAndTheSourcesBlocks) {
  School school = school_to_copy_from();
  const Uuid k1C = id(0x43);
  const ClassGroup source = *school.find_class_group(k1A);
  // 1A is also in the target list; copying onto the source leaves it as it was, teachers included.
  ok(school.copy_class_group_assignments(k1A, {k1B, k1C, k1A}));

  std::vector<WeeklySubjectRequirement> curriculum = source.weekly_subject_requirements;
  // Expected target curriculum: 1A's list in its order, with every teacher and co-teacher cleared.
  for (auto& copied : curriculum) copied.teacher_id = copied.co_teacher_id = std::nullopt;
  ASSERT_EQ(curriculum.size(), 3U);
  EXPECT_EQ(school.find_class_group(k1B)->weekly_subject_requirements, curriculum);
  EXPECT_EQ(school.find_class_group(k1C)->weekly_subject_requirements, curriculum);
  EXPECT_EQ(*school.find_class_group(k1A), source);
  // Targets keep their own preferred room and size; only the requirement list is replaced.
  EXPECT_EQ(school.find_class_group(k1C)->preferred_room_id, kRoomA);
  EXPECT_EQ(school.find_class_group(k1C)->number_of_students, 25);
  // Targets join each elective block the source takes part in. Arts, without 1A, keeps 1B and
  // gains nobody.
  EXPECT_EQ(school.find_elective(id(0x61))->participating_class_group_ids, (std::set<Uuid>{k1A, k1B, k1C}));
  EXPECT_EQ(school.find_elective(id(0x62))->participating_class_group_ids, std::set<Uuid>{k1B});
}

TEST(RoomsAndClassGroups, CopyingAssignmentsChecksEveryGroupBeforeAnyChange) {
  const std::vector<Refusal> cases = {
      {"unknown source", [](School& s) { return s.copy_class_group_assignments(kUnknown, {k1B}); },
       Kind::ClassGroupNotFound},
      {"an unknown target after a known one",
       [](School& s) {
         // 1B comes first and is valid, so the refusal for the unknown target must come before 1B
         // is changed.
         return s.copy_class_group_assignments(k1A, {k1B, kUnknown});
       },
       Kind::ClassGroupNotFound},
  };
  expect_refusals(school_to_copy_from(), cases);
}

TEST(RoomsAndClassGroups, ACopyPrunesPinsOnlyThroughTheBlocksItJoins) {
  School school = school_to_copy_from();
  const Uuid k1C = id(0x43);
  // 1C gets a one-lesson Art requirement and a pin for it. 1A has no Art, so a copy drops this
  // requirement.
  ok(school.assign_weekly_subject_requirement(k1C, id(0x15), 1));
  const RosterPin old_lesson = RosterPin::session(k1C, id(0x15), class_slot_id(DayOfWeek::Monday, 0));
  ok(school.pin_roster_slot(old_lesson));
  {
    // 1A takes part in no block here: the copy itself prunes no pin, so the
    // pin of 1C's discarded Art lesson stays until the next prune.
    School copy = school;
    ok(copy.remove_elective_block(id(0x61)));
    // The copy replaces 1C's curriculum, yet the pin of the dropped Art lesson survives.
    ok(copy.copy_class_group_assignments(k1A, {k1C}));
    EXPECT_EQ(copy.roster_pins(), std::vector<RosterPin>{old_lesson});
    // An unrelated slot block for 1C prunes the pins, dropping the one for the requirement 1C no
    // longer has.
    ok(copy.block_class_group_slot(k1C, class_slot_id(DayOfWeek::Friday, 4)));
    EXPECT_TRUE(copy.roster_pins().empty());
  }
  // Joining Languages prunes the pins.
  ok(school.copy_class_group_assignments(k1A, {k1C}));
  EXPECT_TRUE(school.roster_pins().empty());
}

TEST(RoomsAndClassGroups, AFailureWhileJoiningABlockKeepsTheTargetsHandledBeforeIt) {
  // Languages runs together with 1C's History lessons, so 1C cannot also
  // take part in Languages.
  School school = school_to_copy_from();
  const Uuid k1C = id(0x43);
  // 1C's History is lowered to two lessons before it is paired with the Languages block.
  ok(school.assign_weekly_subject_requirement(k1C, kHistory, 2));
  ok(school.add_simultaneous_group(
      id(0x54), "Languages with History",
      {SimultaneousMember::elective_block(id(0x61)), SimultaneousMember::requirement(k1C, kHistory)}));
  const ClassGroup source = *school.find_class_group(k1A);

  // Targets are handled in order. 1B takes the curriculum and joins Languages. 1C takes the
  // curriculum, but joining Languages fails because 1C would then sit in both members of the
  // group. Nothing done before the failure is undone.
  const CommandResult result = school.copy_class_group_assignments(k1A, {k1B, k1C});
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error().kind(), Kind::SimultaneousMembersShareClassGroup);
  // 1B was copied and joined; 1C took the curriculum but not the block.
  EXPECT_EQ(school.find_elective(id(0x61))->participating_class_group_ids, (std::set<Uuid>{k1A, k1B}));
  EXPECT_EQ(school.find_class_group(k1B)->weekly_subject_requirements.size(), 3U);
  const auto& copied = school.find_class_group(k1C)->weekly_subject_requirements;
  ASSERT_EQ(copied.size(), source.weekly_subject_requirements.size());
  // 1C's list now follows 1A's order and its History has no teacher, so the curriculum step
  // finished before the block step failed.
  EXPECT_EQ(copied[0].subject_id, kMaths);
  EXPECT_EQ(school.find_class_group(k1C)->requirement_for(kHistory)->teacher_id, std::nullopt);
}

TEST(RoomsAndClassGroups, RemovingTheOnlyParticipantOfABlockRemovesTheBlockAndWhatNamedIt) {
  School school = school_to_copy_from();
  const Uuid arts = id(0x62);
  const RosterPin kept = RosterPin::session(k1A, kMaths, class_slot_id(DayOfWeek::Tuesday, 0));
  // The Arts pin must go with Arts. The Maths pin names neither 1B nor a removed block, so it must
  // stay.
  ok(school.pin_roster_slot(RosterPin::elective_block_slot(arts, class_slot_id(DayOfWeek::Monday, 0))));
  ok(school.pin_roster_slot(kept));
  // 1A Physics is set to two lessons and then paired with Arts in a simultaneous group.
  ok(school.assign_weekly_subject_requirement(k1A, kPhysics, 2));
  ok(school.add_simultaneous_group(
      id(0x54), "Arts with Physics",
      {SimultaneousMember::elective_block(arts), SimultaneousMember::requirement(k1A, kPhysics)}));
  // Languages also gets 1B, so removing 1B leaves it with 1A instead of removing the block.
  ok(school.set_elective_block_participants(id(0x61), {k1A, k1B}));
  ok(school.add_follows_group(id(0x55), "Languages then Arts", FollowsMember::elective_block(id(0x61)),
                              FollowsMember::elective_block(arts), false));

  // 1B is Arts' only participant, so Arts goes, along with its pin and the simultaneous and
  // follows groups that name it.
  ok(school.remove_class_group(k1B));
  EXPECT_EQ(school.find_elective(arts), nullptr);
  EXPECT_EQ(school.find_elective(id(0x61))->participating_class_group_ids, std::set<Uuid>{k1A});
  EXPECT_TRUE(school.simultaneous_groups().empty());
  EXPECT_TRUE(school.follows_groups().empty());
  EXPECT_EQ(school.roster_pins(), std::vector<RosterPin>{kept});
}

TEST(RoomsAndClassGroups, BlockingASlotDropsThePinsOfTheGroupsBlocks) {
  School school = school_to_copy_from();
  const Uuid slot = class_slot_id(DayOfWeek::Monday, 2);
  const RosterPin arts = RosterPin::elective_block_slot(id(0x62), slot);
  // Both blocks are pinned to the same Monday slot.
  ok(school.pin_roster_slot(RosterPin::elective_block_slot(id(0x61), slot)));
  ok(school.pin_roster_slot(arts));
  // Blocking the slot for 1A drops the pin of Languages, which 1A takes part in, and keeps that of
  // Arts, which 1A does not.
  ok(school.block_class_group_slot(k1A, slot));
  EXPECT_EQ(school.roster_pins(), std::vector<RosterPin>{arts});
}

}  // namespace
}  // namespace school_commands_test
