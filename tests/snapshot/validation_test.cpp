/*
 * Checks SchoolMemento::validate, which finds references to records the snapshot lacks and
 * conflicting teacher assignments. Each case starts from base_record, applies one change and
 * compares the exact ordered list of finding kinds from findings_of. The expected lists show that
 * checks run in a fixed order and that each faulty reference gives its own finding, even when the
 * same missing id recurs. A final test pins the printed text of a findings list.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "complete_school.hpp"

namespace memento = quorvel_domain::memento;
namespace school = quorvel_domain::school;
using quorvel_common::TimeOfDay;
using quorvel_common::Uuid;
using quorvel_domain::DomainError;
using snapshot_test::id;
using Kind = DomainError::Kind;

namespace {

// Identifiers the record below holds, and one it never holds.
const Uuid kGroup = id(0x1c, 1), kSubject = id(0x15, 1), kTeacher = id(0x17, 1), kSlot = id(0x19, 1),
           kBlock = id(0x1e, 1), kMissing = id(0xee, 0xee), kMissing2 = id(0xef, 0xef);

// One of each linked record: a class group requiring kSubject taught by kTeacher, one slot and one
// elective block over that group. The second subject is required by no class group, so naming it
// with the group triggers SubjectNotRequiredInClassGroup.
memento::SchoolMemento base_record() {
  memento::SchoolMemento m;
  m.id = id(0x5c, 1);
  m.name = "IES";
  m.subjects = {{kSubject, "Mates", std::nullopt, std::nullopt, std::nullopt},
                {id(0x15, 2), "Física", std::nullopt, std::nullopt, std::nullopt}};
  m.teachers = {{kTeacher, "1", "Ana", std::nullopt, 0, {}}};
  m.class_groups = {{kGroup, "1A", 20, std::nullopt, {{kSubject, 2, {}, kTeacher, std::nullopt}}}};
  m.schedule.time_slots = {
      {kSlot, school::DayOfWeek::Monday, TimeOfDay::hm(8, 0), TimeOfDay::hm(9, 0), 0, school::SlotKind::Class, {}}};
  m.electives = {{kBlock, "E", {}, {kGroup}, 2, {}}};
  return m;
}

// Gives an empty list when validation passes. Otherwise it gives each finding's kind in the order
// reported.
std::vector<Kind> findings_of(const memento::SchoolMemento& m) {
  std::vector<Kind> kinds;
  auto result = m.validate();
  if (result) return kinds;
  for (const DomainError& e : result.error()) kinds.push_back(e.kind());
  return kinds;
}

}  // namespace

TEST(SnapshotValidation, ValidRecordsHaveNoFindings) {
  // A default record has nothing to reference, so it has no findings.
  EXPECT_TRUE(memento::SchoolMemento{}.validate().has_value());
  EXPECT_TRUE(base_record().validate().has_value());
  EXPECT_TRUE(snapshot_test::complete_school_record().validate().has_value());
}

TEST(SnapshotValidation, FindingsComeInCheckOrderAndAreNeverMerged) {
  using Change = std::function<void(memento::SchoolMemento&)>;
  struct Case {
    const char* what;
    Change change;
    std::vector<Kind> findings;
  };
  const std::vector<Case> table = {
      {"missing subject, no teacher, missing co-teacher",
       [](auto& m) {
         // Missing subject, no primary teacher and a missing co-teacher give three findings. The
         // co-teacher is reported missing and also as lacking a primary.
         m.class_groups[0].weekly_subject_requirements = {{kMissing, 2, {}, std::nullopt, kMissing2}};
       },
       {Kind::SubjectNotFound, Kind::TeacherNotFound, Kind::CoTeacherRequiresPrimaryTeacher}},
      {"missing teacher as teacher and co-teacher",
       [](auto& m) {
         // The same missing id as primary and co-teacher is reported missing twice, then as the
         // same teacher.
         m.class_groups[0].weekly_subject_requirements = {{kSubject, 2, {}, kMissing, kMissing}};
       },
       {Kind::TeacherNotFound, Kind::TeacherNotFound, Kind::CoTeacherSameAsPrimary}},
      {"known teacher as teacher and co-teacher",
       [](auto& m) {
         m.class_groups[0].weekly_subject_requirements = {{kSubject, 2, {}, kTeacher, kTeacher}};
       },
       {Kind::CoTeacherSameAsPrimary}},
      {"slot turn, then two teacher turn keys of any count",
       [](auto& m) {
         // Both missing turn keys are reported whatever their counts (0 and -1). They follow the
         // slot's turn.
         m.teachers[0].on_call_by_turn = {{kMissing, 0}, {kMissing2, -1}};
         m.schedule.time_slots[0].turn_id = kMissing;
       },
       {Kind::TurnNotFound, Kind::TurnNotFound, Kind::TurnNotFound}},
      {"one missing department named three times",
       [](auto& m) {
         // The one missing department is referenced three times and gives three findings, one per
         // reference.
         m.subjects[0].department_id = kMissing;
         m.teachers.push_back({id(0x17, 2), "2", "Joan", kMissing, 0, {}});
         m.teachers[0].department_id = kMissing;
       },
       {Kind::DepartmentNotFound, Kind::DepartmentNotFound, Kind::DepartmentNotFound}},
      {"member of a group with a subject the class group does not take",
       [](auto& m) {
         m.simultaneous_groups = {
             {id(0x1a, 1), "S", {memento::SimultaneousMemberMemento::requirement(kGroup, id(0x15, 2))}}};
       },
       {Kind::SubjectNotRequiredInClassGroup}},
      {"member naming a missing class group is reported once",
       [](auto& m) {
         // When the class group is missing, the subject is not checked against it, so there is one
         // finding.
         m.simultaneous_groups = {
             {id(0x1a, 1), "S", {memento::SimultaneousMemberMemento::requirement(kMissing, kMissing)}}};
       },
       {Kind::ClassGroupNotFound}},
      {"follows group: before, then after",
       [](auto& m) {
         // The before member is checked first, then after. The after member's subject is not
         // reached once its class group is missing.
         m.follows_groups = {{id(0x1f, 1), "F", memento::FollowsMemberMemento::elective_block(kMissing),
                              memento::FollowsMemberMemento::requirement(kMissing, kSubject), false}};
       },
       {Kind::ElectiveBlockNotFound, Kind::ClassGroupNotFound}},
      {"session pin naming nothing that exists",
       [](auto& m) { m.roster_pins = {school::RosterPin::session(kMissing, kMissing, kMissing)}; },
       {Kind::ClassGroupNotFound, Kind::SubjectNotFound, Kind::TimeSlotNotFound}},
      {"elective block pin",
       [](auto& m) { m.roster_pins = {school::RosterPin::elective_block_slot(kMissing, kSlot)}; },
       {Kind::ElectiveBlockNotFound}},
      {"activity naming a missing teacher is not checked",
       [](auto& m) {
         // Activities are not checked, so a missing teacher id here gives no finding.
         memento::ComplementaryActivityMemento a;
         a.id = id(0x20, 1);
         a.teacher_ids = {kMissing};
         m.complementary_activities = {a};
       },
       {}},
      {"every step once, in order",
       [](auto& m) {
         // The trailing numbers mark the order of the checks. The simultaneous group on the
         // unmarked line is step 8, and the avoidance at step 10 gives two findings, teacher then
         // slot.
         m.schedule.time_slots[0].turn_id = kMissing;                                // 1
         m.teachers[0].on_call_by_turn = {{kMissing, 1}};                            // 2
         m.teachers[0].department_id = kMissing;                                     // 3
         m.subjects[0].department_id = kMissing;                                     // 4
         m.class_groups[0].preferred_room_id = kMissing;                             // 5.1
         m.class_groups[0].weekly_subject_requirements[0].teacher_id = kMissing;     // 5.2
         m.rooms = {{id(0x28, 1), "Lab", 20, {kMissing}}};                           // 6
         m.electives[0].subject_assignments = {{kSubject, std::nullopt, kTeacher}};  // 7.1
         m.electives[0].participating_class_group_ids = {kMissing};                  // 7.2
         m.simultaneous_groups = {{id(0x1a, 1), "S", {memento::SimultaneousMemberMemento::elective_block(kMissing)}}};
         m.follows_groups = {{id(0x1f, 1), "F", memento::FollowsMemberMemento::requirement(kGroup, id(0x15, 2)),
                              memento::FollowsMemberMemento::elective_block(kBlock), false}};          // 9
         m.teacher_slot_avoidances = {{kMissing, kMissing, school::TeacherSlotAvoidanceLevel::Soft}};  // 10
         m.class_group_slot_blocks = {{kMissing, kSlot}};                                              // 11
         m.roster_pins = {school::RosterPin::session(kGroup, kSubject, kMissing)};                     // 12
       },
       {Kind::TurnNotFound, Kind::TurnNotFound, Kind::DepartmentNotFound, Kind::DepartmentNotFound, Kind::RoomNotFound,
        Kind::TeacherNotFound, Kind::SubjectNotFound, Kind::CoTeacherRequiresPrimaryTeacher, Kind::ClassGroupNotFound,
        Kind::ElectiveBlockNotFound, Kind::SubjectNotRequiredInClassGroup, Kind::TeacherNotFound,
        Kind::TimeSlotNotFound, Kind::ClassGroupNotFound, Kind::TimeSlotNotFound}},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.what);
    // Each case starts from a fresh base record, so changes never carry over between cases.
    memento::SchoolMemento m = base_record();
    c.change(m);
    EXPECT_EQ(findings_of(m), c.findings);
  }
}

// The event store prints the findings; that text is what users report.
TEST(SnapshotValidation, FindingsPrintAsTheirDebugList) {
  memento::SchoolMemento m = base_record();
  // The pin is set before the department, yet the department finding comes first. Output order
  // follows the checks, not the order of edits.
  m.roster_pins = {school::RosterPin::session(kGroup, kMissing, kSlot)};
  m.subjects[0].department_id = kMissing;
  auto result = m.validate();
  ASSERT_FALSE(result.has_value());
  // debug_list prints the kind names comma-separated inside brackets.
  EXPECT_EQ(quorvel_domain::errors::debug_list(result.error()), "[DepartmentNotFound, SubjectNotFound]");
}
