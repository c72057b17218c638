/*
 * Checks how a School replays recorded events. Each test builds a school by applying events
 * directly, mostly through replay, which drops the outcome the way loading does, and then checks
 * what the school holds. The cases cover several behaviours: the outcome apply reports; events
 * applied as several steps, where one refused step does not stop the others; old weekly on-call
 * counts moved into a legacy turn; slots named by recorded identifiers; refused events that change
 * nothing; pin batches; snapshot restores; and names kept exactly as recorded. school_with_maths
 * and school_with_lessons build the shared starting states.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/school/events/school_event.hpp"
#include "domain/school/legacy_on_call_turn.hpp"
#include "domain/school/memento/school_memento.hpp"
#include "domain/school/school.hpp"
#include "quorvel_test/ids.hpp"

namespace quorvel_domain::school::events {
namespace {

using quorvel_common::TimeOfDay;

using quorvel_test::id;

// Applies an event as loading does, dropping its outcome.
void replay(School& school, const SchoolEvent& event) { (void)school.apply(event); }
// Builds a whole-hour time, so at(8) is 08:00; the minutes are always zero.
TimeOfDay at(std::uint8_t hour) { return TimeOfDay::hm(hour, 0); }
// Dereferences the parse result without a check, so only hex strings that parse, such as
// "#123456", may be passed.
SubjectColor color(const char* hex) { return *SubjectColor::parse(hex); }

// The legacy turn's identifier is computed from kSchool, so the on-call tests can predict it with
// legacy_on_call_turn_id(kSchool).
const Uuid kSchool = id(0xbb);
const Uuid kDepartment = id(0x66);

// A school with a department and the subject Matemàtiques (code MATE).
School school_with_maths() {
  School school(kSchool, "Escola");
  replay(school, SchoolEvent::DepartmentAdded{.department_id = kDepartment, .name = "Ciències"});
  replay(school, SchoolEvent::SubjectAdded{.subject_id = id(0x11, 1), .name = "Matemàtiques"});
  return school;
}

// apply answers with the CommandResult of the command the event stands for. A valid add and a
// rename succeed, and removing id (0x11, 9), which was never added, comes back as SubjectNotFound.
TEST(ApplyingAnEvent, AnswersWithItsCommandsOutcome) {
  School school = school_with_maths();
  EXPECT_TRUE(school.apply(SchoolEvent::SubjectAdded{.subject_id = id(0x11, 2), .name = "Física"}));
  EXPECT_TRUE(school.apply(SchoolEvent::SchoolRenamed{.to = "Institut"}));
  const CommandResult refused = school.apply(SchoolEvent::SubjectRemoved{.subject_id = id(0x11, 9)});
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().kind(), DomainError::Kind::SubjectNotFound);
}

// The recorded name is already used by Matemàtiques. The refusal leaves the school equal to the
// copy taken before, so no field of the event was written.
TEST(ReplayOfSubjectCreated, ANameAlreadyTakenLeavesTheSchoolUnchanged) {
  School school = school_with_maths();
  // A full copy of the school; the == comparison at the end proves that nothing in it changed.
  const School before = school;
  const CommandResult outcome = school.apply(SchoolEvent::SubjectCreated{.subject_id = id(0x11, 2),
                                                                         .name = "Matemàtiques",
                                                                         .code = "ALG",
                                                                         .color = color("#123456"),
                                                                         .department_id = kDepartment});
  ASSERT_FALSE(outcome);
  EXPECT_EQ(outcome.error().kind(), DomainError::Kind::DuplicatedSubjectName);
  EXPECT_TRUE(school == before);
}

// The subject is first added under its name, which gives it the derived code "FÍSI". The recorded
// code, color and department are then set step by step. "MATE" belongs to Matemàtiques, so only
// the code step is refused.
TEST(ReplayOfSubjectCreated, ATakenCodeKeepsTheDerivedCodeAndAppliesTheRest) {
  School school = school_with_maths();
  // The event's outcome is the refused step's, though the later steps ran.
  const CommandResult outcome = school.apply(SchoolEvent::SubjectCreated{.subject_id = id(0x11, 2),
                                                                         .name = "Física",
                                                                         .code = "MATE",
                                                                         .color = color("#123456"),
                                                                         .department_id = kDepartment});
  ASSERT_FALSE(outcome);
  EXPECT_EQ(outcome.error().kind(), DomainError::Kind::DuplicatedSubjectCode);
  const Subject* physics = school.find_subject(id(0x11, 2));
  ASSERT_NE(physics, nullptr);
  EXPECT_EQ(physics->code, "FÍSI");
  EXPECT_EQ(physics->color, color("#123456"));
  EXPECT_EQ(physics->department_id, kDepartment);
}

// Weekly hours of 0 are refused, so the activity keeps its default of 1 hour. The participants,
// the Together scheduling and the teaching-load flag from the same event are still applied, and
// the event's outcome is the hours refusal.
TEST(ReplayOfComplementaryActivityCreated, RefusedHoursKeepTheirDefaultAndTheOtherStepsStillRun) {
  School school(kSchool, "Escola");
  replay(school, SchoolEvent::TeacherAdded{.teacher_id = id(0x22, 1), .id_card = "A1", .full_name = "Anna"});
  const CommandResult outcome =
      school.apply(SchoolEvent::ComplementaryActivityCreated{.activity_id = id(0xaa),
                                                             .name = "Tutoria",
                                                             .weekly_hours = 0,
                                                             .all_teachers = false,
                                                             .teacher_ids = {id(0x22, 1)},
                                                             .together = true,
                                                             .counts_as_teaching_load = true});
  ASSERT_FALSE(outcome);
  EXPECT_EQ(outcome.error().kind(), DomainError::Kind::InvalidComplementaryWeeklyHours);
  const ComplementaryActivity* tutoring = school.find_complementary_activity(id(0xaa));
  ASSERT_NE(tutoring, nullptr);
  EXPECT_EQ(tutoring->weekly_hours, 1);
  EXPECT_EQ(tutoring->participants, std::vector<Uuid>{id(0x22, 1)});
  EXPECT_EQ(tutoring->scheduling, ComplementaryScheduling::Together);
  EXPECT_TRUE(tutoring->counts_as_teaching_load);
}

// With all_teachers true, the recorded list is ignored and participants becomes nullopt. An
// explicit list of one teacher set earlier is therefore replaced, not merged.
TEST(ReplayOfComplementaryActivityParticipantsSet, AllTeachersIgnoresTheRecordedList) {
  School school(kSchool, "Escola");
  replay(school, SchoolEvent::TeacherAdded{.teacher_id = id(0x22, 1), .id_card = "A1", .full_name = "Anna"});
  replay(school, SchoolEvent::ComplementaryActivityAdded{.activity_id = id(0xaa), .name = "Tutoria"});
  replay(school, SchoolEvent::ComplementaryActivityParticipantsSet{
                     .activity_id = id(0xaa), .all_teachers = false, .teacher_ids = {id(0x22, 1)}});
  replay(school, SchoolEvent::ComplementaryActivityParticipantsSet{
                     .activity_id = id(0xaa), .all_teachers = true, .teacher_ids = {id(0x22, 1)}});
  // Dereferences without a check; the activity exists because ComplementaryActivityAdded was
  // replayed above.
  EXPECT_EQ(school.find_complementary_activity(id(0xaa))->participants, std::nullopt);
}

// Old logs carry one weekly on-call count per teacher: replay moves it into
// the legacy turn, created once, which takes every slot when it is the
// school's only turn.
TEST(ReplayOfTeacherWeeklyOnCallSet, CreatesTheLegacyTurnOnceAndSetsTheCountInIt) {
  // The school starts with no turns, which is the case where the legacy turn takes every slot, the
  // break slot included.
  School school(kSchool, "Escola");
  replay(school, SchoolEvent::TimeSlotAdded{.time_slot_id = id(0x55, 1),
                                            .day_of_week = DayOfWeek::Monday,
                                            .start_time = at(8),
                                            .end_time = at(9),
                                            .kind = SlotKind::Class});
  replay(school, SchoolEvent::TimeSlotAdded{.time_slot_id = id(0x55, 2),
                                            .day_of_week = DayOfWeek::Monday,
                                            .start_time = at(10),
                                            .end_time = at(11),
                                            .kind = SlotKind::Break});
  replay(school, SchoolEvent::TeacherAdded{.teacher_id = id(0x22, 1), .id_card = "A1", .full_name = "Anna"});
  replay(school, SchoolEvent::TeacherAdded{.teacher_id = id(0x22, 2), .id_card = "B2", .full_name = "Bernat"});

  replay(school, SchoolEvent::TeacherWeeklyOnCallSet{.teacher_id = id(0x22, 1), .weekly_on_call = 3});
  // The second count reuses the turn that the first count created, so exactly one turn exists
  // afterwards.
  replay(school, SchoolEvent::TeacherWeeklyOnCallSet{.teacher_id = id(0x22, 2), .weekly_on_call = 1});

  const Uuid legacy = legacy_on_call_turn_id(kSchool);
  ASSERT_EQ(school.turns().size(), 1u);
  EXPECT_EQ(school.turns()[0]->id, legacy);
  EXPECT_EQ(school.turns()[0]->name, "General");
  EXPECT_EQ(school.turns()[0]->position, 0);
  // The break slot (0x55, 2) is moved as well as the class slot, because the legacy turn is the
  // school's only turn.
  for (const TimeSlot* slot : school.schedule().time_slots()) EXPECT_EQ(slot->turn_id, legacy);
  EXPECT_EQ(school.find_teacher(id(0x22, 1))->on_call_by_turn, (std::map<Uuid, std::int32_t>{{legacy, 3}}));
  EXPECT_EQ(school.find_teacher(id(0x22, 2))->on_call_by_turn, (std::map<Uuid, std::int32_t>{{legacy, 1}}));
}

// With turn Matí already present, the legacy turn is appended at position 1. The slot, which has
// no turn, stays without one.
TEST(ReplayOfTeacherWeeklyOnCallSet, JoinsTheEndOfExistingTurnsWithoutTakingSlots) {
  School school(kSchool, "Escola");
  replay(school, SchoolEvent::TurnAdded{.turn_id = id(0x77, 1), .name = "Matí"});
  replay(school, SchoolEvent::TimeSlotAdded{.time_slot_id = id(0x55, 1),
                                            .day_of_week = DayOfWeek::Monday,
                                            .start_time = at(8),
                                            .end_time = at(9),
                                            .kind = SlotKind::Class});
  replay(school, SchoolEvent::TeacherAdded{.teacher_id = id(0x22, 1), .id_card = "A1", .full_name = "Anna"});
  replay(school, SchoolEvent::TeacherWeeklyOnCallSet{.teacher_id = id(0x22, 1), .weekly_on_call = 2});

  ASSERT_EQ(school.turns().size(), 2u);
  EXPECT_EQ(school.turns()[1]->id, legacy_on_call_turn_id(kSchool));
  EXPECT_EQ(school.turns()[1]->position, 1);
  EXPECT_EQ(school.schedule().time_slots()[0]->turn_id, std::nullopt);
}

// The days list repeats Monday and carries two identifiers. The school ends with two slots, (0x55,
// 1) on Monday and (0x55, 2) on Tuesday, so the repeated day adds no third slot and the
// identifiers follow the days in order.
TEST(ReplayOfTimeSlotsAddedToDays, TheRecordedIdentifiersNameTheNewSlots) {
  School school(kSchool, "Escola");
  replay(school, SchoolEvent::TimeSlotsAddedToDays{.days = {DayOfWeek::Monday, DayOfWeek::Tuesday, DayOfWeek::Monday},
                                                   .start_time = at(8),
                                                   .end_time = at(9),
                                                   .kind = SlotKind::Class,
                                                   .generated_ids = {id(0x55, 1), id(0x55, 2)}});
  // This event names the slot by its recorded identifier. It reaches the Tuesday slot only because
  // replay used generated_ids instead of making new ones.
  replay(school,
         SchoolEvent::TimeSlotOnCallTeachersRequiredSet{.time_slot_id = id(0x55, 2), .on_call_teachers_required = 4});

  ASSERT_EQ(school.schedule().time_slots().size(), 2u);
  EXPECT_EQ(school.schedule().find(id(0x55, 1))->day_of_week, DayOfWeek::Monday);
  EXPECT_EQ(school.schedule().find(id(0x55, 2))->day_of_week, DayOfWeek::Tuesday);
  EXPECT_EQ(school.schedule().find(id(0x55, 2))->on_call_teachers_required, 4);
}

// Teacher (0x22, 1) has been removed, so renaming it and setting its on-call count are both
// refused without touching the school. A later valid event still applies.
TEST(ReplayOfRefusedEvents, ChangeNothingAndTheNextEventStillApplies) {
  School school(kSchool, "Escola");
  replay(school, SchoolEvent::TurnAdded{.turn_id = id(0x77, 1), .name = "Matí"});
  replay(school, SchoolEvent::TeacherAdded{.teacher_id = id(0x22, 1), .id_card = "A1", .full_name = "Anna"});
  replay(school, SchoolEvent::TeacherRemoved{.teacher_id = id(0x22, 1)});
  const School before = school;

  replay(school, SchoolEvent::TeacherRenamed{.teacher_id = id(0x22, 1), .to = "Anna Pons"});
  replay(school, SchoolEvent::TeacherTurnOnCallSet{.teacher_id = id(0x22, 1), .turn_id = id(0x77, 1), .count = 2});
  EXPECT_TRUE(school == before);

  replay(school, SchoolEvent::TeacherAdded{.teacher_id = id(0x22, 2), .id_card = "B2", .full_name = "Bernat"});
  // A negative count is refused, so the map stays empty instead of holding a -1 entry for Matí.
  replay(school, SchoolEvent::TeacherTurnOnCallSet{.teacher_id = id(0x22, 2), .turn_id = id(0x77, 1), .count = -1});
  EXPECT_TRUE(school.find_teacher(id(0x22, 2))->on_call_by_turn.empty());
}

// A class group taking Matemàtiques twice a week, two class slots on
// Monday and Tuesday and a break on Monday.
School school_with_lessons() {
  School school(kSchool, "Escola");
  replay(school, SchoolEvent::SubjectAdded{.subject_id = id(0x11, 1), .name = "Matemàtiques"});
  replay(school, SchoolEvent::ClassGroupAdded{.class_group_id = id(0x33, 1), .name = "1A", .number_of_students = 25});
  replay(school, SchoolEvent::TimeSlotsAddedToDays{.days = {DayOfWeek::Monday, DayOfWeek::Tuesday},
                                                   .start_time = at(8),
                                                   .end_time = at(9),
                                                   .kind = SlotKind::Class,
                                                   .generated_ids = {id(0x55, 1), id(0x55, 2)}});
  replay(school, SchoolEvent::TimeSlotAdded{.time_slot_id = id(0x55, 3),
                                            .day_of_week = DayOfWeek::Monday,
                                            .start_time = at(10),
                                            .end_time = at(11),
                                            .kind = SlotKind::Break});
  replay(school, SchoolEvent::WeeklySubjectRequirementAssigned{
                     .class_group_id = id(0x33, 1), .subject_id = id(0x11, 1), .weekly_slots = 2});
  return school;
}

// The pin into the break slot (0x55, 3) is refused and dropped. The Monday and Tuesday pins from
// the same batch are kept in their recorded order.
TEST(ReplayOfRosterSlotsPinned, ARefusedPinLeavesThePinsAroundIt) {
  School school = school_with_lessons();
  const RosterPin monday = RosterPin::session(id(0x33, 1), id(0x11, 1), id(0x55, 1));
  const RosterPin in_break = RosterPin::session(id(0x33, 1), id(0x11, 1), id(0x55, 3));
  const RosterPin tuesday = RosterPin::session(id(0x33, 1), id(0x11, 1), id(0x55, 2));
  replay(school, SchoolEvent::RosterSlotsPinned{.pins = {monday, in_break, tuesday}});
  EXPECT_EQ(school.roster_pins(), (std::vector<RosterPin>{monday, tuesday}));
}

// Neither unpin matches a stored pin: one is a session in the Tuesday slot, the other an elective
// block (0x88) that was never created. The school stays equal to the copy.
TEST(ReplayOfRosterSlotUnpinned, APinThatIsNotThereChangesNothing) {
  School school = school_with_lessons();
  replay(school, SchoolEvent::RosterSlotPinned{.pin = RosterPin::session(id(0x33, 1), id(0x11, 1), id(0x55, 1))});
  const School before = school;
  replay(school, SchoolEvent::RosterSlotUnpinned{.pin = RosterPin::session(id(0x33, 1), id(0x11, 1), id(0x55, 2))});
  replay(school, SchoolEvent::RosterSlotsUnpinned{.pins = {RosterPin::elective_block_slot(id(0x88), id(0x55, 1))}});
  EXPECT_TRUE(school == before);
}

// The memento replaces everything, including the school's id and name. Teacher Anna, added before
// the restore, is gone afterwards. The recorded to_version plays no part in what is checked here.
TEST(ReplayOfStateRestored, ReplacesIdentityNameAndEveryEntity) {
  School other(id(0xcc), "Una altra escola");
  replay(other, SchoolEvent::SubjectAdded{.subject_id = id(0x11, 9), .name = "Música"});
  const memento::SchoolMemento snapshot = other.to_memento();

  School school(kSchool, "Escola");
  replay(school, SchoolEvent::TeacherAdded{.teacher_id = id(0x22, 1), .id_card = "A1", .full_name = "Anna"});
  replay(school, SchoolEvent::StateRestored{.to_version = 7, .memento = MementoBox(snapshot)});

  EXPECT_TRUE(school == other);
  EXPECT_EQ(school.id(), id(0xcc));
  EXPECT_EQ(school.name(), "Una altra escola");
  EXPECT_TRUE(school.teachers().empty());
  ASSERT_EQ(school.subjects().size(), 1u);
}

// Replay keeps a name made only of spaces unchanged, with no trimming and no refusal.
TEST(ReplayOfSchoolRenamed, SetsTheNameExactlyAsRecorded) {
  School school(kSchool, "Escola");
  replay(school, SchoolEvent::SchoolRenamed{.to = "   "});
  EXPECT_EQ(school.name(), "   ");
}

}  // namespace
}  // namespace quorvel_domain::school::events
