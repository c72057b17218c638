#include "optimizer/construction/lesson_search.hpp"

#include <algorithm>
#include <deque>
#include <limits>

namespace quorvel_optimizer::construction {

namespace {

constexpr int nobody = -1;

// splitmix64: small, fast, and the same on every platform.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }
  double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

 private:
  std::uint64_t state_;
};

// A lesson of an item: (member, need), in item order.
struct Lesson {
  int member = 0;
  int need = 0;
};

struct Unit {
  int item = 0;
  int length = 1;
  bool pinned = false;
  int day = -1;  // -1 while unplaced
  int start = 0;
  std::vector<int> choices;
  int evictions = 0;
  int evicted_by = nobody;
};

// A unit's place in the best week seen; day -1 when it had none.
struct KeptPlace {
  int day = -1;
  int start = 0;
  std::vector<int> choices;
};

// Where a unit would go, what it would displace, and the rooms it would
// take; with a partner, a unit of a follows group's other member placed
// beside it in the same step, so that a tied lesson brings its support.
struct Candidate {
  int day = -1;
  int start = 0;
  double score = std::numeric_limits<double>::infinity();
  std::vector<int> conflicts;
  std::vector<int> choices;
  int partner = nobody;
  int partner_start = 0;
  std::vector<int> partner_choices;
};

// A unit placed only in thought, while a candidate is weighed.
struct Hypothesis {
  int unit = nobody;
  int day = -1;
  int start = 0;
};

std::size_t index(int i) { return static_cast<std::size_t>(i); }

class LessonSearch {
 public:
  LessonSearch(const PlacementProblem& problem, const LessonSearchLimits& limits)
      : p_(problem), limits_(limits), random_(limits.seed), slot_count_(problem.slot_count()) {
    const auto slots = index(slot_count_);
    group_owner_.assign(index(p_.group_count) * slots, nobody);
    teacher_owner_.assign(index(p_.teacher_count) * slots, nobody);
    room_owner_.assign(index(p_.room_count) * slots, nobody);
    member_owner_.assign(p_.members.size() * slots, nobody);
    pool_.assign(slots, {});
    reserve_users_.assign(slots, {});
    item_day_.assign(p_.items.size() * p_.days.size(), 0);
    teacher_day_load_.assign(index(p_.teacher_count) * p_.days.size(), 0);
    follows_of_member_.assign(p_.members.size(), {});
    for (std::size_t r = 0; r < p_.follows.size(); ++r) {
      follows_of_member_[index(p_.follows[r].tied)].push_back(static_cast<int>(r));
      if (p_.follows[r].other != p_.follows[r].tied) {
        follows_of_member_[index(p_.follows[r].other)].push_back(static_cast<int>(r));
      }
    }
    item_of_member_.assign(p_.members.size(), nobody);
    item_is_tied_.assign(p_.items.size(), false);
    item_units_.assign(p_.items.size(), {});
    lessons_.resize(p_.items.size());
    for (std::size_t i = 0; i < p_.items.size(); ++i) {
      for (int m : p_.items[i].members) {
        item_of_member_[index(m)] = static_cast<int>(i);
        for (std::size_t n = 0; n < p_.members[index(m)].needs.size(); ++n) {
          lessons_[i].push_back({m, static_cast<int>(n)});
        }
      }
      for (int length : p_.items[i].unit_lengths) {
        Unit unit;
        unit.item = static_cast<int>(i);
        unit.length = length;
        item_units_[i].push_back(static_cast<int>(units_.size()));
        units_.push_back(std::move(unit));
      }
    }
    for (const FollowsRule& rule : p_.follows) item_is_tied_[index(item_of_member_[index(rule.tied)])] = true;
    mark_.assign(units_.size(), 0);
  }

