// A secondary school whose week is mostly elective blocks of its own kind:
// seven grades of four classes, each class split into a group and its
// bilingual half, 56 class groups in all. A class's two halves share most
// subjects as a block of two groups with one teacher; blocks of three to
// eight groups of a grade share a subject and a teacher; a few blocks offer
// two to four options, each with its own teacher. Each group has English
// and PE of its own.
//
// The week is made from a timetable planted first, so that a complete one
// exists: every block and lesson gets its days and periods where all its
// groups are free, then a teacher free in all of them, preferring the
// teachers who already teach on those days. A teacher who works four days
// is Blocked on the fifth; a teacher is Blocked on every day the planted
// week gives no lesson, on every other period of a day it gives one lesson
// (so that the daily minimum of two asks nothing there), and now and then
// in one free period: gaps in the availability that the planted week
// keeps. Rooms of each kind are as many as the planted week uses at its
// busiest plus one. The optimizer sees none of this.

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "quorvel_test/rostering_input.hpp"

namespace quorvel_test {

namespace {

constexpr int days_in_week = 5;
constexpr int periods_per_day = 7;
constexpr int break_after_period = 3;
constexpr int grades = 7;
constexpr int classes_per_grade = 4;
constexpr int groups_per_grade = 2 * classes_per_grade;
constexpr int teachers_at_start = 56;
constexpr int most_lessons_per_teacher = 19;

// splitmix64, so that the same school comes out on every platform.
class Draw {
 public:
  explicit Draw(std::uint64_t seed) : state_(seed) {}
  int below(int n) {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return static_cast<int>((z ^ (z >> 31)) % static_cast<std::uint64_t>(n));
  }

 private:
  std::uint64_t state_;
};

enum class Room { General, Lab, Workshop, Gym };

struct Cell {
  int day = 0;
  int period = 0;
  auto operator<=>(const Cell&) const = default;
};

// One lesson of an event: a subject, taught by one teacher, in a room of a
// kind.
struct Lesson {
  std::string subject;
  Room room = Room::General;
  int teacher = -1;
};

// A block of groups (two or more), or one group's requirement, that meets
// `weekly` times, at most once a day.
struct Event {
  std::vector<int> groups;  // grade-wide group numbers
  int weekly = 1;
  std::vector<Lesson> lessons;
  bool is_block = true;
  std::vector<Cell> cells;  // planted
};

int group_number(int grade, int klass, int half) { return grade * groups_per_grade + klass * 2 + half; }

// The events of one grade. Grades 0-3 share five subjects between a
// class's halves, grades 4-6 four.
std::vector<Event> grade_events(int grade) {
  std::vector<Event> events;
  const auto classes = [&](std::initializer_list<int> chosen, bool both_halves) {
    std::vector<int> groups;
    for (int c : chosen) {
      groups.push_back(group_number(grade, c, 0));
      if (both_halves) groups.push_back(group_number(grade, c, 1));
    }
    return groups;
  };
  const auto block = [&](std::vector<int> groups, int weekly, std::vector<Lesson> lessons) {
    events.push_back({std::move(groups), weekly, std::move(lessons), true, {}});
  };
  block(classes({0, 1, 2, 3}, true), 3,
        {{"Religion", Room::General}, {"Values", Room::General}, {"French", Room::General}, {"German", Room::General}});
  block(classes({0, 1}, true), 2, {{"Economics", Room::General}, {"Latin", Room::General}});
  block(classes({2, 3}, true), 2, {{"Computing", Room::Lab}, {"Drama", Room::General}, {"Latin", Room::General}});
  block(classes({0, 1, 2, 3}, true), 1, {{"Assembly", Room::General}});
  block(classes({0, 1}, true), 2, {{"Technology", Room::Workshop}});
  block(classes({2, 3}, true), 2, {{"Technology", Room::Workshop}});
  block(classes({0, 2}, true), 2, {{"Art", Room::General}});
  block(classes({1, 3}, true), 2, {{"Art", Room::General}});
  block(classes({0, 1, 2}, false), 1, {{"Reading", Room::General}});
  const bool lower = grade < 4;
  const std::vector<std::pair<std::string, int>> shared =
      lower ? std::vector<std::pair<std::string, int>>{{"Maths", 4},
                                                       {"Language", 4},
                                                       {"Geography", 3},
                                                       {"Biology", 2},
                                                       {"Music", 2}}
            : std::vector<std::pair<std::string, int>>{{"Maths", 5}, {"Language", 4}, {"History", 3}, {"Physics", 2}};
  for (int c = 0; c < classes_per_grade; ++c) {
    for (const auto& [subject, weekly] : shared) {
      const Room room = subject == "Biology" || subject == "Physics" ? Room::Lab : Room::General;
      block({group_number(grade, c, 0), group_number(grade, c, 1)}, weekly, {{subject, room}});
    }
    for (int half = 0; half < 2; ++half) {
      const int group = group_number(grade, c, half);
      events.push_back({{group}, 3, {{half == 0 ? "English" : "English (bilingual)", Room::General}}, false, {}});
      events.push_back({{group}, 2, {{"PE", Room::Gym}}, false, {}});
    }
  }
  return events;
}

// Plants a grade's events, the widest first, each on the days where its
// groups are least busy and in a period free for all of them; false when
// an event found no room (the caller draws again).
bool plant_grade(std::vector<Event>& events, Draw& draw) {
  std::set<std::pair<int, Cell>> busy;      // (group, cell)
  std::map<std::pair<int, int>, int> load;  // (group, day) -> lessons
  std::vector<std::size_t> order(events.size());
  for (std::size_t e = 0; e < order.size(); ++e) order[e] = e;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return std::pair(events[a].groups.size(), events[a].weekly) > std::pair(events[b].groups.size(), events[b].weekly);
  });
  for (std::size_t e : order) {
    Event& event = events[e];
    event.cells.clear();
    std::vector<std::pair<int, int>> days;  // (load, day), a random tie-break folded in
    for (int d = 0; d < days_in_week; ++d) {
      int day_load = 0;
      for (int g : event.groups) day_load += load[{g, d}];
      days.emplace_back(day_load * 8 + draw.below(8), d);
    }
    std::sort(days.begin(), days.end());
    for (const auto& day : days) {
      const int d = day.second;  // a plain variable: the lambda below captures it
      if (static_cast<int>(event.cells.size()) == event.weekly) break;
      std::vector<int> free;
      for (int p = 0; p < periods_per_day; ++p) {
        if (std::none_of(event.groups.begin(), event.groups.end(), [&](int g) {
              return busy.contains({g, Cell{d, p}});
            })) {
          free.push_back(p);
        }
      }
      if (free.empty()) continue;
      const Cell cell{d, free[static_cast<std::size_t>(draw.below(static_cast<int>(free.size())))]};
      event.cells.push_back(cell);
      for (int g : event.groups) {
        busy.insert({g, cell});
        ++load[{g, d}];
      }
    }
    if (static_cast<int>(event.cells.size()) < event.weekly) return false;
  }
  return true;
}

