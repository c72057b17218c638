/*
 * Builds and runs the ejection-chain search that places every unit of every item. The constructor
 * lays out occupancy as resource by slot tables, and precomputes for each member and item its
 * follows rules, owning item, units and lessons. run places pins first, then searches from an
 * order that puts the least flexible units first. Each step scans every start of every day through
 * consider, takes the lowest score and carries it out, sending evicted units to the back of the
 * queue. Evictions cascade through take_out when a removal leaves a follows rule broken.
 */
#include "optimizer/construction/ejection_search.hpp"

#include <algorithm>

namespace quorvel_optimizer::construction::ejection {

LessonSearch::LessonSearch(const PlacementProblem& problem, const LessonSearchLimits& limits)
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
    // Each rule is listed under both its tied member and its other member, and only once when they
    // are the same member.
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
        // Lessons follow the members in item order, and each member's needs in order; this is the
        // layout of a run's room choices.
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
  // An item is tied when any rule ties one of its members; consider_with_partner never brings such
  // an item along as a partner.
  for (const FollowsRule& rule : p_.follows) item_is_tied_[index(item_of_member_[index(rule.tied)])] = true;
  mark_.assign(units_.size(), 0);
  meeting_held_.assign(index(p_.teacher_count) * slots, false);
  // With 100 units and the default limits, max(50000, 400 × 100) gives 50000 steps.
  step_limit_ = std::max(limits_.least_steps, limits_.steps_per_unit * static_cast<std::int64_t>(units_.size()));
}

LessonWeek LessonSearch::run() {
  place_pins();
  search(initial_order());
  keep_meeting_hours();
  keep_daily_minimum();
  return {result(), meeting_hours_};
}

void LessonSearch::search(std::deque<int> queue) {
  std::vector<int> stuck;
  const auto unit_count = static_cast<std::int64_t>(units_.size());
  const std::int64_t patience = std::max(limits_.least_patience, limits_.patience_per_unit * unit_count);
  std::int64_t last_gain = steps_;
  int placed_at_last_retry = -1;
  int best_placed = placed_sessions_;
  std::vector<KeptPlace> best = places();
  while (steps_ < step_limit_ && steps_ - last_gain < patience) {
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
    // Evicted units can be queued more than once, so a copy of a unit that is already placed is
    // skipped.
    if (units_[index(u)].day >= 0) continue;
    Candidate candidate;
    for (int day = 0; day < static_cast<int>(p_.days.size()); ++day) {
      const auto starts = static_cast<int>(p_.days[index(day)].size());
      for (int start = 0; start < starts; ++start) consider(u, day, start, candidate);
    }
    // No start produced a candidate, so the unit waits for a retry and costs no step.
    if (candidate.day < 0) {
      stuck.push_back(u);
      continue;
    }
    ++steps_;
    carry_out(u, candidate, queue);
    if (placed_sessions_ > best_placed) {
      best_placed = placed_sessions_;
      last_gain = steps_;
      best = places();
    }
  }
  // The week ends at the best count seen, since the last steps may have evicted more than they
  // placed.
  if (placed_sessions_ < best_placed) restore(best);
}

void LessonSearch::place_pins() {
  for (const PinnedSlot& pin : p_.pins) {
    const int day = p_.day_of[index(pin.slot)];
    const int position = p_.position_of[index(pin.slot)];
    bool held = false;
    for (int u : item_units_[index(pin.item)]) {
      if (held || units_[index(u)].day >= 0) continue;
      // Only starts whose run covers the pinned position are tried: position 4 with length 2 tries
      // starts 3 and 4.
      for (int start = std::max(0, position - units_[index(u)].length + 1); start <= position && !held; ++start) {
        Candidate candidate;
        consider(u, day, start, candidate);
        // A pin takes only a place that evicts nothing and brings no partner; if there is none,
        // the pin stays unheld.
        if (candidate.day < 0 || !candidate.conflicts.empty() || candidate.partner != nobody) continue;
        place(u, day, start, candidate.choices);
        units_[index(u)].pinned = true;
        held = true;
      }
    }
  }
}

std::deque<int> LessonSearch::initial_order() const {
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
    // Fewer feasible starts, longer runs and more resources sort earlier: 12 starts, length 2 and
    // 3 resources give the key 12 - 1 - 0.3 = 10.7.
    keyed.emplace_back(places - 0.5 * units_[u].length - 0.1 * resources, static_cast<int>(u));
  }
  std::stable_sort(keyed.begin(), keyed.end());
  std::deque<int> order;
  for (const auto& entry : keyed) order.push_back(entry.second);
  return order;
}

double LessonSearch::weight(int u, int placing) const {
  const Unit& unit = units_[index(u)];
  // A unit of length 2 evicted three times weighs 8, or 18 if the unit now being placed was the
  // one that evicted it last.
  double w = unit.length * (1.0 + unit.evictions);
  if (unit.evicted_by == placing) w += 10.0;  // do not undo the last displacement at once
  return w;
}

bool LessonSearch::displace(int owner, Candidate& c) {
  if (owner == nobody) return true;
  if (units_[index(owner)].pinned) return false;
  // The stamp marks owners already listed for this candidate, so a unit holding several of its
  // slots is counted once.
  if (mark_[index(owner)] != stamp_) {
    mark_[index(owner)] = stamp_;
    c.conflicts.push_back(owner);
  }
  return true;
}

