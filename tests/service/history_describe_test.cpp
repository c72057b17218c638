// Every kind of event described against the school just before it,
// grouped by the entity it concerns, and the row's JSON.

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "application/history/history_entry.hpp"
#include "json_text.hpp"

namespace quorvel_service_test {
namespace {

using namespace quorvel_domain::school;
using nlohmann::json;
using quorvel_application::event_store::EventEnvelope;
using quorvel_application::history::HistoryEntryDto;
using quorvel_common::TimeOfDay;
using quorvel_common::Uuid;
using quorvel_domain::SubjectColor;
using quorvel_domain::school::events::MementoBox;
using quorvel_domain::school::events::SchoolEvent;

// Checks that HistoryEntryDto::describe turns each kind of SchoolEvent into a history row of kind,
// entity, field, before, after, related and count, read against the School that history_school
// builds. The per-entity functions pair each event with the JSON that Row builds for it.
// `described` wraps the event in an envelope, describes it and strips the envelope keys.
// DescribeHistory::check compares each case against a fresh fixture school. One test checks that
// the case lists name every event tag, and the last checks a whole row's compact JSON, envelope
// and roster summary included.
Uuid id(std::uint64_t n) { return *Uuid::parse(fmt::format("1ed7c0de-7e2b-4c00-a01e-{:012x}", n)); }

// id(n) writes n as the last twelve hex digits, so ids stay apart by giving each entity type its
// own range of tens.
const Uuid kSchool = id(0);
const Uuid kCiencias = id(1), kMorning = id(2), kAfternoon = id(3);
const Uuid kMaths = id(10), kArt = id(11), kMusic = id(12);
const Uuid kAna = id(20), kBen = id(21);
const Uuid kMon8 = id(30), kTue9 = id(31);
const Uuid k1A = id(40), k1B = id(41);
const Uuid kR1 = id(50);
const Uuid kBlock = id(60), kTogether = id(70), kAfter = id(80), kTutoring = id(90);
const Uuid kGone = id(99);  // no entity ever had it

// ASSERT_TRUE inside a void helper only returns from `must`, so history_school keeps building
// after a failed command; the failure is still recorded and the error text printed.
void must(const CommandResult& result) { ASSERT_TRUE(result.has_value()) << result.error().display(); }

// The school every event is described against: one of each entity.
School history_school() {
  // The name here must match kSchoolName, since every school-level row expects it as the label.
  School s(kSchool, "Norte");
  must(s.add_department(kCiencias, "Ciencias"));
  must(s.add_turn(kMorning, "Mañana"));
  must(s.add_turn(kAfternoon, "Tarde"));
  // Only kMon8 gets a turn, so turn changes have a labelled before on it and kNone on kTue9.
  must(s.add_time_slot_to_schedule(kMon8, DayOfWeek::Monday, TimeOfDay::hm(8, 0), TimeOfDay::hm(8, 55), 1,
                                   SlotKind::Class));
  must(s.set_time_slot_turn(kMon8, kMorning));
  must(s.add_time_slot_to_schedule(kTue9, DayOfWeek::Tuesday, TimeOfDay::hm(9, 0), TimeOfDay::hm(9, 55), 0,
                                   SlotKind::Class));
  must(s.add_subject(kMaths, "Maths"));
  // Maths starts with a colour so its colour change has a before value; the other subjects are
  // added without one.
  must(s.modify_subject_color(kMaths, *SubjectColor::parse("#112233")));
  must(s.add_subject(kArt, "Art"));
  must(s.add_subject(kMusic, "Music"));
  must(s.add_teacher(kAna, "A1", "Ana"));
  must(s.add_teacher(kBen, "B1", "Ben"));
  // Only Ana has an on-call count, and only for the morning, so the same event for Ben in the
  // afternoon expects before 0.
  must(s.set_teacher_turn_on_call(kAna, kMorning, 2));
  must(s.add_class_group(k1A, "1A", 20));
  must(s.add_class_group(k1B, "1B", 20));
  // Both groups require Maths but neither requires Art, so the Art block-pattern case has no
  // before value.
  must(s.assign_weekly_subject_requirement(k1A, kMaths, 2));
  must(s.assign_weekly_subject_requirement(k1B, kMaths, 2));
  must(s.add_room(kR1, "R1", 30, {}));
  // The rows expect Art's teacher to be Ana and Art's co-teacher Ben, while Music has neither;
  // weekly slots start at 1, which gives the before of the weekly-slots change.
  must(s.add_elective_block(kBlock, "Optativas", {{kArt, kAna, kBen}, {kMusic, std::nullopt, std::nullopt}}, {k1A}, 1));
  must(s.add_simultaneous_group(
      kTogether, "Juntas",
      {SimultaneousMember::requirement(k1A, kMaths), SimultaneousMember::requirement(k1B, kMaths)}));
  must(s.add_follows_group(kAfter, "Seguidas", FollowsMember::requirement(k1A, kMaths),
                           FollowsMember::elective_block(kBlock), false));
  s.add_complementary_activity(kTutoring, "Tutoría");
  must(s.set_complementary_activity_color(kTutoring, *SubjectColor::parse("#abcdef")));
  // Exactly two pins exist, which is why RosterPinsCleared expects a count of 2.
  must(s.pin_roster_slot(RosterPin::session(k1A, kMaths, kMon8)));
  must(s.pin_roster_slot(RosterPin::elective_block_slot(kBlock, kTue9)));
  return s;
}

// The expected description, built key by key.
class Row {
 public:
  // Only kind and entity are always set; every other key appears only when its setter is called,
  // matching rows that leave out what they lack.
  Row(std::string kind, json entity) : value_{{"kind", std::move(kind)}, {"entity", std::move(entity)}} {}
  Row& field(std::string name) { return set("field", std::move(name)); }
  Row& before(json value) { return set("before", std::move(value)); }
  Row& after(json value) { return set("after", std::move(value)); }
  // Kept as a list, so the order of related entities is part of what is compared.
  Row& related(std::vector<json> entities) { return set("related", std::move(entities)); }
  Row& count(int n) { return set("count", n); }
  // The implicit conversion lets a Row be written directly where a Case expects json.
  operator json() const { return value_; }

