/*
 * Implements School's read-only queries. Each list query walks an identifier-keyed map and returns
 * pointers into it, and each find_ call looks up one map entry. The pointers refer to the school's
 * own storage, so they are valid only while the school still holds that entity. Avoidances, slot
 * blocks and pins are returned as value copies built from their ordered containers.
 */
#include "domain/school/school.hpp"

#include <algorithm>

namespace quorvel_domain::school {

namespace {

// Map iteration follows key order, so lists come out sorted by identifier; reserve avoids regrowth
// while filling.
template <typename T>
std::vector<const T*> list_of(const std::map<Uuid, T>& entities) {
  std::vector<const T*> out;
  out.reserve(entities.size());
  for (const auto& [id, entity] : entities) out.push_back(&entity);
  return out;
}

// Returns null for an absent identifier rather than inserting an entry as operator[] would.
template <typename T>
const T* find_in(const std::map<Uuid, T>& entities, const Uuid& id) {
  auto it = entities.find(id);
  return it == entities.end() ? nullptr : &it->second;
}

}  // namespace

// Every collection starts empty, and rostering_objectives_ takes its member defaults.
School::School(Uuid id, std::string name) : id_(id), name_(std::move(name)) {}

std::vector<const Department*> School::departments() const { return list_of(departments_); }
std::vector<const Subject*> School::subjects() const { return list_of(subjects_); }
std::vector<const Teacher*> School::teachers() const { return list_of(teachers_); }
std::vector<const ClassGroup*> School::class_groups() const { return list_of(class_groups_); }
std::vector<const Room*> School::rooms() const { return list_of(rooms_); }
std::vector<const ElectiveBlock*> School::electives() const { return list_of(electives_); }
std::vector<const SimultaneousGroup*> School::simultaneous_groups() const { return list_of(simultaneous_groups_); }
std::vector<const FollowsGroup*> School::follows_groups() const { return list_of(follows_groups_); }
std::vector<const ComplementaryActivity*> School::complementary_activities() const {
  return list_of(complementary_activities_);
}

std::vector<const Turn*> School::turns() const {
  std::vector<const Turn*> out = list_of(turns_);
  // The stable sort keeps identifier order among turns with equal position, because list_of
  // already yields them by identifier. For example, positions 1, 0, 1 on ids a, b, c give b, a, c.
  std::stable_sort(out.begin(), out.end(), [](const Turn* a, const Turn* b) { return a->position < b->position; });
  return out;
}

std::vector<TeacherSlotAvoidance> School::teacher_slot_avoidances() const {
  std::vector<TeacherSlotAvoidance> out;
  out.reserve(teacher_slot_avoidances_.size());
  // The map key holds teacher then slot, so the results are ordered by teacher, then by slot.
  for (const auto& [pair, level] : teacher_slot_avoidances_) out.push_back({pair.first, pair.second, level});
  return out;
}

std::vector<ClassGroupSlotBlock> School::class_group_slot_blocks() const {
  std::vector<ClassGroupSlotBlock> out;
  out.reserve(class_group_slot_blocks_.size());
  for (const auto& pair : class_group_slot_blocks_) out.push_back({pair.first, pair.second});
  return out;
}

// Keeps the set's RosterPin ordering, so every Session comes before every ElectiveBlockSlot.
std::vector<RosterPin> School::roster_pins() const { return {roster_pins_.begin(), roster_pins_.end()}; }

const Department* School::find_department(const Uuid& id) const { return find_in(departments_, id); }
const Subject* School::find_subject(const Uuid& id) const { return find_in(subjects_, id); }
const Teacher* School::find_teacher(const Uuid& id) const { return find_in(teachers_, id); }
const ClassGroup* School::find_class_group(const Uuid& id) const { return find_in(class_groups_, id); }
const Room* School::find_room(const Uuid& id) const { return find_in(rooms_, id); }
const ElectiveBlock* School::find_elective(const Uuid& id) const { return find_in(electives_, id); }
const SimultaneousGroup* School::find_simultaneous_group(const Uuid& id) const {
  return find_in(simultaneous_groups_, id);
}
const FollowsGroup* School::find_follows_group(const Uuid& id) const { return find_in(follows_groups_, id); }
const ComplementaryActivity* School::find_complementary_activity(const Uuid& id) const {
  return find_in(complementary_activities_, id);
}
const Turn* School::find_turn(const Uuid& id) const { return find_in(turns_, id); }

}  // namespace quorvel_domain::school
