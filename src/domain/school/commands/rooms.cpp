/*
 * Adds, renames, resizes and removes rooms, and sets which subjects each room lists. Capacity must
 * be at least 1, room names must be unused, and every listed subject must exist, with repeats
 * collapsed. Removing a room also clears it wherever a class group has it as its preferred room,
 * so no group is left naming a room that is gone.
 */
#include <set>

#include "domain/school/commands/command_rules.hpp"
#include "domain/school/school.hpp"

namespace quorvel_domain::school {

using Kind = DomainError::Kind;

namespace {

// The listed subjects as a set (repeated ones collapse), or SubjectNotFound
// for the first that does not exist.
quorvel_common::Result<std::set<Uuid>, DomainError> existing_subjects(const std::map<Uuid, Subject>& subjects,
                                                                      const std::vector<Uuid>& subject_ids) {
  std::set<Uuid> out;
  for (const Uuid& subject_id : subject_ids) {
    if (!subjects.contains(subject_id)) return fail(Kind::SubjectNotFound);
    out.insert(subject_id);
  }
  return out;
}

}  // namespace

CommandResult School::add_room(const Uuid& room_id, std::string name, std::int32_t capacity,
                               const std::vector<Uuid>& subject_ids) {
  // All checks run before anything is stored, so a failure leaves the rooms unchanged.
  if (capacity < 1) return fail(Kind::InvalidRoomCapacity);
  if (name_in_use(rooms_, name)) return fail(Kind::DuplicatedRoomName);
  auto subjects = existing_subjects(subjects_, subject_ids);
  if (!subjects) return tl::unexpected(subjects.error());
  // Assigns by id, so a room already stored under this id is replaced rather than refused.
  rooms_[room_id] = Room{room_id, std::move(name), capacity, std::move(*subjects)};
  return {};
}

CommandResult School::rename_room(const Uuid& room_id, std::string name) {
  return rename_entity(rooms_, room_id, std::move(name), Kind::DuplicatedRoomName, Kind::RoomNotFound);
}

CommandResult School::set_room_capacity(const Uuid& room_id, std::int32_t capacity) {
  if (capacity < 1) return fail(Kind::InvalidRoomCapacity);
  auto* room = find_entity(rooms_, room_id);
  if (room == nullptr) return fail(Kind::RoomNotFound);
  room->capacity = capacity;
  return {};
}

CommandResult School::set_room_subjects(const Uuid& room_id, const std::vector<Uuid>& subject_ids) {
  auto* room = find_entity(rooms_, room_id);
  if (room == nullptr) return fail(Kind::RoomNotFound);
  // Checked only after the room is found. An empty list is valid and clears the room's subjects.
  auto subjects = existing_subjects(subjects_, subject_ids);
  if (!subjects) return tl::unexpected(subjects.error());
  room->subject_ids = std::move(*subjects);
  return {};
}

CommandResult School::remove_room(const Uuid& room_id) {
  if (rooms_.erase(room_id) == 0) return fail(Kind::RoomNotFound);
  for (auto& [id, group] : class_groups_) {
    if (group.preferred_room_id == room_id) group.preferred_room_id.reset();
  }
  return {};
}

}  // namespace quorvel_domain::school
