// Figures of the PDF export: a school of 32 class groups, 60 teachers and
// 36 rooms over a five-day week of seven lessons and a recess, with a
// complete roster (lessons, an elective block, on-call duty and tutoring)
// built directly, is exported whole: every class-group, teacher and room
// document and the on-call document. Prints documents per second and the
// time of each whole export (the first one includes parsing the fonts).
//
//   bench_export [folder]   keeps the files in `folder` instead of a
//                           temporary folder that is removed afterwards

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <unistd.h>

#include "application/roster/roster_solution.hpp"
#include "application/schedule_export/export_roster.hpp"
#include "domain/school/school.hpp"
#include "exporters/pdf_roster_exporter.hpp"

namespace {

using quorvel_application::exporter::ExportDate;
using quorvel_application::exporter::ExportLabels;
using quorvel_application::roster::RosteredAssignment;
using quorvel_application::roster::RosterSolution;
using quorvel_application::rostering::RosteringSlot;
using quorvel_common::TimeOfDay;
using quorvel_common::Uuid;
using namespace quorvel_domain::school;
using Clock = std::chrono::steady_clock;

// Five days of seven lessons give 35 lesson slots a week, and each lesson slot gets a lesson for
// every one of the 32 groups, except the fourth-year groups in the elective slots.
constexpr int kDays = 5;
constexpr int kLessonsPerDay = 7;
// With 60 teachers for 32 groups, each lesson slot leaves at least 28 teachers without a class,
// and the on-call duty below is picked from them. The 36 rooms are 32 home rooms and 4
// laboratories.
constexpr int kClassGroups = 32;
constexpr int kTeachers = 60;
constexpr int kRooms = 36;
// Every round exports the same school and roster into the same folder. The file sizes are added up
// only once, after the last round.
constexpr int kRounds = 3;

// A subject's place in kSubjects is its identity: subject k gets id(2, k) and teacher t teaches
// subject t % 12.
struct SubjectSpec {
  const char* name;
  const char* color;
};
constexpr SubjectSpec kSubjects[] = {{"Mathematics", "#2f4ea8"},
                                     {"Spanish Language", "#b3261e"},
                                     {"English", "#0b7a75"},
                                     {"Biology and Geology", "#3f7d20"},
                                     {"Physics and Chemistry", "#7b3fa0"},
                                     {"Geography and History", "#a2620b"},
                                     {"Physical Education", "#c2185b"},
                                     {"Music", "#00838f"},
                                     {"Technology", "#5d4037"},
                                     {"Visual Arts", "#e65100"},
                                     {"Valencian Language", "#6a1b9a"},
                                     {"Philosophy", "#455a64"}};
constexpr int kSubjectCount = static_cast<int>(std::size(kSubjects));

// Teacher t takes given name t % 15 and family name (t / 15 + t) % 9. For t = 16 that is given
// name 1 and family name 8, so the 60 teachers do not all repeat the same pairs.
constexpr const char* kGivenNames[] = {"Núria", "Jordi", "María",  "Pau",    "Lucía", "Àlex",   "Carmen", "Joan",
                                       "Elena", "Marc",  "Isabel", "Sergio", "Laia",  "Andrés", "Rosa"};
constexpr const char* kFamilyNames[] = {"Álvarez Soler", "Ferrer", "García Puig", "Martínez", "Vidal Roca",
                                        "López",         "Serra",  "Navarro Gil", "Castelló"};

// Builds a fixed identifier from a family and an index. id(3, 16) formats as
// "00000003-0000-4000-8000-000000000010". The families are 1 time slots, 2 subjects, 3 teachers, 4
// rooms, 5 class groups, 6 the elective block, 7 the activity and 9 the school.
Uuid id(std::uint64_t kind, std::uint64_t n) {
  return *Uuid::parse(fmt::format("{:08x}-0000-4000-8000-{:012x}", kind, n));
}

// Stops the whole program with status 1 at the first command that fails, naming the step, so no
// half-built school is exported.
void must(const CommandResult& result, const char* what) {
  if (!result) {
    std::fprintf(stderr, "building the school failed at %s: %s\n", what, result.error().display().c_str());
    std::exit(1);
  }
}

// Lessons of 55 minutes from 08:00 with a 30-minute recess after the third.
std::pair<TimeOfDay, TimeOfDay> lesson_time(int lesson) {
  // Lesson 2 runs from 480 + 110 = 590 minutes (09:50) to 10:45. Lesson 3 starts at 480 + 165 + 30
  // = 675 (11:15), which leaves room for the 10:45–11:15 recess. Lesson 6 runs from 14:00 to
  // 14:55.
  const int start = 8 * 60 + lesson * 55 + (lesson >= 3 ? 30 : 0);
  const auto at = [](int minutes) {
    return TimeOfDay::hm(static_cast<std::uint8_t>(minutes / 60), static_cast<std::uint8_t>(minutes % 60));
  };
  return {at(start), at(start + 55)};
}

// Builds a lesson slot with the same time and the same count of 2 that build gives the school's
// lesson slot, so the roster's slots line up with the school's.
RosteringSlot slot(int day, int lesson) {
  const auto [start, end] = lesson_time(lesson);
  return RosteringSlot{static_cast<DayOfWeek>(day), start, end, 2, SlotKind::Class, std::nullopt};
}

// Uses the fixed 10:45–11:15 gap that lesson_time leaves after lesson 2. Its count of 3 matches
// the three recess duty teachers in the roster.
RosteringSlot recess(int day) {
  return RosteringSlot{
      static_cast<DayOfWeek>(day), TimeOfDay::hm(10, 45), TimeOfDay::hm(11, 15), 3, SlotKind::Break, std::nullopt};
}

// Keeps the school and its roster together. The roster refers to the school's subjects, teachers,
// rooms and groups only through the id() values that both use.
struct BenchSchool {
  School school{id(9, 1), "IES Institut Nord"};
  RosterSolution roster;
};

BenchSchool build() {
  BenchSchool b;
  School& s = b.school;
  // A lesson slot's index is d * 10 + l (0–6) and the recess uses d * 10 + 9. Day 4's slots are
  // therefore 40–46 and 49, and no two days share an index.
  for (int d = 0; d < kDays; ++d) {
    for (int l = 0; l < kLessonsPerDay; ++l) {
      const RosteringSlot at = slot(d, l);
      must(s.add_time_slot_to_schedule(id(1, static_cast<std::uint64_t>(d * 10 + l)), at.day_of_week, at.start, at.end,
                                       2, SlotKind::Class),
           "lesson slot");
    }
    const RosteringSlot pause = recess(d);
    must(s.add_time_slot_to_schedule(id(1, static_cast<std::uint64_t>(d * 10 + 9)), pause.day_of_week, pause.start,
                                     pause.end, 3, SlotKind::Break),
         "recess");
  }
  for (int k = 0; k < kSubjectCount; ++k) {
    must(s.add_subject(id(2, static_cast<std::uint64_t>(k)), kSubjects[k].name), "subject");
    must(s.modify_subject_color(id(2, static_cast<std::uint64_t>(k)),
                                quorvel_domain::SubjectColor::parse(kSubjects[k].color).value()),
         "colour");
  }
  for (int t = 0; t < kTeachers; ++t) {
    const std::string name = fmt::format("{} {}", kGivenNames[t % std::size(kGivenNames)],
                                         kFamilyNames[(t / std::size(kGivenNames) + t) % std::size(kFamilyNames)]);
    must(s.add_teacher(id(3, static_cast<std::uint64_t>(t)), fmt::format("T{:04}", t), name), "teacher");
  }
  for (int r = 0; r < kRooms; ++r) {
    // Rooms 0–31 are home rooms: r = 31 gives "Room 4.02". Rooms 32–35 become "Laboratory 1" to
    // "Laboratory 4".
    const std::string name = r < kClassGroups ? fmt::format("Room {}.{:02}", 1 + r / 10, r % 10 + 1)
                                              : fmt::format("Laboratory {}", r - kClassGroups + 1);
    must(s.add_room(id(4, static_cast<std::uint64_t>(r)), name, 30, {}), "room");
  }
  for (int g = 0; g < kClassGroups; ++g) {
    // Group g is in year 1 + g / 8 with letter g % 8, so groups 24–31 are the eight fourth-year
    // groups that the elective block takes.
    must(s.add_class_group(id(5, static_cast<std::uint64_t>(g)),
                           fmt::format("{}.º ESO {}", 1 + g / 8, "ABCDEFGH"[g % 8]), 25),
         "class group");
  }
  const Uuid electives = id(6, 1);
  std::set<Uuid> fourth_year;
  for (int g = 24; g < kClassGroups; ++g) fourth_year.insert(id(5, static_cast<std::uint64_t>(g)));
  // Offers subjects 7, 8 and 9 to the fourth-year groups. The roster below holds two sessions of
  // this block.
  must(s.add_elective_block(electives, "Electives 4th year",
                            {{id(2, 7), std::nullopt, std::nullopt},
                             {id(2, 8), std::nullopt, std::nullopt},
                             {id(2, 9), std::nullopt, std::nullopt}},
                            fourth_year, 2),
       "elective block");
  // Unlike the other steps, this command's result is not passed to must.
  s.add_complementary_activity(id(7, 1), "Tutoring");

  // Teacher t teaches subject t % 12; at lesson k of the week, group g has
  // teacher (g + k) % 60, so no teacher is in two places at once.
  RosterSolution& roster = b.roster;
  for (int d = 0; d < kDays; ++d) {
    for (int l = 0; l < kLessonsPerDay; ++l) {
      // k numbers the lesson slots of the week from 0 to 34. It shifts the group-to-teacher
      // rotation and the on-call scan from one slot to the next.
      const int k = d * kLessonsPerDay + l;
      // Lesson 5 of days 1 and 3 holds the elective block instead of the fourth-year groups'
      // normal lessons.
      const bool elective_slot = (d == 1 || d == 3) && l == 5;
      // Marks the teachers who already have a class in this slot, so that on-call duty goes only
      // to teachers who are free.
      std::vector<bool> busy(kTeachers, false);
      for (int g = 0; g < kClassGroups; ++g) {
        if (elective_slot && g >= 24) continue;
        // For a fixed k, the 32 values g + k are all different modulo 60, so each group in a slot
        // gets its own teacher. For example, k = 34 and g = 31 give teacher 5.
        const int t = (g + k) % kTeachers;
        busy[static_cast<std::size_t>(t)] = true;
        std::optional<Uuid> co_teacher;
        // Groups 0, 8, 16 and 24 get a second teacher, 31 places further round, in lesson 2 of
        // every day. The second teacher is not marked busy.
        if (g % 8 == 0 && l == 2) co_teacher = id(3, static_cast<std::uint64_t>((t + 31) % kTeachers));
        // Subjects 3 and 4 are taught in laboratory 32 + g % 4. Every other subject is taught in
        // the group's home room g.
        const int room = t % kSubjectCount == 3 || t % kSubjectCount == 4 ? kClassGroups + g % 4 : g;
        roster.assignments.push_back(RosteredAssignment{
            id(5, static_cast<std::uint64_t>(g)), id(2, static_cast<std::uint64_t>(t % kSubjectCount)),
            id(3, static_cast<std::uint64_t>(t)), co_teacher, id(4, static_cast<std::uint64_t>(room)), slot(d, l)});
      }
      // All eight fourth-year groups share one elective session. Teachers 55, 56 and 57 teach the
      // three options in laboratories 32, 33 and 34, and are then marked busy.
      if (elective_slot) {
        std::vector<Uuid> groups(fourth_year.begin(), fourth_year.end());
        roster.elective_sessions.push_back({electives,
                                            slot(d, l),
                                            groups,
                                            {{id(2, 7), id(3, 55), std::nullopt, id(4, 32)},
                                             {id(2, 8), id(3, 56), std::nullopt, id(4, 33)},
                                             {id(2, 9), id(3, 57), std::nullopt, id(4, 34)}}});
        for (int t : {55, 56, 57}) busy[static_cast<std::size_t>(t)] = true;
      }
      std::vector<Uuid> on_call;
      // Takes at most two free teachers, scanning round from teacher 7k. For k = 1 the scan starts
      // at 7, finds teachers 7–32 busy (they teach groups 0–31), and picks 33 and 34.
      for (int t = 0; t < kTeachers && on_call.size() < 2; ++t) {
        const int candidate = (t + k * 7) % kTeachers;
        if (!busy[static_cast<std::size_t>(candidate)]) on_call.push_back(id(3, static_cast<std::uint64_t>(candidate)));
      }
      roster.on_call_sessions.push_back({slot(d, l), on_call});
    }
    // Each day's recess gets three duty teachers, 3d to 3d + 2, so day 4 gets teachers 12, 13 and
    // 14.
    roster.on_call_sessions.push_back(
        {recess(d),
         {id(3, static_cast<std::uint64_t>(d * 3)), id(3, static_cast<std::uint64_t>(d * 3 + 1)),
          id(3, static_cast<std::uint64_t>(d * 3 + 2))}});
    // Tutoring takes lesson 6 of each day, with teachers 40 + d and 45 + d.
    roster.complementary_sessions.push_back(
        {id(7, 1), slot(d, 6), {id(3, static_cast<std::uint64_t>(40 + d)), id(3, static_cast<std::uint64_t>(45 + d))}});
  }
  roster.version = 0;
  return b;
}

ExportLabels labels() {
  return ExportLabels{
      "Monday",   "Tuesday",         "Wednesday",         "Thursday",       "Friday",       "Saturday",
      "Sunday",   "Class timetable", "Teacher timetable", "Room timetable", "On-call duty", "Classes",
      "Teachers", "Rooms",           "On call",           "Recess",         "1 option",     "{count} options"};
}

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  // The school is built once, before any timing, so the rounds measure only the export.
  const BenchSchool b = build();
  // Any argument keeps the files and is taken as the folder to write them to.
  const bool keep = argc > 1;
  // The process id in the folder name keeps runs that overlap in time from writing into the same
  // temporary folder.
  const fs::path folder =
      keep ? fs::path(argv[1]) : fs::temp_directory_path() / fmt::format("quorvel-bench-export-{}", ::getpid());
  // One exporter is used for every round.
  const quorvel_exporters::PdfRosterExporter exporter;

