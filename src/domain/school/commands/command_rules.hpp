#pragma once

// Small rules shared by the command files of the School aggregate.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "common/result.hpp"
#include "common/text.hpp"
#include "common/uuid.hpp"
#include "domain/errors.hpp"
#include "domain/school/class_group.hpp"

namespace quorvel_domain::school {

// The error a command returns, in the shape its CommandResult expects.
inline tl::unexpected<DomainError> fail(DomainError::Kind kind) { return tl::unexpected<DomainError>(kind); }

// The entity stored under `id`, or null.
template <typename Entity>
Entity* find_entity(std::map<quorvel_common::Uuid, Entity>& entities, const quorvel_common::Uuid& id) {
  auto it = entities.find(id);
  return it == entities.end() ? nullptr : &it->second;
}

// The class group's (first) requirement for the subject, or the error that
// names what is missing.
inline quorvel_common::Result<WeeklySubjectRequirement*, DomainError> requirement_of(
    std::map<quorvel_common::Uuid, ClassGroup>& class_groups, const quorvel_common::Uuid& class_group_id,
    const quorvel_common::Uuid& subject_id) {
  auto* group = find_entity(class_groups, class_group_id);
  if (group == nullptr) return fail(DomainError::Kind::ClassGroupNotFound);
  auto* requirement = group->requirement_for(subject_id);
  if (requirement == nullptr) return fail(DomainError::Kind::SubjectNotRequiredInClassGroup);
  return requirement;
}

// Whether an entity other than `except` already has `name` under ASCII case
// folding, the rule by which names of one kind must be unique.
template <typename Entity>
bool name_in_use(const std::map<quorvel_common::Uuid, Entity>& entities, std::string_view name,
                 const std::optional<quorvel_common::Uuid>& except = std::nullopt) {
  for (const auto& [id, entity] : entities) {
    if (id != except && quorvel_common::text::ascii_fold_equal(entity.name, name)) return true;
  }
  return false;
}

// Renames the entity stored under `id`. A name that another entity of the
// kind has is refused before the entity is looked up, so renaming an unknown
// entity to a taken name reports the name.
template <typename Entity>
quorvel_common::Result<void, DomainError> rename_entity(std::map<quorvel_common::Uuid, Entity>& entities,
                                                        const quorvel_common::Uuid& id, std::string name,
                                                        DomainError::Kind taken, DomainError::Kind not_found) {
  if (name_in_use(entities, name, id)) return fail(taken);
  auto* entity = find_entity(entities, id);
  if (entity == nullptr) return fail(not_found);
  entity->name = std::move(name);
  return {};
}

// Takes a teacher off one assignment (a weekly requirement or an elective
// subject): a primary teacher leaves together with the co-teacher, since a
// co-teacher never stays without one; a co-teacher leaves alone.
template <typename Assignment>
void release_teacher(Assignment& assignment, const quorvel_common::Uuid& teacher_id) {
  if (assignment.teacher_id == teacher_id) {
    assignment.teacher_id.reset();
    assignment.co_teacher_id.reset();
  } else if (assignment.co_teacher_id == teacher_id) {
    assignment.co_teacher_id.reset();
  }
}

}  // namespace quorvel_domain::school
