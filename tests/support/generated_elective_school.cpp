// An upper school whose week is mostly elective blocks: eight grades of
// seven class groups; each grade meets in ten bands, a band being two or
// three elective blocks that together take all seven groups at the same
// time; every block offers two to four options, each with its own teacher
// and, for the subjects that have them, its own special room. Beside the
// bands a group has a little of its own: PE as one double lesson, two core
// lessons and a tutorial.
//
// The week is made from a timetable planted first, so that a complete one
// exists: the bands of a grade sit in five periods of each day (rotated from
// grade to grade), its groups' own lessons in the other three; teachers are
// given options only where their planted lessons leave them free, and the
// rooms of each special subject, and the general rooms, are as many as the
// planted week uses at its busiest plus one. The optimizer sees none of this.
//
// The daily minimum: with every objective switched on, every teacher would
// be asked for two lessons on every day, which the teachers with few
// lessons cannot give, so that variant has no complete week (it measures
// how soon the optimizer proves that a rule must bend). The keepable
// variant asks for one lesson a day and blocks each teacher on the days the
// planted week leaves them free.

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <string>

#include "quorvel_test/rostering_input.hpp"

namespace quorvel_test {

namespace {

constexpr int days_in_week = 5;
constexpr int periods_per_day = 8;
constexpr int break_after_period = 4;
constexpr int grades = 8;
constexpr int groups_per_grade = 7;
constexpr int bands_per_grade = 10;
constexpr int band_periods = 5;  // periods of each day that a grade's bands use
constexpr int most_lessons_per_teacher = 20;

enum class RoomKind { General, Special };

struct OptionSubject {
  const char* name;
  RoomKind room;
};

const std::array<OptionSubject, 20>& option_subjects() {
  static const std::array<OptionSubject, 20> subjects = {{
      {"Physics", RoomKind::Special},    {"Chemistry", RoomKind::Special}, {"Biology", RoomKind::Special},
      {"Art", RoomKind::Special},        {"Music", RoomKind::Special},     {"Computing", RoomKind::Special},
      {"Economics", RoomKind::General},  {"History", RoomKind::General},   {"Geography", RoomKind::General},
      {"Philosophy", RoomKind::General}, {"Latin", RoomKind::General},     {"French", RoomKind::General},
      {"German", RoomKind::General},     {"Spanish", RoomKind::General},   {"Sociology", RoomKind::General},
      {"Psychology", RoomKind::General}, {"Business", RoomKind::General},  {"Statistics", RoomKind::General},
      {"Literature", RoomKind::General}, {"Drama", RoomKind::General},
  }};
  return subjects;
}

// A cell of the planted week: day and period.
struct Cell {
  int day = 0;
  int period = 0;
  auto operator<=>(const Cell&) const = default;
};

// Teachers of one subject, each with the cells the planted week gives them.
class TeacherPool {
 public:
  TeacherPool(WeekBuilder& week, std::string name) : week_(week), name_(std::move(name)) {}

  // The first teacher free in every cell who can take them on; a new one
  // when there is none.
  Uuid take(const std::vector<Cell>& cells) {
    for (Teacher& teacher : teachers_) {
      if (teacher.lessons + static_cast<int>(cells.size()) > most_lessons_per_teacher) continue;
      if (std::any_of(cells.begin(), cells.end(), [&](const Cell& c) { return teacher.busy.contains(c); })) continue;
      return give(teacher, cells);
    }
    teachers_.push_back({week_.add_teacher(name_ + " teacher " + std::to_string(teachers_.size() + 1)), {}, 0});
    return give(teachers_.back(), cells);
  }

  // Each teacher's days without a lesson.
  template <typename Visit>
  void for_each_free_day(Visit&& visit) const {
    for (const Teacher& teacher : teachers_) {
      for (int d = 0; d < days_in_week; ++d) {
        if (std::none_of(teacher.busy.begin(), teacher.busy.end(), [&](const Cell& c) { return c.day == d; })) {
          visit(teacher.id, d);
        }
      }
    }
  }

 private:
  struct Teacher {
    Uuid id;
    std::set<Cell> busy;
    int lessons = 0;
  };

