/*
 * Checks the demo history seeding: demo_history_and_rosters turns a school and the reference time
 * kNow into twelve timestamped events plus three stored roster solves. history() computes this
 * once from the shared demo school, and most tests read that cached result. The tests compare each
 * event with an expected list, replay the events onto a copy of the school to check the restore,
 * and confirm the input school is left unchanged. small_school builds minimal schools to find the
 * least a school needs before the seed produces anything, and what the repairs name when it has
 * fewer teachers.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "application/seed/build_default_school.hpp"
#include "application/seed/demo_history.hpp"
#include "application/seed/demo_identity.hpp"
#include "demo_school.hpp"
#include "domain/school/memento/school_memento.hpp"

namespace {

using quorvel_seed_test::demo;
namespace seed = quorvel_application::seed;
using quorvel_application::roster::RosterCalculationStatus;
using quorvel_application::roster::RosterRepair;
using quorvel_common::DateTime;
using quorvel_common::TimeOfDay;
using quorvel_common::Uuid;
using quorvel_domain::SubjectColor;
using quorvel_domain::school::DayOfWeek;
using quorvel_domain::school::FollowsMember;
using quorvel_domain::school::School;
using quorvel_domain::school::SlotKind;
using quorvel_domain::school::TeacherSlotAvoidanceLevel;
using quorvel_domain::school::events::SchoolEvent;

// Fixes the year so expected times vary only by month, day, hour and minute. The narrowing casts
// assume small, in-range arguments.
DateTime at(int month, int day, int hour, int minute) {
  DateTime time;
  time.year = 2024;
  time.month = static_cast<std::uint8_t>(month);
  time.day = static_cast<std::uint8_t>(day);
  time.time = TimeOfDay::hm(static_cast<std::uint8_t>(hour), static_cast<std::uint8_t>(minute));
  return time;
}

// Every history in this file is computed against this reading, and all expected event and solve
// times fall before it.
const DateTime kNow = at(9, 2, 8, 15);

const seed::DemoHistory& history() {
  // The function-local static is built on first use and shared by every test after that. This is
  // sound only because demo() is itself built once and never changed.
  static const seed::DemoHistory made = seed::demo_history_and_rosters(demo(), kNow);
  return made;
}

// Keeps class-kind slots in schedule order and skips every other kind, so slots[0] to slots[2]
// below are the first three class slots.
std::vector<Uuid> class_slots(const School& school) {
  std::vector<Uuid> ids;
  for (const auto* slot : school.schedule().time_slots()) {
    if (slot->kind == SlotKind::Class) ids.push_back(slot->id);
  }
  return ids;
}

// Unwraps the parse result, so each literal passed here is expected to be a valid color.
SubjectColor color(std::string_view hex) { return SubjectColor::parse(hex).value(); }

TEST(DemoHistory, RecordsTwelveChangesOverTheSixDaysBeforeNow) {
  const auto& events = history().events;
  // Asserting stops the loop before it could index past the twelve entries of expected.
  ASSERT_EQ(events.size(), 12u);
  const School& s = demo();
  const auto subjects = s.subjects();
  const auto teachers = s.teachers();
  const auto first_group = s.class_groups().at(0);
  const auto slots = class_slots(s);
  using Event = SchoolEvent;
  using Level = TeacherSlotAvoidanceLevel;
  // One entry per event: its time, and its event except for the restore at index 4, whose memento
  // is checked by replay in the next test.
  struct Expected {
    DateTime at;
    std::optional<SchoolEvent> event;  // none: the restore, checked below
  };
  const Expected expected[] = {
      {at(8, 27, 8, 15), Event::SubjectColorChanged{subjects[0]->id, color("#b5532f")}},
      {at(8, 27, 18, 55), Event::TeacherTurnOnCallSet{teachers[0]->id, s.turns()[0]->id, 2}},
      {at(8, 28, 8, 15), Event::ClassGroupSizeSet{first_group->id, 29}},
      {at(8, 28, 9, 55), Event::ClassGroupSizeSet{first_group->id, 25}},
      {at(8, 28, 11, 35), std::nullopt},
      {at(8, 29, 8, 15), Event::TeacherSlotAvoidanceSet{teachers[1]->id, slots[0], Level::Soft}},
      {at(8, 29, 8, 20), Event::TeacherSlotAvoidanceSet{teachers[1]->id, slots[1], Level::Soft}},
      {at(8, 29, 8, 25), Event::TeacherSlotAvoidanceSet{teachers[1]->id, slots[2], Level::Soft}},
      {at(8, 31, 8, 15), Event::SubjectColorChanged{subjects[1]->id, color("#3f8a5c")}},
      {at(8, 31, 8, 20), Event::SubjectColorChanged{subjects[2]->id, color("#8a5aa5")}},
      {at(9, 1, 8, 15),
       Event::RoomAdded{Uuid::parse("5fe94792-234c-5af2-b36e-15a52cebaef9").value(), "Taller 2", 30, {}}},
      {at(9, 2, 6, 15),
       Event::FollowsGroupAdded{
           Uuid::parse("3bf20647-4b8e-5f11-b958-a405026ba974").value(), "Continuidad en " + first_group->name,
           FollowsMember::requirement(first_group->id, first_group->weekly_subject_requirements[0].subject_id),
           FollowsMember::requirement(first_group->id, first_group->weekly_subject_requirements[1].subject_id), true}},
  };
  // Actor and time are compared for every event, and the event itself only where one is given.
  for (std::size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(events[i].actor, "Datos de ejemplo") << i;
    EXPECT_EQ(events[i].at, expected[i].at) << i;
    if (expected[i].event) {
      EXPECT_EQ(events[i].event, *expected[i].event) << i;
    }
  }
  // The expected list refers to class_groups().at(0) by position, so this pins which group that
  // position holds.
  EXPECT_EQ(first_group->name, "2º BACH CT A") << "the first class group in identifier order";
}

// The restore brings back the state the first three changes made, so after
// the whole history the first class group has 29 students again.
TEST(DemoHistory, RestoresVersionThreeAtEventFive) {
  const auto& events = history().events;
  // get_if yields nullptr unless event 4 holds StateRestored, and the assert stops before it is
  // dereferenced.
  const auto* restore = events.at(4).event.get_if<SchoolEvent::StateRestored>();
  ASSERT_NE(restore, nullptr);
  EXPECT_EQ(restore->to_version, 3u);
  // A round trip through a memento gives a separate school, so applying events leaves the shared
  // demo() untouched.
  School replayed = School::from_memento(demo().to_memento());
  // Events 0 to 2 lead to version 3: a colour change, an on-call setting, and the group size set
  // to 29. The restore's memento must equal that exact state.
  for (std::size_t i = 0; i < 3; ++i) ASSERT_TRUE(replayed.apply(events[i].event)) << i;
  EXPECT_EQ(*restore->memento, replayed.to_memento());

  // Applies the rest, including the restore itself. Event 3 sets the size to 25 and the restore
  // brings back 29, while events 10 and 11 add the room and the follows group counted below.
  for (std::size_t i = 3; i < events.size(); ++i) EXPECT_TRUE(replayed.apply(events[i].event)) << i;
  EXPECT_EQ(replayed.class_groups().at(0)->number_of_students, 29);
  EXPECT_EQ(replayed.rooms().size(), 57u);
  EXPECT_EQ(replayed.follows_groups().size(), 1u);
}

TEST(DemoHistory, LeavesTheGivenSchoolAsItWas) {
  // A second school is built apart from the cached demo() and passed as a const reference.
  // Comparing it afterwards with demo() shows the call did not change it.
  const School before = seed::build_default_school().value();
  const auto made = seed::demo_history_and_rosters(before, kNow);
  EXPECT_EQ(made.events.size(), 12u);
  EXPECT_EQ(before, demo());
}

TEST(DemoHistory, StoresThreeSolvesWithTheirSummaries) {
  const auto& rosters = history().rosters;
  ASSERT_EQ(rosters.size(), 3u);
  struct Expected {
    std::uint64_t version;
    RosterCalculationStatus status;
    double objective;
    double elapsed;
    double worst;
    DateTime solved_at;
    std::uint32_t placed;
  };
  // Each solve carries the version it was solved at, where version n is the state after n events;
  // only the last solve falls short of the total, placing 915 of 918.
  const Expected expected[] = {
      {3, RosterCalculationStatus::Optimal, 12.0, 63.0, 25.0, at(8, 28, 8, 15), 918},
      {8, RosterCalculationStatus::Feasible, 40.0, 5.3, 81.0, at(8, 31, 8, 15), 918},
      {12, RosterCalculationStatus::Incomplete, 18.0, 150.0, 37.0, at(9, 2, 7, 15), 915},
  };
  for (std::size_t i = 0; i < rosters.size(); ++i) {
    const auto& r = rosters[i];
    const auto& e = expected[i];
    EXPECT_EQ(r.version, e.version);
    // The version is stored three times, on the roster, its solution and its summary, and all
    // three must agree.
    EXPECT_EQ(r.solution.version, e.version);
    EXPECT_EQ(r.summary.version, e.version);
    const auto& m = r.solution.metadata;
    EXPECT_EQ(m.status, e.status);
    EXPECT_EQ(m.objective_value, e.objective);
    // The bound and the ideal objective are zero in all three solves.
    EXPECT_EQ(m.best_objective_bound, 0.0);
    EXPECT_EQ(m.elapsed_secs, e.elapsed);
    EXPECT_EQ(m.ideal_objective, 0.0);
    EXPECT_EQ(m.worst_objective, e.worst);
    // Stored solves hold no sessions of any kind, only metadata and repairs.
    EXPECT_TRUE(r.solution.assignments.empty() && r.solution.elective_sessions.empty() &&
                r.solution.on_call_sessions.empty() && r.solution.complementary_sessions.empty());
    // The summary repeats the metadata field by field, and adds its own solve time and session
    // counts.
    EXPECT_EQ(r.summary.status, m.status);
    EXPECT_EQ(r.summary.objective_value, m.objective_value);
    EXPECT_EQ(r.summary.best_objective_bound, m.best_objective_bound);
    EXPECT_EQ(r.summary.ideal_objective, m.ideal_objective);
    EXPECT_EQ(r.summary.worst_objective, m.worst_objective);
    EXPECT_EQ(r.summary.elapsed_secs, m.elapsed_secs);
    EXPECT_EQ(r.summary.solved_at, e.solved_at);
    EXPECT_EQ(r.summary.sessions_placed, e.placed);
    EXPECT_EQ(r.summary.sessions_total, 918u);
  }
  EXPECT_TRUE(rosters[0].solution.repairs.empty());
  EXPECT_TRUE(rosters[1].solution.repairs.empty());
  // The repairs name the third teacher by full name and identifier; a later test covers a school
  // with only two.
  const auto* third_teacher = demo().teachers().at(2);
  // Vector equality compares element by element, so the order of repairs matters as well as their
  // content.
  EXPECT_EQ(rosters[2].solution.repairs,
            (std::vector<RosterRepair>{
                RosterRepair::DropSessions{"2º BACH CT A · Refuerzo", 2, std::nullopt, std::nullopt, std::nullopt},
                RosterRepair::UnblockTeacherSlot{third_teacher->full_name, 0, "15:00", third_teacher->id},
                RosterRepair::EaseDailyMinimum{third_teacher->full_name, 2, 1},
            }));
}

// A school just big enough for the history: subjects, teachers, one turn,
// class slots on Monday and one class group with its requirements.
School small_school(int teachers, int slots, int requirements, std::int32_t weekly) {
  // Identifiers come from names through demo_id. The code relies on one name giving the same id
  // each time, since id("group") is used both to add the group and to assign its requirements.
  auto id = [](std::string_view name) { return seed::demo_id(fmt::format("test:{}", name)); };
  School s(id("school"), "Pequeña");
  // Three subjects are always added, so at most three requirements can be assigned.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(s.add_subject(id(fmt::format("subject{}", i)), fmt::format("S{}", i)));
  for (int i = 0; i < teachers; ++i) {
    EXPECT_TRUE(s.add_teacher(id(fmt::format("teacher{}", i)), fmt::format("C{}", i), fmt::format("Docente {}", i)));
  }
  EXPECT_TRUE(s.add_turn(id("turn"), "Mañana"));
  for (int i = 0; i < slots; ++i) {
    // Slot i runs from (8+i):00 to (8+i):50 on Monday; for example, slot 2 is 10:00 to 10:50.
    const auto hour = static_cast<std::uint8_t>(8 + i);
    EXPECT_TRUE(s.add_time_slot_to_schedule(id(fmt::format("slot{}", i)), DayOfWeek::Monday, TimeOfDay::hm(hour, 0),
                                            TimeOfDay::hm(hour, 50), 1, SlotKind::Class));
  }
  EXPECT_TRUE(s.add_class_group(id("group"), "1º A", 20));
  for (int i = 0; i < requirements; ++i) {
    // weekly is the lessons per week for each required subject; zero gives a week with no lessons,
    // used by the last test.
    EXPECT_TRUE(s.assign_weekly_subject_requirement(id("group"), id(fmt::format("subject{}", i)), weekly));
  }
  return s;
}

TEST(DemoHistory, NeedsEnoughOfASchoolToReferTo) {
  struct Case {
    std::string_view what;
    School school;
    std::size_t events;
  };
  // "enough" is the minimum the history refers to: two teachers, three class slots and two
  // requirements. Taking one away from any of these, or using an empty school, yields nothing.
  const Case cases[] = {
      {"enough", small_school(2, 3, 2, 1), 12},         {"one teacher", small_school(1, 3, 2, 1), 0},
      {"two class slots", small_school(2, 2, 2, 1), 0}, {"a single requirement", small_school(2, 3, 1, 1), 0},
      {"no class group", School(Uuid(), "Vacía"), 0},
  };
  for (const Case& c : cases) {
    const auto made = seed::demo_history_and_rosters(c.school, kNow);
    EXPECT_EQ(made.events.size(), c.events) << c.what;
    // Rosters come only together with events: either both are present or neither is.
    EXPECT_EQ(made.rosters.size(), c.events == 0 ? 0u : 3u) << c.what;
  }
}

TEST(DemoHistory, NamesTheClassGroupWhenThereIsNoThirdTeacher) {
  const auto made = seed::demo_history_and_rosters(small_school(2, 3, 2, 1), kNow);
  ASSERT_EQ(made.rosters.size(), 3u);
  const auto& repairs = made.rosters[2].solution.repairs;
  // With no third teacher, these two repairs name the class group instead and carry no teacher
  // identifier.
  EXPECT_EQ(repairs.at(1), RosterRepair(RosterRepair::UnblockTeacherSlot{"1º A", 0, "15:00", std::nullopt}));
  EXPECT_EQ(repairs.at(2), RosterRepair(RosterRepair::EaseDailyMinimum{"1º A", 2, 1}));
  // The total matches two requirements of one weekly lesson each, and the last solve places none
  // of them.
  EXPECT_EQ(made.rosters[2].summary.sessions_total, 2u);
  EXPECT_EQ(made.rosters[2].summary.sessions_placed, 0u);
}

TEST(DemoHistory, AWeekWithoutLessonsReportsNoneOfNonePlaced) {
  // Three teachers let the history name one, while a weekly count of zero leaves no lessons at
  // all, so both the total and the placed count are zero.
  const auto made = seed::demo_history_and_rosters(small_school(3, 3, 2, 0), kNow);
  ASSERT_EQ(made.rosters.size(), 3u);
  for (const auto& roster : made.rosters) EXPECT_EQ(roster.summary.sessions_total, 0u);
  EXPECT_EQ(made.rosters[2].summary.sessions_placed, 0u);
}

}  // namespace