  std::vector<PlacedRun> run() {
    place_pins();
    std::deque<int> queue = initial_order();
    std::vector<int> stuck;
    const auto unit_count = static_cast<std::int64_t>(units_.size());
    const std::int64_t limit = std::max(limits_.least_steps, limits_.steps_per_unit * unit_count);
    const std::int64_t patience = std::max(limits_.least_patience, limits_.patience_per_unit * unit_count);
    std::int64_t steps = 0;
    std::int64_t last_gain = 0;
    int placed_at_last_retry = -1;
    best_placed_ = placed_sessions_;
    keep_best();
    while (steps < limit && steps - last_gain < patience) {
      if (queue.empty()) {
        // Units that had nowhere to go try again while the week keeps
        // growing.
        if (stuck.empty() || placed_sessions_ <= placed_at_last_retry) break;
        placed_at_last_retry = placed_sessions_;
        queue.assign(stuck.begin(), stuck.end());
        stuck.clear();
      }
      const int u = queue.front();
      queue.pop_front();
      if (units_[index(u)].day >= 0) continue;
      Candidate best;
      for (int day = 0; day < static_cast<int>(p_.days.size()); ++day) {
        const auto starts = static_cast<int>(p_.days[index(day)].size());
        for (int start = 0; start < starts; ++start) consider(u, day, start, best);
      }
      if (best.day < 0) {
        stuck.push_back(u);
        continue;
      }
      ++steps;
      carry_out(u, best, queue);
      if (placed_sessions_ > best_placed_) {
        best_placed_ = placed_sessions_;
        last_gain = steps;
        keep_best();
      }
    }
    if (placed_sessions_ < best_placed_) restore_best();
    return result();
  }

 private:
  std::size_t at(int resource, int slot) const { return index(resource) * index(slot_count_) + index(slot); }
  const Item& item_of(int u) const { return p_.items[index(units_[index(u)].item)]; }
  const RoomNeed& need_of(const Lesson& lesson) const {
    return p_.members[index(lesson.member)].needs[index(lesson.need)];
  }
  int slot_at(int day, int position) const { return p_.days[index(day)][index(position)]; }

  // Pins first, each on a run that covers its slot; a pin that cannot hold
  // beside the earlier ones is left to the search like any other unit.
  void place_pins() {
    for (const PinnedSlot& pin : p_.pins) {
      const int day = p_.day_of[index(pin.slot)];
      const int position = p_.position_of[index(pin.slot)];
      bool held = false;
      for (int u : item_units_[index(pin.item)]) {
        if (held || units_[index(u)].day >= 0) continue;
        for (int start = std::max(0, position - units_[index(u)].length + 1); start <= position && !held; ++start) {
          Candidate candidate;
          consider(u, day, start, candidate);
          if (candidate.day < 0 || !candidate.conflicts.empty() || candidate.partner != nobody) continue;
          place(u, day, start, candidate.choices);
          units_[index(u)].pinned = true;
          held = true;
        }
      }
    }
  }

  // The hardest units first: those of items with the fewest places to go,
  // longer runs and busier items before the rest.
  std::deque<int> initial_order() const {
    std::vector<std::pair<double, int>> keyed;
    for (std::size_t u = 0; u < units_.size(); ++u) {
      if (units_[u].day >= 0) continue;
      int places = 0;
      for (int day = 0; day < static_cast<int>(p_.days.size()); ++day) {
        for (int start = 0; start < static_cast<int>(p_.days[index(day)].size()); ++start) {
          places += may_stand(static_cast<int>(u), day, start, nobody) ? 1 : 0;
        }
      }
      const Item& item = p_.items[index(units_[u].item)];
      const auto resources = static_cast<double>(item.groups.size() + item.teachers.size());
      keyed.emplace_back(places - 0.5 * units_[u].length - 0.1 * resources, static_cast<int>(u));
    }
    std::stable_sort(keyed.begin(), keyed.end());
    std::deque<int> order;
    for (const auto& entry : keyed) order.push_back(entry.second);
    return order;
  }

  double weight(int u, int placing) const {
    const Unit& unit = units_[index(u)];
    double w = unit.length * (1.0 + unit.evictions);
    if (unit.evicted_by == placing) w += 10.0;  // do not undo the last displacement at once
    return w;
  }

  // Adds a displaced unit to the candidate; false when it may not move.
  bool displace(int owner, Candidate& c) {
    if (owner == nobody) return true;
    if (units_[index(owner)].pinned) return false;
    if (mark_[index(owner)] != stamp_) {
      mark_[index(owner)] = stamp_;
      c.conflicts.push_back(owner);
    }
    return true;
  }
  bool leaving(int owner) const { return owner != nobody && mark_[index(owner)] == stamp_; }

