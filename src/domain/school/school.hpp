#pragma once

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "common/result.hpp"
#include "common/uuid.hpp"
#include "domain/errors.hpp"
#include "domain/school/bell_schedule.hpp"
#include "domain/school/class_group.hpp"
#include "domain/school/complementary.hpp"
#include "domain/school/department.hpp"
#include "domain/school/elective.hpp"
#include "domain/school/groups.hpp"
#include "domain/school/room.hpp"
#include "domain/school/roster_pin.hpp"
#include "domain/school/rostering_objectives.hpp"
#include "domain/school/subject.hpp"
#include "domain/school/teacher.hpp"
#include "domain/school/turn.hpp"

namespace quorvel_domain::school {

using quorvel_common::Uuid;
// The outcome of a command: nothing, or the one error that refused it.
using CommandResult = quorvel_common::Result<void, DomainError>;

// (teacher, slot) and (class group, slot) pairs order by their first
// identifier, then their second.
using SlotPair = std::pair<Uuid, Uuid>;

struct TeacherSlotAvoidance {
  Uuid teacher_id;
  Uuid time_slot_id;
  TeacherSlotAvoidanceLevel level;
  bool operator==(const TeacherSlotAvoidance&) const = default;
};

struct ClassGroupSlotBlock {
  Uuid class_group_id;
  Uuid time_slot_id;
  bool operator==(const ClassGroupSlotBlock&) const = default;
};

// The aggregate of one school. Every change goes through one command, which
// checks its rules first and then either changes the state or returns one
// DomainError leaving the school as it was (except the few multi-step
// commands that say otherwise). Entities refer to each other only by
// identifier; the cascades of removing commands keep references resolvable.
// A School belongs to the one request that loaded it: no locks, no I/O.
class School {
 public:
  // A new school: the given identity and name (stored as passed), nothing
  // else, and the default rostering objectives.
  School(Uuid id, std::string name);

  // ---- Queries: fresh lists in identifier order (turns by position) ----
  const Uuid& id() const { return id_; }
  const std::string& name() const { return name_; }
  const RosteringObjectives& rostering_objectives() const { return rostering_objectives_; }
  const BellSchedule& schedule() const { return schedule_; }

  std::vector<const Department*> departments() const;
  std::vector<const Subject*> subjects() const;
  std::vector<const Teacher*> teachers() const;
  std::vector<const ClassGroup*> class_groups() const;
  std::vector<const Room*> rooms() const;
  std::vector<const ElectiveBlock*> electives() const;
  std::vector<const SimultaneousGroup*> simultaneous_groups() const;
  std::vector<const FollowsGroup*> follows_groups() const;
  std::vector<const ComplementaryActivity*> complementary_activities() const;
  // By position (signed), then identifier.
  std::vector<const Turn*> turns() const;
  std::vector<TeacherSlotAvoidance> teacher_slot_avoidances() const;
  std::vector<ClassGroupSlotBlock> class_group_slot_blocks() const;
  std::vector<RosterPin> roster_pins() const;

  // Direct lookups by identifier (null when absent).
  const Department* find_department(const Uuid& id) const;
  const Subject* find_subject(const Uuid& id) const;
  const Teacher* find_teacher(const Uuid& id) const;
  const ClassGroup* find_class_group(const Uuid& id) const;
  const Room* find_room(const Uuid& id) const;
  const ElectiveBlock* find_elective(const Uuid& id) const;
  const SimultaneousGroup* find_simultaneous_group(const Uuid& id) const;
  const FollowsGroup* find_follows_group(const Uuid& id) const;
  const ComplementaryActivity* find_complementary_activity(const Uuid& id) const;
  const Turn* find_turn(const Uuid& id) const;

  // ---- Commands that cannot fail ----
  void rename(std::string name) { name_ = std::move(name); }
  // Stores the objectives normalised (minimum 1..8, maximum >= 1, levels <= 4).
  void set_rostering_objectives(const RosteringObjectives& objectives);

  bool operator==(const School&) const = default;

 private:
  Uuid id_;
  std::string name_;
  std::map<Uuid, Department> departments_;
  std::map<Uuid, Subject> subjects_;
  std::map<Uuid, Teacher> teachers_;
  std::map<Uuid, ClassGroup> class_groups_;
  std::map<Uuid, Room> rooms_;
  BellSchedule schedule_;
  std::map<Uuid, ElectiveBlock> electives_;
  std::map<Uuid, SimultaneousGroup> simultaneous_groups_;
  std::map<Uuid, FollowsGroup> follows_groups_;
  std::map<SlotPair, TeacherSlotAvoidanceLevel> teacher_slot_avoidances_;
  std::set<SlotPair> class_group_slot_blocks_;
  std::set<RosterPin> roster_pins_;
  RosteringObjectives rostering_objectives_;
  std::map<Uuid, ComplementaryActivity> complementary_activities_;
  std::map<Uuid, Turn> turns_;
};

}  // namespace quorvel_domain::school
