// A school at real scale, made from a few rules: the benchmark's input and
// the tests' check that a whole school builds and solves.

#include <algorithm>
#include <array>
#include <string>

#include "optimizer/week_builder.hpp"

namespace week_builder {

namespace {

using quorvel_application::rostering::RosteringElectiveBlock;
using quorvel_application::rostering::RosteringFollowsMember;
using quorvel_application::rostering::RosteringSimultaneousMember;

enum class RoomKind { Generic, Lab, Gym };

// One row per subject that every group takes: its weekly lesson count, how those lessons are cut
// into blocks, and its room kind.
struct SubjectPlan {
  const char* name;
  std::int32_t weekly;
  BlockPattern pattern;
  RoomKind room;
};

// Positions here are used by number below: Science (3) for labs, PE (4) for gyms and co-teachers,
// Maths (0) for the pin, English (2) and History (5) for the follows rule, and Music (7) for the
// simultaneous rule. The weekly counts add up to 24 lessons per group, against 35 class slots in
// the week.
const std::array<SubjectPlan, 10>& subject_plans() {
  static const std::array<SubjectPlan, 10> plans = {{
      {"Maths", 4, BlockPattern::spread(), RoomKind::Generic},
      {"Language", 4, BlockPattern::spread(), RoomKind::Generic},
      {"English", 3, BlockPattern::spread(), RoomKind::Generic},
      {"Science", 3, BlockPattern::fixed_blocks({2, 1}, {1}), RoomKind::Lab},
      {"PE", 2, BlockPattern::fixed_blocks({2}), RoomKind::Gym},
      {"History", 2, BlockPattern::spread(), RoomKind::Generic},
      {"Art", 2, BlockPattern::fixed_blocks({2}), RoomKind::Generic},
      {"Music", 1, BlockPattern::spread(), RoomKind::Generic},
      {"Technology", 2, BlockPattern::fixed_blocks({1, 1}, {2}), RoomKind::Generic},
      {"Tutorial", 1, BlockPattern::spread(), RoomKind::Generic},
  }};
  return plans;
}

// Sets each subject's staff size: a teacher takes 19 / weekly groups. A Maths teacher (4 a week)
// therefore takes 4 groups and teaches at most 16 Maths lessons.
constexpr std::int32_t sessions_per_teacher = 19;
constexpr int slots_per_day = 7;

}  // namespace

WeeklyRosteringArgs generated_school(int class_groups) {
  WeekBuilder week;
  const Uuid class_turn = week.add_turn();
  const Uuid break_turn = week.add_turn();
  // Ten groups per grade, rounded down. With 25 groups there are 2 grades, of groups 0 to 9 and 10
  // to 19, and groups 20 to 24 join no elective block.
  const int grades = std::max(1, class_groups / 10);

  std::vector<std::vector<RosteringSlot>> days;
  for (DayOfWeek day : {DayOfWeek::Monday, DayOfWeek::Tuesday, DayOfWeek::Wednesday, DayOfWeek::Thursday,
                        DayOfWeek::Friday}) {
    days.push_back(week.add_day(day, slots_per_day, 3));
  }
  // Class slots get the class turn and other slots the break turn. Cover is one teacher per 20
  // groups in class and one per 10 at breaks, at least 1, so 40 groups need 2 and 4.
  for (RosteringSlot& slot : week.args.slots) {
    slot.turn_id = slot.is_class() ? class_turn : break_turn;
    slot.on_call_teachers_required = slot.is_class() ? std::max(1, class_groups / 20) : std::max(1, class_groups / 10);
  }
  // add_day handed out copies before the turns were set.
  for (auto& day : days) {
    // These copies are used later to pin, block and avoid slots, so they get the class turn and
    // the class cover too.
    for (RosteringSlot& slot : day) {
      slot.turn_id = class_turn;
      slot.on_call_teachers_required = std::max(1, class_groups / 20);
    }
  }

  // subjects[s] matches subject_plans()[s]. Latin, Drama and Computing are offered only through
  // the elective blocks.
  std::vector<Uuid> subjects;
  for (const SubjectPlan& plan : subject_plans()) subjects.push_back(week.add_subject(plan.name));
  const Uuid latin = week.add_subject("Latin");
  const Uuid drama = week.add_subject("Drama");
  const Uuid computing = week.add_subject("Computing");

  // One 30-seat room per group plus two spare 20-seat rooms. Labs, gyms and computer rooms are
  // tied to their subject and grow with the school.
  for (int i = 0; i < class_groups + 2; ++i) week.add_room(i < class_groups ? 30 : 20);
  for (int i = 0; i < std::max(1, class_groups / 8); ++i) week.add_room(32, {subjects[3]}, "Lab");
  for (int i = 0; i < std::max(1, class_groups / 10); ++i) week.add_room(60, {subjects[4]}, "Gym");
  for (int i = 0; i < grades; ++i) week.add_room(30, {computing}, "Computer room");

  std::vector<Uuid> groups;
  // Sizes cycle from 22 to 30, so every group fits a 30-seat generic room.
  for (int i = 0; i < class_groups; ++i) groups.push_back(week.add_class_group(22 + i % 9, "Group " + std::to_string(i)));

  // Teachers of a subject take its groups round-robin, so neighbouring
  // groups never share a teacher.
  std::vector<Uuid> all_teachers;
  std::vector<std::vector<Uuid>> teachers_of(subject_plans().size());
  for (std::size_t s = 0; s < subject_plans().size(); ++s) {
    const std::int32_t per_teacher = std::max(1, sessions_per_teacher / subject_plans()[s].weekly);
    // Enough teachers for all groups, rounded up, and never fewer than 2. With 10 groups, Maths
    // gets (10 + 3) / 4 = 3 teachers, and Music, at 19 groups per teacher, still gets 2.
    const int count = std::max(2, (class_groups + per_teacher - 1) / per_teacher);
    for (int t = 0; t < count; ++t) {
      teachers_of[s].push_back(week.add_teacher(std::string(subject_plans()[s].name) + " teacher"));
      all_teachers.push_back(teachers_of[s].back());
    }
  }
  for (int g = 0; g < class_groups; ++g) {
    for (std::size_t s = 0; s < subject_plans().size(); ++s) {
      const auto& teachers = teachers_of[s];
      const Uuid teacher = teachers[static_cast<std::size_t>(g) % teachers.size()];
      // PE with a second teacher in every fifth group.
      std::optional<Uuid> co_teacher;
      // The next teacher in the round-robin, who differs from the main one because every subject
      // has at least two.
      if (s == 4 && g % 5 == 0) co_teacher = teachers[static_cast<std::size_t>(g + 1) % teachers.size()];
      week.require(groups[g], subjects[s], teacher, subject_plans()[s].weekly, subject_plans()[s].pattern,
                   co_teacher);
    }
  }

  for (int grade = 0; grade < grades; ++grade) {
    std::vector<Uuid> members;
    // The last grade stops at class_groups, so with fewer than 10 groups it holds all of them.
    for (int g = grade * 10; g < std::min(class_groups, grade * 10 + 10); ++g) members.push_back(groups[g]);
    std::vector<WeekBuilder::ElectiveSubject> offered;
    for (const Uuid& subject : {latin, drama, computing}) {
      // Each grade adds three new teachers, one per elective subject. They go into all_teachers so
      // the activities below can draw on them.
      offered.push_back({subject, week.add_teacher("Elective teacher")});
      all_teachers.push_back(*offered.back().teacher_id);
    }
    const Uuid block = week.add_elective(members, 2, offered, BlockPattern::spread(), "Options " + std::to_string(grade));
    // Only grade 0's block is pinned, to Tuesday's third class slot.
    if (grade == 0) week.pin_elective(block, days[1][2]);
    // History right after English in the grade's first group, and the
    // Music lessons of its next two groups together.
    week.add_follows(RosteringFollowsMember(WeekBuilder::requirement(members[0], subjects[2])),
                     RosteringFollowsMember(WeekBuilder::requirement(members[0], subjects[5])), true);
    // A grade has fewer than three members only when the school has fewer than 3 groups, because
    // every grade is otherwise a full block of ten.
    if (members.size() >= 3) {
      week.add_simultaneous({RosteringSimultaneousMember(WeekBuilder::requirement(members[1], subjects[7])),
                             RosteringSimultaneousMember(WeekBuilder::requirement(members[2], subjects[7]))});
    }
  }

  for (std::size_t t = 0; t < week.args.teachers.size(); ++t) {
    auto& teacher = week.args.teachers[t];
    // Teachers alternate: even positions give 1 on-call slot on the class turn, odd positions give
    // 2 on the break turn. The avoidances overlap by index, so teacher 0 gets all three and
    // teacher 35 gets the soft and the strong one.
    teacher.on_call_by_turn[t % 2 == 0 ? class_turn : break_turn] = 1 + static_cast<std::int32_t>(t % 2);
    if (t % 5 == 0) week.avoid(teacher.id, days[0][0], TeacherSlotAvoidanceLevel::Soft);
    if (t % 7 == 0) week.avoid(teacher.id, days[4][slots_per_day - 1], TeacherSlotAvoidanceLevel::Strong);
    if (t % 11 == 0) week.avoid(teacher.id, days[2][4], TeacherSlotAvoidanceLevel::Blocked);
  }
  // Groups 0, 10, 20 and so on cannot have a lesson in Friday's last slot.
  for (int g = 0; g < class_groups; g += 10) week.block(groups[g], days[4][slots_per_day - 1]);
  week.pin_session(groups[0], subjects[0], days[0][0]);

  // Teachers were added subject by subject with the elective teachers last. The meeting takes up
  // to six from the start of that order, and tutoring takes up to ten from the end.
  std::vector<Uuid> meeting(all_teachers.begin(), all_teachers.begin() + std::min<std::size_t>(6, all_teachers.size()));
  week.add_activity(1, meeting, ComplementaryScheduling::Together, false, "Department meeting");
  std::vector<Uuid> tutors(all_teachers.end() - std::min<std::size_t>(10, all_teachers.size()), all_teachers.end());
  week.add_activity(1, tutors, ComplementaryScheduling::Independent, true, "Tutoring");

  auto& objectives = week.args.objectives;
  // Every listed objective is switched on, with at least 2 teaching slots a day and a cap of 25
  // in-school slots a week.
  objectives.compact_teacher_days.enabled = true;
  objectives.compact_group_days.enabled = true;
  objectives.balance_teacher_load.enabled = true;
  objectives.min_daily_teaching_slots = {true, 2};
  objectives.max_weekly_in_school_slots = {true, 25, false};
  return week.args;
}

}  // namespace week_builder
