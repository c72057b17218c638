// Figures of loading a school from its event log: reading the compact event
// lines and replaying them through the school's commands, for a log of
// 10,000 events that builds a mid-sized school.

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "domain/school/events/school_event.hpp"
#include "domain/school/school.hpp"

namespace {

using quorvel_common::TimeOfDay;
using quorvel_common::Uuid;
using quorvel_domain::school::DayOfWeek;
using quorvel_domain::school::School;
using quorvel_domain::school::SlotKind;
using quorvel_domain::school::TeacherSlotAvoidanceLevel;
using quorvel_domain::school::events::SchoolEvent;
using Clock = std::chrono::steady_clock;

// The log is cut to exactly this many lines.
constexpr std::size_t kEvents = 10'000;
// Each round parses and replays the whole log from the start.
constexpr int kRounds = 5;

// The identifier of the n-th entity of one family.
Uuid entity(std::uint8_t family, std::uint32_t n) {
  // Puts the family in byte 0 and n in big-endian order in bytes 12–15, and leaves every other
  // byte zero. entity(0x22, 300) has bytes[14] = 0x01 and bytes[15] = 0x2c.
  Uuid::Bytes bytes{};
  bytes[0] = family;
  bytes[12] = static_cast<std::uint8_t>(n >> 24);
  bytes[13] = static_cast<std::uint8_t>(n >> 16);
  bytes[14] = static_cast<std::uint8_t>(n >> 8);
  bytes[15] = static_cast<std::uint8_t>(n);
  return Uuid(bytes);
}

// The set-up part writes 2 turns, 8 departments, 100 slot events, 60 subjects, 180 teacher events,
// 12 activities, 12 rooms and 240 group events. That is 614 lines.
constexpr std::uint32_t kSubjects = 60;
constexpr std::uint32_t kTeachers = 90;
constexpr std::uint32_t kActivities = 12;
constexpr std::uint32_t kClassGroups = 30;
constexpr std::uint32_t kRooms = 12;
constexpr std::uint32_t kSubjectsPerGroup = 6;
constexpr std::uint32_t kDays = 5;
constexpr std::uint32_t kSlotsPerDay = 10;

// A log as a school's history holds it: the set-up of a mid-sized school,
// then years of changes to it, each event naming entities that earlier
// events created.
std::vector<std::string> make_log() {
  std::vector<std::string> lines;
  // Each event is turned into its compact text as soon as it is made, so the log holds only
  // strings, as a file would.
  auto add = [&lines](const SchoolEvent& event) { lines.push_back(to_compact_text(event)); };
  const auto name = [](const char* prefix, std::uint32_t n) { return prefix + std::to_string(n); };

  add(SchoolEvent::TurnAdded{.turn_id = entity(0x77, 0), .name = "Matí"});
  add(SchoolEvent::TurnAdded{.turn_id = entity(0x77, 1), .name = "Vesprada"});
  for (std::uint32_t d = 0; d < 8; ++d) {
    add(SchoolEvent::DepartmentAdded{.department_id = entity(0x66, d), .name = name("Departament ", d)});
  }
  for (std::uint32_t day = 0; day < kDays; ++day) {
    for (std::uint32_t period = 0; period < kSlotsPerDay; ++period) {
      // A slot's index is day * 10 + period. Slot d10+p runs from (8 + p):00 to (8 + p):55. Period
      // 3 is a break, periods 0–5 belong to turn 0 and periods 6–9 to turn 1.
      const Uuid slot = entity(0x55, day * kSlotsPerDay + period);
      const auto hour = static_cast<std::uint8_t>(8 + period);
      add(SchoolEvent::TimeSlotAdded{.time_slot_id = slot,
                                     .day_of_week = static_cast<DayOfWeek>(day),
                                     .start_time = TimeOfDay::hm(hour, 0),
                                     .end_time = TimeOfDay::hm(hour, 55),
                                     .on_call_teachers_required = 1,
                                     .kind = period == 3 ? SlotKind::Break : SlotKind::Class});
      add(SchoolEvent::TimeSlotTurnSet{.time_slot_id = slot, .turn_id = entity(0x77, period < 6 ? 0 : 1)});
    }
  }
  for (std::uint32_t n = 0; n < kSubjects; ++n) {
    add(SchoolEvent::SubjectCreated{
        .subject_id = entity(0x11, n), .name = name("Matèria ", n), .department_id = entity(0x66, n % 8)});
  }
  for (std::uint32_t n = 0; n < kTeachers; ++n) {
    add(SchoolEvent::TeacherAdded{
        .teacher_id = entity(0x22, n), .id_card = name("DNI", n), .full_name = name("Docent ", n)});
    add(SchoolEvent::TeacherDepartmentSet{.teacher_id = entity(0x22, n), .department_id = entity(0x66, n % 8)});
  }
  for (std::uint32_t n = 0; n < kActivities; ++n) {
    add(SchoolEvent::ComplementaryActivityAdded{.activity_id = entity(0xaa, n), .name = name("Activitat ", n)});
  }
  for (std::uint32_t n = 0; n < kRooms; ++n) {
    add(SchoolEvent::RoomAdded{.room_id = entity(0x44, n), .name = name("Aula ", n), .capacity = 30});
  }
  for (std::uint32_t n = 0; n < kClassGroups; ++n) {
    const Uuid group = entity(0x33, n);
    add(SchoolEvent::ClassGroupAdded{.class_group_id = group, .name = name("Grup ", n), .number_of_students = 25});
    // Group n prefers room n % 12 and gets subjects (n + 7k) % 60 for k = 0 to 5. For group 29
    // these are 29, 36, 43, 50, 57 and 4, each for 3 slots a week.
    add(SchoolEvent::ClassGroupPreferredRoomSet{.class_group_id = group, .room_id = entity(0x44, n % kRooms)});
    for (std::uint32_t k = 0; k < kSubjectsPerGroup; ++k) {
      add(SchoolEvent::WeeklySubjectRequirementAssigned{
          .class_group_id = group, .subject_id = entity(0x11, (n + k * 7) % kSubjects), .weekly_slots = 3});
    }
  }
  // The years of changes, round after round over every family.
  for (std::uint32_t i = 0; lines.size() < kEvents; ++i) {
    const Uuid teacher = entity(0x22, i % kTeachers);
    const Uuid subject = entity(0x11, i % kSubjects);
    const Uuid slot = entity(0x55, i % (kDays * kSlotsPerDay));
    const Uuid activity = entity(0xaa, i % kActivities);
    add(SchoolEvent::TeacherRenamed{.teacher_id = teacher, .to = name("Docent núm. ", i)});
    add(SchoolEvent::TeacherTurnOnCallSet{
        .teacher_id = teacher, .turn_id = entity(0x77, i % 2), .count = static_cast<std::int32_t>(i % 3)});
    add(SchoolEvent::TeacherIdCardSet{.teacher_id = teacher, .id_card = name("NIE", i)});
    add(SchoolEvent::SubjectRenamed{.subject_id = subject, .to = name("Matèria núm. ", i)});
    add(SchoolEvent::SubjectDepartmentSet{.subject_id = subject, .department_id = entity(0x66, i % 8)});
    add(SchoolEvent::TimeSlotOnCallTeachersRequiredSet{.time_slot_id = slot,
                                                       .on_call_teachers_required = static_cast<std::int32_t>(i % 4)});
    add(SchoolEvent::ComplementaryActivityWeeklyHoursSet{.activity_id = activity,
                                                         .weekly_hours = static_cast<std::int32_t>(1 + i % 3)});
    add(SchoolEvent::ComplementaryActivityParticipantsSet{
        .activity_id = activity, .all_teachers = i % 2 == 0, .teacher_ids = {teacher}});
    const Uuid group = entity(0x33, i % kClassGroups);
    // Picks one of the subjects the group already requires, with k = (i / 30) % 6 in the set-up's
    // formula. For i = 45 the group is 15, k is 1 and the subject is 22.
    const Uuid taught = entity(0x11, (i % kClassGroups + (i / kClassGroups) % kSubjectsPerGroup * 7) % kSubjects);
    add(SchoolEvent::TeacherAssignedToClassGroup{.class_group_id = group, .subject_id = taught, .teacher_id = teacher});
    add(SchoolEvent::WeeklySubjectRequirementAssigned{
        .class_group_id = group, .subject_id = taught, .weekly_slots = static_cast<std::int32_t>(2 + i % 3)});
    add(SchoolEvent::TeacherSlotAvoidanceSet{
        .teacher_id = teacher, .time_slot_id = slot, .level = static_cast<TeacherSlotAvoidanceLevel>(i % 3)});
    // Alternates between blocking and unblocking the same kind of group–slot pair, so the set of
    // blocked slots keeps changing and does not keep growing.
    if (i % 2 == 0) {
      add(SchoolEvent::ClassGroupSlotBlocked{.class_group_id = group, .time_slot_id = slot});
    } else {
      add(SchoolEvent::ClassGroupSlotUnblocked{.class_group_id = group, .time_slot_id = slot});
    }
    add(SchoolEvent::ClassGroupRenamed{.class_group_id = group, .to = name("Grup núm. ", i)});
  }
  // Cuts the log to kEvents lines if the last pass went past the count.
  lines.resize(kEvents);
  return lines;
}

// Times one call of work in seconds on the monotonic steady clock.
double seconds(const std::function<void()>& work) {
  const auto start = Clock::now();
  work();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

int main() {
  const std::vector<std::string> log = make_log();
  std::size_t bytes = 0;
  // Counts one newline per line, as a log file with one event per line would hold.
  for (const std::string& line : log) bytes += line.size() + 1;

  double best_parse = 0.0;
  double best_replay = 0.0;
  double best_total = 0.0;
  std::size_t teachers = 0;
  std::size_t avoidances = 0;
  std::size_t taught = 0;
  for (int round = 0; round < kRounds; ++round) {
    std::vector<SchoolEvent> events;
    events.reserve(log.size());
    // Parsing is timed on its own. Its events are kept so that replay can be timed apart from it.
    const double parse = seconds([&] {
      for (const std::string& line : log) events.push_back(*quorvel_domain::school::events::read_event_text(line));
    });
    // A new school for each round, so each replay starts from an empty school.
    School school(entity(0xbb, 0), "Institut");
    const double replay = seconds([&] {
      // Results of apply are ignored, so an event that a command turns down still counts in the
      // timing.
      for (const SchoolEvent& event : events) (void)school.apply(event);
    });
    // These counts come from the last round's school. Every round replays the same log.
    teachers = school.teachers().size();
    avoidances = school.teacher_slot_avoidances().size();
    taught = 0;
    // Counts the requirements that have a teacher assigned.
    for (const auto* group : school.class_groups()) {
      for (const auto& requirement : group->weekly_subject_requirements) taught += requirement.teacher_id ? 1 : 0;
    }
    const double total = parse + replay;
    // Keeps the round with the lowest total, so the printed parse and replay times come from one
    // round and are not two separate minimums.
    if (round == 0 || total < best_total) {
      best_parse = parse;
      best_replay = replay;
      best_total = total;
    }
  }
  const double n = static_cast<double>(log.size());
  std::printf("event log: %zu events, %.1f KiB (best of %d rounds)\n", log.size(), static_cast<double>(bytes) / 1024.0,
              kRounds);
  std::printf("  the school it builds: %zu teachers, %zu taught requirements, %zu avoidances\n", teachers, taught,
              avoidances);
  std::printf("  parse:          %8.1f ms  %10.0f events/s\n", best_parse * 1e3, n / best_parse);
  std::printf("  replay:         %8.1f ms  %10.0f events/s\n", best_replay * 1e3, n / best_replay);
  std::printf("  parse + replay: %8.1f ms  %10.0f events/s\n", best_total * 1e3, n / best_total);
  return 0;
}