struct Staff {
  std::vector<std::set<Cell>> busy;
  std::vector<std::array<int, days_in_week>> day_load;
  std::vector<int> lessons;
  std::vector<std::optional<int>> day_off;

  int add(std::optional<int> off) {
    busy.emplace_back();
    day_load.push_back({});
    lessons.push_back(0);
    day_off.push_back(off);
    return static_cast<int>(lessons.size()) - 1;
  }
  bool can_take(int t, const std::vector<Cell>& cells) const {
    const auto k = static_cast<std::size_t>(t);
    if (lessons[k] + static_cast<int>(cells.size()) > most_lessons_per_teacher) return false;
    return std::none_of(cells.begin(), cells.end(),
                        [&](const Cell& c) { return busy[k].contains(c) || day_off[k] == c.day; });
  }
  // Days on which the teacher teaches one lesson count most (a second one
  // keeps the daily minimum), then days already taught, then a fuller
  // teacher, so that teachers' days fill up.
  int fit(int t, const std::vector<Cell>& cells) const {
    const auto k = static_cast<std::size_t>(t);
    int score = 0;
    for (const Cell& c : cells) {
      const int load = day_load[k][static_cast<std::size_t>(c.day)];
      score += load == 1 ? 400 : load >= 2 ? 100 : 0;
    }
    return score + lessons[k];
  }
  int take(const std::vector<Cell>& cells) {
    int best = -1;
    for (int t = 0; t < static_cast<int>(lessons.size()); ++t) {
      if (can_take(t, cells) && (best < 0 || fit(t, cells) > fit(best, cells))) best = t;
    }
    if (best < 0) best = add(std::nullopt);
    const auto k = static_cast<std::size_t>(best);
    for (const Cell& c : cells) {
      busy[k].insert(c);
      ++day_load[k][static_cast<std::size_t>(c.day)];
    }
    lessons[k] += static_cast<int>(cells.size());
    return best;
  }
};

}  // namespace