  // Whether the unit may stand at the run at all: the run fits the day,
  // every slot is open to the item, and the item has no other run that day
  // when it meets once a day (`moving`, if placed there, does not count).
  bool may_stand(int u, int day, int start, int moving) const {
    const Unit& unit = units_[index(u)];
    const Item& item = item_of(u);
    if (start < 0 || start + unit.length > static_cast<int>(p_.days[index(day)].size())) return false;
    if (item.one_run_a_day) {
      int others = item_day_[index(unit.item) * p_.days.size() + index(day)];
      if (moving != nobody && units_[index(moving)].day == day) --others;
      if (others > 0) return false;
    }
    for (int q = 0; q < unit.length; ++q) {
      if (!item.open[index(slot_at(day, start + q))]) return false;
    }
    return true;
  }

  // The units the run would displace (added to c.conflicts and marked as
  // leaving) and the rooms it would take; false when it cannot stand there
  // whatever moves.
  bool gather(int u, int day, int start, Candidate& c, std::vector<int>& choices) {
    const Unit& unit = units_[index(u)];
    const Item& item = item_of(u);
    for (int q = 0; q < unit.length; ++q) {
      const int s = slot_at(day, start + q);
      for (int g : item.groups) {
        if (!displace(group_owner_[at(g, s)], c)) return false;
      }
      for (int t : item.teachers) {
        if (!displace(teacher_owner_[at(t, s)], c)) return false;
      }
    }
    return choose_rooms(u, day, start, c, choices) && seat_pooled(u, day, start, c) && keep_on_call(u, day, start, c);
  }

  void consider(int u, int day, int start, Candidate& best) {
    if (!may_stand(u, day, start, nobody)) return;
    ++stamp_;
    Candidate c;
    c.day = day;
    c.start = start;
    if (!gather(u, day, start, c, c.choices)) return;
    hypotheses_ = {{u, day, start}};
    if (!follows_hold(u, day, start)) {
      consider_with_partner(u, day, start, best);
      return;
    }
    score(u, c);
    if (c.score < best.score) best = std::move(c);
  }

  // What the candidate displaces, weighted, a little noise to break ties,
  // and a preference for days on which the item's groups are still free.
  void score(int u, Candidate& c) {
    const Item& item = item_of(u);
    double load = 0.0;
    for (int g : item.groups) {
      for (int s : p_.days[index(c.day)]) load += group_owner_[at(g, s)] != nobody ? 1.0 : 0.0;
    }
    double cost = 0.0;
    for (int other : c.conflicts) cost += weight(other, u);
    if (c.partner != nobody && units_[index(c.partner)].day >= 0) cost += 0.5 * weight(c.partner, u);
    c.score = cost + 0.3 * random_.unit() +
              0.02 * load / static_cast<double>(std::max<std::size_t>(1, item.groups.size())) -
              short_of_minimum_bonus(item, c.day);
  }

  // The more the item's teachers still teach less than the daily minimum on
  // the day, the more; less than any displacement costs.
  double short_of_minimum_bonus(const Item& item, int day) const {
    const DailyMinimum& daily = p_.daily_minimum;
    if (daily.minimum == 0) return 0.0;
    double bonus = 0.0;
    for (int t : item.teachers) {
      const std::size_t at_day = index(t) * p_.days.size() + index(day);
      if (!daily.applies[at_day]) continue;
      const int missing = daily.minimum - teacher_day_load_[at_day];
      if (missing > 0) bonus += 0.8 * static_cast<double>(missing) / static_cast<double>(daily.minimum);
    }
    return std::min(bonus, 0.9);
  }