bool LessonSearch::may_stand(int u, int day, int start, int moving) const {
  const Unit& unit = units_[index(u)];
  const Item& item = item_of(u);
  if (start < 0 || start + unit.length > static_cast<int>(p_.days[index(day)].size())) return false;
  if (item.one_run_a_day) {
    int others = item_day_[index(unit.item) * p_.days.size() + index(day)];
    // The unit being moved leaves its current day, so its own run does not count against one run a
    // day.
    if (moving != nobody && units_[index(moving)].day == day) --others;
    if (others > 0) return false;
  }
  for (int q = 0; q < unit.length; ++q) {
    const int s = slot_at(day, start + q);
    if (!item.open[index(s)] || kept_for_meeting(item.teachers, s)) return false;
  }
  return true;
}

bool LessonSearch::gather(int u, int day, int start, Candidate& c, std::vector<int>& choices) {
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
  // Room, pool and on-call checks run only after groups and teachers, and any failure rejects the
  // start.
  return choose_rooms(u, day, start, c, choices) && seat_pooled(u, day, start, c) && keep_on_call(u, day, start, c);
}

void LessonSearch::consider(int u, int day, int start, Candidate& best) {
  if (!may_stand(u, day, start, nobody)) return;
  // A fresh stamp keeps owners listed for earlier starts from being skipped here.
  ++stamp_;
  Candidate c;
  c.day = day;
  c.start = start;
  if (!gather(u, day, start, c, c.choices)) return;
  hypotheses_ = {{u, day, start}};
  if (!follows_hold(u, day, start)) {
    // When the tied lesson cannot stand alone, only placements with a partner are scored, and each
    // is compared against best directly.
    consider_with_partner(u, day, start, best);
    return;
  }
  score(u, c);
  if (c.score < best.score) best = std::move(c);
}

void LessonSearch::score(int u, Candidate& c) {
  const Item& item = item_of(u);
  double load = 0.0;
  for (int g : item.groups) {
    // load counts the slots of this day already held by the item's groups, averaged over the
    // groups, so lighter days score lower.
    for (int s : p_.days[index(c.day)]) load += group_owner_[at(g, s)] != nobody ? 1.0 : 0.0;
  }
  double cost = 0.0;
  for (int other : c.conflicts) cost += weight(other, u);
  // A partner that is already placed only moves, so it costs half its weight.
  if (c.partner != nobody && units_[index(c.partner)].day >= 0) cost += 0.5 * weight(c.partner, u);
  c.score = cost + 0.3 * random_.unit() +
            0.02 * load / static_cast<double>(std::max<std::size_t>(1, item.groups.size())) -
            short_of_minimum_bonus(item, c.day);
}

double LessonSearch::short_of_minimum_bonus(const Item& item, int day) const {
  const DailyMinimum& daily = p_.daily_minimum;
  if (daily.minimum == 0) return 0.0;
  double bonus = 0.0;
  for (int t : item.teachers) {
    const std::size_t at_day = index(t) * p_.days.size() + index(day);
    if (!daily.applies[at_day]) continue;
    const int missing = daily.minimum - teacher_day_load_[at_day];
    // A minimum of 4 with 1 lesson taught gives 0.8 × 3 / 4 = 0.6; the sum over teachers is capped
    // at 0.9.
    if (missing > 0) bonus += 0.8 * static_cast<double>(missing) / static_cast<double>(daily.minimum);
  }
  return std::min(bonus, 0.9);
}

void LessonSearch::carry_out(int u, const Candidate& c, std::deque<int>& queue) {
  // The partner moves beside u, so it is removed without being requeued or counted as evicted.
  if (c.partner != nobody && units_[index(c.partner)].day >= 0) take_out(c.partner, u, queue, false);
  for (int evicted : c.conflicts) {
    if (units_[index(evicted)].day < 0) continue;  // already gone in a cascade
    take_out(evicted, u, queue, true);
  }
  place(u, c.day, c.start, c.choices);
  if (c.partner != nobody) place(c.partner, c.day, c.partner_start, c.partner_choices);
}

void LessonSearch::take_out(int u, int by, std::deque<int>& queue, bool requeue) {
  Unit& unit = units_[index(u)];
  const int day = unit.day;
  remove(u);
  if (requeue) {
    ++unit.evictions;
    unit.evicted_by = by;
    queue.push_back(u);
  }
  ++stamp_;  // nothing is leaving in what follows: check the week as it is
  // hypotheses_ is cleared with it, so sits sees only the units still placed.
  hypotheses_.clear();
  const auto whole_day = static_cast<int>(p_.days[index(day)].size());
  for (int m : p_.items[index(unit.item)].members) {
    for (int r : follows_of_member_[index(m)]) {
      const FollowsRule& rule = p_.follows[index(r)];
      if (rule_holds(rule, day, 0, whole_day)) continue;
      // For a rule the removal broke, the first non-pinned unit of that day holding the tied
      // member is taken out and requeued, which may cascade further.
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

}  // namespace quorvel_optimizer::construction::ejection

namespace quorvel_optimizer::construction {

LessonWeek place_lessons(const PlacementProblem& problem, const LessonSearchLimits& limits) {
  return ejection::LessonSearch(problem, limits).run();
}

}  // namespace quorvel_optimizer::construction
