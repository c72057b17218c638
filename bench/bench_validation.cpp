// Figures of the feasibility validation: a school of 60 class groups, 120
// teachers and 40 slots a week, with elective blocks and simultaneous and
// follows groups, is built through its commands, turned into the rostering
// input and checked, each step timed over many rounds.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include <fmt/format.h>

#include "application/rostering/rostering_args_from.hpp"
#include "application/validation/validate_rostering.hpp"
#include "domain/school/school.hpp"

namespace {

using quorvel_common::TimeOfDay;
using quorvel_common::Uuid;
using namespace quorvel_domain::school;
using Clock = std::chrono::steady_clock;

// Five days of eight periods give 40 slots, 35 of them class slots.
constexpr int kDays = 5;
constexpr int kPeriods = 8;  // the fourth period of each day is a break
constexpr int kSubjects = 10;
constexpr int kTeachers = 120;
constexpr int kClassGroups = 60;
constexpr int kRequirementsPerGroup = 8;
// Weekly lessons of a group's k-th requirement; the eight values sum to 26 per group.
constexpr int kWeeklyLessons[kRequirementsPerGroup] = {4, 4, 4, 3, 3, 3, 3, 2};

// Makes the text with the kind as 8 hex digits and n as 12. For example, kind 3 and n 42 give
// 00000003-0000-4000-8000-00000000002a.
Uuid id(std::uint64_t kind, std::uint64_t n) {
  return *Uuid::parse(fmt::format("{:08x}-0000-4000-8000-{:012x}", kind, n));
}
// Slots are numbered day-major: day 2, period 3 gives n = 19.
Uuid slot_id(int day, int period) { return id(1, static_cast<std::uint64_t>(day * kPeriods + period)); }
Uuid subject_id(int k) { return id(2, static_cast<std::uint64_t>(k)); }
Uuid teacher_id(int t) { return id(3, static_cast<std::uint64_t>(t)); }
Uuid room_id(int r) { return id(4, static_cast<std::uint64_t>(r)); }
Uuid group_id(int g) { return id(5, static_cast<std::uint64_t>(g)); }
Uuid turn_id(int t) { return id(6, static_cast<std::uint64_t>(t)); }

// Ends the program with status 1 at the first failed command and names the step, so the timings in
// main only ever run on a fully built school.
void must(const CommandResult& result, const char* what) {
  if (!result) {
    std::fprintf(stderr, "building the school failed at %s: %s\n", what, result.error().display().c_str());
    std::exit(1);
  }
}

School build_school() {
  // Commands come in dependency order: turns before the slots that use them, then subjects and
  // teachers before the rooms, groups and requirements that name them.
  School s(id(9, 1), "Large school");
  must(s.add_turn(turn_id(0), "Morning"), "turn");
  must(s.add_turn(turn_id(1), "Midday"), "turn");
  for (int d = 0; d < kDays; ++d) {
    for (int p = 0; p < kPeriods; ++p) {
      const auto hour = static_cast<std::uint8_t>(8 + p);
      const SlotKind kind = p == 3 ? SlotKind::Break : SlotKind::Class;
      must(s.add_time_slot_to_schedule(slot_id(d, p), static_cast<DayOfWeek>(d), TimeOfDay::hm(hour, 0),
                                       TimeOfDay::hm(hour, 55), 0, kind),
           "time slot");
      // Periods 0 to 3 go to turn 0 (including the break) and periods 4 to 7 go to turn 1.
      must(s.set_time_slot_turn(slot_id(d, p), turn_id(p < 4 ? 0 : 1)), "slot turn");
      must(s.set_time_slot_on_call_teachers_required(slot_id(d, p), 1), "on-call count");
    }
  }
  for (int k = 0; k < kSubjects; ++k) must(s.add_subject(subject_id(k), fmt::format("Subject {}", k)), "subject");
  for (int t = 0; t < kTeachers; ++t) {
    must(s.add_teacher(teacher_id(t), fmt::format("{:08}T", t), fmt::format("Teacher {}", t)), "teacher");
    // Even teachers get turn 0 with the value 1; odd teachers get turn 1 with the value 2.
    must(s.set_teacher_turn_on_call(teacher_id(t), turn_id(t % 2), 1 + t % 2), "teacher duties");
    // Teacher t avoids day t % 5, period t % 8, at level t % 3; teacher 13 avoids day 3, period 5
    // at level 1.
    must(s.set_teacher_slot_avoidance(teacher_id(t), slot_id(t % kDays, t % kPeriods),
                                      static_cast<TeacherSlotAvoidanceLevel>(t % 3)),
         "avoidance");
  }
  // Subjects 0 and 1 have rooms of their own; everything else is taught in
  // general-purpose rooms.
  for (int r = 0; r < 40; ++r) must(s.add_room(room_id(r), fmt::format("Room {}", r), 30, {}), "room");
  // Labs 40 and 42 belong to subject 0, and labs 41 and 43 to subject 1.
  for (int r = 40; r < 44; ++r) must(s.add_room(room_id(r), fmt::format("Lab {}", r), 30, {subject_id(r % 2)}), "lab");
  for (int g = 0; g < kClassGroups; ++g) {
    must(s.add_class_group(group_id(g), fmt::format("Group {}", g), 20 + g % 10), "class group");
    for (int k = 0; k < kRequirementsPerGroup; ++k) {
      // A group takes eight consecutive subjects starting at g % 10, so group 7 takes 7, 8, 9, 0,
      // 1, 2, 3, 4, and its k-th subject gets kWeeklyLessons[k] lessons.
      const int subject = (g + k) % kSubjects;
      must(s.assign_weekly_subject_requirement(group_id(g), subject_id(subject), kWeeklyLessons[k]), "requirement");
      // With eight requirements per group, 15 groups use up the 120 teachers before the rotation
      // repeats.
      must(s.assign_teacher_to_class_group(group_id(g), subject_id(subject),
                                           teacher_id((g * kRequirementsPerGroup + k) % kTeachers)),
           "teacher assignment");
      // Only the first requirement gets a co-teacher, 60 places further on in the rotation: group
      // 0 has teacher 0 with co-teacher 60.
      if (k == 0) {
        must(s.assign_co_teacher_to_class_group(group_id(g), subject_id(subject),
                                                teacher_id((g * kRequirementsPerGroup + 60) % kTeachers)),
             "co-teacher");
      }
    }
    // Each group blocks the last period of day g % 5.
    must(s.block_class_group_slot(group_id(g), slot_id(g % kDays, kPeriods - 1)), "slot block");
  }
  for (int a = 0; a < 4; ++a)
    s.add_complementary_activity(id(7, static_cast<std::uint64_t>(a)), fmt::format("Duty {}", a));
  // The objectives are read, changed and written back, so the settings not touched here keep their
  // current values.
  auto objectives = s.rostering_objectives();
  objectives.min_daily_teaching_slots = {true, 2};
  objectives.max_weekly_in_school_slots = {true, 25, false};
  s.set_rostering_objectives(objectives);

  // Block b joins groups 2b and 2b + 1. It offers subject b with teacher b, and subject b + 1 with
  // teacher b + 60 and co-teacher b + 61.
  for (int b = 0; b < 10; ++b) {
    const Uuid block = id(8, static_cast<std::uint64_t>(b));
    must(s.add_elective_block(block, fmt::format("Options {}", b),
                              {{subject_id(b % kSubjects), teacher_id(b), {}},
                               {subject_id((b + 1) % kSubjects), teacher_id(b + 60), teacher_id(b + 61)}},
                              {group_id(2 * b), group_id(2 * b + 1)}, 2),
         "elective block");
    must(s.set_elective_block_block_pattern(block, BlockPattern::fixed_blocks({2})), "elective pattern");
    // Groups 40 to 59 take subject b % 10 four times a week, and then b + 1.
    const Uuid first_subject = subject_id(b % kSubjects);
    // Both members exist: groups 40 + b and 50 + b start their subjects at (40 + b) % 10 = b, so
    // subject b is their k = 0 requirement.
    must(s.add_simultaneous_group(id(10, static_cast<std::uint64_t>(b)), fmt::format("Together {}", b),
                                  {SimultaneousMember::requirement(group_id(40 + b), first_subject),
                                   SimultaneousMember::requirement(group_id(50 + b), first_subject)}),
         "simultaneous group");
    // Group 40 + b has subject b + 1 as its k = 1 requirement. The last argument is true for even
    // b only.
    must(s.add_follows_group(id(11, static_cast<std::uint64_t>(b)), fmt::format("Then {}", b),
                             FollowsMember::requirement(group_id(40 + b), first_subject),
                             FollowsMember::requirement(group_id(40 + b), subject_id((b + 1) % kSubjects)), b % 2 == 0),
         "follows group");
  }
  return s;
}

template <typename Work>
void report(const char* what, int rounds, Work work) {
  // One untimed run comes first, so the per-run figure leaves out first-call costs.
  work();  // warm up
  const auto start = Clock::now();
  for (int i = 0; i < rounds; ++i) work();
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  std::printf("%-40s %9.3f ms per run (%d runs)\n", what, 1000.0 * seconds / rounds, rounds);
}

}  // namespace