  std::printf("school: %d class groups, %d teachers, %d rooms, %zu lessons, %zu on-call sessions\n", kClassGroups,
              kTeachers, kRooms, b.roster.assignments.size(), b.roster.on_call_sessions.size());
  for (int round = 1; round <= kRounds; ++round) {
    const auto start = Clock::now();
    // The fixed export date means that, from round to round, only the time changes and not the
    // input.
    const auto summary = quorvel_application::schedule_export::export_roster(
        b.school, b.roster, labels(), folder.string(), ExportDate{2025, 3, 5}, exporter);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    // A failed export ends the program with status 1. The temporary folder is then left in place.
    if (!summary) {
      std::fprintf(stderr, "export failed: %s\n", summary.error().to_string().c_str());
      return 1;
    }
    // Adds up the documents of every kind. The rate is this total divided by the round's wall
    // time.
    const auto documents = summary->class_count + summary->teacher_count + summary->room_count + summary->on_call_count;
    std::printf(
        "export %d: %llu documents (%llu classes, %llu teachers, %llu rooms, %llu on-call) in %.3f s, "
        "%.1f documents/s\n",
        round, static_cast<unsigned long long>(documents), static_cast<unsigned long long>(summary->class_count),
        static_cast<unsigned long long>(summary->teacher_count), static_cast<unsigned long long>(summary->room_count),
        static_cast<unsigned long long>(summary->on_call_count), seconds, static_cast<double>(documents) / seconds);
  }
  std::uintmax_t bytes = 0;
  // Walks the folder recursively and adds up the size of every regular file. The total is printed
  // in megabytes of 10^6 bytes.
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) bytes += entry.file_size();
  }
  std::printf("files: %.1f MB in all\n", static_cast<double>(bytes) / 1e6);
  // Only a temporary folder is removed. A folder given as an argument keeps its files.
  if (!keep) fs::remove_all(folder);
  return 0;
}
