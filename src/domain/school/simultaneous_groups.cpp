/*
 * Finds the simultaneous group that contains a given member, and prunes members whose assignment
 * no longer resolves, along with any group left holding fewer than two.
 */
#include <algorithm>

#include "domain/school/assignment_lookup.hpp"
#include "domain/school/school.hpp"

namespace quorvel_domain::school {

const SimultaneousGroup* School::simultaneous_group_holding(const SimultaneousMember& member) const {
  for (const auto& [id, group] : simultaneous_groups_) {
    if (std::find(group.members.begin(), group.members.end(), member) != group.members.end()) return &group;
  }
  return nullptr;
}

void School::prune_simultaneous_members() {
  for (auto& [id, group] : simultaneous_groups_) {
    std::erase_if(group.members, [this](const SimultaneousMember& member) { return !assignment_resolves(*this, member); });
  }
  // This runs after the member pass, so a group cut down to one member is removed too.
  std::erase_if(simultaneous_groups_, [](const auto& entry) { return entry.second.members.size() < 2; });
}

}  // namespace quorvel_domain::school
