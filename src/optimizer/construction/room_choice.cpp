/*
 * Chooses rooms and generic-room seats for a unit about to be placed at a day and start. Both
 * checks treat an owner that is already leaving as absent. When a slot is blocked, they displace a
 * current holder into the candidate, and they return false when no holder can be displaced.
 */
#include "optimizer/construction/ejection_search.hpp"

#include <algorithm>

namespace quorvel_optimizer::construction::ejection {

bool LessonSearch::choose_rooms(int u, int day, int start, Candidate& c, std::vector<int>& choices) {
  const Unit& unit = units_[index(u)];
  const auto& lessons = lessons_[index(unit.item)];
  const auto count = static_cast<int>(lessons.size());
  // Choices are stored as a flat table indexed by position times lesson count plus lesson. Entries
  // of pooled lessons stay 0, and only entries of reserved-room lessons are read when the unit is
  // occupied.
  choices.assign(index(unit.length * count), 0);
  const auto chosen_at = [&](int q, int l) -> int& { return choices[index(q * count + l)]; };
  for (int l = 0; l < count; ++l) {
    const RoomNeed& need = need_of(lessons[index(l)]);
    if (need.pooled()) continue;
    const auto room_of = [&](int choice) { return need.rooms[index(choice)]; };
    // Two lessons of one unit never share a room.
    const auto taken_here = [&](int room, int q) {
      for (int earlier = 0; earlier < l; ++earlier) {
        const RoomNeed& other = need_of(lessons[index(earlier)]);
        if (!other.pooled() && other.rooms[index(chosen_at(q, earlier))] == room) return true;
      }
      return false;
    };
    const auto usable = [&](int choice, int q) {
      return need.var(slot_at(day, start + q), choice).has_value() && !taken_here(room_of(choice), q);
    };
    const auto owner_of = [&](int choice, int q) { return room_owner_[at(room_of(choice), slot_at(day, start + q))]; };
    const auto free = [&](int choice, int q) {
      const int owner = owner_of(choice, q);
      return usable(choice, q) && (owner == nobody || leaving(owner));
    };
    // A choice that is free at every position is preferred, so the lesson keeps one room for the
    // whole run and displaces nobody.
    int whole_run = nobody;
    for (int choice = 0; choice < need.choices() && whole_run == nobody; ++choice) {
      bool all = true;
      for (int q = 0; q < unit.length && all; ++q) all = free(choice, q);
      if (all) whole_run = choice;
    }
    for (int q = 0; q < unit.length; ++q) {
      int chosen = whole_run;
      // Failing that, the previous position's room is kept while it is still free, so a run
      // changes rooms as rarely as possible.
      if (chosen == nobody && q > 0 && free(chosen_at(q - 1, l), q)) chosen = chosen_at(q - 1, l);
      for (int choice = 0; choice < need.choices() && chosen == nobody; ++choice) {
        if (free(choice, q)) chosen = choice;
      }
      // Reaching here, every usable choice has an owner that is neither nobody nor leaving, so
      // indexing units_ by it is valid. Pinned owners are skipped, and the owner with the lowest
      // weight against u is displaced.
      if (chosen == nobody) {
        double cheapest = std::numeric_limits<double>::infinity();
        for (int choice = 0; choice < need.choices(); ++choice) {
          if (!usable(choice, q) || units_[index(owner_of(choice, q))].pinned) continue;
          const double w = weight(owner_of(choice, q), u);
          if (w < cheapest) {
            cheapest = w;
            chosen = choice;
          }
        }
        if (chosen == nobody || !displace(owner_of(chosen, q), c)) return false;
      }
      chosen_at(q, l) = chosen;
    }
  }
  return true;
}

// Sorts seats in place, largest first, and matches the i-th largest group with the i-th generic
// capacity. More groups than capacities fails at once.
bool LessonSearch::pool_fits(std::vector<std::uint32_t>& seats) const {
  if (seats.size() > p_.generic_capacities.size()) return false;
  std::sort(seats.rbegin(), seats.rend());
  for (std::size_t i = 0; i < seats.size(); ++i) {
    if (seats[i] > p_.generic_capacities[i]) return false;
  }
  return true;
}

bool LessonSearch::seat_pooled(int u, int day, int start, Candidate& c) {
  const Unit& unit = units_[index(u)];
  std::vector<std::uint32_t> adding;
  for (const Lesson& lesson : lessons_[index(unit.item)]) {
    if (need_of(lesson).pooled()) adding.push_back(need_of(lesson).students);
  }
  if (adding.empty()) return true;
  const std::uint32_t largest = *std::max_element(adding.begin(), adding.end());
  std::vector<std::uint32_t> seats;
  for (int q = 0; q < unit.length; ++q) {
    const auto& pool = pool_[index(slot_at(day, start + q))];
    while (true) {
      // seats is rebuilt from adding on each try because pool_fits reorders it. Example: with
      // capacities {30, 20}, adding {25} and a pool entry of 28, the sorted {28, 25} fails since
      // 25 exceeds 20. The 28 holder meets the bound of 25 and is displaced, and once it counts as
      // leaving, {25} fits.
      seats = adding;
      for (const auto& [students, owner] : pool) {
        if (!leaving(owner)) seats.push_back(students);
      }
      if (pool_fits(seats)) break;
      // Displacing a lesson at least as large as the largest one added
      // frees a room for it.
      const int cheapest = cheapest_holder(pool, u, [&](std::uint32_t students) { return students >= largest; });
      if (cheapest == nobody || !displace(cheapest, c)) return false;
    }
  }
  return true;
}

}  // namespace quorvel_optimizer::construction::ejection
