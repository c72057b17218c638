/*
 * Adds, edits and removes subjects. A new subject gets a color not yet in use and a code unique
 * among existing codes, and names and codes must stay unique. Removing a subject cascades through
 * the school. Its requirements and elective assignments go, blocks left with no subject go, and
 * rooms forget it. Simultaneous groups, follows groups and roster pins are then pruned against
 * what remains.
 */
#include <algorithm>
#include <unordered_set>

#include "domain/school/commands/command_rules.hpp"
#include "domain/school/school.hpp"

namespace quorvel_domain::school {

using Kind = DomainError::Kind;

CommandResult School::add_subject(const Uuid& subject_id, std::string name) {
  if (name_in_use(subjects_, name)) return fail(Kind::DuplicatedSubjectName);
  // The name is checked before the id, so a reused name is reported even when the id is taken as
  // well.
  if (subjects_.contains(subject_id)) return fail(Kind::DuplicatedSubject);
  // Colors and codes of every current subject, gathered so the new subject can avoid them.
  std::unordered_set<SubjectColor> colors;
  std::unordered_set<std::string> codes;
  for (const auto& [id, subject] : subjects_) {
    colors.insert(subject.color);
    codes.insert(subject.code);
  }
  Subject subject{subject_id, std::move(name), SubjectColor::next_unused(colors), {}, std::nullopt};
  // The code is derived from subject.name after the name has been moved into the subject, so the
  // moved-from parameter is not read.
  subject.code = unique_subject_code(subject.name, std::nullopt, codes);
  subjects_.emplace(subject_id, std::move(subject));
  return {};
}

CommandResult School::modify_subject_name(const Uuid& subject_id, std::string name) {
  return rename_entity(subjects_, subject_id, std::move(name), Kind::DuplicatedSubjectName, Kind::SubjectNotFound);
}

CommandResult School::modify_subject_code(const Uuid& subject_id, std::string_view code) {
  auto normalized = normalize_subject_code(code);
  if (!normalized) return fail(Kind::InvalidSubjectCode);
  // Clashes are checked before the subject is looked up, so an unknown id with a taken code
  // reports DuplicatedSubjectCode. A subject keeping its own code is not a clash.
  for (const auto& [id, subject] : subjects_) {
    if (id != subject_id && subject.code == *normalized) return fail(Kind::DuplicatedSubjectCode);
  }
  auto* subject = find_entity(subjects_, subject_id);
  if (subject == nullptr) return fail(Kind::SubjectNotFound);
  subject->code = std::move(*normalized);
  return {};
}

CommandResult School::modify_subject_color(const Uuid& subject_id, SubjectColor color) {
  auto* subject = find_entity(subjects_, subject_id);
  if (subject == nullptr) return fail(Kind::SubjectNotFound);
  subject->color = color;
  return {};
}

CommandResult School::set_subject_department(const Uuid& subject_id, const std::optional<Uuid>& department_id) {
  // An empty department clears the field, and a given department must exist.
  if (department_id && !departments_.contains(*department_id)) return fail(Kind::DepartmentNotFound);
  auto* subject = find_entity(subjects_, subject_id);
  if (subject == nullptr) return fail(Kind::SubjectNotFound);
  subject->department_id = department_id;
  return {};
}

CommandResult School::remove_subject(const Uuid& subject_id) {
  if (subjects_.erase(subject_id) == 0) return fail(Kind::SubjectNotFound);
  for (auto& [id, group] : class_groups_) {
    std::erase_if(group.weekly_subject_requirements,
                  [&](const WeeklySubjectRequirement& requirement) { return requirement.subject_id == subject_id; });
  }
  for (auto& [id, block] : electives_) {
    std::erase_if(block.subject_assignments,
                  [&](const ElectiveSubjectAssignment& assignment) { return assignment.subject_id == subject_id; });
  }
  // A block always teaches at least one subject.
  std::erase_if(electives_, [](const auto& entry) { return entry.second.subject_assignments.empty(); });
  for (auto& [id, room] : rooms_) room.subject_ids.erase(subject_id);
  // The prunes run only after every erasure above, so each one sees the final state.
  prune_simultaneous_members();
  prune_follows_groups();
  prune_roster_pins();
  return {};
}

}  // namespace quorvel_domain::school
