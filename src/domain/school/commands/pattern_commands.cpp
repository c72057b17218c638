/*
 * Sets the block pattern of one class group's subject requirement, or of every member of a
 * simultaneous group. The pattern is first checked against the requirement's weekly lesson count
 * and the class days. Roster pins are pruned after each change, because pins placed under the old
 * pattern may no longer fit.
 */
#include "domain/school/commands/command_rules.hpp"
#include "domain/school/school.hpp"

namespace quorvel_domain::school {

using Kind = DomainError::Kind;

CommandResult School::set_subject_requirement_block_pattern(const Uuid& class_group_id, const Uuid& subject_id,
                                                            BlockPattern pattern) {
  // Fails when the class group or its requirement for the subject is missing, and passes that
  // error on unchanged.
  auto requirement = requirement_of(class_groups_, class_group_id, subject_id);
  if (!requirement) return tl::unexpected(requirement.error());
  if (auto valid = check_pattern_rules(pattern, (*requirement)->weekly_slots_required); !valid) return valid;
  (*requirement)->block_pattern = std::move(pattern);
  // Runs after the new pattern is stored, so the pins are judged against it.
  prune_roster_pins();
  return {};
}

CommandResult School::set_simultaneous_group_pattern(const Uuid& group_id, const BlockPattern& pattern) {
  const SimultaneousGroup* group = find_simultaneous_group(group_id);
  if (group == nullptr) return fail(Kind::SimultaneousGroupNotFound);
  // Copied: the member commands prune, and the list must not move under us.
  const std::vector<SimultaneousMember> members = group->members;
  // Members are changed one at a time with no rollback, so if one fails the members before it keep
  // the new pattern.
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

}  // namespace quorvel_domain::school
