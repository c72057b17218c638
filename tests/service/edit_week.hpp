#pragma once

// A small week to edit by hand: three class periods and a break on Monday,
// one period on Tuesday, three rooms, two class groups, three teachers, an
// activity, and a roster that uses them.
//
//   Mon 08:00-08:55 (morning turn, 1 on call)  1A Maths (Ana, R1)   1B Physics (Ben, R2)   on call: Cai
//   Mon 09:00-09:55 (no turn, 2 on call)       1A Physics (Ben, R3) elective E: Art (Cai, R1)
//   Mon 10:00-10:30 break (0 on call)          Tutoring: Ana
//   Tue 08:00-08:55 (no turn, 0 on call)

#include <stdexcept>

#include <fmt/format.h>

#include "application/roster/roster_solution.hpp"
#include "application/roster_edit/roster_edit_command.hpp"
#include "common/time.hpp"
#include "common/uuid.hpp"
#include "domain/school/school.hpp"

namespace edit_week {

using namespace quorvel_domain::school;
using quorvel_application::roster::RosteredAssignment;
using quorvel_application::roster::RosteredComplementarySession;
using quorvel_application::roster::RosteredElectiveSession;
using quorvel_application::roster::RosteredOnCallSession;
using quorvel_application::roster::RosterSolution;
using quorvel_application::roster_edit::RosterSessionRef;
using quorvel_application::roster_edit::SlotRef;
using quorvel_application::rostering::RosteringSlot;
using quorvel_common::TimeOfDay;
using quorvel_common::Uuid;

inline Uuid id(std::uint64_t n) { return *Uuid::parse(fmt::format("00000000-0000-0000-0000-{:012x}", n)); }

inline const Uuid kSchool = id(1);
inline const Uuid kMorning = id(2);
inline const Uuid kMon8 = id(10), kMon9 = id(11), kMonBreak = id(12), kTue8 = id(13);
inline const Uuid kR1 = id(20), kR2 = id(21), kR3 = id(22), kR4 = id(23);
inline const Uuid kMaths = id(30), kPhysics = id(31), kArt = id(32);
inline const Uuid k1A = id(40), k1B = id(41);
inline const Uuid kAna = id(50), kBen = id(51), kCai = id(52);
inline const Uuid kTutoring = id(60);
inline const Uuid kElective = id(70);
// Only in the furnished school.
inline const Uuid kAfternoon = id(3);
inline const Uuid kSciences = id(80);
inline const Uuid kPairs = id(90), kChain = id(91);

inline void must(const CommandResult& result) {
  if (!result) throw std::runtime_error(result.error().display());
}

inline School school() {
  School s(kSchool, "Edit week");
  must(s.add_turn(kMorning, "Morning"));
  must(s.add_time_slot_to_schedule(kMon8, DayOfWeek::Monday, TimeOfDay::hm(8, 0), TimeOfDay::hm(8, 55), 1,
                                   SlotKind::Class));
  must(s.set_time_slot_turn(kMon8, kMorning));
  must(s.add_time_slot_to_schedule(kMon9, DayOfWeek::Monday, TimeOfDay::hm(9, 0), TimeOfDay::hm(9, 55), 2,
                                   SlotKind::Class));
  must(s.add_time_slot_to_schedule(kMonBreak, DayOfWeek::Monday, TimeOfDay::hm(10, 0), TimeOfDay::hm(10, 30), 0,
                                   SlotKind::Break));
  must(s.add_time_slot_to_schedule(kTue8, DayOfWeek::Tuesday, TimeOfDay::hm(8, 0), TimeOfDay::hm(8, 55), 0,
                                   SlotKind::Class));
  must(s.add_subject(kMaths, "Maths"));
  must(s.add_subject(kPhysics, "Physics"));
  must(s.add_subject(kArt, "Art"));
  must(s.add_room(kR1, "R1", 30, {}));
  must(s.add_room(kR2, "Lab", 20, {kPhysics}));
  must(s.add_room(kR3, "R3", 40, {}));
  must(s.add_room(kR4, "Studio", 32, {kArt, kMaths}));
  must(s.add_class_group(k1A, "1A", 32));
  must(s.add_class_group(k1B, "1B", 20));
  must(s.add_teacher(kAna, "A1", "Ana"));
  must(s.add_teacher(kBen, "B1", "Ben"));
  must(s.add_teacher(kCai, "C1", "Cai"));
  must(s.set_teacher_turn_on_call(kAna, kMorning, 1));
  must(s.set_teacher_turn_on_call(kCai, kMorning, 1));
  s.add_complementary_activity(kTutoring, "Tutoring");
  must(s.set_complementary_activity_weekly_hours(kTutoring, 2));
  return s;
}

// The same week with one of everything a school can hold:
//
//   turns Morning, Afternoon; department Sciences (Maths, Ana)
//   1A: Maths 2 (Ana, co-teacher Cai, pinned Mon 08:00), Physics 1 (Ben), Art 1
//   1B: Physics 1 (Ben), blocked on Tue 08:00
//   elective Options: Art (Cai, co-teacher Ana) for 1B, 1 a week
//   simultaneous Pairs: 1A Physics with 1B Physics
//   follows Chain: 1A Maths, then 1A Physics (no break)
//   Ana avoids Mon 09:00 (Soft)
inline School furnished_school() {
  School s = school();
  must(s.add_turn(kAfternoon, "Afternoon"));
  must(s.add_department(kSciences, "Sciences"));
  must(s.set_subject_department(kMaths, kSciences));
  must(s.set_teacher_department(kAna, kSciences));
  must(s.assign_weekly_subject_requirement(k1A, kMaths, 2));
  must(s.assign_teacher_to_class_group(k1A, kMaths, kAna));
  must(s.assign_co_teacher_to_class_group(k1A, kMaths, kCai));
  must(s.assign_weekly_subject_requirement(k1A, kPhysics, 1));
  must(s.assign_teacher_to_class_group(k1A, kPhysics, kBen));
  must(s.assign_weekly_subject_requirement(k1A, kArt, 1));
  must(s.assign_weekly_subject_requirement(k1B, kPhysics, 1));
  must(s.assign_teacher_to_class_group(k1B, kPhysics, kBen));
  must(s.add_elective_block(kElective, "Options", {ElectiveSubjectAssignment{kArt, kCai, kAna}}, {k1B}, 1));
  must(s.add_simultaneous_group(
      kPairs, "Pairs",
      {SimultaneousMember::requirement(k1A, kPhysics), SimultaneousMember::requirement(k1B, kPhysics)}));
  must(s.add_follows_group(kChain, "Chain", FollowsMember::requirement(k1A, kMaths),
                           FollowsMember::requirement(k1A, kPhysics), false));
  must(s.pin_roster_slot(RosterPin::session(k1A, kMaths, kMon8)));
  must(s.set_teacher_slot_avoidance(kAna, kMon9, TeacherSlotAvoidanceLevel::Soft));
  must(s.block_class_group_slot(k1B, kTue8));
  return s;
}

inline RosteringSlot slot(const School& s, const Uuid& slot_id) {
  const TimeSlot& t = *s.schedule().find(slot_id);
  return {t.day_of_week, t.start_time, t.end_time, t.on_call_teachers_required, t.kind, t.turn_id};
}

inline RosterSolution roster() {
  const School s = school();
  RosterSolution r;
  r.version = 0;
  r.assignments = {
      RosteredAssignment{k1A, kMaths, kAna, std::nullopt, kR1, slot(s, kMon8)},
      RosteredAssignment{k1B, kPhysics, kBen, std::nullopt, kR2, slot(s, kMon8)},
      RosteredAssignment{k1A, kPhysics, kBen, std::nullopt, kR3, slot(s, kMon9)},
  };
  r.elective_sessions = {RosteredElectiveSession{kElective, slot(s, kMon9), {k1B}, {{kArt, kCai, std::nullopt, kR1}}}};
  r.on_call_sessions = {RosteredOnCallSession{slot(s, kMon8), {kCai}}};
  r.complementary_sessions = {RosteredComplementarySession{kTutoring, slot(s, kMonBreak), {kAna}}};
  return r;
}

inline SlotRef at(DayOfWeek day, std::string start, std::string end = "08:55") {
  return SlotRef{day, std::move(start), std::move(end)};
}
inline SlotRef mon(std::string start, std::string end = "08:55") {
  return at(DayOfWeek::Monday, std::move(start), std::move(end));
}
inline RosterSessionRef lesson(const Uuid& group, const Uuid& subject, SlotRef where) {
  return RosterSessionRef::Assignment{group, subject, std::move(where)};
}
inline RosterSessionRef elective(const Uuid& subject, SlotRef where) {
  return RosterSessionRef::ElectiveSubject{kElective, subject, std::move(where)};
}

}  // namespace edit_week
