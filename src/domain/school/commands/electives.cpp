/*
 * Commands that build and edit elective blocks: groups of subject assignments shared by
 * participating class groups, with a weekly slot count and a block pattern. New or replaced
 * subject lists pass validate_subject_assignments, participant sets pass check_participants, and
 * slot counts pass exceeds_capacity against class_slot_capacity. Teacher edits keep each teacher
 * on at most one assignment of a block, in either role, and allow a co-teacher only beside a
 * different primary teacher. Commands that change participants, slots or pattern end with
 * prune_roster_pins, and removal also prunes simultaneous and follows groups.
 */
#include <algorithm>
#include <set>

#include "domain/school/commands/command_rules.hpp"
#include "domain/school/school.hpp"

namespace quorvel_domain::school {

using Kind = DomainError::Kind;

namespace {

// Returns the first assignment for the subject, or null. Validation keeps subjects unique within a
// block, so the first is the only one.
ElectiveSubjectAssignment* assignment_for(ElectiveBlock& block, const Uuid& subject_id) {
  auto it = std::find_if(block.subject_assignments.begin(), block.subject_assignments.end(),
                         [&](const ElectiveSubjectAssignment& a) { return a.subject_id == subject_id; });
  return it == block.subject_assignments.end() ? nullptr : &*it;
}

// Whether an assignment of the block other than `except` has the teacher as
// primary teacher or co-teacher.
bool teaches_elsewhere_in_block(const ElectiveBlock& block, const ElectiveSubjectAssignment& except,
                                const Uuid& teacher_id) {
  // `except` is matched by address, so it must be an element of this block's own list; an equal
  // copy would not be skipped.
  return std::any_of(block.subject_assignments.begin(), block.subject_assignments.end(),
                     [&](const ElectiveSubjectAssignment& a) {
                       return &a != &except && (a.teacher_id == teacher_id || a.co_teacher_id == teacher_id);
                     });
}

}  // namespace

// Checks each assignment in turn and returns the first failure. For example, [{S1, T1}, {S2, T1}]
// passes S1 and fails at S2 with DuplicatedTeacherInElectiveBlock.
CommandResult School::validate_subject_assignments(const std::vector<ElectiveSubjectAssignment>& assignments) const {
  if (assignments.empty()) return fail(Kind::ElectiveBlockRequiresSubjects);
  std::set<Uuid> subjects_seen;
  std::set<Uuid> teachers_seen;
  for (const ElectiveSubjectAssignment& assignment : assignments) {
    // A repeated subject is reported before the check that it exists.
    if (!subjects_seen.insert(assignment.subject_id).second) return fail(Kind::DuplicatedSubjectInElectiveBlock);
    if (!subjects_.contains(assignment.subject_id)) return fail(Kind::SubjectNotFound);
    if (assignment.teacher_id && !teachers_.contains(*assignment.teacher_id)) return fail(Kind::TeacherNotFound);
    if (assignment.co_teacher_id) {
      if (!teachers_.contains(*assignment.co_teacher_id)) return fail(Kind::TeacherNotFound);
      // The co-teacher's existence is checked first, so an unknown co-teacher with no primary
      // teacher reports TeacherNotFound.
      if (!assignment.teacher_id) return fail(Kind::CoTeacherRequiresPrimaryTeacher);
      if (assignment.co_teacher_id == assignment.teacher_id) return fail(Kind::CoTeacherSameAsPrimary);
    }
    // Both roles share one seen-set, so a teacher who is primary on one assignment and co-teacher
    // on another counts as duplicated.
    for (const auto& teacher : {assignment.teacher_id, assignment.co_teacher_id}) {
      if (teacher && !teachers_seen.insert(*teacher).second) return fail(Kind::DuplicatedTeacherInElectiveBlock);
    }
  }
  return {};
}

namespace {

// A block always has participants, each an existing class group when set.
CommandResult check_participants(const std::map<Uuid, ClassGroup>& class_groups, const std::set<Uuid>& participants) {
  if (participants.empty()) return fail(Kind::ElectiveBlockRequiresParticipants);
  for (const Uuid& class_group_id : participants) {
    if (!class_groups.contains(class_group_id)) return fail(Kind::ClassGroupNotFound);
  }
  return {};
}

// A school without class slots accepts every count; no lower bound.
bool exceeds_capacity(std::int32_t weekly_slots, std::int32_t capacity) {
  // With a capacity of 30, 31 slots are refused and 30 pass.
  return capacity >= 1 && weekly_slots > capacity;
}

}  // namespace

CommandResult School::add_elective_block(const Uuid& block_id, std::string name,
                                         std::vector<ElectiveSubjectAssignment> subject_assignments,
                                         std::set<Uuid> participating_class_group_ids,
                                         std::int32_t weekly_slots_required) {
  // All checks run before any change. The block id is not checked, so an existing block under it
  // is overwritten.
  if (name_in_use(electives_, name)) return fail(Kind::DuplicatedElectiveBlockName);
  if (auto valid = validate_subject_assignments(subject_assignments); !valid) return valid;
  if (auto valid = check_participants(class_groups_, participating_class_group_ids); !valid) return valid;
  if (exceeds_capacity(weekly_slots_required, class_slot_capacity())) {
    return fail(Kind::WeeklySlotsExceedScheduleCapacity);
  }
  // The block starts with the default pattern for its weekly count.
  electives_[block_id] = ElectiveBlock{block_id,
                                       std::move(name),
                                       std::move(subject_assignments),
                                       std::move(participating_class_group_ids),
                                       weekly_slots_required,
                                       default_block_pattern(weekly_slots_required)};
  return {};
}

CommandResult School::rename_elective_block(const Uuid& block_id, std::string name) {
  return rename_entity(electives_, block_id, std::move(name), Kind::DuplicatedElectiveBlockName,
                       Kind::ElectiveBlockNotFound);
}

CommandResult School::set_elective_block_subjects(const Uuid& block_id,
                                                  std::vector<ElectiveSubjectAssignment> subject_assignments) {
  auto* block = find_entity(electives_, block_id);
  if (block == nullptr) return fail(Kind::ElectiveBlockNotFound);
  if (auto valid = validate_subject_assignments(subject_assignments); !valid) return valid;
  block->subject_assignments = std::move(subject_assignments);
  return {};
}

CommandResult School::set_elective_block_participants(const Uuid& block_id,
                                                      std::set<Uuid> participating_class_group_ids) {
  auto* block = find_entity(electives_, block_id);
  if (block == nullptr) return fail(Kind::ElectiveBlockNotFound);
  if (auto valid = check_participants(class_groups_, participating_class_group_ids); !valid) return valid;
  // When the block is in a simultaneous group, the new participants must not share a class group
  // with any other member. Example: if another member is a requirement of group G, participants
  // {G, H} fail with SimultaneousMembersShareClassGroup. A member that fails to resolve aborts
  // with its own error.
  const SimultaneousMember as_member = SimultaneousMember::elective_block(block_id);
  if (const SimultaneousGroup* group = simultaneous_group_holding(as_member)) {
    for (const SimultaneousMember& other : group->members) {
      if (other == as_member) continue;
      auto facts = simultaneous_member_facts(other);
      if (!facts) return tl::unexpected(facts.error());
      const bool shared = std::any_of(facts->class_group_ids.begin(), facts->class_group_ids.end(),
                                      [&](const Uuid& id) { return participating_class_group_ids.contains(id); });
      if (shared) return fail(Kind::SimultaneousMembersShareClassGroup);
    }
  }
  // The participants are stored only after every check passes; then the roster pins are pruned
  // against them.
  block->participating_class_group_ids = std::move(participating_class_group_ids);
  prune_roster_pins();
  return {};
}

CommandResult School::set_elective_block_weekly_slots(const Uuid& block_id, std::int32_t weekly_slots) {
  // The capacity check comes before the lookup, so an unknown block with too many slots reports
  // the capacity error.
  if (exceeds_capacity(weekly_slots, class_slot_capacity())) return fail(Kind::WeeklySlotsExceedScheduleCapacity);
  auto* block = find_entity(electives_, block_id);
  if (block == nullptr) return fail(Kind::ElectiveBlockNotFound);
  // A changed count is refused while the block is in a simultaneous group, with an error naming
  // that group; an unchanged count passes even then.
  if (block->weekly_slots_required != weekly_slots) {
    if (const SimultaneousGroup* group = simultaneous_group_holding(SimultaneousMember::elective_block(block_id))) {
      return tl::unexpected(DomainError::elective_block_locked(group->name));
    }
  }
  // Even an unchanged count resets a custom pattern.
  block->weekly_slots_required = weekly_slots;
  block->block_pattern = default_block_pattern(weekly_slots);
  prune_roster_pins();
  return {};
}

CommandResult School::set_elective_block_block_pattern(const Uuid& block_id, BlockPattern pattern) {
  auto* block = find_entity(electives_, block_id);
  if (block == nullptr) return fail(Kind::ElectiveBlockNotFound);
  // The pattern is checked against the block's current weekly count, and it is stored only if the
  // check passes.
  if (auto valid = check_pattern_rules(pattern, block->weekly_slots_required); !valid) return valid;
  block->block_pattern = std::move(pattern);
  prune_roster_pins();
  return {};
}

CommandResult School::set_elective_block_subject_teacher(const Uuid& block_id, const Uuid& subject_id,
                                                         const std::optional<Uuid>& teacher_id) {
  // The teacher's existence is checked before the block is looked up.
  if (teacher_id && !teachers_.contains(*teacher_id)) return fail(Kind::TeacherNotFound);
  auto* block = find_entity(electives_, block_id);
  if (block == nullptr) return fail(Kind::ElectiveBlockNotFound);
  auto* assignment = assignment_for(*block, subject_id);
  if (assignment == nullptr) return fail(Kind::ElectiveBlockSubjectNotInBlock);
  // Clearing the primary teacher also clears the co-teacher, since a co-teacher needs a primary.
  if (!teacher_id) {
    assignment->teacher_id.reset();
    assignment->co_teacher_id.reset();
    return {};
  }
  // Naming the current co-teacher as primary is refused rather than swapping the two.
  if (assignment->co_teacher_id == teacher_id) return fail(Kind::CoTeacherSameAsPrimary);
  // The assignment's own primary is skipped, so setting the same teacher again succeeds.
  if (teaches_elsewhere_in_block(*block, *assignment, *teacher_id)) {
    return fail(Kind::DuplicatedTeacherInElectiveBlock);
  }
  assignment->teacher_id = teacher_id;
  return {};
}

CommandResult School::assign_co_teacher_to_elective_subject(const Uuid& block_id, const Uuid& subject_id,
                                                            const Uuid& co_teacher_id) {
  if (!teachers_.contains(co_teacher_id)) return fail(Kind::TeacherNotFound);
  auto* block = find_entity(electives_, block_id);
  if (block == nullptr) return fail(Kind::ElectiveBlockNotFound);
  auto* assignment = assignment_for(*block, subject_id);
  if (assignment == nullptr) return fail(Kind::ElectiveBlockSubjectNotInBlock);
  // A co-teacher can only be added where a primary teacher is already set.
  if (!assignment->teacher_id) return fail(Kind::CoTeacherRequiresPrimaryTeacher);
  if (assignment->teacher_id == co_teacher_id) return fail(Kind::CoTeacherSameAsPrimary);
  // The assignment's own co-teacher does not count: assigning it again is fine.
  if (teaches_elsewhere_in_block(*block, *assignment, co_teacher_id)) {
    return fail(Kind::DuplicatedTeacherInElectiveBlock);
  }
  assignment->co_teacher_id = co_teacher_id;
  return {};
}

CommandResult School::remove_co_teacher_from_elective_subject(const Uuid& block_id, const Uuid& subject_id) {
  auto* block = find_entity(electives_, block_id);
  if (block == nullptr) return fail(Kind::ElectiveBlockNotFound);
  auto* assignment = assignment_for(*block, subject_id);
  if (assignment == nullptr) return fail(Kind::ElectiveBlockSubjectNotInBlock);
  // Succeeds even when no co-teacher was set.
  assignment->co_teacher_id.reset();
  return {};
}

CommandResult School::remove_elective_block(const Uuid& block_id) {
  // The prunes run after the erase, so members that named this block no longer resolve.
  if (electives_.erase(block_id) == 0) return fail(Kind::ElectiveBlockNotFound);
  prune_simultaneous_members();
  prune_follows_groups();
  prune_roster_pins();
  return {};
}

}  // namespace quorvel_domain::school
