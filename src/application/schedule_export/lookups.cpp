/*
 * Resolves identifiers to display text by asking the held school for the entity and reading one
 * member from it, with a fixed placeholder when the school returns null. Every lookup goes through
 * the same school reference, so results follow whatever state that school is in.
 */
#include "application/schedule_export/lookups.hpp"

#include <fmt/format.h>

namespace quorvel_application::schedule_export {

namespace {

constexpr const char* kUnknown = "?";

// The field is a pointer to member, so one helper serves class groups, subjects, teachers and
// rooms alike.
template <typename Entity, typename Field>
std::string name_or_unknown(const Entity* entity, Field field) {
  return entity != nullptr ? entity->*field : std::string(kUnknown);
}

}  // namespace

std::string Lookups::class_name(const Uuid& id) const {
  return name_or_unknown(school_.find_class_group(id), &quorvel_domain::school::ClassGroup::name);
}

std::string Lookups::subject_name(const Uuid& id) const {
  return name_or_unknown(school_.find_subject(id), &quorvel_domain::school::Subject::name);
}

std::string Lookups::teacher_name(const Uuid& id) const {
  return name_or_unknown(school_.find_teacher(id), &quorvel_domain::school::Teacher::full_name);
}

std::string Lookups::teacher_with_co(const Uuid& teacher_id, const std::optional<Uuid>& co_teacher_id) const {
  if (!co_teacher_id) return teacher_name(teacher_id);
  // Each identifier is looked up on its own, so an unknown co-teacher gives "Name + ?" rather than
  // failing the pair.
  return fmt::format("{} + {}", teacher_name(teacher_id), teacher_name(*co_teacher_id));
}

std::string Lookups::room_name(const Uuid& id) const {
  return name_or_unknown(school_.find_room(id), &quorvel_domain::school::Room::name);
}

std::optional<std::string> Lookups::subject_color(const Uuid& id) const {
  const auto* subject = school_.find_subject(id);
  // Unlike the name lookups, a missing subject yields no colour at all instead of the placeholder.
  if (subject == nullptr) return std::nullopt;
  return subject->color.as_hex();
}

}  // namespace quorvel_application::schedule_export
