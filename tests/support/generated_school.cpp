// A school at real scale, made from a few rules: the benchmark's input and
// the tests' check that a whole school builds and solves.
//
// It is meant to be a school that has a complete timetable, as a real one
// does: teachers carry a full-time load of 15 or 16 lessons (never fewer
// than the daily minimum asks over the week), teach the elective options
// beside their own subject, owe enough on-call duties to cover every slot,
// and stay within the weekly in-school maximum with their duties and
// activities; labs and gyms are used for about half of the week. The
// feasibility checks find nothing in it.

#include <algorithm>
#include <array>
#include <string>
#include <unordered_map>

#include "quorvel_test/rostering_input.hpp"

namespace quorvel_test {

namespace {

using quorvel_application::rostering::RosteringFollowsMember;
using quorvel_application::rostering::RosteringSimultaneousMember;

enum class RoomKind { Generic, Lab, Gym };

// A department's teachers teach all of its subjects to the groups they
// take, round-robin, so neighbouring groups never share a teacher.
enum Department { Maths, Language, English, Science, PhysicalEducation, Humanities, Arts, Technology };
constexpr std::array<int, 8> groups_per_teacher = {4, 4, 5, 5, 8, 5, 5, 8};

struct SubjectPlan {
  const char* name;
  std::int32_t weekly;
  BlockPattern pattern;
  RoomKind room;
  Department department;
};

// 24 lessons a week per group, 26 with the elective block.
const std::array<SubjectPlan, 10>& subject_plans() {
  static const std::array<SubjectPlan, 10> plans = {{
      {"Maths", 4, BlockPattern::spread(), RoomKind::Generic, Maths},
      {"Language", 4, BlockPattern::spread(), RoomKind::Generic, Language},
      {"English", 3, BlockPattern::spread(), RoomKind::Generic, English},
      {"Science", 3, BlockPattern::fixed_blocks({2, 1}, {1}), RoomKind::Lab, Science},
      {"PE", 2, BlockPattern::fixed_blocks({2}), RoomKind::Gym, PhysicalEducation},
      {"History", 2, BlockPattern::spread(), RoomKind::Generic, Humanities},
      {"Art", 2, BlockPattern::fixed_blocks({2}), RoomKind::Generic, Arts},
      {"Music", 1, BlockPattern::spread(), RoomKind::Generic, Arts},
      {"Technology", 2, BlockPattern::fixed_blocks({1, 1}, {2}), RoomKind::Generic, Technology},
      {"Tutorial", 1, BlockPattern::spread(), RoomKind::Generic, Humanities},
  }};
  return plans;
}
constexpr std::size_t maths = 0, english = 2, science = 3, pe = 4, history = 5;

constexpr int slots_per_day = 7;
constexpr int class_slots_in_week = 5 * slots_per_day;
constexpr int elective_lessons = 2;
constexpr std::int32_t class_turn_duties = 3;
constexpr std::int32_t break_turn_duties = 1;

int ceil_div(int a, int b) { return (a + b - 1) / b; }

// Rooms of a kind enough for its weekly lessons to fill about 60% of them.
int rooms_for(int weekly_lessons) { return std::max(1, ceil_div(weekly_lessons * 10, class_slots_in_week * 6)); }

}  // namespace

void switch_on_every_objective(WeeklyRosteringArgs& args) {
  auto& objectives = args.objectives;
  objectives.compact_teacher_days.enabled = true;
  objectives.compact_group_days.enabled = true;
  objectives.balance_teacher_load.enabled = true;
  objectives.min_daily_teaching_slots = {true, 2};
  objectives.max_weekly_in_school_slots = {true, 25, false};
}

WeeklyRosteringArgs generated_school(int class_groups) {
  WeekBuilder week;
  const Uuid class_turn = week.add_turn();
  const Uuid break_turn = week.add_turn();
  const int grades = std::max(1, class_groups / 10);

  std::vector<std::vector<RosteringSlot>> days;
  for (DayOfWeek day :
       {DayOfWeek::Monday, DayOfWeek::Tuesday, DayOfWeek::Wednesday, DayOfWeek::Thursday, DayOfWeek::Friday}) {
    days.push_back(week.add_day(day, slots_per_day, 3));
  }
  // One teacher on call in every lesson for each 15 groups, and one at
  // every break for each 10.
  const std::int32_t on_call_in_lessons = std::max(1, class_groups / 15);
  const std::int32_t on_call_at_breaks = std::max(1, class_groups / 10);
  for (RosteringSlot& slot : week.args.slots) {
    slot.turn_id = slot.is_class() ? class_turn : break_turn;
    slot.on_call_teachers_required = slot.is_class() ? on_call_in_lessons : on_call_at_breaks;
  }
  // add_day handed out copies before the turns were set.
  for (auto& day : days) {
    for (RosteringSlot& slot : day) {
      slot.turn_id = class_turn;
      slot.on_call_teachers_required = on_call_in_lessons;
    }
  }

  std::vector<Uuid> subjects;
  for (const SubjectPlan& plan : subject_plans()) subjects.push_back(week.add_subject(plan.name));
  const Uuid latin = week.add_subject("Latin");
  const Uuid drama = week.add_subject("Drama");
  const Uuid computing = week.add_subject("Computing");

  for (int i = 0; i < class_groups + 2; ++i) week.add_room(i < class_groups ? 30 : 20);
  const int science_lessons = class_groups * subject_plans()[science].weekly;
  const int pe_lessons = class_groups * subject_plans()[pe].weekly;
  for (int i = 0; i < rooms_for(science_lessons); ++i) week.add_room(32, {subjects[science]}, "Lab");
  for (int i = 0; i < rooms_for(pe_lessons); ++i) week.add_room(60, {subjects[pe]}, "Gym");
  for (int i = 0; i < grades; ++i) week.add_room(30, {computing}, "Computer room");

  std::vector<Uuid> groups;
  for (int i = 0; i < class_groups; ++i)
    groups.push_back(week.add_class_group(22 + i % 9, "Group " + std::to_string(i)));

  std::vector<std::vector<Uuid>> teachers_of(groups_per_teacher.size());
  for (std::size_t d = 0; d < groups_per_teacher.size(); ++d) {
    const int count = std::max(1, ceil_div(class_groups, groups_per_teacher[d]));
    for (int t = 0; t < count; ++t) teachers_of[d].push_back(week.add_teacher("Teacher"));
  }
  std::unordered_map<Uuid, int> lessons_of;
  for (int g = 0; g < class_groups; ++g) {
    for (std::size_t s = 0; s < subject_plans().size(); ++s) {
      const SubjectPlan& plan = subject_plans()[s];
      const auto& teachers = teachers_of[plan.department];
      const Uuid teacher = teachers[static_cast<std::size_t>(g) % teachers.size()];
      // PE with a second teacher in every fifth group.
      std::optional<Uuid> co_teacher;
      if (s == pe && g % 5 == 0) co_teacher = teachers[static_cast<std::size_t>(g + 1) % teachers.size()];
      week.require(groups[g], subjects[s], teacher, plan.weekly, plan.pattern, co_teacher);
      for (const auto& who : {std::optional<Uuid>(teacher), co_teacher}) {
        if (who) lessons_of[*who] += plan.weekly;
      }
    }
  }
  // The department's teacher with the fewest lessons takes an option.
  const auto least_loaded = [&](Department department) {
    const auto& teachers = teachers_of[department];
    const Uuid chosen = *std::min_element(teachers.begin(), teachers.end(),
                                          [&](const Uuid& a, const Uuid& b) { return lessons_of[a] < lessons_of[b]; });
    lessons_of[chosen] += elective_lessons;
    return chosen;
  };

  for (int grade = 0; grade < grades; ++grade) {
    std::vector<Uuid> members;
    for (int g = grade * 10; g < std::min(class_groups, grade * 10 + 10); ++g) members.push_back(groups[g]);
    std::vector<WeekBuilder::ElectiveSubject> offered = {
        {latin, least_loaded(Language)}, {drama, least_loaded(Arts)}, {computing, least_loaded(Technology)}};
    const Uuid block = week.add_elective(members, elective_lessons, offered, BlockPattern::spread(),
                                         "Options " + std::to_string(grade));
    if (grade == 0) week.pin_elective(block, days[1][2]);
    // History right after English in the grade's first group, and the
    // Maths of its next two groups at the same time (set by level).
    week.add_follows(RosteringFollowsMember(WeekBuilder::requirement(members[0], subjects[english])),
                     RosteringFollowsMember(WeekBuilder::requirement(members[0], subjects[history])), true);
    if (members.size() >= 3) {
      week.add_simultaneous({RosteringSimultaneousMember(WeekBuilder::requirement(members[1], subjects[maths])),
                             RosteringSimultaneousMember(WeekBuilder::requirement(members[2], subjects[maths]))});
    }
  }

  for (std::size_t t = 0; t < week.args.teachers.size(); ++t) {
    auto& teacher = week.args.teachers[t];
    teacher.on_call_by_turn[class_turn] = class_turn_duties;
    teacher.on_call_by_turn[break_turn] = break_turn_duties;
    if (t % 5 == 0) week.avoid(teacher.id, days[0][0], TeacherSlotAvoidanceLevel::Soft);
    if (t % 7 == 0) week.avoid(teacher.id, days[4][slots_per_day - 1], TeacherSlotAvoidanceLevel::Strong);
    if (t % 11 == 0) week.avoid(teacher.id, days[2][4], TeacherSlotAvoidanceLevel::Blocked);
  }
  for (int g = 0; g < class_groups; g += 10) week.block(groups[g], days[4][slots_per_day - 1]);
  week.pin_session(groups[0], subjects[maths], days[0][0]);

  std::vector<Uuid> all_teachers;
  for (const auto& teacher : week.args.teachers) all_teachers.push_back(teacher.id);
  std::vector<Uuid> meeting(all_teachers.begin(), all_teachers.begin() + std::min<std::size_t>(6, all_teachers.size()));
  week.add_activity(1, meeting, ComplementaryScheduling::Together, false, "Department meeting");
  std::vector<Uuid> tutors(all_teachers.end() - std::min<std::size_t>(10, all_teachers.size()), all_teachers.end());
  week.add_activity(1, tutors, ComplementaryScheduling::Independent, true, "Tutoring");

  switch_on_every_objective(week.args);
  return week.args;
}

}  // namespace quorvel_test
