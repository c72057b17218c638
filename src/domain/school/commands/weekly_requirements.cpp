/*
 * Commands that edit each class group's weekly subject requirements, their teachers and
 * co-teachers, and copy one group's curriculum to others. They work on the School's shared
 * class_groups_, subjects_, teachers_ and electives_. Most commands run every check before they
 * change anything and return a DomainError on the first one that fails. After requirements or
 * patterns change, the prune_* helpers run so that simultaneous groups, follows groups and roster
 * pins stay in step with what remains.
 */
#include <algorithm>
#include <set>
#include <utility>

#include "domain/school/commands/command_rules.hpp"
#include "domain/school/school.hpp"

namespace quorvel_domain::school {

using Kind = DomainError::Kind;

CommandResult School::assign_weekly_subject_requirement(const Uuid& class_group_id, const Uuid& subject_id,
                                                        std::int32_t weekly_slots) {
  // Errors are reported in check order: unknown subject first, then the capacity check, and only
  // then an unknown class group.
  if (!subjects_.contains(subject_id)) return fail(Kind::SubjectNotFound);
  // A schedule without class slots accepts every count.
  const std::int32_t capacity = class_slot_capacity();
  // With a capacity of 30, a count of 31 fails, while 30 passes.
  if (capacity >= 1 && weekly_slots > capacity) return fail(Kind::WeeklySlotsExceedScheduleCapacity);
  auto* group = find_entity(class_groups_, class_group_id);
  if (group == nullptr) return fail(Kind::ClassGroupNotFound);
  // A null requirement means the subject is new to this group.
  auto* requirement = group->requirement_for(subject_id);
  // Only a changed count on an existing requirement is blocked by simultaneous group membership.
  // Re-assigning the same count, or adding a new requirement, skips this check.
  if (requirement != nullptr && requirement->weekly_slots_required != weekly_slots) {
    const auto member = SimultaneousMember::requirement(class_group_id, subject_id);
    if (const SimultaneousGroup* holder = simultaneous_group_holding(member)) {
      // The error names the simultaneous group that holds the member.
      return tl::unexpected(DomainError::requirement_locked(holder->name));
    }
  }
  // Re-assigning, even the same count, resets a custom pattern.
  BlockPattern pattern = default_block_pattern(weekly_slots);
  if (requirement != nullptr) {
    requirement->weekly_slots_required = weekly_slots;
    requirement->block_pattern = std::move(pattern);
  } else {
    group->weekly_subject_requirements.push_back(
        WeeklySubjectRequirement{subject_id, weekly_slots, std::move(pattern), std::nullopt, std::nullopt});
  }
  // Roster pins are pruned after every assignment, because the block pattern has just been
  // replaced.
  prune_roster_pins();
  return {};
}

CommandResult School::remove_weekly_subject_requirement(const Uuid& class_group_id, const Uuid& subject_id) {
  auto* group = find_entity(class_groups_, class_group_id);
  if (group == nullptr) return fail(Kind::ClassGroupNotFound);
  // A subject the group does not require is not an error. Every matching requirement is removed
  // and the command still succeeds.
  std::erase_if(group->weekly_subject_requirements,
                [&](const WeeklySubjectRequirement& requirement) { return requirement.subject_id == subject_id; });
  // Pruning runs even when nothing was erased.
  prune_simultaneous_members();
  prune_follows_groups();
  prune_roster_pins();
  return {};
}

CommandResult School::set_subject_requirement_block_pattern(const Uuid& class_group_id, const Uuid& subject_id,
                                                            BlockPattern pattern) {
  // The error from requirement_of is passed on unchanged, whether the class group or the
  // requirement was missing.
  auto requirement = requirement_of(class_groups_, class_group_id, subject_id);
  if (!requirement) return tl::unexpected(requirement.error());
  // The pattern is checked against the requirement's current weekly count. A failed check is
  // returned as is and leaves the old pattern.
  if (auto valid = check_pattern_rules(pattern, (*requirement)->weekly_slots_required); !valid) return valid;
  (*requirement)->block_pattern = std::move(pattern);
  prune_roster_pins();
  return {};
}

CommandResult School::assign_teacher_to_class_group(const Uuid& class_group_id, const Uuid& subject_id,
                                                    const Uuid& teacher_id) {
  if (!teachers_.contains(teacher_id)) return fail(Kind::TeacherNotFound);
  auto requirement = requirement_of(class_groups_, class_group_id, subject_id);
  if (!requirement) return tl::unexpected(requirement.error());
  // Only a clash with the current co-teacher fails. Assigning the same primary teacher again
  // succeeds.
  if ((*requirement)->co_teacher_id == teacher_id) return fail(Kind::CoTeacherSameAsPrimary);
  (*requirement)->teacher_id = teacher_id;
  return {};
}

CommandResult School::assign_co_teacher_to_class_group(const Uuid& class_group_id, const Uuid& subject_id,
                                                       const Uuid& co_teacher_id) {
  if (!teachers_.contains(co_teacher_id)) return fail(Kind::TeacherNotFound);
  auto requirement = requirement_of(class_groups_, class_group_id, subject_id);
  if (!requirement) return tl::unexpected(requirement.error());
  // A co-teacher can only be added once a primary teacher is set.
  if (!(*requirement)->teacher_id) return fail(Kind::CoTeacherRequiresPrimaryTeacher);
  if ((*requirement)->teacher_id == co_teacher_id) return fail(Kind::CoTeacherSameAsPrimary);
  (*requirement)->co_teacher_id = co_teacher_id;
  return {};
}

CommandResult School::remove_teacher_from_class_group(const Uuid& class_group_id, const Uuid& teacher_id) {
  // The teacher must still exist even though it is only being released. release_teacher is applied
  // to each requirement of the group.
  if (!teachers_.contains(teacher_id)) return fail(Kind::TeacherNotFound);
  auto* group = find_entity(class_groups_, class_group_id);
  if (group == nullptr) return fail(Kind::ClassGroupNotFound);
  for (auto& requirement : group->weekly_subject_requirements) release_teacher(requirement, teacher_id);
  return {};
}

CommandResult School::remove_teacher_from_class_group_subject(const Uuid& class_group_id, const Uuid& subject_id) {
  auto requirement = requirement_of(class_groups_, class_group_id, subject_id);
  if (!requirement) return tl::unexpected(requirement.error());
  (*requirement)->teacher_id.reset();
  (*requirement)->co_teacher_id.reset();
  return {};
}

CommandResult School::remove_co_teacher_from_class_group(const Uuid& class_group_id, const Uuid& subject_id) {
  auto requirement = requirement_of(class_groups_, class_group_id, subject_id);
  if (!requirement) return tl::unexpected(requirement.error());
  (*requirement)->co_teacher_id.reset();
  return {};
}

CommandResult School::copy_class_group_assignments(const Uuid& from_class_group_id,
                                                   const std::vector<Uuid>& to_class_group_ids) {
  const ClassGroup* source = find_class_group(from_class_group_id);
  if (source == nullptr) return fail(Kind::ClassGroupNotFound);
  // All targets are checked first, so an unknown target leaves every group unchanged.
  for (const Uuid& target_id : to_class_group_ids) {
    if (!class_groups_.contains(target_id)) return fail(Kind::ClassGroupNotFound);
  }
  // The curriculum without its teachers, and the source's blocks, both taken
  // before any target changes.
  std::vector<WeeklySubjectRequirement> curriculum = source->weekly_subject_requirements;
  for (auto& requirement : curriculum) {
    requirement.teacher_id.reset();
    requirement.co_teacher_id.reset();
  }
  // These are the elective blocks the source takes part in.
  std::vector<Uuid> source_blocks;
  for (const auto& [id, block] : electives_) {
    if (block.participating_class_group_ids.contains(from_class_group_id)) source_blocks.push_back(id);
  }
  for (const Uuid& target_id : to_class_group_ids) {
    // A target equal to the source is skipped rather than overwritten.
    if (target_id == from_class_group_id) continue;
    // The target's whole list is replaced, dropping its old requirements and their teachers.
    class_groups_.at(target_id).weekly_subject_requirements = curriculum;
    for (const Uuid& block_id : source_blocks) {
      std::set<Uuid> participants = electives_.at(block_id).participating_class_group_ids;
      // Blocks the target already belongs to are skipped.
      if (!participants.insert(target_id).second) continue;
      // Joining a block runs the block's own checks and pin pruning; a
      // refusal keeps the targets and blocks handled so far.
      if (auto joined = set_elective_block_participants(block_id, std::move(participants)); !joined) return joined;
    }
  }
  // This runs only after every target has been handled without a refusal.
  prune_simultaneous_members();
  prune_follows_groups();
  return {};
}

// Clears every teacher and co-teacher in all class groups and elective blocks. Requirements,
// patterns and participants stay as they are.
void School::clear_class_assignments() {
  for (auto& [id, group] : class_groups_) {
    for (auto& requirement : group.weekly_subject_requirements) {
      requirement.teacher_id.reset();
      requirement.co_teacher_id.reset();
    }
  }
  for (auto& [id, block] : electives_) {
    for (auto& assignment : block.subject_assignments) {
      assignment.teacher_id.reset();
      assignment.co_teacher_id.reset();
    }
  }
}

}  // namespace quorvel_domain::school
