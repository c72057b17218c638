/*
 * Commands on follows groups. Each group pairs a `before` and an `after` assignment member with an
 * allow_break flag. validate_follows_members requires the two members to differ, to resolve and to
 * share at least one class group. prune_follows_groups drops every group with a side that no
 * longer resolves; the class-group and elective removals call it.
 */
#include <algorithm>

#include "domain/school/commands/assignment_lookup.hpp"
#include "domain/school/commands/command_rules.hpp"
#include "domain/school/school.hpp"

namespace quorvel_domain::school {

using Kind = DomainError::Kind;

void School::prune_follows_groups() {
  // A group goes as a whole when either side fails; no group is kept with only one side.
  std::erase_if(follows_groups_, [this](const auto& entry) {
    return !assignment_resolves(*this, entry.second.before) || !assignment_resolves(*this, entry.second.after);
  });
}

quorvel_common::Result<std::vector<Uuid>, DomainError> School::follows_member_class_groups(
    const FollowsMember& member) const {
  // A block member yields its participants, and a requirement member yields its own class group.
  auto facts = assignment_facts(*this, member);
  if (!facts) return tl::unexpected(facts.error());
  return std::move(facts->class_group_ids);
}

CommandResult School::validate_follows_members(const FollowsMember& before, const FollowsMember& after) const {
  // Equality is tested before any lookup, so two identical unknown members report
  // FollowsMembersMustDiffer.
  if (before == after) return fail(Kind::FollowsMembersMustDiffer);
  auto before_groups = follows_member_class_groups(before);
  if (!before_groups) return tl::unexpected(before_groups.error());
  auto after_groups = follows_member_class_groups(after);
  if (!after_groups) return tl::unexpected(after_groups.error());
  // Any common class group is enough. Example: a block with participants {G, H} before a
  // requirement of H shares H and passes.
  const bool share = std::any_of(before_groups->begin(), before_groups->end(), [&](const Uuid& class_group_id) {
    return std::find(after_groups->begin(), after_groups->end(), class_group_id) != after_groups->end();
  });
  if (!share) return fail(Kind::FollowsMembersMustShareClassGroup);
  return {};
}

CommandResult School::add_follows_group(const Uuid& group_id, std::string name, const FollowsMember& before,
                                        const FollowsMember& after, bool allow_break) {
  // The name is checked before the members. The group id is not checked, so an existing group
  // under it is overwritten.
  if (name_in_use(follows_groups_, name)) return fail(Kind::DuplicatedFollowsGroupName);
  if (auto valid = validate_follows_members(before, after); !valid) return valid;
  follows_groups_[group_id] = FollowsGroup{group_id, std::move(name), before, after, allow_break};
  return {};
}

CommandResult School::rename_follows_group(const Uuid& group_id, std::string name) {
  return rename_entity(follows_groups_, group_id, std::move(name), Kind::DuplicatedFollowsGroupName,
                       Kind::FollowsGroupNotFound);
}

CommandResult School::set_follows_group_members(const Uuid& group_id, const FollowsMember& before,
                                                const FollowsMember& after) {
  auto* group = find_entity(follows_groups_, group_id);
  if (group == nullptr) return fail(Kind::FollowsGroupNotFound);
  if (auto valid = validate_follows_members(before, after); !valid) return valid;
  // Both members are stored only after validation passes, so a failure leaves the group unchanged.
  group->before = before;
  group->after = after;
  return {};
}

CommandResult School::set_follows_group_allow_break(const Uuid& group_id, bool allow_break) {
  auto* group = find_entity(follows_groups_, group_id);
  if (group == nullptr) return fail(Kind::FollowsGroupNotFound);
  // The flag is set without checking the members again.
  group->allow_break = allow_break;
  return {};
}

CommandResult School::remove_follows_group(const Uuid& group_id) {
  if (follows_groups_.erase(group_id) == 0) return fail(Kind::FollowsGroupNotFound);
  return {};
}

}  // namespace quorvel_domain::school
