#pragma once

// How the groups find the assignment a member names. Shared by the
// simultaneous and follows group rules and their cascades; both member types
// have the same shape.

#include <cstdint>
#include <vector>

#include "common/result.hpp"
#include "domain/school/commands/command_rules.hpp"
#include "domain/school/school.hpp"

namespace quorvel_domain::school {

// Whether what the member names exists: the class group with a requirement
// for the subject, or the elective block.
template <typename Tag>
bool assignment_resolves(const School& school, const AssignmentMember<Tag>& member) {
  if (const auto* block = member.template get_if<assignment_member::ElectiveBlock>()) {
    return school.find_elective(block->block_id) != nullptr;
  }
  const auto& requirement = std::get<assignment_member::Requirement>(member.variant);
  const ClassGroup* group = school.find_class_group(requirement.class_group_id);
  return group != nullptr && group->requirement_for(requirement.subject_id) != nullptr;
}

// The member's weekly count and class groups (a block's participants in
// identifier order), or why it does not resolve.
template <typename Tag>
quorvel_common::Result<AssignmentFacts, DomainError> assignment_facts(const School& school,
                                                                      const AssignmentMember<Tag>& member) {
  if (const auto* named = member.template get_if<assignment_member::ElectiveBlock>()) {
    const ElectiveBlock* block = school.find_elective(named->block_id);
    if (block == nullptr) return fail(DomainError::Kind::ElectiveBlockNotFound);
    return AssignmentFacts{block->weekly_slots_required,
                           {block->participating_class_group_ids.begin(), block->participating_class_group_ids.end()}};
  }
  const auto& named = std::get<assignment_member::Requirement>(member.variant);
  const ClassGroup* group = school.find_class_group(named.class_group_id);
  if (group == nullptr) return fail(DomainError::Kind::ClassGroupNotFound);
  const WeeklySubjectRequirement* requirement = group->requirement_for(named.subject_id);
  if (requirement == nullptr) return fail(DomainError::Kind::SubjectNotRequiredInClassGroup);
  return AssignmentFacts{requirement->weekly_slots_required, {group->id}};
}

}  // namespace quorvel_domain::school