  // A tied lesson without support: the other member's unit placed right
  // beside it in the same step (moved there when it is placed elsewhere).
  // Only partners whose own lessons are tied to nothing are moved.
  void consider_with_partner(int u, int day, int start, Candidate& best) {
    const Unit& unit = units_[index(u)];
    const auto& day_slots = p_.days[index(day)];
    for (int m : item_of(u).members) {
      for (int r : follows_of_member_[index(m)]) {
        const FollowsRule& rule = p_.follows[index(r)];
        if (rule.tied != m) continue;
        const int neighbour = rule.tied_is_after ? start - 1 : start + unit.length;
        if (neighbour < 0 || neighbour >= static_cast<int>(day_slots.size())) continue;
        const int earlier = day_slots[index(rule.tied_is_after ? neighbour : neighbour - 1)];
        if (!rule.allow_break && !p_.touches_next[index(earlier)]) continue;
        const int partner_item = item_of_member_[index(rule.other)];
        if (partner_item == unit.item || item_is_tied_[index(partner_item)]) continue;
        for (int v : item_units_[index(partner_item)]) {
          const Unit& partner = units_[index(v)];
          if (partner.pinned) continue;
          const int partner_start = rule.tied_is_after ? neighbour - partner.length + 1 : neighbour;
          if (!may_stand(v, day, partner_start, v)) continue;
          ++stamp_;
          Candidate c;
          c.day = day;
          c.start = start;
          c.partner = v;
          c.partner_start = partner_start;
          if (partner.day >= 0) mark_[index(v)] = stamp_;  // leaves its place, not the week
          if (!gather(u, day, start, c, c.choices) || !gather(v, day, partner_start, c, c.partner_choices)) continue;
          c.conflicts.erase(std::remove(c.conflicts.begin(), c.conflicts.end(), v), c.conflicts.end());
          hypotheses_ = {{u, day, start}, {v, day, partner_start}};
          if (!follows_hold(u, day, start)) continue;
          score(u, c);
          if (c.score < best.score) best = std::move(c);
        }
      }
    }
  }

  // Displaces what the candidate displaces and places the unit (and its
  // partner).
  void carry_out(int u, const Candidate& c, std::deque<int>& queue) {
    if (c.partner != nobody && units_[index(c.partner)].day >= 0) take_out(c.partner, u, queue, false);
    for (int evicted : c.conflicts) {
      if (units_[index(evicted)].day < 0) continue;  // already gone in a cascade
      take_out(evicted, u, queue, true);
    }
    place(u, c.day, c.start, c.choices);
    if (c.partner != nobody) place(c.partner, c.day, c.partner_start, c.partner_choices);
  }

