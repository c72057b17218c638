/*
 * Commands that create, rename, resize, give a preferred room to and remove class groups of the
 * School aggregate. Each checks its inputs before changing anything and returns the first failure
 * as a DomainError. Removing a group takes it out of every elective block and drops blocks left
 * without participants. It also drops the group's slot blocks and then runs the simultaneous,
 * follows and roster-pin prunes, so those can drop whatever no longer resolves.
 */
#include <algorithm>

#include "domain/school/commands/command_rules.hpp"
#include "domain/school/school.hpp"

namespace quorvel_domain::school {

using Kind = DomainError::Kind;

namespace {

// Sizes from 1 to 100 inclusive are accepted; 0 or 101 is refused.
bool valid_number_of_students(std::int32_t number_of_students) {
  return number_of_students >= 1 && number_of_students <= 100;
}

}  // namespace

CommandResult School::add_class_group(const Uuid& class_group_id, std::string name, std::int32_t number_of_students) {
  if (!valid_number_of_students(number_of_students)) return fail(Kind::InvalidNumberOfStudents);
  if (name_in_use(class_groups_, name)) return fail(Kind::DuplicatedClassGroupName);
  // An id already present is overwritten, not refused. The new group starts with no preferred room
  // and no requirements.
  class_groups_[class_group_id] = ClassGroup{class_group_id, std::move(name), number_of_students, std::nullopt, {}};
  return {};
}

CommandResult School::rename_class_group(const Uuid& class_group_id, std::string name) {
  return rename_entity(class_groups_, class_group_id, std::move(name), Kind::DuplicatedClassGroupName,
                       Kind::ClassGroupNotFound);
}

CommandResult School::set_class_group_size(const Uuid& class_group_id, std::int32_t number_of_students) {
  if (!valid_number_of_students(number_of_students)) return fail(Kind::InvalidNumberOfStudents);
  auto* group = find_entity(class_groups_, class_group_id);
  if (group == nullptr) return fail(Kind::ClassGroupNotFound);
  group->number_of_students = number_of_students;
  return {};
}

CommandResult School::set_class_group_preferred_room(const Uuid& class_group_id, const std::optional<Uuid>& room_id) {
  auto* group = find_entity(class_groups_, class_group_id);
  if (group == nullptr) return fail(Kind::ClassGroupNotFound);
  if (room_id) {
    const Room* room = find_room(*room_id);
    if (room == nullptr) return fail(Kind::RoomNotFound);
    // Only a room with no subject list can be preferred. The size check uses the group's current
    // size, and set_class_group_size does not revisit it later.
    if (!room->subject_ids.empty()) return fail(Kind::PreferredRoomSubjectSpecific);
    if (room->capacity < group->number_of_students) return fail(Kind::PreferredRoomTooSmall);
  }
  // A nullopt room clears the preference without any room lookup.
  group->preferred_room_id = room_id;
  return {};
}

CommandResult School::remove_class_group(const Uuid& class_group_id) {
  if (class_groups_.erase(class_group_id) == 0) return fail(Kind::ClassGroupNotFound);
  for (auto& [id, block] : electives_) block.participating_class_group_ids.erase(class_group_id);
  // A block always has at least one participating class group.
  std::erase_if(electives_, [](const auto& entry) { return entry.second.participating_class_group_ids.empty(); });
  // Slot blocks belong to a class group through `first`, so each one of the removed group goes.
  std::erase_if(class_group_slot_blocks_, [&](const SlotPair& block) { return block.first == class_group_id; });
  // The prunes run after the erases above, so they see the group and the emptied blocks already
  // gone.
  prune_simultaneous_members();
  prune_follows_groups();
  prune_roster_pins();
  return {};
}

}  // namespace quorvel_domain::school
