#include <algorithm>

#include "optimizer/construction/ejection_search.hpp"

namespace quorvel_optimizer::construction::ejection {

bool LessonSearch::kept_for_meeting(const std::vector<int>& teachers, int s) const {
  return any_meeting_held_ &&
         std::any_of(teachers.begin(), teachers.end(), [&](int t) { return meeting_held_[at(t, s)]; });
}

bool LessonSearch::units_in_the_way(const Meeting& meeting, int s, std::vector<int>& units) const {
  units.clear();
  for (int t : meeting.teachers) {
    const int owner = teacher_owner_[at(t, s)];
    if (owner == nobody) continue;
    if (units_[index(owner)].pinned) return false;
    if (std::find(units.begin(), units.end(), owner) == units.end()) units.push_back(owner);
  }
  return true;
}

// Lessons placed first and a meeting's hour made free afterwards, rather
// than slots closed to lessons before the search: a slot closed in advance
// is the same slot for every meeting (the latest of the week), and on a
// school whose class groups are taught in every slot the teachers left to
// teach there are too few.
void LessonSearch::keep_meeting_hours() {
  const auto days = static_cast<int>(p_.days.size());
  std::vector<int> in_the_way;
  std::vector<int> chosen_units;
  for (std::size_t m = 0; m < p_.meetings.size(); ++m) {
    const Meeting& meeting = p_.meetings[m];
    std::vector<bool> day_taken(p_.days.size(), false);
    for (int hour = 0; hour < meeting.hours; ++hour) {
      // The slot where the fewest lessons stand in the way, on a day the
      // meeting has no hour yet where there is one; among equals the latest.
      int chosen = nobody;
      std::size_t fewest = 0;
      bool chosen_on_new_day = false;
      for (int day = days - 1; day >= 0; --day) {
        for (auto slot = p_.days[index(day)].rbegin(); slot != p_.days[index(day)].rend(); ++slot) {
          const int s = *slot;
          if (!meeting.open[index(s)] || kept_for_meeting(meeting.teachers, s) ||
              !units_in_the_way(meeting, s, in_the_way)) {
            continue;
          }
          const bool new_day = !day_taken[index(day)];
          if (chosen == nobody || (new_day && !chosen_on_new_day) ||
              (new_day == chosen_on_new_day && in_the_way.size() < fewest)) {
            chosen = s;
            fewest = in_the_way.size();
            chosen_on_new_day = new_day;
            chosen_units = in_the_way;
          }
        }
      }
      if (chosen == nobody) break;
      const std::vector<KeptPlace> before = places();
      const int placed_before = placed_sessions_;
      for (int t : meeting.teachers) meeting_held_[at(t, chosen)] = true;
      any_meeting_held_ = true;
      if (!chosen_units.empty()) {
        std::deque<int> queue;
        for (int u : chosen_units) {
          if (units_[index(u)].day >= 0) take_out(u, nobody, queue, true);
        }
        search(std::move(queue));
      }
      if (placed_sessions_ < placed_before) {
        restore(before);
        for (int t : meeting.teachers) meeting_held_[at(t, chosen)] = false;
        break;
      }
      day_taken[index(p_.day_of[index(chosen)])] = true;
      meeting_hours_.emplace_back(static_cast<int>(m), chosen);
    }
  }
}

}  // namespace quorvel_optimizer::construction::ejection
