/*
 * Checks whether placing a unit at a day and start still leaves each slot it covers the on-call
 * cover that slot must keep. In each slot it counts the unit's teachers who are on-call candidates
 * there, adds the counts of holders not already leaving, and displaces the cheapest holder into
 * the candidate while the total exceeds the slot's spare.
 */
#include "optimizer/construction/ejection_search.hpp"

#include <algorithm>

namespace quorvel_optimizer::construction::ejection {

int LessonSearch::on_call_candidates(const Item& item, int s) const {
  int count = 0;
  for (int t : item.teachers) count += p_.on_call.candidate[at(t, s)] ? 1 : 0;
  return count;
}

bool LessonSearch::keep_on_call(int u, int day, int start, Candidate& c) {
  const Unit& unit = units_[index(u)];
  const Item& item = item_of(u);
  for (int q = 0; q < unit.length; ++q) {
    const int s = slot_at(day, start + q);
    const int adding = on_call_candidates(item, s);
    if (adding == 0) continue;
    const auto& users = reserve_users_[index(s)];
    while (true) {
      int busy = 0;
      // Holders marked as leaving are not counted: their candidates are given back once the
      // displacement goes through.
      for (const auto& [count, owner] : users) busy += leaving(owner) ? 0 : count;
      if (busy + adding <= p_.on_call.spare[index(s)]) break;
      const int cheapest = cheapest_holder(users, u, [](int) { return true; });
      // No holder left to give way, or one that cannot be displaced, makes the whole placement
      // fail for this start.
      if (cheapest == nobody || !displace(cheapest, c)) return false;
    }
  }
  return true;
}

}  // namespace quorvel_optimizer::construction::ejection