  static Uuid give(Teacher& teacher, const std::vector<Cell>& cells) {
    teacher.busy.insert(cells.begin(), cells.end());
    teacher.lessons += static_cast<int>(cells.size());
    return teacher.id;
  }

  WeekBuilder& week_;
  std::string name_;
  std::vector<Teacher> teachers_;
};

// How many rooms of each subject the planted week uses at once, at most
// (the general rooms under the nil subject).
class RoomUse {
 public:
  void use(const Uuid& subject, const std::vector<Cell>& cells) {
    for (const Cell& cell : cells) {
      const int now = ++in_use_[{subject, cell}];
      busiest_[subject] = std::max(busiest_[subject], now);
    }
  }
  int busiest(const Uuid& subject) const {
    const auto found = busiest_.find(subject);
    return found == busiest_.end() ? 0 : found->second;
  }

 private:
  std::map<std::pair<Uuid, Cell>, int> in_use_;
  std::map<Uuid, int> busiest_;
};

// Seven groups split into the blocks of one band.
std::vector<std::vector<int>> band_blocks(int band, int grade) {
  const int shift = (band + grade) % groups_per_grade;
  const std::vector<int> sizes = band % 2 == 0 ? std::vector<int>{2, 2, 3} : std::vector<int>{3, 4};
  std::vector<std::vector<int>> blocks;
  int next = 0;
  for (int size : sizes) {
    std::vector<int> members;
    for (int k = 0; k < size; ++k) members.push_back((shift + next++) % groups_per_grade);
    blocks.push_back(members);
  }
  return blocks;
}

}  // namespace

WeeklyRosteringArgs generated_elective_school(ElectiveSchoolMinimum minimum) {
  WeekBuilder week;
  const Uuid class_turn = week.add_turn();
  const Uuid break_turn = week.add_turn();
  const std::vector<std::vector<RosteringSlot>> days =
      week.add_school_days(days_in_week, periods_per_day, break_after_period, class_turn, 1, break_turn, 2);

  std::vector<Uuid> options;
  for (const OptionSubject& subject : option_subjects()) options.push_back(week.add_subject(subject.name));
  const Uuid pe = week.add_subject("PE");
  const Uuid core = week.add_subject("Core studies");
  const Uuid tutorial = week.add_subject("Tutorial");

  std::vector<TeacherPool> option_teachers;
  for (const OptionSubject& subject : option_subjects()) option_teachers.emplace_back(week, subject.name);
  TeacherPool pe_teachers(week, "PE");
  TeacherPool core_teachers(week, "Core studies");
  TeacherPool tutors(week, "Tutor");
  RoomUse rooms;
  const Uuid general;  // the nil subject: rooms for no subject in particular

  std::vector<Uuid> groups;
  for (int g = 0; g < grades * groups_per_grade; ++g) {
    groups.push_back(week.add_class_group(20 + (g * 7) % 11, "Group " + std::to_string(g / groups_per_grade + 1) +
                                                                 static_cast<char>('A' + g % groups_per_grade)));
  }

  int option_turn = 0;
  for (int grade = 0; grade < grades; ++grade) {
    // The grade's band cells, period by period, so that consecutive cells
    // fall on different days.
    std::vector<Cell> band_cells;
    for (int p = 0; p < band_periods; ++p) {
      for (int d = 0; d < days_in_week; ++d) band_cells.push_back({d, (grade + p) % periods_per_day});
    }
    std::size_t next_cell = 0;
    for (int band = 0; band < bands_per_grade; ++band) {
      const int weekly = band < bands_per_grade / 2 ? 3 : 2;
      const std::vector<Cell> cells(band_cells.begin() + static_cast<std::ptrdiff_t>(next_cell),
                                    band_cells.begin() + static_cast<std::ptrdiff_t>(next_cell + weekly));
      next_cell += static_cast<std::size_t>(weekly);
      int block_number = 0;
      for (const std::vector<int>& members : band_blocks(band, grade)) {
        const int option_count = 2 + (grade + band + block_number) % 3;
        std::vector<WeekBuilder::ElectiveSubject> offered;
        for (int o = 0; o < option_count; ++o) {
          const auto s = static_cast<std::size_t>(option_turn++ % static_cast<int>(option_subjects().size()));
          offered.push_back({options[s], option_teachers[s].take(cells)});
          rooms.use(option_subjects()[s].room == RoomKind::General ? general : options[s], cells);
        }
        std::vector<Uuid> member_ids;
        for (int m : members) member_ids.push_back(groups[static_cast<std::size_t>(grade * groups_per_grade + m)]);
        week.add_elective(member_ids, weekly, offered, BlockPattern::spread(),
                          "Band " + std::to_string(grade + 1) + "." + std::to_string(band + 1) + " block " +
                              std::to_string(++block_number));
      }
    }
    // Each group's own lessons in the grade's other three periods: PE as a
    // double lesson on one day, the rest on three other days.
    std::array<int, 3> own{};
    for (int q = 0; q < 3; ++q) own[static_cast<std::size_t>(q)] = (grade + band_periods + q) % periods_per_day;
    std::sort(own.begin(), own.end());
    const bool first_two_adjacent = own[1] == own[0] + 1;
    const int pe_first = first_two_adjacent ? own[0] : own[1];
    for (int j = 0; j < groups_per_grade; ++j) {
      const Uuid group = groups[static_cast<std::size_t>(grade * groups_per_grade + j)];
      const int pe_day = j % days_in_week;
      const std::vector<Cell> pe_cells = {{pe_day, pe_first}, {pe_day, pe_first + 1}};
      week.require(group, pe, pe_teachers.take(pe_cells), 2, BlockPattern::fixed_blocks({2}));
      rooms.use(pe, pe_cells);
      const std::vector<Cell> core_cells = {{(j + 1) % days_in_week, own[2]}, {(j + 3) % days_in_week, own[0]}};
      week.require(group, core, core_teachers.take(core_cells), 2);
      const std::vector<Cell> tutorial_cells = {{(j + 2) % days_in_week, own[1]}};
      week.require(group, tutorial, tutors.take(tutorial_cells), 1);
      rooms.use(general, core_cells);
      rooms.use(general, tutorial_cells);
    }
  }

  for (int i = 0; i <= rooms.busiest(general); ++i) week.add_room(32, {}, "Room " + std::to_string(i + 1));
  for (std::size_t s = 0; s < option_subjects().size(); ++s) {
    if (option_subjects()[s].room == RoomKind::General) continue;
    for (int i = 0; i <= rooms.busiest(options[s]); ++i) {
      week.add_room(32, {options[s]}, std::string(option_subjects()[s].name) + " room " + std::to_string(i + 1));
    }
  }
  for (int i = 0; i <= rooms.busiest(pe); ++i) week.add_room(60, {pe}, "Gym " + std::to_string(i + 1));

  // Every teacher owes a duty in lessons and one at breaks; some would
  // rather not teach the first lesson of the week or the last of Wednesday.
  for (std::size_t t = 0; t < week.args.teachers.size(); ++t) {
    auto& teacher = week.args.teachers[t];
    teacher.on_call_by_turn[class_turn] = 1;
    teacher.on_call_by_turn[break_turn] = 1;
    if (t % 6 == 0) week.avoid(teacher.id, days[0][0], TeacherSlotAvoidanceLevel::Soft);
    if (t % 9 == 0) week.avoid(teacher.id, days[2][periods_per_day - 1], TeacherSlotAvoidanceLevel::Strong);
  }

  switch_on_every_objective(week.args);
  if (minimum == ElectiveSchoolMinimum::Keepable) {
    week.args.objectives.min_daily_teaching_slots = {true, 1};
    const auto block_day = [&](const Uuid& teacher, int d) {
      for (const RosteringSlot& slot : days[static_cast<std::size_t>(d)]) {
        week.avoid(teacher, slot, TeacherSlotAvoidanceLevel::Blocked);
      }
    };
    for (const TeacherPool& pool : option_teachers) pool.for_each_free_day(block_day);
    for (const TeacherPool* pool : {&pe_teachers, &core_teachers, &tutors}) pool->for_each_free_day(block_day);
  }
  return week.args;
}

}  // namespace quorvel_test
