/*
 * Adds and edits teachers, and removes them together with what refers to them. ID cards are
 * trimmed, must hold 1 to 32 characters and must be unique among teachers. On-call counts per turn
 * are stored only when positive. Removing a teacher releases them from requirements and elective
 * assignments, drops their slot avoidances and takes them off activity participant lists.
 */
#include <algorithm>

#include "common/text.hpp"
#include "domain/school/commands/command_rules.hpp"
#include "domain/school/school.hpp"

namespace quorvel_domain::school {

using Kind = DomainError::Kind;

namespace {

constexpr std::size_t kMaxIdCardChars = 32;

}  // namespace

// Returns the trimmed card. excluded_teacher lets a teacher keep their own card when it is set
// again.
quorvel_common::Result<std::string, DomainError> School::normalize_teacher_id_card(
    std::string_view id_card, const std::optional<Uuid>& excluded_teacher) const {
  const std::string_view trimmed = quorvel_common::text::trim(id_card);
  // Characters, not bytes: a card of 32 accented letters is valid.
  if (trimmed.empty() || quorvel_common::text::count_chars(trimmed) > kMaxIdCardChars) {
    return fail(Kind::InvalidTeacherIdCard);
  }
  for (const auto& [id, teacher] : teachers_) {
    // Compares the trimmed text exactly, so " A1 " clashes with a stored "A1".
    if (id != excluded_teacher && teacher.id_card == trimmed) return fail(Kind::DuplicatedTeacherIdCard);
  }
  return std::string(trimmed);
}

CommandResult School::add_teacher(const Uuid& teacher_id, std::string_view id_card, std::string full_name) {
  // The id is checked before the card, so a duplicate id is reported over an invalid card.
  if (teachers_.contains(teacher_id)) return fail(Kind::DuplicatedTeacher);
  auto card = normalize_teacher_id_card(id_card, std::nullopt);
  if (!card) return tl::unexpected(card.error());
  teachers_.emplace(teacher_id, Teacher{teacher_id, std::move(*card), std::move(full_name), std::nullopt, {}});
  return {};
}

CommandResult School::rename_teacher(const Uuid& teacher_id, std::string full_name) {
  auto* teacher = find_entity(teachers_, teacher_id);
  if (teacher == nullptr) return fail(Kind::TeacherNotFound);
  // Full names are stored as given, with no check for emptiness or uniqueness.
  teacher->full_name = std::move(full_name);
  return {};
}

CommandResult School::set_teacher_id_card(const Uuid& teacher_id, std::string_view id_card) {
  auto* teacher = find_entity(teachers_, teacher_id);
  if (teacher == nullptr) return fail(Kind::TeacherNotFound);
  auto card = normalize_teacher_id_card(id_card, teacher_id);
  if (!card) return tl::unexpected(card.error());
  teacher->id_card = std::move(*card);
  return {};
}

CommandResult School::set_teacher_department(const Uuid& teacher_id, const std::optional<Uuid>& department_id) {
  if (department_id && !departments_.contains(*department_id)) return fail(Kind::DepartmentNotFound);
  auto* teacher = find_entity(teachers_, teacher_id);
  if (teacher == nullptr) return fail(Kind::TeacherNotFound);
  teacher->department_id = department_id;
  return {};
}

CommandResult School::set_teacher_turn_on_call(const Uuid& teacher_id, const Uuid& turn_id, std::int32_t count) {
  // A negative count is refused before any lookup, and the turn is checked before the teacher.
  if (count < 0) return fail(Kind::InvalidTeacherWeeklyOnCall);
  if (!turns_.contains(turn_id)) return fail(Kind::TurnNotFound);
  auto* teacher = find_entity(teachers_, teacher_id);
  if (teacher == nullptr) return fail(Kind::TeacherNotFound);
  // A count of 0 is kept as the absence of the entry.
  if (count == 0) {
    teacher->on_call_by_turn.erase(turn_id);
  } else {
    teacher->on_call_by_turn[turn_id] = count;
  }
  return {};
}

CommandResult School::remove_teacher(const Uuid& teacher_id) {
  if (teachers_.erase(teacher_id) == 0) return fail(Kind::TeacherNotFound);
  for (auto& [id, group] : class_groups_) {
    // Every requirement and elective assignment is passed to release_teacher along with the
    // removed id.
    for (auto& requirement : group.weekly_subject_requirements) release_teacher(requirement, teacher_id);
  }
  for (auto& [id, block] : electives_) {
    for (auto& assignment : block.subject_assignments) release_teacher(assignment, teacher_id);
  }
  // Avoidances are keyed by (teacher, slot), so every entry whose first id is this teacher is
  // dropped.
  std::erase_if(teacher_slot_avoidances_, [&](const auto& entry) { return entry.first.first == teacher_id; });
  for (auto& [id, activity] : complementary_activities_) {
    // Activities with no participant list are skipped, and std::erase removes every occurrence of
    // the id.
    if (activity.participants) std::erase(*activity.participants, teacher_id);
  }
  return {};
}

}  // namespace quorvel_domain::school
