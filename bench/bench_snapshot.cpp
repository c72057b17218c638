// Figures of the snapshot record of a large school (60 class groups, 120
// teachers, 40 slots a week): how long each encoding takes to write, each
// reading path to read, and the conversion to and from the School.

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "common/json/value.hpp"
#include "common/json/writer.hpp"
#include "domain/school/memento/school_memento.hpp"
#include "domain/school/school.hpp"

namespace {

namespace json = quorvel_common::json;
namespace memento = quorvel_domain::memento;
namespace school = quorvel_domain::school;
using quorvel_common::TimeOfDay;
using quorvel_common::Uuid;
using Clock = std::chrono::steady_clock;

constexpr int kClassGroups = 60;
constexpr int kTeachers = 120;
constexpr int kDays = 5;
constexpr int kSlotsPerDay = 8;
constexpr int kSubjects = 16;
constexpr int kRooms = 45;
constexpr int kRequirementsPerGroup = 11;

// Distinct, reproducible identifiers: a kind byte, then the index.
Uuid id(std::uint8_t kind, int index) {
  // Only byte 0 (the kind) and bytes 12 to 15 (the index, big-endian) vary. Bytes 6 and 8 carry
  // the version 4 and variant bits of the standard UUID layout, so two calls give the same
  // identifier only when both kind and index match. For example, index 300 fills bytes 12 to 15
  // with 00 00 01 2C.
  Uuid::Bytes bytes{};
  bytes[0] = kind;
  bytes[6] = 0x40;
  bytes[8] = 0x80;
  bytes[12] = static_cast<std::uint8_t>(index >> 24);
  bytes[13] = static_cast<std::uint8_t>(index >> 16);
  bytes[14] = static_cast<std::uint8_t>(index >> 8);
  bytes[15] = static_cast<std::uint8_t>(index);
  return Uuid(bytes);
}

// Kind bytes passed to id(): the enumerators count up from Subject = 1 to Simultaneous = 10, so
// none equals the 0x5c used for the school itself.
enum Kind : std::uint8_t { Subject = 1, Teacher, Group, Room, Slot, Turn, Department, Block, Activity, Simultaneous };

// The memento is filled field by field rather than through School commands, so nothing here is
// checked until School::from_memento runs in main.
memento::SchoolMemento large_school() {
  memento::SchoolMemento m;
  m.id = id(0x5c, 1);
  m.name = "IES Gran";
  // Subjects and teachers pick their department with index % 8, so every department reference
  // names one of these eight.
  for (int d = 0; d < 8; ++d) m.departments.push_back({id(Department, d), "Departament " + std::to_string(d)});
  m.turns = {{id(Turn, 0), "Matí", 0}, {id(Turn, 1), "Vesprada", 1}};
  for (int s = 0; s < kSubjects; ++s) {
    // The code is three letters with a closing '\0' for std::string to stop at: s = 0 gives "ABC"
    // and s = 15 gives "PBC".
    const char code[] = {static_cast<char>('A' + s), 'B', 'C', '\0'};
    m.subjects.push_back(
        {id(Subject, s), "Assignatura " + std::to_string(s), "#2f4ea8", std::string(code), id(Department, s % 8)});
  }
  for (int t = 0; t < kTeachers; ++t) {
    m.teachers.push_back({id(Teacher, t),
                          "ID" + std::to_string(t),
                          "Docent " + std::to_string(t),
                          id(Department, t % 8),
                          3,
                          {{id(Turn, 0), 2}, {id(Turn, 1), 1}}});
  }
  for (int day = 0; day < kDays; ++day) {
    for (int period = 0; period < kSlotsPerDay; ++period) {
      // Period p runs from (8 + p):00 to (8 + p):55. Period 3 is a break, periods 0 to 4 belong to
      // turn 0 and 5 to 7 to turn 1. The slot index is day * 8 + period, so day 2, period 3 is
      // slot 19.
      const auto hour = static_cast<std::uint8_t>(8 + period);
      m.schedule.time_slots.push_back({id(Slot, day * kSlotsPerDay + period), static_cast<school::DayOfWeek>(day),
                                       TimeOfDay::hm(hour, 0), TimeOfDay::hm(hour, 55), 2,
                                       period == 3 ? school::SlotKind::Break : school::SlotKind::Class,
                                       id(Turn, period < 5 ? 0 : 1)});
    }
  }
  for (int r = 0; r < kRooms; ++r) {
    std::vector<Uuid> subjects;
    // Every fifth room (0, 5, ..., 40) is tied to subject r % 16, so room 40 gets subject 8. Every
    // other room has an empty subject list.
    if (r % 5 == 0) subjects.push_back(id(Subject, r % kSubjects));
    m.rooms.push_back({id(Room, r), "Aula " + std::to_string(r), 30, subjects});
  }
  for (int g = 0; g < kClassGroups; ++g) {
    // The home room is g % 45, so groups 45 to 59 share rooms 0 to 14 with groups 0 to 14.
    memento::ClassGroupMemento group{id(Group, g), "Grup " + std::to_string(g), 25, id(Room, g % kRooms), {}};
    for (int k = 0; k < kRequirementsPerGroup; ++k) {
      // Teachers rotate across all requirements in turn. For group 2, requirement 5 this gives (22
      // + 5) % 120 = 27.
      const int teacher = (g * kRequirementsPerGroup + k) % kTeachers;
      // Requirement k uses subject k, so subjects 11 to 15 never appear here. Requirements k = 0,
      // 3, 6, 9 get the fixed pattern, and k = 0, 4, 8 get the next teacher in the rotation as a
      // second teacher.
      group.weekly_subject_requirements.push_back(
          {id(Subject, k), 3, k % 3 == 0 ? school::BlockPattern::fixed_blocks({2, 1}, {1}) : school::BlockPattern{},
           id(Teacher, teacher),
           k % 4 == 0 ? std::optional<Uuid>(id(Teacher, (teacher + 1) % kTeachers)) : std::nullopt});
    }
    m.class_groups.push_back(std::move(group));
    // The block and the pin both land on slot g % 40; when g % 8 == 3 that slot is a break.
    m.class_group_slot_blocks.push_back({id(Group, g), id(Slot, g % (kDays * kSlotsPerDay))});
    m.roster_pins.push_back(school::RosterPin::session(id(Group, g), id(Subject, 1), id(Slot, g % 40)));
  }
  // Block b spans groups 6b and 6b + 1 and offers subjects 12 and 13, with teachers b and b + 10.
  for (int b = 0; b < 10; ++b) {
    m.electives.push_back(
        {id(Block, b),
         "Optativa " + std::to_string(b),
         {{id(Subject, 12), id(Teacher, b), std::nullopt}, {id(Subject, 13), id(Teacher, b + 10), std::nullopt}},
         {id(Group, 6 * b), id(Group, 6 * b + 1)},
         2,
         {}});
  }
  // Group s pairs blocks 2s and 2s + 1, so the five groups cover each of the ten blocks once.
  for (int s = 0; s < 5; ++s) {
    m.simultaneous_groups.push_back({id(Simultaneous, s),
                                     "Alhora " + std::to_string(s),
                                     {memento::SimultaneousMemberMemento::elective_block(id(Block, 2 * s)),
                                      memento::SimultaneousMemberMemento::elective_block(id(Block, 2 * s + 1))}});
  }
  // Teacher t avoids slots t, t + 7, t + 14 and t + 21 modulo 40, at levels 0, 1, 2, 0. Teacher
  // 30, for example, avoids slots 30, 37, 4 and 11.
  for (int t = 0; t < kTeachers; ++t) {
    for (int k = 0; k < 4; ++k) {
      m.teacher_slot_avoidances.push_back(
          {id(Teacher, t), id(Slot, (t + 7 * k) % 40), static_cast<school::TeacherSlotAvoidanceLevel>(k % 3)});
    }
  }
  // Even activities (0, 2, 4) set all_teachers and leave teacher_ids empty; odd ones name teachers
  // a and a + 1. The codes run "ACT" to "FCT".
  for (int a = 0; a < 6; ++a) {
    memento::ComplementaryActivityMemento activity;
    activity.id = id(Activity, a);
    activity.name = "Activitat " + std::to_string(a);
    activity.code = std::string(1, static_cast<char>('A' + a)) + "CT";
    activity.color = "#64748b";
    activity.weekly_hours = 2;
    activity.all_teachers = a % 2 == 0;
    if (!activity.all_teachers) activity.teacher_ids = {id(Teacher, a), id(Teacher, a + 1)};
    m.complementary_activities.push_back(activity);
  }
  return m;
}

// Mean seconds of `rounds` runs of `work`.
double mean_seconds(int rounds, const std::function<void()>& work) {
  // The clock is read once around the whole loop, so the mean also carries the loop and
  // std::function call costs, and no warm-up round is excluded.
  const auto start = Clock::now();
  for (int i = 0; i < rounds; ++i) work();
  return std::chrono::duration<double>(Clock::now() - start).count() / rounds;
}

// The label is left-aligned in 42 columns, followed by milliseconds to three decimals.
void report(const char* what, double seconds) { std::printf("%-42s %9.3f ms\n", what, seconds * 1e3); }

}  // namespace