  // A reserved room for every lesson that needs one, in every slot of the
  // run: one free in the whole run when there is one (a double lesson keeps
  // its room), else a free one in each slot, else the one whose occupant is
  // cheapest to displace.
  bool choose_rooms(int u, int day, int start, Candidate& c, std::vector<int>& choices) {
    const Unit& unit = units_[index(u)];
    const auto& lessons = lessons_[index(unit.item)];
    const auto count = static_cast<int>(lessons.size());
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
      const auto owner_of = [&](int choice, int q) {
        return room_owner_[at(room_of(choice), slot_at(day, start + q))];
      };
      const auto free = [&](int choice, int q) {
        const int owner = owner_of(choice, q);
        return usable(choice, q) && (owner == nobody || leaving(owner));
      };
      int whole_run = nobody;
      for (int choice = 0; choice < need.choices() && whole_run == nobody; ++choice) {
        bool all = true;
        for (int q = 0; q < unit.length && all; ++q) all = free(choice, q);
        if (all) whole_run = choice;
      }
      for (int q = 0; q < unit.length; ++q) {
        int chosen = whole_run;
        if (chosen == nobody && q > 0 && free(chosen_at(q - 1, l), q)) chosen = chosen_at(q - 1, l);
        for (int choice = 0; choice < need.choices() && chosen == nobody; ++choice) {
          if (free(choice, q)) chosen = choice;
        }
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

  // Of the units holding (amount, unit) pairs that may leave and that
  // `may_go` allows, the one cheapest to displace for `placing`; nobody when
  // there is none.
  template <typename Holders, typename MayGo>
  int cheapest_holder(const Holders& holders, int placing, MayGo&& may_go) const {
    int cheapest = nobody;
    double cheapest_weight = std::numeric_limits<double>::infinity();
    for (const auto& [amount, owner] : holders) {
      if (leaving(owner) || units_[index(owner)].pinned || !may_go(amount)) continue;
      const double w = weight(owner, placing);
      if (w < cheapest_weight) {
        cheapest_weight = w;
        cheapest = owner;
      }
    }
    return cheapest;
  }

  // The generic rooms of a slot seat its pooled lessons when, for every
  // size, the lessons needing at least that many seats do not outnumber
  // the rooms that have them: largest lessons in largest rooms.
  bool pool_fits(std::vector<std::uint32_t>& seats) const {
    if (seats.size() > p_.generic_capacities.size()) return false;
    std::sort(seats.rbegin(), seats.rend());
    for (std::size_t i = 0; i < seats.size(); ++i) {
      if (seats[i] > p_.generic_capacities[i]) return false;
    }
    return true;
  }

  bool seat_pooled(int u, int day, int start, Candidate& c) {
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

  // The item's teachers who may be on call in the slot.
  int on_call_candidates(const Item& item, int s) const {
    int count = 0;
    for (int t : item.teachers) count += p_.on_call.candidate[at(t, s)] ? 1 : 0;
    return count;
  }

  // Lessons leave enough of a slot's on-call candidates free for its cover:
  // displacing a lesson that holds candidates frees them.
  bool keep_on_call(int u, int day, int start, Candidate& c) {
    const Unit& unit = units_[index(u)];
    const Item& item = item_of(u);
    for (int q = 0; q < unit.length; ++q) {
      const int s = slot_at(day, start + q);
      const int adding = on_call_candidates(item, s);
      if (adding == 0) continue;
      const auto& users = reserve_users_[index(s)];
      while (true) {
        int busy = 0;
        for (const auto& [count, owner] : users) busy += leaving(owner) ? 0 : count;
        if (busy + adding <= p_.on_call.spare[index(s)]) break;
        const int cheapest = cheapest_holder(users, u, [](int) { return true; });
        if (cheapest == nobody || !displace(cheapest, c)) return false;
      }
    }
    return true;
  }

  // Whether the member sits in the slot once the displaced units have gone
  // and the units in thought have come.
  bool sits(int member, int s) const {
    const int owner = member_owner_[at(member, s)];
    if (owner != nobody && !leaving(owner)) return true;
    const int day = p_.day_of[index(s)];
    const int position = p_.position_of[index(s)];
    for (const Hypothesis& h : hypotheses_) {
      if (h.day != day) continue;
      const Unit& unit = units_[index(h.unit)];
      if (position < h.start || position >= h.start + unit.length) continue;
      const auto& members = p_.items[index(unit.item)].members;
      if (std::find(members.begin(), members.end(), member) != members.end()) return true;
    }
    return false;
  }

  // Whether every tied lesson at positions [from, to) of the day stands
  // next to what must carry it: its own member's lesson, or across slots
  // that touch (or with breaks allowed) the other member's.
  bool rule_holds(const FollowsRule& rule, int day, int from, int to) const {
    const auto& day_slots = p_.days[index(day)];
    const auto n = static_cast<int>(day_slots.size());
    for (int k = from; k < to; ++k) {
      const int s = day_slots[index(k)];
      if (!sits(rule.tied, s)) continue;
      const int neighbour = rule.tied_is_after ? k - 1 : k + 1;
      if (neighbour < 0 || neighbour >= n) return false;
      const int ns = day_slots[index(neighbour)];
      const int earlier = rule.tied_is_after ? ns : s;
      const bool touches = rule.allow_break || p_.touches_next[index(earlier)];
      if (!sits(rule.tied, ns) && !(touches && sits(rule.other, ns))) return false;
    }
    return true;
  }

  // The unit's own tied lessons; tied lessons of other units that lose
  // their support to a displacement leave with it (take_out).
  bool follows_hold(int u, int day, int start) const {
    const int end = start + units_[index(u)].length;
    for (int m : item_of(u).members) {
      for (int r : follows_of_member_[index(m)]) {
        const FollowsRule& rule = p_.follows[index(r)];
        if (rule.tied == m && !rule_holds(rule, day, start, end)) return false;
      }
    }
    return true;
  }

  void occupy(int u, int owner) {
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

  void place(int u, int day, int start, const std::vector<int>& choices) {
    Unit& unit = units_[index(u)];
    unit.day = day;
    unit.start = start;
    unit.choices = choices;
    occupy(u, u);
  }

  void remove(int u) {
    occupy(u, nobody);
    units_[index(u)].day = -1;
  }

  // Takes a unit out, and with it the tied lessons that leaned on it; a
  // displaced unit (requeue) waits at the back of the queue for its turn.
  void take_out(int u, int by, std::deque<int>& queue, bool requeue) {
    Unit& unit = units_[index(u)];
    const int day = unit.day;
    remove(u);
    if (requeue) {
      ++unit.evictions;
      unit.evicted_by = by;
      queue.push_back(u);
    }
    ++stamp_;  // nothing is leaving in what follows: check the week as it is
    hypotheses_.clear();
    const auto whole_day = static_cast<int>(p_.days[index(day)].size());
    for (int m : p_.items[index(unit.item)].members) {
      for (int r : follows_of_member_[index(m)]) {
        const FollowsRule& rule = p_.follows[index(r)];
        if (rule_holds(rule, day, 0, whole_day)) continue;
        for (int s : p_.days[index(day)]) {
          const int tied = member_owner_[at(rule.tied, s)];
          if (tied != nobody && !units_[index(tied)].pinned) {
            take_out(tied, by, queue, true);
            break;
          }
        }
      }
    }
  }

  void keep_best() {
    best_.clear();
    for (const Unit& unit : units_) best_.push_back({unit.day, unit.start, unit.choices});
  }

  void restore_best() {
    for (std::size_t u = 0; u < units_.size(); ++u) {
      if (units_[u].day >= 0) remove(static_cast<int>(u));
    }
    for (std::size_t u = 0; u < units_.size(); ++u) {
      if (best_[u].day >= 0) place(static_cast<int>(u), best_[u].day, best_[u].start, best_[u].choices);
    }
  }

  std::vector<PlacedRun> result() const {
    std::vector<PlacedRun> runs;
    for (const Unit& unit : units_) {
      if (unit.day < 0) continue;
      PlacedRun run{unit.item, {}, unit.choices};
      for (int q = 0; q < unit.length; ++q) run.slots.push_back(slot_at(unit.day, unit.start + q));
      runs.push_back(std::move(run));
    }
    return runs;
  }

  const PlacementProblem& p_;
  LessonSearchLimits limits_;
  Random random_;
  int slot_count_ = 0;
  std::vector<Unit> units_;
  std::vector<std::vector<Lesson>> lessons_;  // per item
  std::vector<std::vector<int>> item_units_;  // per item
  std::vector<int> item_of_member_;
  std::vector<bool> item_is_tied_;  // per item: a member's lessons are tied by a follows group
  // Who holds each (resource, slot): a unit, or nobody.
  std::vector<int> group_owner_;
  std::vector<int> teacher_owner_;
  std::vector<int> room_owner_;
  std::vector<int> member_owner_;
  std::vector<std::vector<std::pair<std::uint32_t, int>>> pool_;  // per slot: (seats, unit)
  // per slot: (on-call candidates among its teachers, unit)
  std::vector<std::vector<std::pair<int, int>>> reserve_users_;
  std::vector<int> item_day_;          // runs of each item on each day
  std::vector<int> teacher_day_load_;  // lessons of each teacher on each day
  std::vector<std::vector<int>> follows_of_member_;
  std::vector<Hypothesis> hypotheses_;
  // Units marked with the current stamp are leaving in the candidate weighed.
  std::vector<std::uint32_t> mark_;
  std::uint32_t stamp_ = 0;
  int placed_sessions_ = 0;
  int best_placed_ = 0;
  std::vector<KeptPlace> best_;  // per unit
};

}  // namespace

std::vector<PlacedRun> place_lessons(const PlacementProblem& problem, const LessonSearchLimits& limits) {
  return LessonSearch(problem, limits).run();
}

}  // namespace quorvel_optimizer::construction
