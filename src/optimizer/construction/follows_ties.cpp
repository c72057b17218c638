/*
 * Keeps follows rules while candidates are searched: each slot of a tied member's lesson needs, on
 * the adjoining slot of the same day, either more of the tied member or the other member, and the
 * two may be split by a break only where the rule allows it. When a unit cannot stand alone
 * without breaking such a rule, consider_with_partner tries it with a unit of the partner item
 * moved beside it. follows_hold and rule_holds judge a placement through sits, which sees the
 * current week plus the runs held in hypotheses_, so hypotheses_ must be set before checking.
 */
#include "optimizer/construction/ejection_search.hpp"

#include <algorithm>

namespace quorvel_optimizer::construction::ejection {

void LessonSearch::consider_with_partner(int u, int day, int start, Candidate& best) {
  const Unit& unit = units_[index(u)];
  const auto& day_slots = p_.days[index(day)];
  for (int m : item_of(u).members) {
    for (int r : follows_of_member_[index(m)]) {
      const FollowsRule& rule = p_.follows[index(r)];
      if (rule.tied != m) continue;
      // The slot the partner must fill is just before the run when the tied lesson comes after,
      // and just after it otherwise; start 3 with length 2 gives slot 2 or slot 5.
      const int neighbour = rule.tied_is_after ? start - 1 : start + unit.length;
      if (neighbour < 0 || neighbour >= static_cast<int>(day_slots.size())) continue;
      const int earlier = day_slots[index(rule.tied_is_after ? neighbour : neighbour - 1)];
      if (!rule.allow_break && !p_.touches_next[index(earlier)]) continue;
      const int partner_item = item_of_member_[index(rule.other)];
      if (partner_item == unit.item || item_is_tied_[index(partner_item)]) continue;
      for (int v : item_units_[index(partner_item)]) {
        const Unit& partner = units_[index(v)];
        if (partner.pinned) continue;
        // The partner's run ends on the neighbour or begins there: with the neighbour at 3 and a
        // partner of length 2 coming first, it starts at 2 and covers slots 2 and 3.
        const int partner_start = rule.tied_is_after ? neighbour - partner.length + 1 : neighbour;
        if (!may_stand(v, day, partner_start, v)) continue;
        ++stamp_;
        Candidate c;
        c.day = day;
        c.start = start;
        c.partner = v;
        c.partner_start = partner_start;
        // With its mark equal to the current stamp, displace will not list the partner among the
        // conflicts this candidate evicts.
        if (partner.day >= 0) mark_[index(v)] = stamp_;  // leaves its place, not the week
        if (!gather(u, day, start, c, c.choices) || !gather(v, day, partner_start, c, c.partner_choices)) continue;
        c.conflicts.erase(std::remove(c.conflicts.begin(), c.conflicts.end(), v), c.conflicts.end());
        // Both runs stand as hypotheses, so sits counts them while follows_hold checks the pair.
        hypotheses_ = {{u, day, start}, {v, day, partner_start}};
        if (!follows_hold(u, day, start)) continue;
        score(u, c);
        if (c.score < best.score) best = std::move(c);
      }
    }
  }
}

bool LessonSearch::sits(int member, int s) const {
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

bool LessonSearch::rule_holds(const FollowsRule& rule, int day, int from, int to) const {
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

bool LessonSearch::follows_hold(int u, int day, int start) const {
  const int end = start + units_[index(u)].length;
  for (int m : item_of(u).members) {
    for (int r : follows_of_member_[index(m)]) {
      const FollowsRule& rule = p_.follows[index(r)];
      if (rule.tied == m && !rule_holds(rule, day, start, end)) return false;
    }
  }
  return true;
}

}  // namespace quorvel_optimizer::construction::ejection
