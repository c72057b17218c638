/*
 * Builds a school only through School's commands, the way users do, then checks that the record it
 * gives validates and holds each grouped constraint once. The test also checks that the record,
 * written as pretty text and as compact text, reads back on both read paths to a school equal to
 * the built one. A second test reads Ana's weekly on-call total from the record and checks that
 * reading builds her per-turn counts instead.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "complete_school.hpp"
#include "domain/school/school.hpp"
#include "snapshot_text.hpp"

namespace school = quorvel_domain::school;
using quorvel_common::TimeOfDay;
using quorvel_common::Uuid;
using school::DayOfWeek;
using school::School;
using school::SlotKind;
using snapshot_test::id;
using snapshot_test::Path;

namespace {

// The command is evaluated once; gtest only builds the failure message, with the command's text
// and its error display, when the check fails. The do/while(false) makes the macro a single
// statement.
#define EXPECT_DONE(command)                                                     \
  do {                                                                           \
    auto done = (command);                                                       \
    EXPECT_TRUE(done.has_value()) << #command << ": " << done.error().display(); \
  } while (false)

// A school as users build it, through the commands, with turns (so no
// legacy migration applies on reading it back).
School school_built_by_commands() {
  School s(id(0x5c, 1), "IES Serra d'Irta");
  const Uuid sciences = id(0x1d, 1), maths = id(0x15, 1), physics = id(0x25, 2);
  const Uuid morning = id(0xa7, 1), afternoon = id(0x07, 2);
  const Uuid ana = id(0x17, 1), joan = id(0x27, 2);
  const Uuid group_1a = id(0x1c, 1), group_1b = id(0x2c, 2), room = id(0x18, 1), lab = id(0x28, 2);

  // The quote and tab in the department name go through both text serializers on the round trip
  // below.
  EXPECT_DONE(s.add_department(sciences, "Ciències \"A\"\t"));
  EXPECT_DONE(s.add_subject(maths, "Matemàtiques"));
  EXPECT_DONE(s.add_subject(physics, "Física"));
  EXPECT_DONE(s.set_subject_department(maths, sciences));
  EXPECT_DONE(s.add_turn(morning, "Matí"));
  EXPECT_DONE(s.add_turn(afternoon, "Vesprada"));
  const std::array<DayOfWeek, 5> days = {DayOfWeek::Monday, DayOfWeek::Tuesday, DayOfWeek::Wednesday,
                                         DayOfWeek::Thursday, DayOfWeek::Friday};
  std::vector<Uuid> morning_slots;
  // Each weekday gets three slots whose identifiers encode the day. For Tuesday, d = 1 gives the
  // numbers 11, 12 and 13.
  for (std::uint32_t d = 0; d < days.size(); ++d) {
    const Uuid first = id(0x19, 10 * d + 1), pause = id(0x29, 10 * d + 2), late = id(0x39, 10 * d + 3);
    EXPECT_DONE(
        s.add_time_slot_to_schedule(first, days[d], TimeOfDay::hm(8, 0), TimeOfDay::hm(9, 0), 1, SlotKind::Class));
    EXPECT_DONE(
        s.add_time_slot_to_schedule(pause, days[d], TimeOfDay::hm(9, 0), TimeOfDay::hm(9, 30), 2, SlotKind::Break));
    EXPECT_DONE(
        s.add_time_slot_to_schedule(late, days[d], TimeOfDay::hm(15, 0), TimeOfDay::hm(16, 0), 0, SlotKind::Class));
    // The first and break slots are collected and put in the morning turn in one call after the
    // loop; each late slot is put in the afternoon turn right away.
    morning_slots.insert(morning_slots.end(), {first, pause});
    EXPECT_DONE(s.set_time_slot_turn(late, afternoon));
  }
  EXPECT_DONE(s.set_time_slots_turn(morning_slots, morning));
  EXPECT_DONE(s.add_teacher(ana, " 12345678Z ", "Ana Puig"));
  EXPECT_DONE(s.add_teacher(joan, "X1234567L", "Joan Ferrer"));
  EXPECT_DONE(s.set_teacher_department(ana, sciences));
  // Ana's counts of 2 in the morning and 1 in the afternoon add up to the weekly total of 3 that
  // the second test expects in the record.
  EXPECT_DONE(s.set_teacher_turn_on_call(ana, morning, 2));
  EXPECT_DONE(s.set_teacher_turn_on_call(ana, afternoon, 1));
  EXPECT_DONE(s.add_room(room, "Aula 1", 30, {}));
  EXPECT_DONE(s.add_room(lab, "Laboratori", 20, {physics}));
  EXPECT_DONE(s.add_class_group(group_1a, "1r ESO A", 28));
  EXPECT_DONE(s.add_class_group(group_1b, "1r ESO B", 25));
  EXPECT_DONE(s.set_class_group_preferred_room(group_1a, room));
  EXPECT_DONE(s.assign_weekly_subject_requirement(group_1a, maths, 4));
  EXPECT_DONE(s.assign_weekly_subject_requirement(group_1a, physics, 3));
  EXPECT_DONE(s.assign_teacher_to_class_group(group_1a, physics, ana));
  EXPECT_DONE(s.assign_co_teacher_to_class_group(group_1a, physics, joan));
  EXPECT_DONE(s.assign_weekly_subject_requirement(group_1b, maths, 3));
  EXPECT_DONE(s.add_simultaneous_group(id(0x1a, 1), "Alhora",
                                       {school::SimultaneousMember::requirement(group_1a, physics),
                                        school::SimultaneousMember::requirement(group_1b, maths)}));
  EXPECT_DONE(s.add_follows_group(id(0x1f, 1), "Després de mates", school::FollowsMember::requirement(group_1a, maths),
                                  school::FollowsMember::requirement(group_1a, physics), true));
  // id(0x39, 3) is Monday's late slot (d = 0 gives 10 * 0 + 3).
  EXPECT_DONE(s.set_teacher_slot_avoidance(joan, id(0x39, 3), school::TeacherSlotAvoidanceLevel::Blocked));
  // id(0x19, 1) is Monday's first slot.
  EXPECT_DONE(s.block_class_group_slot(group_1b, id(0x19, 1)));
  // id(0x19, 11) is Tuesday's first slot (d = 1 gives 10 * 1 + 1).
  EXPECT_DONE(s.pin_roster_slot(school::RosterPin::session(group_1a, maths, id(0x19, 11))));
  const Uuid playground = id(0x1b, 1), tutoring = id(0x2b, 2);
  s.add_complementary_activity(playground, "Guàrdia de pati");
  s.add_complementary_activity(tutoring, "Tutoria");
  EXPECT_DONE(s.set_complementary_activity_participants(tutoring, std::vector<Uuid>{joan, ana}));
  EXPECT_DONE(s.set_complementary_activity_scheduling(tutoring, school::ComplementaryScheduling::Together));
  EXPECT_DONE(s.set_complementary_activity_weekly_hours(playground, 2));
  school::RosteringObjectives objectives;
  objectives.max_weekly_in_school_slots = {true, 30, true};
  s.set_rostering_objectives(objectives);
  return s;
}

#undef EXPECT_DONE

}  // namespace

// The record is written both pretty and compact, and each text is read back on both paths, giving
// four comparisons against the built school.
TEST(SnapshotOfACommandBuiltSchool, SchoolToRecordToSchoolIsEqualOnBothPaths) {
  const School built = school_built_by_commands();
  const auto record = built.to_memento();
  EXPECT_TRUE(record.validate().has_value());
  EXPECT_EQ(record.simultaneous_groups.size(), 1u);
  EXPECT_EQ(record.follows_groups.size(), 1u);
  EXPECT_EQ(record.roster_pins.size(), 1u);
  std::string pretty;
  std::string compact;
  record.serialize_pretty(pretty);
  record.serialize_compact(compact);
  for (Path path : {Path::Direct, Path::Buffered}) {
    // Labels any failure inside the loop with the read path in use.
    SCOPED_TRACE(snapshot_test::path_name(path));
    EXPECT_EQ(School::from_memento(snapshot_test::read_snapshot(pretty, path).value()), built);
    EXPECT_EQ(School::from_memento(snapshot_test::read_snapshot(compact, path).value()), built);
  }
}

TEST(SnapshotOfACommandBuiltSchool, WeeklyOnCallCarriesTheTotalAndIsIgnoredOnReading) {
  const auto record = school_built_by_commands().to_memento();
  // Only Ana has on-call counts, so the record's first teacher, whose total is 3, is expected to
  // be her.
  EXPECT_EQ(record.teachers.at(0).weekly_on_call, 3);
  // The school read back holds Ana's two per-turn entries, not a single entry built from the
  // weekly total.
  EXPECT_EQ(School::from_memento(record).find_teacher(id(0x17, 1))->on_call_by_turn.size(), 2u);
}
