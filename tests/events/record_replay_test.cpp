/*
 * Checks that an event log written beside live commands rebuilds the same school when replayed.
 * Each recording helper runs a command on the live school and passes the command's result, with
 * the matching SchoolEvent, to the RecordedSchool; commands checked no other way use the
 * event-only form of record. The test runs the helpers in a fixed order because later ones depend
 * on entities and slots made by earlier ones. It then compares the replayed school with the live
 * one, both through their compact memento serialization and through operator==. Finally it checks
 * that every event tag but one appears among the log lines' "type" fields.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

#include "domain/school/events/school_event.hpp"
#include "domain/school/memento/school_memento.hpp"
#include "domain/school/school.hpp"
#include "quorvel_test/ids.hpp"
#include "recorded_school.hpp"

namespace quorvel_domain::school::events {
namespace {

using quorvel_common::TimeOfDay;

using quorvel_test::id;
// Takes hour and optional minute, so at(8) is 08:00 and at(8, 55) is 08:55.
TimeOfDay at(std::uint8_t hour, std::uint8_t minute = 0) { return TimeOfDay::hm(hour, minute); }
// Dereferences the parse result without a check, so only colour literals that parse are passed in.
SubjectColor color(const char* hex) { return *SubjectColor::parse(hex); }

// Each kind of entity shares a first argument to id and counts up in the second. The identifiers
// are fixed, so the values in the events match the ones given to the live commands.
const Uuid kSchool = id(0xbb, 1);
const Uuid kSciences = id(0x66, 1);
const Uuid kLetters = id(0x66, 2);
const Uuid kMaths = id(0x11, 1);
const Uuid kPhysics = id(0x11, 2);
const Uuid kHistory = id(0x11, 3);
const Uuid kNuria = id(0x22, 1);
const Uuid kPau = id(0x22, 2);
const Uuid kJoan = id(0x22, 3);
const Uuid kMorning = id(0x77, 1);
const Uuid kAfternoon = id(0x77, 2);
const Uuid kEvening = id(0x77, 3);
const Uuid kMonday8 = id(0x55, 1);
const Uuid kLatin = id(0x11, 4);
const Uuid kLab = id(0x44, 1);
const Uuid kRoom1 = id(0x44, 2);
const Uuid kStore = id(0x44, 3);
const Uuid k1A = id(0x33, 1);
const Uuid k1B = id(0x33, 2);
const Uuid k2A = id(0x33, 3);
const Uuid kOptions = id(0x88, 1);
const Uuid kWorkshops = id(0x88, 2);
const Uuid kTwinned = id(0x99, 1);
const Uuid kSpareTwins = id(0x99, 2);
const Uuid kBackToBack = id(0x99, 3);
const Uuid kSpareChain = id(0x99, 4);
const Uuid kTutoring = id(0xaa, 1);
const Uuid kMeeting = id(0xaa, 2);

// The school as a whole, departments, subjects, teachers and turns.
void record_staff_and_subjects(RecordedSchool& s) {
  // rename's result is not recorded; its event goes through the event-only form of record.
  School& live = s.live();
  live.rename("Institut Sorolla");
  s.record(SchoolEvent::SchoolRenamed{.to = "Institut Sorolla"});
  // The test sets only these fields, and the final snapshot comparison checks that the event
  // carries them.
  RosteringObjectives objectives;
  // Enables the objective with a minimum of zero.
  objectives.min_daily_teaching_slots = {.enabled = true, .minimum = 0};
  objectives.solver_balance.curriculum = 9;
  live.set_rostering_objectives(objectives);
  s.record(SchoolEvent::RosteringObjectivesSet{.objectives = objectives});

  // The command's result and the event describing it are recorded together, so the log has one
  // entry for each command.
  s.record(live.add_department(kSciences, "Ciències"),
           SchoolEvent::DepartmentAdded{.department_id = kSciences, .name = "Ciències"});
  // The name keeps its surrounding spaces in both the command and the event, so replay must treat
  // the spaces exactly as the live command did.
  s.record(live.add_department(kLetters, " Lletres "),
           SchoolEvent::DepartmentAdded{.department_id = kLetters, .name = " Lletres "});
  s.record(live.rename_department(kLetters, "Humanitats"),
           SchoolEvent::DepartmentRenamed{.department_id = kLetters, .to = "Humanitats"});

  s.record(live.add_subject(kMaths, "Matemàtiques"),
           SchoolEvent::SubjectAdded{.subject_id = kMaths, .name = "Matemàtiques"});
  // create_subject: add, then the requested details in order.
  ASSERT_TRUE(live.add_subject(kPhysics, "Física"));
  // These intermediate commands are asserted directly, not recorded. Their combined effect reaches
  // the log only through the SubjectCreated event attached to the last call.
  ASSERT_TRUE(live.modify_subject_code(kPhysics, "fq"));
  ASSERT_TRUE(live.modify_subject_color(kPhysics, color("#d94b3a")));
  // The single SubjectCreated event carries the name, code, colour and department that the four
  // live calls applied one by one.
  s.record(live.set_subject_department(kPhysics, kSciences), SchoolEvent::SubjectCreated{.subject_id = kPhysics,
                                                                                         .name = "Física",
                                                                                         .code = "fq",
                                                                                         .color = color("#d94b3a"),
                                                                                         .department_id = kSciences});
  // A plain add is paired with a SubjectCreated event that leaves code, colour and department
  // unset, so replay must accept an event with only a name.
  s.record(live.add_subject(kHistory, "Història"),
           SchoolEvent::SubjectCreated{.subject_id = kHistory, .name = "Història"});
  s.record(live.modify_subject_name(kMaths, " Matemàtiques I "),
           SchoolEvent::SubjectRenamed{.subject_id = kMaths, .to = " Matemàtiques I "});
  s.record(live.modify_subject_code(kMaths, " mat "),
           SchoolEvent::SubjectCodeChanged{.subject_id = kMaths, .code = " mat "});
  s.record(live.modify_subject_color(kMaths, color("#0891b2")),
           SchoolEvent::SubjectColorChanged{.subject_id = kMaths, .color = color("#0891b2")});
  // History is first given a department and then has it cleared, so both the set and the clear
  // forms of the event are replayed.
  s.record(live.set_subject_department(kHistory, kLetters),
           SchoolEvent::SubjectDepartmentSet{.subject_id = kHistory, .department_id = kLetters});
  // Passing std::nullopt on the live side matches an event with department_id omitted.
  s.record(live.set_subject_department(kHistory, std::nullopt),
           SchoolEvent::SubjectDepartmentSet{.subject_id = kHistory});

  s.record(live.add_turn(kMorning, "Matí"), SchoolEvent::TurnAdded{.turn_id = kMorning, .name = "Matí"});
  s.record(live.add_turn(kAfternoon, "Tarda"), SchoolEvent::TurnAdded{.turn_id = kAfternoon, .name = "Tarda"});
  s.record(live.add_turn(kEvening, "Nit"), SchoolEvent::TurnAdded{.turn_id = kEvening, .name = "Nit"});
  // Renames the turn before the reorder, so the reorder works on a renamed turn.
  s.record(live.rename_turn(kAfternoon, "Vesprada"), SchoolEvent::TurnRenamed{.turn_id = kAfternoon, .to = "Vesprada"});
  // The event's ordered_ids list the same three turns, in the same order given to the command.
  s.record(live.reorder_turns({kEvening, kAfternoon, kMorning}),
           SchoolEvent::TurnsReordered{.ordered_ids = {kEvening, kAfternoon, kMorning}});

  s.record(live.add_teacher(kNuria, " 12345678Z ", "Núria Ferrer"),
           SchoolEvent::TeacherAdded{.teacher_id = kNuria, .id_card = " 12345678Z ", .full_name = "Núria Ferrer"});
  s.record(live.add_teacher(kPau, "X1234567L", "Pau Soler"),
           SchoolEvent::TeacherAdded{.teacher_id = kPau, .id_card = "X1234567L", .full_name = "Pau Soler"});
  s.record(live.add_teacher(kJoan, "Y7654321M", "Joan Mas"),
           SchoolEvent::TeacherAdded{.teacher_id = kJoan, .id_card = "Y7654321M", .full_name = "Joan Mas"});
  s.record(live.rename_teacher(kPau, "Pau Soler i Vidal "),
           SchoolEvent::TeacherRenamed{.teacher_id = kPau, .to = "Pau Soler i Vidal "});
  s.record(live.set_teacher_id_card(kPau, " Z7777777Q"),
           SchoolEvent::TeacherIdCardSet{.teacher_id = kPau, .id_card = " Z7777777Q"});
  s.record(live.set_teacher_department(kNuria, kSciences),
           SchoolEvent::TeacherDepartmentSet{.teacher_id = kNuria, .department_id = kSciences});
  // On-call counts are set per teacher and turn. Pau's evening count is set before the evening
  // turn is removed, so replay must handle the removal in the same way.
  s.record(live.set_teacher_turn_on_call(kNuria, kMorning, 2),
           SchoolEvent::TeacherTurnOnCallSet{.teacher_id = kNuria, .turn_id = kMorning, .count = 2});
  s.record(live.set_teacher_turn_on_call(kPau, kEvening, 1),
           SchoolEvent::TeacherTurnOnCallSet{.teacher_id = kPau, .turn_id = kEvening, .count = 1});
  // Removal comes after a teacher's on-call count refers to this turn, so replay must reproduce
  // whatever the removal does to Pau's evening on-call count.
  s.record(live.remove_turn(kEvening), SchoolEvent::TurnRemoved{.turn_id = kEvening});
}

// The bell schedule, including the commands that create several slots.
void record_bell_schedule(RecordedSchool& s) {
  School& live = s.live();
  // Only this slot has a caller-chosen identifier; the slots made in the loop get theirs from the
  // identifier source.
  s.record(live.add_time_slot_to_schedule(kMonday8, DayOfWeek::Monday, at(8), at(8, 55), 1, SlotKind::Class),
           SchoolEvent::TimeSlotAdded{.time_slot_id = kMonday8,
                                      .day_of_week = DayOfWeek::Monday,
                                      .start_time = at(8),
                                      .end_time = at(8, 55),
                                      .on_call_teachers_required = 1,
                                      .kind = SlotKind::Class});
  // Three slot shapes, two classes and a break, are each added across the same list of days.
  for (auto [start, end, kind] :
       {std::tuple{at(8), at(8, 55), SlotKind::Class}, std::tuple{at(9), at(9, 55), SlotKind::Class},
        std::tuple{at(10), at(10, 30), SlotKind::Break}}) {
    // Tuesday appears twice and Monday already has the 08:00 slot, so the event must keep the
    // duplicates for replay to match.
    const std::vector<DayOfWeek> days = {DayOfWeek::Monday, DayOfWeek::Tuesday, DayOfWeek::Wednesday,
                                         DayOfWeek::Tuesday};
    std::vector<Uuid> generated;
    // fresh is given the vector generated. After the command runs, its contents go into the event
    // as generated_ids.
    auto source = SlotIdentifierSource::fresh(generated);
    // The identifiers exist only once the command has run.
    const CommandResult outcome = live.add_time_slot_to_days(days, start, end, 0, kind, source);
    s.record(outcome, SchoolEvent::TimeSlotsAddedToDays{.days = days,
                                                        .start_time = start,
                                                        .end_time = end,
                                                        .on_call_teachers_required = 0,
                                                        .kind = kind,
                                                        .generated_ids = generated});
  }
  // The identifiers are gathered in the order time_slots() returns them. The indexed uses below
  // depend only on that order being the same in the live and replayed school.
  const std::vector<Uuid> slots = [&] {
    std::vector<Uuid> ids;
    for (const TimeSlot* slot : live.schedule().time_slots()) ids.push_back(slot->id);
    return ids;
  }();
  // Nine slots lie over Monday, Tuesday and Wednesday. The later checks of two class slots each on
  // Monday and Tuesday show that the repeated Tuesday and the earlier Monday 08:00 slot add no
  // extra ones.
  ASSERT_EQ(slots.size(), 9u);
  s.record(live.set_time_slot_on_call_teachers_required(slots[1], 2),
           SchoolEvent::TimeSlotOnCallTeachersRequiredSet{.time_slot_id = slots[1], .on_call_teachers_required = 2});
  // slots[0] is listed twice in both the command and the event.
  s.record(
      live.set_time_slots_turn({slots[0], slots[1], slots[2], slots[0]}, kMorning),
      SchoolEvent::TimeSlotsTurnSet{.time_slot_ids = {slots[0], slots[1], slots[2], slots[0]}, .turn_id = kMorning});
  s.record(live.set_time_slot_turn(slots[3], kAfternoon),
           SchoolEvent::TimeSlotTurnSet{.time_slot_id = slots[3], .turn_id = kAfternoon});
  // std::nullopt clears the turn; the matching event leaves turn_id unset.
  s.record(live.set_time_slot_turn(slots[2], std::nullopt), SchoolEvent::TimeSlotTurnSet{.time_slot_id = slots[2]});
}

// Returns the identifiers of Class-kind slots on one day, in schedule order, and skips breaks. An
// empty vector means the day has no class slots.
std::vector<Uuid> slots_of(const School& school, DayOfWeek day) {
  std::vector<Uuid> ids;
  for (const TimeSlot* slot : school.schedule().time_slots()) {
    if (slot->day_of_week == day && slot->kind == SlotKind::Class) ids.push_back(slot->id);
  }
  return ids;
}

// Rooms, class groups, their requirements and teachers.
void record_class_groups(RecordedSchool& s) {
  School& live = s.live();
  // The lab lists Physics twice in both the command and the event. The later set_room_subjects
  // replaces the list.
  s.record(live.add_room(kLab, "Laboratori", 30, {kPhysics, kPhysics}),
           SchoolEvent::RoomAdded{
               .room_id = kLab, .name = "Laboratori", .capacity = 30, .subject_ids = {kPhysics, kPhysics}});
  s.record(live.add_room(kRoom1, "Aula 1", 25, {}),
           SchoolEvent::RoomAdded{.room_id = kRoom1, .name = "Aula 1", .capacity = 25, .subject_ids = {}});
  s.record(live.add_room(kStore, "Magatzem", 5, {}),
           SchoolEvent::RoomAdded{.room_id = kStore, .name = "Magatzem", .capacity = 5, .subject_ids = {}});
  s.record(live.rename_room(kRoom1, " Aula 12 "), SchoolEvent::RoomRenamed{.room_id = kRoom1, .to = " Aula 12 "});
  s.record(live.set_room_capacity(kRoom1, 32), SchoolEvent::RoomCapacitySet{.room_id = kRoom1, .capacity = 32});
  s.record(live.set_room_subjects(kLab, {kPhysics, kMaths}),
           SchoolEvent::RoomSubjectsSet{.room_id = kLab, .subject_ids = {kPhysics, kMaths}});
  // The store room is added only to be removed, so replay handles a removal as well as an add.
  s.record(live.remove_room(kStore), SchoolEvent::RoomRemoved{.room_id = kStore});

  s.record(live.add_class_group(k1A, "1r ESO A", 28),
           SchoolEvent::ClassGroupAdded{.class_group_id = k1A, .name = "1r ESO A", .number_of_students = 28});
  s.record(live.add_class_group(k1B, "1r ESO B", 25),
           SchoolEvent::ClassGroupAdded{.class_group_id = k1B, .name = "1r ESO B", .number_of_students = 25});
  s.record(live.add_class_group(k2A, "2n ESO A", 20),
           SchoolEvent::ClassGroupAdded{.class_group_id = k2A, .name = "2n ESO A", .number_of_students = 20});
  s.record(live.rename_class_group(k1B, "1r ESO B "),
           SchoolEvent::ClassGroupRenamed{.class_group_id = k1B, .to = "1r ESO B "});
  s.record(live.set_class_group_size(k1B, 30),
           SchoolEvent::ClassGroupSizeSet{.class_group_id = k1B, .number_of_students = 30});
  // 1A keeps its preferred room, while 1B is given one and then has it cleared.
  s.record(live.set_class_group_preferred_room(k1A, kRoom1),
           SchoolEvent::ClassGroupPreferredRoomSet{.class_group_id = k1A, .room_id = kRoom1});
  s.record(live.set_class_group_preferred_room(k1B, kRoom1),
           SchoolEvent::ClassGroupPreferredRoomSet{.class_group_id = k1B, .room_id = kRoom1});
  s.record(live.set_class_group_preferred_room(k1B, std::nullopt),
           SchoolEvent::ClassGroupPreferredRoomSet{.class_group_id = k1B});

  s.record(live.add_subject(kLatin, "Llatí"), SchoolEvent::SubjectAdded{.subject_id = kLatin, .name = "Llatí"});
  // Each tuple is a group, a subject and its weekly slot count.
  for (auto [group, subject, count] :
       {std::tuple{k1A, kMaths, 2}, std::tuple{k1A, kPhysics, 2}, std::tuple{k1A, kLatin, 1},
        std::tuple{k1B, kMaths, 2}, std::tuple{k1B, kHistory, 1}, std::tuple{k2A, kMaths, 1}}) {
    s.record(live.assign_weekly_subject_requirement(group, subject, count),
             SchoolEvent::WeeklySubjectRequirementAssigned{
                 .class_group_id = group, .subject_id = subject, .weekly_slots = count});
  }
  // Both lambdas pair one assignment command with its event, so the sequence below reads as calls.
  const auto assign_teacher = [&](const Uuid& group, const Uuid& subject, const Uuid& teacher) {
    s.record(live.assign_teacher_to_class_group(group, subject, teacher),
             SchoolEvent::TeacherAssignedToClassGroup{
                 .class_group_id = group, .subject_id = subject, .teacher_id = teacher});
  };
  const auto assign_co_teacher = [&](const Uuid& group, const Uuid& subject, const Uuid& teacher) {
    s.record(live.assign_co_teacher_to_class_group(group, subject, teacher),
             SchoolEvent::CoTeacherAssignedToClassGroup{
                 .class_group_id = group, .subject_id = subject, .co_teacher_id = teacher});
  };
  // History's requirement for 1B is removed before any teacher assignment refers to it.
  s.record(live.remove_weekly_subject_requirement(k1B, kHistory),
           SchoolEvent::WeeklySubjectRequirementRemoved{.class_group_id = k1B, .subject_id = kHistory});
  assign_teacher(k1A, kMaths, kNuria);
  assign_teacher(k1A, kPhysics, kNuria);
  assign_co_teacher(k1A, kMaths, kPau);
  assign_teacher(k1B, kMaths, kJoan);
  assign_co_teacher(k1B, kMaths, kPau);
  // The command's result is not recorded. The event-only form logs the clear, and the assignments
  // that follow start from an empty set.
  live.clear_class_assignments();
  s.record(SchoolEvent::ClassAssignmentsCleared{});
  assign_teacher(k1A, kMaths, kNuria);
  assign_co_teacher(k1A, kMaths, kPau);
  s.record(live.remove_co_teacher_from_class_group(k1A, kMaths),
           SchoolEvent::CoTeacherRemovedFromClassGroup{.class_group_id = k1A, .subject_id = kMaths});
  assign_teacher(k1A, kPhysics, kPau);
  // Removes Pau by teacher identifier from 1A, not by subject. Nuria's Maths assignment is not
  // named by this command.
  s.record(live.remove_teacher_from_class_group(k1A, kPau),
           SchoolEvent::TeacherRemovedFromClassGroup{.class_group_id = k1A, .teacher_id = kPau});
  assign_teacher(k1B, kMaths, kJoan);
  s.record(live.remove_teacher_from_class_group_subject(k1B, kMaths),
           SchoolEvent::TeacherRemovedFromClassGroupSubject{.class_group_id = k1B, .subject_id = kMaths});
  // Latin was added in this helper only to receive a 1A requirement and is then removed along with
  // it.
  s.record(live.remove_subject(kLatin), SchoolEvent::SubjectRemoved{.subject_id = kLatin});
  // 2A is removed while it still holds a Maths requirement of one slot.
  s.record(live.remove_class_group(k2A), SchoolEvent::ClassGroupRemoved{.class_group_id = k2A});
}

// Elective blocks, patterns, the copy of a class group's assignments, and
// the simultaneous and follows groups over them.
void record_electives_and_groups(RecordedSchool& s) {
  School& live = s.live();
  using Assignment = ElectiveSubjectAssignment;
  // Holds one option without a co-teacher and one with, so both shapes of
  // ElectiveSubjectAssignment reach the log.
  const std::vector<Assignment> options = {
      {.subject_id = kHistory, .teacher_id = kNuria, .co_teacher_id = std::nullopt},
      {.subject_id = kPhysics, .teacher_id = kPau, .co_teacher_id = kJoan}};
  // The event lists 1A twice while the command got it once, so the test passes only if replaying
  // the event yields the same block as the live command.
  s.record(live.add_elective_block(kOptions, " Optatives ", options, {k1A}, 2),
           SchoolEvent::ElectiveBlockAdded{.block_id = kOptions,
                                           .name = " Optatives ",
                                           .subject_assignments = options,
                                           .participating_class_group_ids = {k1A, k1A},
                                           .weekly_slots_required = 2});
  s.record(
      live.add_elective_block(kWorkshops, "Tallers",
                              {{.subject_id = kMaths, .teacher_id = std::nullopt, .co_teacher_id = std::nullopt}},
                              {k1B}, 1),
      SchoolEvent::ElectiveBlockAdded{
          .block_id = kWorkshops,
          .name = "Tallers",
          .subject_assignments = {{.subject_id = kMaths, .teacher_id = std::nullopt, .co_teacher_id = std::nullopt}},
          .participating_class_group_ids = {k1B},
          .weekly_slots_required = 1});
  s.record(live.rename_elective_block(kOptions, "Optatives 1r"),
           SchoolEvent::ElectiveBlockRenamed{.block_id = kOptions, .to = "Optatives 1r"});
  // Swaps the two options so the event records a change of order only.
  const std::vector<Assignment> reordered = {options[1], options[0]};
  s.record(live.set_elective_block_subjects(kOptions, reordered),
           SchoolEvent::ElectiveBlockSubjectsSet{.block_id = kOptions, .subject_assignments = reordered});
  s.record(live.set_elective_block_weekly_slots(kWorkshops, 2),
           SchoolEvent::ElectiveBlockWeeklySlotsSet{.block_id = kWorkshops, .weekly_slots = 2});
  // The weekly slots are set to 2 before the fixed pattern with a single block of 2.
  s.record(live.set_elective_block_block_pattern(kWorkshops, BlockPattern::fixed_blocks({2})),
           SchoolEvent::ElectiveBlockBlockPatternSet{.block_id = kWorkshops,
                                                     .block_pattern = BlockPattern::fixed_blocks({2})});
  s.record(
      live.set_elective_block_subject_teacher(kWorkshops, kMaths, kJoan),
      SchoolEvent::ElectiveBlockSubjectTeacherSet{.block_id = kWorkshops, .subject_id = kMaths, .teacher_id = kJoan});
  s.record(live.assign_co_teacher_to_elective_subject(kWorkshops, kMaths, kNuria),
           SchoolEvent::ElectiveSubjectCoTeacherAssigned{
               .block_id = kWorkshops, .subject_id = kMaths, .co_teacher_id = kNuria});
  s.record(live.remove_co_teacher_from_elective_subject(kOptions, kPhysics),
           SchoolEvent::ElectiveSubjectCoTeacherRemoved{.block_id = kOptions, .subject_id = kPhysics});
  // std::nullopt clears the teacher; the event leaves teacher_id unset.
  s.record(live.set_elective_block_subject_teacher(kWorkshops, kMaths, std::nullopt),
           SchoolEvent::ElectiveBlockSubjectTeacherSet{.block_id = kWorkshops, .subject_id = kMaths});
  // The command gets {1A, 1B} and the event {1B, 1A, 1B}, so equality after replay needs both
  // lists to give the same participants.
  s.record(live.set_elective_block_participants(kWorkshops, {k1A, k1B}),
           SchoolEvent::ElectiveBlockParticipantsSet{.block_id = kWorkshops,
                                                     .participating_class_group_ids = {k1B, k1A, k1B}});
  // The workshops block is removed after every kind of block edit was recorded on it.
  s.record(live.remove_elective_block(kWorkshops), SchoolEvent::ElectiveBlockRemoved{.block_id = kWorkshops});

  // The block pattern is set on 1A's Maths requirement before the copy, so the pattern is among
  // what gets copied.
  s.record(live.set_subject_requirement_block_pattern(k1A, kMaths, BlockPattern::fixed_blocks({2})),
           SchoolEvent::SubjectRequirementBlockPatternSet{
               .class_group_id = k1A, .subject_id = kMaths, .block_pattern = BlockPattern::fixed_blocks({2})});
  // The target 1B appears twice in both the command and the event.
  s.record(live.copy_class_group_assignments(k1A, {k1B, k1B}),
           SchoolEvent::ClassGroupAssignmentsCopied{.from_class_group_id = k1A, .to_class_group_ids = {k1B, k1B}});

  const std::vector<SimultaneousMember> twins = {SimultaneousMember::requirement(k1A, kPhysics),
                                                 SimultaneousMember::requirement(k1B, kPhysics)};
  s.record(live.add_simultaneous_group(kTwinned, "Desdoblament", twins),
           SchoolEvent::SimultaneousGroupAdded{.group_id = kTwinned, .name = "Desdoblament", .members = twins});
  s.record(live.rename_simultaneous_group(kTwinned, " Desdoblament FQ "),
           SchoolEvent::SimultaneousGroupRenamed{.group_id = kTwinned, .to = " Desdoblament FQ "});
  // Swaps the two members so the event records a change of order only.
  const std::vector<SimultaneousMember> swapped = {twins[1], twins[0]};
  s.record(live.set_simultaneous_group_members(kTwinned, swapped),
           SchoolEvent::SimultaneousGroupMembersSet{.group_id = kTwinned, .members = swapped});
  s.record(live.set_simultaneous_group_pattern(kTwinned, BlockPattern::fixed_blocks({1, 1}, {1})),
           SchoolEvent::SimultaneousGroupPatternSet{.group_id = kTwinned,
                                                    .block_pattern = BlockPattern::fixed_blocks({1, 1}, {1})});
  const std::vector<SimultaneousMember> spare = {SimultaneousMember::requirement(k1A, kMaths),
                                                 SimultaneousMember::requirement(k1B, kMaths)};
  // The spare group is added and removed at once, so only the twinned group remains.
  s.record(live.add_simultaneous_group(kSpareTwins, "Provisional", spare),
           SchoolEvent::SimultaneousGroupAdded{.group_id = kSpareTwins, .name = "Provisional", .members = spare});
  s.record(live.remove_simultaneous_group(kSpareTwins), SchoolEvent::SimultaneousGroupRemoved{.group_id = kSpareTwins});

  const FollowsMember maths = FollowsMember::requirement(k1A, kMaths);
  const FollowsMember options_block = FollowsMember::elective_block(kOptions);
  // The follows group starts with Maths before the options block and allow_break true. The next
  // steps swap the members and turn allow_break off.
  s.record(
      live.add_follows_group(kBackToBack, "Seguides", maths, options_block, true),
      SchoolEvent::FollowsGroupAdded{
          .group_id = kBackToBack, .name = "Seguides", .before = maths, .after = options_block, .allow_break = true});
  s.record(live.rename_follows_group(kBackToBack, "Seguides 1A"),
           SchoolEvent::FollowsGroupRenamed{.group_id = kBackToBack, .to = "Seguides 1A"});
  s.record(live.set_follows_group_members(kBackToBack, options_block, maths),
           SchoolEvent::FollowsGroupMembersSet{.group_id = kBackToBack, .before = options_block, .after = maths});
  s.record(live.set_follows_group_allow_break(kBackToBack, false),
           SchoolEvent::FollowsGroupAllowBreakSet{.group_id = kBackToBack, .allow_break = false});
  const FollowsMember physics = FollowsMember::requirement(k1B, kPhysics);
  const FollowsMember maths_1b = FollowsMember::requirement(k1B, kMaths);
  s.record(
      live.add_follows_group(kSpareChain, "Provisional", physics, maths_1b, false),
      SchoolEvent::FollowsGroupAdded{
          .group_id = kSpareChain, .name = "Provisional", .before = physics, .after = maths_1b, .allow_break = false});
  // The spare chain is added and then removed, so only one follows group remains.
  s.record(live.remove_follows_group(kSpareChain), SchoolEvent::FollowsGroupRemoved{.group_id = kSpareChain});
}

// Avoidances, slot blocks, the copy of a day, slot removal and pins.
void record_slot_constraints_and_pins(RecordedSchool& s) {
  School& live = s.live();
  // Both days must have exactly two class slots for the indexed accesses below to be in range.
  const std::vector<Uuid> monday = slots_of(live, DayOfWeek::Monday);
  const std::vector<Uuid> tuesday = slots_of(live, DayOfWeek::Tuesday);
  ASSERT_EQ(monday.size(), 2u);
  ASSERT_EQ(tuesday.size(), 2u);
  s.record(live.set_teacher_slot_avoidance(kNuria, monday[0], TeacherSlotAvoidanceLevel::Soft),
           SchoolEvent::TeacherSlotAvoidanceSet{
               .teacher_id = kNuria, .time_slot_id = monday[0], .level = TeacherSlotAvoidanceLevel::Soft});
  s.record(live.set_teacher_slot_avoidance(kNuria, monday[1], TeacherSlotAvoidanceLevel::Blocked),
           SchoolEvent::TeacherSlotAvoidanceSet{
               .teacher_id = kNuria, .time_slot_id = monday[1], .level = TeacherSlotAvoidanceLevel::Blocked});
  // Clears the Soft avoidance on monday[0]; the Blocked one on monday[1] stays.
  s.record(live.clear_teacher_slot_avoidance(kNuria, monday[0]),
           SchoolEvent::TeacherSlotAvoidanceCleared{.teacher_id = kNuria, .time_slot_id = monday[0]});
  // tuesday[0] is repeated, and a later call with std::nullopt clears the level for tuesday[1]
  // only.
  s.record(
      live.set_teacher_slot_avoidances(kPau, {tuesday[0], tuesday[1], tuesday[0]}, TeacherSlotAvoidanceLevel::Strong),
      SchoolEvent::TeacherSlotAvoidancesSet{.teacher_id = kPau,
                                            .time_slot_ids = {tuesday[0], tuesday[1], tuesday[0]},
                                            .level = TeacherSlotAvoidanceLevel::Strong});
  s.record(live.set_teacher_slot_avoidances(kPau, {tuesday[1]}, std::nullopt),
           SchoolEvent::TeacherSlotAvoidancesSet{.teacher_id = kPau, .time_slot_ids = {tuesday[1]}});
  // tuesday[1] is blocked and then unblocked, so the block on monday[1] is 1B's only block.
  s.record(live.block_class_group_slot(k1B, monday[1]),
           SchoolEvent::ClassGroupSlotBlocked{.class_group_id = k1B, .time_slot_id = monday[1]});
  s.record(live.block_class_group_slot(k1B, tuesday[1]),
           SchoolEvent::ClassGroupSlotBlocked{.class_group_id = k1B, .time_slot_id = tuesday[1]});
  s.record(live.unblock_class_group_slot(k1B, tuesday[1]),
           SchoolEvent::ClassGroupSlotUnblocked{.class_group_id = k1B, .time_slot_id = tuesday[1]});
  // The repeated slot and blocked = true travel unchanged into the event.
  s.record(live.set_class_group_slot_blocks(k1A, {tuesday[1], tuesday[1]}, true),
           SchoolEvent::ClassGroupSlotBlocksSet{
               .class_group_id = k1A, .time_slot_ids = {tuesday[1], tuesday[1]}, .blocked = true});

  // Monday is both the source and a target, in both the command and the event.
  const std::vector<DayOfWeek> targets = {DayOfWeek::Thursday, DayOfWeek::Monday, DayOfWeek::Friday};
  std::vector<Uuid> generated;
  auto source = SlotIdentifierSource::fresh(generated);
  // The identifiers made here are known only after the command, as in the bell schedule loop.
  const CommandResult copied = live.copy_day_time_slots(DayOfWeek::Monday, targets, source);
  s.record(copied, SchoolEvent::DayTimeSlotsCopied{
                       .from_day = DayOfWeek::Monday, .to_days = targets, .generated_ids = generated});

  const RosterPin maths_1a = RosterPin::session(k1A, kMaths, monday[0]);
  const RosterPin maths_1b = RosterPin::session(k1B, kMaths, monday[0]);
  const RosterPin physics_1a = RosterPin::session(k1A, kPhysics, tuesday[0]);
  // Takes Wednesday's first class slot; at throws if Wednesday had none.
  const RosterPin options = RosterPin::elective_block_slot(kOptions, slots_of(live, DayOfWeek::Wednesday).at(0));
  s.record(live.pin_roster_slot(maths_1a), SchoolEvent::RosterSlotPinned{.pin = maths_1a});
  s.record(live.pin_roster_slot(maths_1b), SchoolEvent::RosterSlotPinned{.pin = maths_1b});
  // Unpinning returns nothing that is recorded, so it uses the event-only form.
  live.unpin_roster_slot(maths_1b);
  s.record(SchoolEvent::RosterSlotUnpinned{.pin = maths_1b});
  // After this, pins are empty before the batch below.
  live.clear_roster_pins();
  s.record(SchoolEvent::RosterPinsCleared{});
  // pin_roster_slots: every pin in order, the event only once all are taken.
  ASSERT_TRUE(live.pin_roster_slot(maths_1a));
  ASSERT_TRUE(live.pin_roster_slot(physics_1a));
  ASSERT_TRUE(live.pin_roster_slot(maths_1b));
  // The last pin's result stands for the batch; the event lists all four pins in the order they
  // were taken.
  s.record(live.pin_roster_slot(options),
           SchoolEvent::RosterSlotsPinned{.pins = {maths_1a, physics_1a, maths_1b, options}});
  // maths_1a and the elective-block pin remain, which the check for a non-session pin relies on.
  for (const RosterPin& pin : {maths_1b, physics_1a}) live.unpin_roster_slot(pin);
  s.record(SchoolEvent::RosterSlotsUnpinned{.pins = {maths_1b, physics_1a}});

  // physics_1a, which named this slot, was unpinned just before the slot is removed.
  s.record(live.remove_time_slot(tuesday[0]), SchoolEvent::TimeSlotRemoved{.time_slot_id = tuesday[0]});
  // Joan is removed while still named by elective and complementary-activity settings recorded
  // earlier.
  s.record(live.remove_teacher(kJoan), SchoolEvent::TeacherRemoved{.teacher_id = kJoan});
  s.record(live.remove_department(kLetters), SchoolEvent::DepartmentRemoved{.department_id = kLetters});
}

void record_complementary_activities(RecordedSchool& s) {
  School& live = s.live();
  // Adding returns nothing that is recorded.
  live.add_complementary_activity(kTutoring, "Tutoria");
  s.record(SchoolEvent::ComplementaryActivityAdded{.activity_id = kTutoring, .name = "Tutoria"});
  // create_complementary_activity: add, then every setting in order.
  live.add_complementary_activity(kMeeting, "Reunió");
  ASSERT_TRUE(live.modify_complementary_activity_code(kMeeting, "REU"));
  ASSERT_TRUE(live.set_complementary_activity_weekly_hours(kMeeting, 2));
  // Pau is repeated in both the live participants and the event's teacher_ids.
  ASSERT_TRUE(live.set_complementary_activity_participants(kMeeting, std::vector<Uuid>{kPau, kNuria, kPau}));
  // ComplementaryScheduling::Together on the live side corresponds to together = true in the
  // event.
  ASSERT_TRUE(live.set_complementary_activity_scheduling(kMeeting, ComplementaryScheduling::Together));
  s.record(live.set_complementary_activity_counts_as_teaching_load(kMeeting, true),
           SchoolEvent::ComplementaryActivityCreated{.activity_id = kMeeting,
                                                     .name = "Reunió",
                                                     .code = "REU",
                                                     .weekly_hours = 2,
                                                     .all_teachers = false,
                                                     .teacher_ids = {kPau, kNuria, kPau},
                                                     .together = true,
                                                     .counts_as_teaching_load = true});
  s.record(live.rename_complementary_activity(kTutoring, "Tutoria de grup"),
           SchoolEvent::ComplementaryActivityRenamed{.activity_id = kTutoring, .name = "Tutoria de grup"});
  s.record(live.modify_complementary_activity_code(kTutoring, " tut "),
           SchoolEvent::ComplementaryActivityCodeChanged{.activity_id = kTutoring, .code = " tut "});
  s.record(live.set_complementary_activity_color(kTutoring, color("#7c3aed")),
           SchoolEvent::ComplementaryActivityColorChanged{.activity_id = kTutoring, .color = color("#7c3aed")});
  s.record(live.set_complementary_activity_weekly_hours(kTutoring, 3),
           SchoolEvent::ComplementaryActivityWeeklyHoursSet{.activity_id = kTutoring, .weekly_hours = 3});
  s.record(live.set_complementary_activity_participants(kTutoring, std::vector<Uuid>{kJoan}),
           SchoolEvent::ComplementaryActivityParticipantsSet{
               .activity_id = kTutoring, .all_teachers = false, .teacher_ids = {kJoan}});
  s.record(live.set_complementary_activity_scheduling(kTutoring, ComplementaryScheduling::Together),
           SchoolEvent::ComplementaryActivitySchedulingSet{.activity_id = kTutoring,
                                                           .scheduling = ComplementaryScheduling::Together});
  s.record(live.set_complementary_activity_counts_as_teaching_load(kTutoring, true),
           SchoolEvent::ComplementaryActivityCountsAsTeachingLoadSet{.activity_id = kTutoring,
                                                                     .counts_as_teaching_load = true});
  // std::nullopt on the live side corresponds to all_teachers = true. The event still lists Joan,
  // so replay must produce the same participants as the command.
  s.record(live.set_complementary_activity_participants(kMeeting, std::nullopt),
           SchoolEvent::ComplementaryActivityParticipantsSet{
               .activity_id = kMeeting, .all_teachers = true, .teacher_ids = {kJoan}});
  // Meeting is removed after its participants were opened to all teachers.
  s.record(live.remove_complementary_activity(kMeeting),
           SchoolEvent::ComplementaryActivityRemoved{.activity_id = kMeeting});
}

// Serializes the school's memento into a string, so two schools compare as text and a mismatch
// shows the differing content.
std::string compact_snapshot(const School& school) {
  std::string text;
  school.to_memento().serialize_compact(text);
  return text;
}

// A log written beside the live commands and replayed onto the school as it
// was created rebuilds the live school exactly, identifiers included.
TEST(RecordThenReplay, RebuildsTheLiveSchool) {
  RecordedSchool s(kSchool, "Escola");
  record_staff_and_subjects(s);
  // revert_to: the school as it stood at an earlier version replaces the
  // current one, and later changes build on it.
  const std::uint64_t version = s.log().size();
  // Taken at the same point as version, so the restore event's version and its memento describe
  // the same state.
  const memento::SchoolMemento earlier = s.live().to_memento();
  // These activities are recorded and then undone by the restore. The second call below reuses
  // kTutoring and kMeeting, which the restored school no longer has.
  record_complementary_activities(s);
  // Replaces the live school with one rebuilt from the earlier memento, so later commands start
  // from that state.
  s.live() = School::from_memento(earlier);
  s.record(SchoolEvent::StateRestored{.to_version = version, .memento = MementoBox(earlier)});
  record_bell_schedule(s);
  record_complementary_activities(s);
  record_class_groups(s);
  record_electives_and_groups(s);
  record_slot_constraints_and_pins(s);
  // ASSERT in a helper returns only from that helper. This stops the test if any helper had a
  // fatal failure.
  ASSERT_FALSE(HasFatalFailure());

  // Rebuilds a school by replaying the log, which is then compared with the live one.
  const School replayed = s.replayed();
  // Comparing the compact text and also operator== checks both the serialized state and the
  // in-memory equality.
  EXPECT_EQ(compact_snapshot(replayed), compact_snapshot(s.live()));
  EXPECT_TRUE(replayed == s.live());
  const auto pins = s.live().roster_pins();
  // The elective-block pin stays pinned, so at least one pin is not a session pin.
  EXPECT_TRUE(std::any_of(pins.begin(), pins.end(), [](const RosterPin& pin) { return !pin.is_session(); }));
  // These checks confirm the live school still holds each kind of data. An empty collection would
  // make the equality above pass without testing it.
  EXPECT_FALSE(s.live().electives().empty());
  EXPECT_FALSE(s.live().simultaneous_groups().empty());
  EXPECT_FALSE(s.live().follows_groups().empty());
  EXPECT_FALSE(s.live().teacher_slot_avoidances().empty());
  EXPECT_FALSE(s.live().class_group_slot_blocks().empty());

  // Every kind a command produces is in the log; only the legacy kind of
  // older logs is not.
  std::set<std::string> recorded;
  // Each log line is parsed as JSON, and its "type" string is the event's tag.
  for (const std::string& line : s.log()) recorded.insert(nlohmann::json::parse(line)["type"].get<std::string>());
  std::vector<std::string_view> missing;
  for (std::string_view tag : school_event_tags()) {
    if (!recorded.contains(std::string(tag)) && tag != "teacherWeeklyOnCallSet") missing.push_back(tag);
  }
  // The streamed message is evaluated only when the expectation fails, so front() is reached only
  // when missing is not empty.
  EXPECT_TRUE(missing.empty()) << missing.front();
}

}  // namespace
}  // namespace quorvel_domain::school::events