WeeklyRosteringArgs generated_secondary_school() {
  Draw draw(0x5ec0'2da7'2026'0042ULL);
  std::vector<Event> events;
  for (int grade = 0; grade < grades; ++grade) {
    std::vector<Event> planted = grade_events(grade);
    while (!plant_grade(planted, draw)) {
    }
    events.insert(events.end(), planted.begin(), planted.end());
  }

  // Two teachers in three work four days; the off days go round the week.
  Staff staff;
  for (int t = 0; t < teachers_at_start; ++t) {
    staff.add(t % 3 == 0 ? std::nullopt : std::optional<int>(t % days_in_week));
  }
  std::vector<std::size_t> order(events.size());
  for (std::size_t e = 0; e < order.size(); ++e) order[e] = e;
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return events[a].weekly > events[b].weekly; });
  for (std::size_t e : order) {
    for (Lesson& lesson : events[e].lessons) lesson.teacher = staff.take(events[e].cells);
  }

  WeekBuilder week;
  const Uuid class_turn = week.add_turn();
  const Uuid break_turn = week.add_turn();
  const std::vector<std::vector<RosteringSlot>> days =
      week.add_school_days(days_in_week, periods_per_day, break_after_period, class_turn, 1, break_turn, 2);
  const auto slot_of = [&](const Cell& c) -> const RosteringSlot& {
    return days[static_cast<std::size_t>(c.day)][static_cast<std::size_t>(c.period)];
  };

  std::vector<Uuid> teachers;
  for (std::size_t t = 0; t < staff.lessons.size(); ++t) {
    teachers.push_back(week.add_teacher("Teacher " + std::to_string(t + 1)));
  }
  std::vector<Uuid> groups;
  for (int grade = 0; grade < grades; ++grade) {
    for (int c = 0; c < classes_per_grade; ++c) {
      const std::string name = std::to_string(grade + 1) + static_cast<char>('A' + c);
      groups.push_back(week.add_class_group(20 + (grade + c) % 7, name));
      groups.push_back(week.add_class_group(10 + (grade * 3 + c) % 6, name + " bilingual"));
    }
  }
  std::map<std::string, Uuid> subjects;
  std::map<std::string, Room> room_of_subject;
  const auto subject = [&](const Lesson& lesson) {
    room_of_subject[lesson.subject] = lesson.room;
    const auto found = subjects.find(lesson.subject);
    if (found != subjects.end()) return found->second;
    return subjects.emplace(lesson.subject, week.add_subject(lesson.subject)).first->second;
  };
  std::map<std::pair<Room, Cell>, int> in_use;
  std::map<Room, int> busiest;
  int block_number = 0;
  for (const Event& event : events) {
    for (const Lesson& lesson : event.lessons) {
      for (const Cell& cell : event.cells)
        busiest[lesson.room] = std::max(busiest[lesson.room], ++in_use[{lesson.room, cell}]);
    }
    const auto teacher_of = [&](const Lesson& lesson) { return teachers[static_cast<std::size_t>(lesson.teacher)]; };
    if (!event.is_block) {
      const Lesson& lesson = event.lessons.front();
      week.require(groups[static_cast<std::size_t>(event.groups.front())], subject(lesson), teacher_of(lesson),
                   event.weekly);
      continue;
    }
    std::vector<WeekBuilder::ElectiveSubject> offered;
    for (const Lesson& lesson : event.lessons) offered.push_back({subject(lesson), teacher_of(lesson)});
    std::vector<Uuid> members;
    for (int g : event.groups) members.push_back(groups[static_cast<std::size_t>(g)]);
    week.add_elective(members, event.weekly, offered, BlockPattern::spread(),
                      "Block " + std::to_string(++block_number));
  }

  for (int i = 0; i <= busiest[Room::General]; ++i) week.add_room(30, {}, "Room " + std::to_string(i + 1));
  const auto reserved = [&](Room kind, std::int32_t capacity, const std::string& name) {
    std::vector<Uuid> for_subjects;
    for (const auto& [name_of_subject, room] : room_of_subject) {
      if (room == kind) for_subjects.push_back(subjects.at(name_of_subject));
    }
    for (int i = 0; i <= busiest[kind]; ++i) week.add_room(capacity, for_subjects, name + " " + std::to_string(i + 1));
  };
  reserved(Room::Lab, 32, "Lab");
  reserved(Room::Workshop, 32, "Workshop");
  reserved(Room::Gym, 60, "Gym");

  // The availability the planted week keeps, and one duty a turn each.
  for (std::size_t t = 0; t < teachers.size(); ++t) {
    week.args.teachers[t].on_call_by_turn[class_turn] = 1;
    week.args.teachers[t].on_call_by_turn[break_turn] = 1;
    for (int d = 0; d < days_in_week; ++d) {
      const int load = staff.day_load[t][static_cast<std::size_t>(d)];
      std::vector<int> blocked;
      for (int p = 0; p < periods_per_day; ++p) {
        if (staff.busy[t].contains(Cell{d, p})) continue;
        if (load < 2 || (t % 4 == 1 && d == static_cast<int>(t % days_in_week) && blocked.empty()))
          blocked.push_back(p);
      }
      for (int p : blocked) week.avoid(teachers[t], slot_of({d, p}), TeacherSlotAvoidanceLevel::Blocked);
    }
  }

  switch_on_every_objective(week.args);
  return week.args;
}

}  // namespace quorvel_test