int main() {
  const auto start = Clock::now();
  // The build is timed once here, outside report, because building the school is not repeated.
  const School school = build_school();
  std::printf("%-40s %9.3f ms\n", "building the school through commands",
              1000.0 * std::chrono::duration<double>(Clock::now() - start).count());

  const auto args = quorvel_application::rostering::rostering_args_from(school);
  // This run only gives the counts printed below; the timed runs repeat the same calls.
  const auto issues = quorvel_application::validation::validate_rostering(args);
  std::printf("input: %zu slots, %zu teachers, %zu class groups, %zu elective blocks; %zu issues\n", args.slots.size(),
              args.teachers.size(), args.class_groups.size(), args.elective_blocks.size(), issues.size());

  // Every timed result is added into sink, and main exits with 1 only if all of them summed to
  // zero.
  std::size_t sink = 0;
  report("rostering_args_from", 200,
         [&] { sink += quorvel_application::rostering::rostering_args_from(school).slots.size(); });
  report("validate_rostering (all fifteen checks)", 200,
         [&] { sink += quorvel_application::validation::validate_rostering(args).size(); });
  // Both steps are timed together each round, so this figure includes building the input again
  // rather than reusing args.
  report("input and checks together", 200, [&] {
    sink +=
        quorvel_application::validation::validate_rostering(quorvel_application::rostering::rostering_args_from(school))
            .size();
  });
  return sink == 0 ? 1 : 0;
}