int main() {
  constexpr int rounds = 50;
  // Lists in identifier order, as School::to_memento gives them.
  const memento::SchoolMemento record = school::School::from_memento(large_school()).to_memento();

  std::string pretty;
  std::string compact;
  // Both texts are made once before timing, so the read figures parse exactly what the write
  // figures produce.
  record.serialize_pretty(pretty);
  record.serialize_compact(compact);
  std::printf(
      "large school: %d class groups, %d teachers, %d slots a week; pretty %zu bytes, compact %zu bytes"
      "  [mean of %d]\n",
      kClassGroups, kTeachers, kDays * kSlotsPerDay, pretty.size(), compact.size(), rounds);

  // Each round writes into a new string, so the string's growth is part of the measured time.
  report("write pretty text (full school file)", mean_seconds(rounds, [&] {
           std::string out;
           record.serialize_pretty(out);
         }));
  report("write compact text (compressed snapshot)", mean_seconds(rounds, [&] {
           std::string out;
           record.serialize_compact(out);
         }));
  report("build JSON value", mean_seconds(rounds, [&] { (void)record.serialize_value(); }));

  // Every read and the validation below are ANDed into this flag inside the timed loops, so one
  // failing round is enough to print the warning.
  bool all_read = true;
  report("read pretty text (direct)",
         mean_seconds(rounds, [&] { all_read &= memento::SchoolMemento::deserialize(pretty).has_value(); }));
  report("read compact text (direct)",
         mean_seconds(rounds, [&] { all_read &= memento::SchoolMemento::deserialize(compact).has_value(); }));
  // The compact text is parsed once outside the timing, so the buffered figure covers only the
  // step from the tree to the memento.
  const json::Value tree = json::parse(compact).value();
  report("read held tree (buffered, parse excluded)",
         mean_seconds(rounds, [&] { all_read &= memento::SchoolMemento::deserialize_buffered(tree).has_value(); }));

  // This object gives to_memento a School to read; the line after it then rebuilds it on every
  // round.
  school::School rebuilt = school::School::from_memento(record);
  report("School::to_memento", mean_seconds(rounds, [&] { (void)rebuilt.to_memento(); }));
  report("School::from_memento", mean_seconds(rounds, [&] { rebuilt = school::School::from_memento(record); }));
  report("SchoolMemento::validate", mean_seconds(rounds, [&] { all_read &= record.validate().has_value(); }));
  // The exit status stays 0 either way; a failed read shows only as this line.
  if (!all_read) std::printf("warning: a read or the validation failed\n");
  return 0;
}
