/*
 * Maintains simultaneous groups: named member lists, where each member is either a class group's
 * subject requirement or an elective block. A member list is validated as a whole. It needs at
 * least two distinct members, none held by another group, equal weekly lesson counts, and no class
 * group shared between members. Pruning drops members that no longer resolve and deletes any group
 * left with fewer than two. A group's pattern is changed through the per-member pattern commands.
 */
#include <algorithm>
#include <set>

#include "domain/school/commands/assignment_lookup.hpp"
#include "domain/school/commands/command_rules.hpp"
#include "domain/school/school.hpp"

namespace quorvel_domain::school {

using Kind = DomainError::Kind;

// Scans every group in turn and returns the first one that lists the member, or nullptr if none
// does.
const SimultaneousGroup* School::simultaneous_group_holding(const SimultaneousMember& member) const {
  for (const auto& [id, group] : simultaneous_groups_) {
    if (std::find(group.members.begin(), group.members.end(), member) != group.members.end()) return &group;
  }
  return nullptr;
}

// Members are dropped first, so that a group shrunk below two by that step is removed in the same
// call.
void School::prune_simultaneous_members() {
  for (auto& [id, group] : simultaneous_groups_) {
    std::erase_if(group.members,
                  [this](const SimultaneousMember& member) { return !assignment_resolves(*this, member); });
  }
  std::erase_if(simultaneous_groups_, [](const auto& entry) { return entry.second.members.size() < 2; });
}

quorvel_common::Result<AssignmentFacts, DomainError> School::simultaneous_member_facts(
    const SimultaneousMember& member) const {
  return assignment_facts(*this, member);
}

CommandResult School::validate_simultaneous_members(const std::vector<SimultaneousMember>& members,
                                                    const std::optional<Uuid>& replaced_group) const {
  if (members.size() < 2) return fail(Kind::SimultaneousGroupRequiresTwoMembers);
  std::set<SimultaneousMember> seen_members;
  std::set<Uuid> seen_class_groups;
  std::optional<std::int32_t> previous_weekly;
  for (const SimultaneousMember& member : members) {
    // Repeated members are caught here, before the lookups below run.
    if (!seen_members.insert(member).second) return fail(Kind::DuplicatedSimultaneousMember);
    const bool held_elsewhere =
        std::any_of(simultaneous_groups_.begin(), simultaneous_groups_.end(), [&](const auto& entry) {
          const auto& [id, group] = entry;
          // When replacing a group's members, that group's current list is ignored, so a member
          // can stay in the group it already belongs to.
          return id != replaced_group &&
                 std::find(group.members.begin(), group.members.end(), member) != group.members.end();
        });
    if (held_elsewhere) return fail(Kind::MemberAlreadyInSimultaneousGroup);
    auto facts = simultaneous_member_facts(member);
    if (!facts) return tl::unexpected(facts.error());
    // Every member must match the weekly count of the member before it. For counts 3,3,4 the check
    // fails at the third member.
    if (previous_weekly && *previous_weekly != facts->weekly_slots) {
      return fail(Kind::SimultaneousMembersSlotCountMismatch);
    }
    previous_weekly = facts->weekly_slots;
    // Class groups are collected across all members, so two members that cover the same class
    // group fail whatever kind each member is.
    for (const Uuid& class_group_id : facts->class_group_ids) {
      if (!seen_class_groups.insert(class_group_id).second) return fail(Kind::SimultaneousMembersShareClassGroup);
    }
  }
  return {};
}

CommandResult School::add_simultaneous_group(const Uuid& group_id, std::string name,
                                             std::vector<SimultaneousMember> members) {
  // The name is checked before the members, so a taken name is reported first.
  if (name_in_use(simultaneous_groups_, name)) return fail(Kind::DuplicatedSimultaneousGroupName);
  if (auto valid = validate_simultaneous_members(members, std::nullopt); !valid) return valid;
  // Stored with operator[], which overwrites any group already held under this id.
  simultaneous_groups_[group_id] = SimultaneousGroup{group_id, std::move(name), std::move(members)};
  return {};
}

CommandResult School::rename_simultaneous_group(const Uuid& group_id, std::string name) {
  return rename_entity(simultaneous_groups_, group_id, std::move(name), Kind::DuplicatedSimultaneousGroupName,
                       Kind::SimultaneousGroupNotFound);
}

CommandResult School::set_simultaneous_group_members(const Uuid& group_id, std::vector<SimultaneousMember> members) {
  auto* group = find_entity(simultaneous_groups_, group_id);
  if (group == nullptr) return fail(Kind::SimultaneousGroupNotFound);
  // Passing this group's id lets members it already holds stay in the new list.
  if (auto valid = validate_simultaneous_members(members, group_id); !valid) return valid;
  group->members = std::move(members);
  return {};
}

CommandResult School::set_simultaneous_group_pattern(const Uuid& group_id, const BlockPattern& pattern) {
  const SimultaneousGroup* group = find_simultaneous_group(group_id);
  if (group == nullptr) return fail(Kind::SimultaneousGroupNotFound);
  // Copied: the member commands prune, and the list must not move under us.
  const std::vector<SimultaneousMember> members = group->members;
  // Members are changed one at a time with no rollback, so a failing member leaves the earlier
  // members with the new pattern.
  for (const SimultaneousMember& member : members) {
    const auto* requirement = member.get_if<SimultaneousMember::Requirement>();
    CommandResult result =
        requirement != nullptr
            ? set_subject_requirement_block_pattern(requirement->class_group_id, requirement->subject_id, pattern)
            : set_elective_block_block_pattern(std::get<SimultaneousMember::ElectiveBlock>(member.variant).block_id,
                                               pattern);
    if (!result) return result;
  }
  return {};
}

CommandResult School::remove_simultaneous_group(const Uuid& group_id) {
  // Only the group entry is erased, and its members' patterns and roster pins are left as they
  // are.
  if (simultaneous_groups_.erase(group_id) == 0) return fail(Kind::SimultaneousGroupNotFound);
  return {};
}

}  // namespace quorvel_domain::school
