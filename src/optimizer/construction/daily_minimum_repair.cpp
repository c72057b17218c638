/*
 * Moves already placed lesson units onto days where one of their teachers teaches fewer lessons
 * than the daily minimum, and only into runs where they displace nothing. keep_daily_minimum scans
 * each teacher and day. For each short day it picks a unit of that teacher placed on another day
 * that may_leave_day allows. move_freely then tries each start of the target day through
 * stands_freely, and a failed try puts the unit back on its old run with its old rooms.
 */
#include <algorithm>

#include "optimizer/construction/ejection_search.hpp"

namespace quorvel_optimizer::construction::ejection {

// Example: a minimum of 3 and a load of 1 on a day where the minimum applies gives 2; a load of 4
// gives 0.
int LessonSearch::shortfall(int teacher, int day) const {
  const DailyMinimum& daily = p_.daily_minimum;
  const std::size_t at_day = index(teacher) * p_.days.size() + index(day);
  if (daily.minimum == 0 || !daily.applies[at_day]) return 0;
  return std::max(0, daily.minimum - teacher_day_load_[at_day]);
}

bool LessonSearch::stands_freely(int u, int day, int start, std::vector<int>& choices) {
  if (!may_stand(u, day, start, nobody)) return false;
  // A fresh stamp leaves no unit marked as leaving, so every holder gather finds becomes a
  // conflict, and any conflict rejects the run.
  ++stamp_;
  Candidate c;
  if (!gather(u, day, start, c, choices) || !c.conflicts.empty()) return false;
  // Only this unit is in thought, so follows_hold sees it standing at the run.
  hypotheses_ = {{u, day, start}};
  return follows_hold(u, day, start);
}

bool LessonSearch::may_leave_day(int u) const {
  const Unit& unit = units_[index(u)];
  if (unit.day < 0 || unit.pinned || item_is_tied_[index(unit.item)]) return false;
  for (int m : item_of(u).members) {
    if (!follows_of_member_[index(m)].empty()) return false;
  }
  for (int t : item_of(u).teachers) {
    const DailyMinimum& daily = p_.daily_minimum;
    const std::size_t at_day = index(t) * p_.days.size() + index(unit.day);
    // Example: a minimum of 2, a load of 3 and a unit of length 2 leave 1, so the unit must stay.
    if (daily.applies[at_day] && teacher_day_load_[at_day] - unit.length < daily.minimum) return false;
  }
  return true;
}

bool LessonSearch::move_freely(int u, int day) {
  std::vector<int> choices;
  const int from = units_[index(u)].day;
  const int from_start = units_[index(u)].start;
  // Copied before remove so that a failed try can restore the unit's old run and rooms.
  const std::vector<int> from_choices = units_[index(u)].choices;
  // Taken out first so that the unit does not stand in its own way.
  remove(u);
  const auto starts = static_cast<int>(p_.days[index(day)].size());
  for (int start = 0; start < starts; ++start) {
    if (!stands_freely(u, day, start, choices)) continue;
    place(u, day, start, choices);
    return true;
  }
  place(u, from, from_start, from_choices);
  return false;
}

void LessonSearch::keep_daily_minimum() {
  if (p_.daily_minimum.minimum == 0) return;
  const auto days = static_cast<int>(p_.days.size());
  // Whole passes repeat while any unit moved, because a move frees slots on its old day that may
  // let another unit stand freely there.
  for (bool moved = true; moved;) {
    moved = false;
    for (int t = 0; t < p_.teacher_count; ++t) {
      for (int day = 0; day < days; ++day) {
        while (shortfall(t, day) > 0) {
          bool gained = false;
          for (std::size_t u = 0; u < units_.size() && !gained; ++u) {
            const int unit = static_cast<int>(u);
            if (units_[u].day == day || !may_leave_day(unit)) continue;
            const auto& teachers = item_of(unit).teachers;
            if (std::find(teachers.begin(), teachers.end(), t) == teachers.end()) continue;
            gained = move_freely(unit, day);
          }
          // No unit of this teacher can move here, so the shortfall stays and the scan goes on to
          // the next day.
          if (!gained) break;
          moved = true;
        }
      }
    }
  }
}

}  // namespace quorvel_optimizer::construction::ejection