 private:
  // Setting a key again overwrites it, and returning *this lets the setters chain.
  Row& set(const char* key, json value) {
    value_[key] = std::move(value);
    return *this;
  }
  json value_;
};

// Builds the reference an entity or related entry is expected to carry: its type name and its
// display label.
json entity(const char* type, const std::string& label) { return {{"entityType", type}, {"label", label}}; }
json text(const std::string& value) { return {{"kind", "text"}, {"value", value}}; }
json number(int value) { return {{"kind", "number"}, {"value", value}}; }
json color(const char* value) { return {{"kind", "color"}, {"value", value}}; }
json level(const char* value) { return {{"kind", "level"}, {"value", value}}; }
json label(const std::string& value, const char* type) {
  return {{"kind", "label"}, {"value", value}, {"entity_type", type}};
}
// A spread pattern is expected with empty block and gap lists; fixed patterns list their block
// sizes and the gaps between them.
json pattern(bool spread, std::vector<int> blocks, std::vector<int> gaps) {
  return {{"kind", "pattern"}, {"spread", spread}, {"blocks", blocks}, {"gaps", gaps}};
}
// Absent values such as a cleared department or turn are shown as this em dash text.
const std::string kNone = "\u2014";
const std::string kSchoolName = "Norte";
const json kSchoolRef = entity("school", kSchoolName);
// The fallback row for events that get no specific description: kind "other", about the school
// itself.
json other() { return Row("other", kSchoolRef); }

// The description part of the row of `event`, keys in byte order.
json described(const SchoolEvent& event, const School& school) {
  // Wraps the event as version 1 with id(500) and actor "local"; the school passed in is only
  // read, so every case sees the same state.
  json row = to_json_value(HistoryEntryDto::describe(EventEnvelope{1, id(500), {}, "local", event}, school));
  // Drops the envelope and type keys every row carries, leaving only the description; the last
  // test checks those keys.
  for (const char* key : {"version", "eventId", "at", "actor", "type", "detail"}) row.erase(key);
  return row;
}

// One event and the row expected for it; the expected value is an object built by Row.
struct Case {
  SchoolEvent event;
  json expected;
};

class DescribeHistory : public ::testing::Test {
 protected:
  // EXPECT_EQ keeps going after a mismatch, so every wrong case is reported, each tagged with its
  // event's tag.
  void check(const std::vector<Case>& cases) const {
    for (const Case& c : cases) EXPECT_EQ(described(c.event, school_), c.expected) << c.event.tag();
  }
  // Each test gets a freshly built school, and describe only reads it, so cases cannot affect one
  // another.
  School school_ = history_school();
};

// Slot labels are the day followed by start and end times joined by an en dash.
const std::string kMon8Label = "Monday 08:00\u201308:55";
const std::string kTue9Label = "Tuesday 09:00\u201309:55";
// An id with no entity behind it is expected to show as "#" followed by the first six characters
// of its text form.
const std::string kGoneLabel = "#1ed7c0";

std::vector<Case> school_rows() {
  // The memento only lets a StateRestored event be built; its row carries just the version, 12, as
  // a number.
  const MementoBox memento(history_school().to_memento());
  return {
      {SchoolEvent::SchoolRenamed{"Sur"}, Row("renamed", kSchoolRef).before(text("Norte")).after(text("Sur"))},
      {SchoolEvent::RosteringObjectivesSet{}, other()},
      {SchoolEvent::StateRestored{12, memento}, Row("restored", kSchoolRef).field("version").after(number(12))},
  };
}
TEST_F(DescribeHistory, TheSchool) { check(school_rows()); }

// A colour given as "#FF0000" is expected in lower case. An unknown subject still gets a row,
// labelled with kGoneLabel and no before value, and an unknown department shows as a label with
// kGoneLabel.
std::vector<Case> subject_rows() {
  return {
      {SchoolEvent::SubjectAdded{id(13), "Física"}, Row("created", entity("subject", "Física"))},
      {SchoolEvent::SubjectCreated{id(13), "Química", "QUI", std::nullopt, kCiencias},
       Row("created", entity("subject", "Química"))},
      {SchoolEvent::SubjectRenamed{kMaths, "Algebra"},
       Row("renamed", entity("subject", "Maths")).before(text("Maths")).after(text("Algebra"))},
      {SchoolEvent::SubjectCodeChanged{kMaths, "alg"},
       Row("valueSet", entity("subject", "Maths")).field("code").after(text("alg"))},
      {SchoolEvent::SubjectColorChanged{kMaths, *SubjectColor::parse("#FF0000")},
       Row("valueSet", entity("subject", "Maths")).field("color").before(color("#112233")).after(color("#ff0000"))},
      {SchoolEvent::SubjectColorChanged{kGone, *SubjectColor::parse("#ff0000")},
       Row("valueSet", entity("subject", kGoneLabel)).field("color").after(color("#ff0000"))},
      {SchoolEvent::SubjectDepartmentSet{kMaths, kCiencias},
       Row("valueSet", entity("subject", "Maths")).field("department").after(label("Ciencias", "department"))},
      {SchoolEvent::SubjectDepartmentSet{kMaths, std::nullopt},
       Row("valueSet", entity("subject", "Maths")).field("department").after(text(kNone))},
      {SchoolEvent::SubjectDepartmentSet{kMaths, kGone},
       Row("valueSet", entity("subject", "Maths")).field("department").after(label(kGoneLabel, "department"))},
      // The state before a removal still holds the subject's name.
      {SchoolEvent::SubjectRemoved{kMaths}, Row("removed", entity("subject", "Maths"))},
      {SchoolEvent::SubjectRemoved{kGone}, Row("removed", entity("subject", kGoneLabel))},
  };
}
TEST_F(DescribeHistory, Subjects) { check(subject_rows()); }

// Only creation, renaming, colour changes and removal get their own rows; changes to code, weekly
// hours, participants, scheduling and teaching load are all expected to fall back to other().
std::vector<Case> activity_rows() {
  const json tutoring = entity("complementaryActivity", "Tutoría");
  return {
      {SchoolEvent::ComplementaryActivityAdded{id(91), "Guardia"},
       Row("created", entity("complementaryActivity", "Guardia"))},
      {SchoolEvent::ComplementaryActivityCreated{id(91), "Reunión"},
       Row("created", entity("complementaryActivity", "Reunión"))},
      {SchoolEvent::ComplementaryActivityRenamed{kTutoring, "Tutorías"},
       Row("renamed", tutoring).before(text("Tutoría")).after(text("Tutorías"))},
      {SchoolEvent::ComplementaryActivityCodeChanged{kTutoring, "TUT"}, other()},
      {SchoolEvent::ComplementaryActivityColorChanged{kTutoring, *SubjectColor::parse("#000000")},
       Row("valueSet", tutoring).field("color").before(color("#abcdef")).after(color("#000000"))},
      {SchoolEvent::ComplementaryActivityWeeklyHoursSet{kTutoring, 3}, other()},
      {SchoolEvent::ComplementaryActivityParticipantsSet{kTutoring, false, {kAna}}, other()},
      {SchoolEvent::ComplementaryActivitySchedulingSet{kTutoring, ComplementaryScheduling::Together}, other()},
      {SchoolEvent::ComplementaryActivityCountsAsTeachingLoadSet{kTutoring, true}, other()},
      {SchoolEvent::ComplementaryActivityRemoved{kTutoring}, Row("removed", tutoring)},
  };
}
TEST_F(DescribeHistory, ComplementaryActivities) { check(activity_rows()); }

// The per-turn on-call change takes its before from the school's current count and relates the
// turn, while the weekly one uses the same field with no before and nothing related. The bulk
// avoidance count is the number of ids in the event, so kGone still counts: three ids give 3, and
// a missing level reads as "none".
std::vector<Case> teacher_rows() {
  const json ana = entity("teacher", "Ana");
  const json ben = entity("teacher", "Ben");
  return {
      {SchoolEvent::TeacherAdded{id(22), "C1", "Cai"}, Row("created", entity("teacher", "Cai"))},
      {SchoolEvent::TeacherRenamed{kAna, "Ana María"},
       Row("renamed", ana).before(text("Ana")).after(text("Ana María"))},
      {SchoolEvent::TeacherIdCardSet{kAna, "X9"}, Row("valueSet", ana).field("idCard").after(text("X9"))},
      {SchoolEvent::TeacherTurnOnCallSet{kAna, kMorning, 3},
       Row("valueSet", ana).field("onCall").before(number(2)).after(number(3)).related({entity("turn", "Mañana")})},
      // No count for the turn yet: before is 0.
      {SchoolEvent::TeacherTurnOnCallSet{kBen, kAfternoon, 1},
       Row("valueSet", ben).field("onCall").before(number(0)).after(number(1)).related({entity("turn", "Tarde")})},
      {SchoolEvent::TeacherWeeklyOnCallSet{kAna, 4}, Row("valueSet", ana).field("onCall").after(number(4))},
      {SchoolEvent::TeacherDepartmentSet{kAna, kCiencias},
       Row("valueSet", ana).field("department").after(label("Ciencias", "department"))},
      {SchoolEvent::TeacherDepartmentSet{kAna, std::nullopt},
       Row("valueSet", ana).field("department").after(text(kNone))},
      {SchoolEvent::TeacherRemoved{kBen}, Row("removed", ben)},
      {SchoolEvent::TeacherSlotAvoidanceSet{kAna, kMon8, TeacherSlotAvoidanceLevel::Strong},
       Row("valueSet", ana).after(level("strong")).related({entity("timeSlot", kMon8Label)})},
      {SchoolEvent::TeacherSlotAvoidanceCleared{kAna, kTue9},
       Row("valueSet", ana).after(level("none")).related({entity("timeSlot", kTue9Label)})},
      {SchoolEvent::TeacherSlotAvoidancesSet{kAna, {kMon8, kTue9, kGone}, TeacherSlotAvoidanceLevel::Soft},
       Row("bulk", ana).after(level("soft")).count(3)},
      {SchoolEvent::TeacherSlotAvoidancesSet{kAna, {kMon8}, std::nullopt},
       Row("bulk", ana).after(level("none")).count(1)},
  };
}
TEST_F(DescribeHistory, Teachers) { check(teacher_rows()); }

// Reordering turns is described on the school, with the count taken from the ids in the event,
// here 2.
std::vector<Case> department_and_turn_rows() {
  return {
      {SchoolEvent::DepartmentAdded{id(4), "Letras"}, Row("created", entity("department", "Letras"))},
      {SchoolEvent::DepartmentRenamed{kCiencias, "Ciencia"},
       Row("renamed", entity("department", "Ciencias")).before(text("Ciencias")).after(text("Ciencia"))},
      {SchoolEvent::DepartmentRemoved{kCiencias}, Row("removed", entity("department", "Ciencias"))},
      {SchoolEvent::TurnAdded{id(5), "Noche"}, Row("created", entity("turn", "Noche"))},
      {SchoolEvent::TurnRenamed{kMorning, "Temprano"},
       Row("renamed", entity("turn", "Mañana")).before(text("Mañana")).after(text("Temprano"))},
      {SchoolEvent::TurnRemoved{kAfternoon}, Row("removed", entity("turn", "Tarde"))},
      {SchoolEvent::TurnsReordered{{kAfternoon, kMorning}}, Row("reordered", kSchoolRef).count(2)},
  };
}
TEST_F(DescribeHistory, DepartmentsAndTurns) { check(department_and_turn_rows()); }

// Copying assignments counts the targets as listed, so {k1B, kGone, k1B} gives 3 despite the
// repeat and the unknown id. Maths in 1A has no pattern set, yet its before is expected as spread.
// Teacher assignments put the teacher as the entity and relate the group and subject, while
// removing a teacher from a group relates only the group.
std::vector<Case> class_group_rows() {
  const json group = entity("classGroup", "1A");
  // Shared by the unassignment, block-pattern and teacher-assignment rows that relate Maths.
  const json maths = entity("subject", "Maths");
  return {
      {SchoolEvent::ClassGroupAdded{id(42), "2A", 25}, Row("created", entity("classGroup", "2A"))},
      {SchoolEvent::ClassGroupRenamed{k1A, "1ºA"}, Row("renamed", group).before(text("1A")).after(text("1ºA"))},
      {SchoolEvent::ClassGroupSizeSet{k1A, 28}, Row("valueSet", group).field("size").after(number(28))},
      {SchoolEvent::ClassGroupPreferredRoomSet{k1A, kR1},
       Row("valueSet", group).field("preferredRoom").after(label("R1", "room"))},
      {SchoolEvent::ClassGroupPreferredRoomSet{k1A, std::nullopt},
       Row("valueSet", group).field("preferredRoom").after(text(kNone))},
      {SchoolEvent::ClassGroupRemoved{k1A}, Row("removed", group)},
      {SchoolEvent::ClassGroupRemoved{kGone}, Row("removed", entity("classGroup", kGoneLabel))},
      {SchoolEvent::WeeklySubjectRequirementAssigned{k1A, kArt, 3},
       Row("valueSet", group).field("weeklySlots").after(number(3)).related({entity("subject", "Art")})},
      {SchoolEvent::WeeklySubjectRequirementRemoved{k1A, kMaths}, Row("unassigned", group).related({maths})},
      {SchoolEvent::SubjectRequirementBlockPatternSet{k1A, kMaths, BlockPattern::fixed_blocks({2})},
       Row("valueSet", group)
           .field("blockPattern")
           .before(pattern(true, {}, {}))
           .after(pattern(false, {2}, {}))
           .related({maths})},
      // No requirement for that subject: no value before.
      {SchoolEvent::SubjectRequirementBlockPatternSet{k1A, kArt, BlockPattern::spread()},
       Row("valueSet", group).field("blockPattern").after(pattern(true, {}, {})).related({entity("subject", "Art")})},
      {SchoolEvent::ClassAssignmentsCleared{}, Row("removed", entity("assignments", ""))},
      {SchoolEvent::ClassGroupAssignmentsCopied{k1A, {k1B, kGone, k1B}}, Row("bulk", group).count(3)},
      {SchoolEvent::TeacherAssignedToClassGroup{k1A, kMaths, kAna},
       Row("assigned", entity("teacher", "Ana")).related({group, maths})},
      {SchoolEvent::TeacherRemovedFromClassGroup{k1A, kAna},
       Row("unassigned", entity("teacher", "Ana")).related({group})},
      {SchoolEvent::TeacherRemovedFromClassGroupSubject{k1A, kMaths}, other()},
      {SchoolEvent::CoTeacherAssignedToClassGroup{k1A, kMaths, kBen},
       Row("assigned", entity("teacher", "Ben")).related({group, maths})},
      {SchoolEvent::CoTeacherRemovedFromClassGroup{k1A, kMaths}, other()},
      {SchoolEvent::ClassGroupSlotBlocked{k1A, kMon8},
       Row("valueSet", group).after(level("blocked")).related({entity("timeSlot", kMon8Label)})},
      {SchoolEvent::ClassGroupSlotUnblocked{k1A, kMon8},
       Row("valueSet", group).after(level("none")).related({entity("timeSlot", kMon8Label)})},
      {SchoolEvent::ClassGroupSlotBlocksSet{k1A, {kMon8, kTue9}, true},
       Row("bulk", group).after(level("blocked")).count(2)},
      {SchoolEvent::ClassGroupSlotBlocksSet{k1A, {kMon8}, false}, Row("bulk", group).after(level("none")).count(1)},
  };
}
TEST_F(DescribeHistory, ClassGroupsAndTheirRequirements) { check(class_group_rows()); }

// Replacing a room's subjects gets no specific row; the other room events are described on the
// room.
std::vector<Case> room_rows() {
  const json room = entity("room", "R1");
  return {
      {SchoolEvent::RoomAdded{id(51), "Lab", 20, {kMaths}}, Row("created", entity("room", "Lab"))},
      {SchoolEvent::RoomRenamed{kR1, "Aula 1"}, Row("renamed", room).before(text("R1")).after(text("Aula 1"))},
      {SchoolEvent::RoomCapacitySet{kR1, 35}, Row("valueSet", room).field("capacity").after(number(35))},
      {SchoolEvent::RoomSubjectsSet{kR1, {kMaths}}, other()},
      {SchoolEvent::RoomRemoved{kR1}, Row("removed", room)},
  };
}
TEST_F(DescribeHistory, Rooms) { check(room_rows()); }

// Seconds are dropped from the label, so TimeOfDay{12, 5, 30, 0} shows as 12:05. Bulk slot events
// use a timeSlot entity with an empty label. Adding to three days with two generated ids counts 2,
// the ids and not the days. Setting the turn of an unknown slot expects kNone both before and
// after.
std::vector<Case> bell_schedule_rows() {
  const json slot = entity("timeSlot", kMon8Label);
  const json bulk_slots = entity("timeSlot", "");
  return {
      // Labelled from the event's own day and times.
      {SchoolEvent::TimeSlotAdded{id(32), DayOfWeek::Friday, TimeOfDay{12, 5, 30, 0}, TimeOfDay::hm(13, 0), 0,
                                  SlotKind::Break},
       Row("created", entity("timeSlot", "Friday 12:05\u201313:00"))},
      // Slots generated, not days asked for.
      {SchoolEvent::TimeSlotsAddedToDays{{DayOfWeek::Monday, DayOfWeek::Tuesday, DayOfWeek::Wednesday},
                                         TimeOfDay::hm(11, 0),
                                         TimeOfDay::hm(12, 0),
                                         0,
                                         SlotKind::Class,
                                         {id(33), id(34)}},
       Row("bulk", bulk_slots).count(2)},
      {SchoolEvent::DayTimeSlotsCopied{DayOfWeek::Monday, {DayOfWeek::Friday}, {id(35)}},
       Row("bulk", bulk_slots).count(1)},
      {SchoolEvent::TimeSlotOnCallTeachersRequiredSet{kMon8, 2},
       Row("valueSet", slot).field("onCallRequired").after(number(2))},
      {SchoolEvent::TimeSlotTurnSet{kMon8, kAfternoon},
       Row("valueSet", slot).field("turn").before(label("Mañana", "turn")).after(label("Tarde", "turn"))},
      {SchoolEvent::TimeSlotTurnSet{kTue9, kMorning}, Row("valueSet", entity("timeSlot", kTue9Label))
                                                          .field("turn")
                                                          .before(text(kNone))
                                                          .after(label("Mañana", "turn"))},
      {SchoolEvent::TimeSlotTurnSet{kGone, std::nullopt},
       Row("valueSet", entity("timeSlot", kGoneLabel)).field("turn").before(text(kNone)).after(text(kNone))},
      {SchoolEvent::TimeSlotsTurnSet{{kMon8, kTue9}, std::nullopt},
       Row("bulk", bulk_slots).field("turn").after(text(kNone)).count(2)},
      {SchoolEvent::TimeSlotRemoved{kMon8}, Row("removed", slot)},
  };
}
TEST_F(DescribeHistory, TheBellSchedule) { check(bell_schedule_rows()); }

// A session pin names its class group and relates its subject and slot, while an elective-block
// pin relates only its slot. In a bulk event the first pin gives the entity and the subject, and
// later pins add only their slots: the second pin's Art is not related. Empty pin lists fall back
// to other().
std::vector<Case> pin_rows() {
  const json mon8 = entity("timeSlot", kMon8Label);
  const json tue9 = entity("timeSlot", kTue9Label);
  // Matches the pin history_school already made, so pinning or unpinning it names 1A, Maths and
  // the Monday slot.
  const RosterPin lesson = RosterPin::session(k1A, kMaths, kMon8);
  return {
      {SchoolEvent::RosterSlotPinned{lesson},
       Row("pinned", entity("classGroup", "1A")).related({entity("subject", "Maths"), mon8}).count(1)},
      {SchoolEvent::RosterSlotUnpinned{RosterPin::elective_block_slot(kBlock, kTue9)},
       Row("unpinned", entity("electiveBlock", "Optativas")).related({tue9}).count(1)},
      // The first pin decides the entity; every pin's slot is related.
      {SchoolEvent::RosterSlotsPinned{
           {lesson, RosterPin::session(k1B, kArt, kTue9), RosterPin::elective_block_slot(kBlock, kGone)}},
       Row("pinned", entity("classGroup", "1A"))
           .related({entity("subject", "Maths"), mon8, tue9, entity("timeSlot", kGoneLabel)})
           .count(3)},
      {SchoolEvent::RosterSlotsUnpinned{{RosterPin::elective_block_slot(kBlock, kTue9), lesson}},
       Row("unpinned", entity("electiveBlock", "Optativas")).related({tue9, mon8}).count(2)},
      {SchoolEvent::RosterSlotsPinned{{}}, other()},
      {SchoolEvent::RosterSlotsUnpinned{{}}, other()},
      {SchoolEvent::RosterPinsCleared{}, Row("bulk", kSchoolRef).field("rosterPins").count(2)},
  };
}
TEST_F(DescribeHistory, RosterPins) { check(pin_rows()); }

// Subjects and participants are related in the order the event lists them. Gaps are sized to one
// fewer than the blocks: blocks {2, 2, 1} with gaps {1} expect gaps {1, 0}, and blocks {3} with
// gaps {2} expect none. Clearing the teacher of a subject not in the block, Maths, still gives a
// value row on the block, relating that subject.
std::vector<Case> elective_rows() {
  const json block = entity("electiveBlock", "Optativas");
  const json art = entity("subject", "Art");
  const json music = entity("subject", "Music");
  return {
      {SchoolEvent::ElectiveBlockAdded{id(61), "Talleres", {}, {k1B}, 2},
       Row("created", entity("electiveBlock", "Talleres"))},
      {SchoolEvent::ElectiveBlockRenamed{kBlock, "Opt"},
       Row("renamed", block).before(text("Optativas")).after(text("Opt"))},
      {SchoolEvent::ElectiveBlockSubjectsSet{kBlock,
                                             {{kMusic, std::nullopt, std::nullopt}, {kArt, kAna, std::nullopt}}},
       Row("bulk", block).field("subjects").related({music, art}).count(2)},
      {SchoolEvent::ElectiveBlockParticipantsSet{kBlock, {k1B, k1A}},
       Row("bulk", block)
           .field("participants")
           .related({entity("classGroup", "1B"), entity("classGroup", "1A")})
           .count(2)},
      {SchoolEvent::ElectiveBlockWeeklySlotsSet{kBlock, 2},
       Row("valueSet", block).field("weeklySlots").before(number(1)).after(number(2))},
      {SchoolEvent::ElectiveBlockWeeklySlotsSet{kGone, 2},
       Row("valueSet", entity("electiveBlock", kGoneLabel)).field("weeklySlots").after(number(2))},
      // Stored gaps are shown one fewer than the blocks: missing ones as 0,
      // surplus ones dropped.
      {SchoolEvent::ElectiveBlockBlockPatternSet{kBlock, BlockPattern::fixed_blocks({2, 2, 1}, {1})},
       Row("valueSet", block)
           .field("blockPattern")
           .before(pattern(true, {}, {}))
           .after(pattern(false, {2, 2, 1}, {1, 0}))},
      {SchoolEvent::ElectiveBlockBlockPatternSet{kBlock, BlockPattern::fixed_blocks({3}, {2})},
       Row("valueSet", block).field("blockPattern").before(pattern(true, {}, {})).after(pattern(false, {3}, {}))},
      {SchoolEvent::ElectiveBlockSubjectTeacherSet{kBlock, kMusic, kBen},
       Row("assigned", entity("teacher", "Ben")).related({block, music})},
      // Clearing shows the teacher who leaves, or the block when nobody taught.
      {SchoolEvent::ElectiveBlockSubjectTeacherSet{kBlock, kArt, std::nullopt},
       Row("unassigned", entity("teacher", "Ana")).related({block, art})},
      {SchoolEvent::ElectiveBlockSubjectTeacherSet{kBlock, kMusic, std::nullopt},
       Row("valueSet", block).field("teacher").after(text(kNone)).related({music})},
      {SchoolEvent::ElectiveBlockSubjectTeacherSet{kBlock, kMaths, std::nullopt},
       Row("valueSet", block).field("teacher").after(text(kNone)).related({entity("subject", "Maths")})},
      {SchoolEvent::ElectiveSubjectCoTeacherAssigned{kBlock, kArt, kAna},
       Row("assigned", entity("teacher", "Ana")).related({block, art})},
      {SchoolEvent::ElectiveSubjectCoTeacherRemoved{kBlock, kArt},
       Row("unassigned", entity("teacher", "Ben")).related({block, art})},
      {SchoolEvent::ElectiveSubjectCoTeacherRemoved{kBlock, kMusic},
       Row("valueSet", block).field("coTeacher").after(text(kNone)).related({music})},
      {SchoolEvent::ElectiveBlockRemoved{kBlock}, Row("removed", block)},
  };
}
TEST_F(DescribeHistory, ElectiveBlocks) { check(elective_rows()); }

// Setting a follows group's members always counts 2, one for each side, even when both are the
// same member. The simultaneous count is the number of members given, here 1. A new simultaneous
// pattern is expected with no before, and allowBreak is shown as the text "true" or "false".
std::vector<Case> group_rows() {
  const json together = entity("simultaneousGroup", "Juntas");
  const json after = entity("followsGroup", "Seguidas");
  // One requirement member reused for both sides of the follows events.
  const auto member = FollowsMember::requirement(k1A, kMaths);
  return {
      {SchoolEvent::SimultaneousGroupAdded{id(71), "Otra", {}}, Row("created", entity("simultaneousGroup", "Otra"))},
      {SchoolEvent::SimultaneousGroupRenamed{kTogether, "J"},
       Row("renamed", together).before(text("Juntas")).after(text("J"))},
      {SchoolEvent::SimultaneousGroupMembersSet{kTogether, {SimultaneousMember::elective_block(kBlock)}},
       Row("bulk", together).field("members").count(1)},
      {SchoolEvent::SimultaneousGroupPatternSet{kTogether, BlockPattern::fixed_blocks({2})},
       Row("valueSet", together).field("blockPattern").after(pattern(false, {2}, {}))},
      {SchoolEvent::SimultaneousGroupRemoved{kTogether}, Row("removed", together)},
      {SchoolEvent::FollowsGroupAdded{id(81), "Luego", member, member, true},
       Row("created", entity("followsGroup", "Luego"))},
      {SchoolEvent::FollowsGroupRenamed{kAfter, "S"}, Row("renamed", after).before(text("Seguidas")).after(text("S"))},
      {SchoolEvent::FollowsGroupMembersSet{kAfter, member, member}, Row("bulk", after).field("members").count(2)},
      {SchoolEvent::FollowsGroupAllowBreakSet{kAfter, true},
       Row("valueSet", after).field("allowBreak").after(text("true"))},
      {SchoolEvent::FollowsGroupAllowBreakSet{kAfter, false},
       Row("valueSet", after).field("allowBreak").after(text("false"))},
      {SchoolEvent::FollowsGroupRemoved{kAfter}, Row("removed", after)},
  };
}
TEST_F(DescribeHistory, SimultaneousAndFollowsGroups) { check(group_rows()); }

// Checks only that each tag appears in some case, not that its row is right; the per-entity tests
// above check the rows.
TEST(DescribeHistoryRows, CoverEveryKindOfEvent) {
  std::set<std::string_view> described;
  for (const auto& group : {
           school_rows(),
           subject_rows(),
           activity_rows(),
           teacher_rows(),
           department_and_turn_rows(),
           class_group_rows(),
           room_rows(),
           bell_schedule_rows(),
           pin_rows(),
           elective_rows(),
           group_rows(),
       }) {
    for (const Case& c : group) described.insert(c.event.tag());
  }
  // Each tag in school_event_tags() must have at least one case, so a new event kind fails here
  // until a case for it is added.
  for (const std::string_view tag : quorvel_domain::school::events::school_event_tags()) {
    EXPECT_TRUE(described.contains(tag)) << tag;
  }
}

// Event id 500 is 0x1f4, which is why the expected eventId ends in 1f4.
TEST(HistoryRow, LeavesOutWhatItDoesNotHaveAndCarriesTheEvent) {
  const School school = history_school();
  EventEnvelope envelope{7, id(500), {}, "local", SchoolEvent::RosterPinsCleared{}};
  // Only the year is set, so the other parts of the time print at their default values.
  envelope.at.year = 2024;
  // This row has no before, after or related, so those keys are left out, while count and field
  // appear between entity and type.
  HistoryEntryDto row = HistoryEntryDto::describe(envelope, school);
  EXPECT_EQ(compact(row),
            R"({"version":7,"eventId":"1ed7c0de-7e2b-4c00-a01e-0000000001f4","at":"2024-01-01 00:00:00.0 +00:00:00",)"
            R"("actor":"local","kind":"bulk","entity":{"entityType":"school","label":"Norte"},"field":"rosterPins",)"
            R"("count":2,"type":"rosterPinsCleared","detail":{"type":"rosterPinsCleared"}})");
  // Reuses the envelope, so version, id, time and actor stay the same and only the description and
  // detail change.
  envelope.event = SchoolEvent::SubjectRemoved{kMaths};
  // The detail carries the subject's id; kMaths is id(10), shown as 0x0a at the end of subject_id.
  row = HistoryEntryDto::describe(envelope, school);
  quorvel_application::roster::RosterResultSummary summary;
  summary.version = 7;
  // The roster summary is attached after describe, and the first row shows none, so it is only
  // present when set; it is written between entity and type, with its unset fields at zero or
  // null.
  row.roster = summary;
  EXPECT_EQ(
      compact(row),
      R"({"version":7,"eventId":"1ed7c0de-7e2b-4c00-a01e-0000000001f4","at":"2024-01-01 00:00:00.0 +00:00:00",)"
      R"("actor":"local","kind":"removed","entity":{"entityType":"subject","label":"Maths"},)"
      R"("roster":{"version":7,"status":"Unknown","objectiveValue":0.0,"bestObjectiveBound":0.0,"idealObjective":0.0,)"
      R"("worstObjective":0.0,"elapsedSecs":0.0,"solvedAt":null,"sessionsPlaced":0,"sessionsTotal":0},)"
      R"("type":"subjectRemoved","detail":{"subject_id":"1ed7c0de-7e2b-4c00-a01e-00000000000a","type":"subjectRemoved"}})");
}

}  // namespace
}  // namespace quorvel_service_test
