/*
 * Writes or clears one unit's holdings in the shared tables. occupy sets the owner of the unit's
 * groups, teachers, members and reserved rooms at each slot of its run, adds or drops its pooled
 * lessons and on-call reserve entries, and moves the day and session counters. place and remove
 * wrap occupy, places and restore snapshot and rebuild every unit, and result lists the placed
 * runs.
 */
#include "optimizer/construction/ejection_search.hpp"

#include <algorithm>

namespace quorvel_optimizer::construction::ejection {

// owner is u to place and nobody to remove. Removal must see the same day, start and choices the
// unit was placed with, since it locates the entries to clear from them, and it assumes the
// reserve entry it erases is present.
void LessonSearch::occupy(int u, int owner) {
  Unit& unit = units_[index(u)];
  const Item& item = item_of(u);
  const auto& lessons = lessons_[index(unit.item)];
  const auto count = static_cast<int>(lessons.size());
  for (int q = 0; q < unit.length; ++q) {
    const int s = slot_at(unit.day, unit.start + q);
    if (const int candidates = on_call_candidates(item, s); candidates > 0) {
      auto& users = reserve_users_[index(s)];
      if (owner != nobody) {
        users.emplace_back(candidates, u);
      } else {
        users.erase(std::find_if(users.begin(), users.end(), [&](const auto& e) { return e.second == u; }));
      }
    }
    for (int g : item.groups) group_owner_[at(g, s)] = owner;
    for (int t : item.teachers) {
      teacher_owner_[at(t, s)] = owner;
      // Loads and counters drop by one per slot on removal, so occupying a unit twice without
      // removing it counts it twice.
      teacher_day_load_[index(t) * p_.days.size() + index(unit.day)] += owner == nobody ? -1 : 1;
    }
    for (int m : item.members) member_owner_[at(m, s)] = owner;
    for (int l = 0; l < count; ++l) {
      const RoomNeed& need = need_of(lessons[index(l)]);
      if (!need.pooled()) {
        room_owner_[at(need.rooms[index(unit.choices[index(q * count + l)])], s)] = owner;
        continue;
      }
      auto& pool = pool_[index(s)];
      if (owner != nobody) {
        pool.emplace_back(need.students, u);
        continue;
      }
      const auto found = std::find_if(pool.begin(), pool.end(), [&](const auto& e) { return e.second == u; });
      if (found != pool.end()) pool.erase(found);
    }
  }
  item_day_[index(unit.item) * p_.days.size() + index(unit.day)] += owner == nobody ? -1 : 1;
  placed_sessions_ += owner == nobody ? -unit.length : unit.length;
}

void LessonSearch::place(int u, int day, int start, const std::vector<int>& choices) {
  Unit& unit = units_[index(u)];
  // The fields are set before occupy because it reads the run from the unit.
  unit.day = day;
  unit.start = start;
  unit.choices = choices;
  occupy(u, u);
}

void LessonSearch::remove(int u) {
  // occupy runs before day is cleared because it needs the placed day. Day -1 marks the unit
  // unplaced.
  occupy(u, nobody);
  units_[index(u)].day = -1;
}

std::vector<KeptPlace> LessonSearch::places() const {
  std::vector<KeptPlace> kept;
  kept.reserve(units_.size());
  for (const Unit& unit : units_) kept.push_back({unit.day, unit.start, unit.choices});
  return kept;
}

void LessonSearch::restore(const std::vector<KeptPlace>& kept) {
  // All removals come first: clearing writes nobody into cells whatever their owner, so removing a
  // unit after placing another in its rooms would wipe the newcomer. kept must hold one entry per
  // unit, as places gives.
  for (std::size_t u = 0; u < units_.size(); ++u) {
    if (units_[u].day >= 0) remove(static_cast<int>(u));
  }
  for (std::size_t u = 0; u < units_.size(); ++u) {
    if (kept[u].day >= 0) place(static_cast<int>(u), kept[u].day, kept[u].start, kept[u].choices);
  }
}

std::vector<PlacedRun> LessonSearch::result() const {
  std::vector<PlacedRun> runs;
  for (const Unit& unit : units_) {
    if (unit.day < 0) continue;
    PlacedRun run{unit.item, {}, unit.choices};
    for (int q = 0; q < unit.length; ++q) run.slots.push_back(slot_at(unit.day, unit.start + q));
    runs.push_back(std::move(run));
  }
  return runs;
}

}  // namespace quorvel_optimizer::construction::ejection
