#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "application/rostering/rostering_slot.hpp"
#include "common/json/tagged_union.hpp"
#include "common/uuid.hpp"
#include "domain/school/block_pattern.hpp"
#include "domain/school/rostering_objectives.hpp"
#include "domain/school/value_types.hpp"

// The optimizer's and the feasibility checks' input: one school week copied
// into plain records that never refer back to the school. Time slots appear
// only as RosteringSlot values (a slot is its fields, it has no identifier);
// references that no longer resolve were dropped when the record was built.
// Lists copied from the school keep its order (ascending identifier,
// stored order inside an entity), except `slots`, whose order is unspecified
// and changes from one build to the next: every consumer orders or groups
// slots itself.
namespace quorvel_application::rostering {

using quorvel_common::json::TaggedUnion;
using quorvel_domain::school::BlockPattern;
using quorvel_domain::school::ComplementaryScheduling;
using quorvel_domain::school::RosteringObjectives;
using quorvel_domain::school::TeacherSlotAvoidanceLevel;

struct RosteringTeacher {
  Uuid id;
  std::string full_name;
  std::optional<Uuid> department_id;
  // On-call duties owed in each turn, as stored (a count may be negative).
  std::map<Uuid, std::int32_t> on_call_by_turn;

  // The duties over all turns, a negative count taken as 0 (wrapping modulo
  // 2^32 like the stored counts would).
  std::uint32_t total_on_call() const;

  bool operator==(const RosteringTeacher&) const = default;
};

struct RosteringSubject {
  Uuid id;
  std::string name;
  std::optional<Uuid> department_id;
  bool operator==(const RosteringSubject&) const = default;
};

struct RosteringWeeklySubjectRequirement {
  Uuid subject_id;
  std::int32_t weekly_slots_required = 0;  // lessons per week
  BlockPattern block_pattern;
  std::optional<Uuid> teacher_id;
  std::optional<Uuid> co_teacher_id;
  bool operator==(const RosteringWeeklySubjectRequirement&) const = default;
};

struct RosteringClassGroup {
  Uuid id;
  std::string name;
  std::int32_t number_of_students = 0;
  std::optional<Uuid> preferred_room_id;
  std::vector<RosteringWeeklySubjectRequirement> weekly_subject_requirements;  // the group's order
  bool operator==(const RosteringClassGroup&) const = default;
};

struct RosteringRoom {
  Uuid id;
  std::string name;
  std::int32_t capacity = 0;  // seats
  // The subjects the room is reserved for; empty for a general-purpose room.
  // Membership only: the iteration order is unspecified.
  std::unordered_set<Uuid> subject_ids;
  bool operator==(const RosteringRoom&) const = default;
};

struct RosteringComplementaryActivity {
  Uuid id;
  std::string name;
  std::int32_t weekly_hours = 0;  // slots per week
  // The participants; every teacher (ascending id) when the activity is open
  // to all. Not checked against the teachers.
  std::vector<Uuid> teacher_ids;
  ComplementaryScheduling scheduling = ComplementaryScheduling::Independent;
  bool counts_as_teaching_load = false;
  bool operator==(const RosteringComplementaryActivity&) const = default;
};

struct RosteringElectiveSubjectAssignment {
  Uuid subject_id;
  std::optional<Uuid> teacher_id;
  std::optional<Uuid> co_teacher_id;
  bool operator==(const RosteringElectiveSubjectAssignment&) const = default;
};

struct RosteringElectiveBlock {
  Uuid id;
  std::string name;
  std::vector<RosteringElectiveSubjectAssignment> subject_assignments;  // the block's order
  std::unordered_set<Uuid> participating_class_group_ids;               // membership only
  std::int32_t weekly_slots_required = 0;
  BlockPattern block_pattern;
  bool operator==(const RosteringElectiveBlock&) const = default;
};

// What a simultaneous or follows group member designates: the weekly
// requirement of a subject in a class group, or an elective block.
namespace member {

struct Requirement {
  Uuid class_group_id;
  Uuid subject_id;
  bool operator==(const Requirement&) const = default;
};
struct ElectiveBlock {
  Uuid block_id;
  bool operator==(const ElectiveBlock&) const = default;
};

}  // namespace member

// Two types of one shape, so that a member of one kind of group cannot be
// passed where the other is meant.
struct RosteringSimultaneousMember : TaggedUnion<member::Requirement, member::ElectiveBlock> {
  using TaggedUnion::TaggedUnion;
  using Requirement = member::Requirement;
  using ElectiveBlock = member::ElectiveBlock;
  bool operator==(const RosteringSimultaneousMember&) const = default;
};
struct RosteringFollowsMember : TaggedUnion<member::Requirement, member::ElectiveBlock> {
  using TaggedUnion::TaggedUnion;
  using Requirement = member::Requirement;
  using ElectiveBlock = member::ElectiveBlock;
  bool operator==(const RosteringFollowsMember&) const = default;
};

// Lessons placed in the same slots. Only groups that kept at least two
// resolving members are part of the input.
struct RosteringSimultaneousGroup {
  Uuid id;
  std::string name;
  std::vector<RosteringSimultaneousMember> members;
  bool operator==(const RosteringSimultaneousGroup&) const = default;
};

// The lessons of `after` come right after those of `before`, on the same
// day; with `allow_break` a break slot may stand between them.
struct RosteringFollowsGroup {
  Uuid id;
  std::string name;
  RosteringFollowsMember before;
  RosteringFollowsMember after;
  bool allow_break = false;
  bool operator==(const RosteringFollowsGroup&) const = default;
};

struct RosteringTeacherSlotAvoidance {
  Uuid teacher_id;  // not checked against the teachers
  RosteringSlot slot;
  TeacherSlotAvoidanceLevel level = TeacherSlotAvoidanceLevel::Soft;
  bool operator==(const RosteringTeacherSlotAvoidance&) const = default;
};

// The class group must not be taught in the slot.
struct RosteringClassGroupSlotBlock {
  Uuid class_group_id;  // not checked against the class groups
  RosteringSlot slot;
  bool operator==(const RosteringClassGroupSlotBlock&) const = default;
};

// A lesson fixed to a slot. Whether the pinned lesson still exists is the
// optimizer's question (it refuses a stale pin).
namespace pin {

struct Session {
  Uuid class_group_id;
  Uuid subject_id;
  RosteringSlot slot;
  bool operator==(const Session&) const = default;
};
struct ElectiveBlockSlot {
  Uuid elective_block_id;
  RosteringSlot slot;
  bool operator==(const ElectiveBlockSlot&) const = default;
};

}  // namespace pin

struct RosteringPin : TaggedUnion<pin::Session, pin::ElectiveBlockSlot> {
  using TaggedUnion::TaggedUnion;
  using Session = pin::Session;
  using ElectiveBlockSlot = pin::ElectiveBlockSlot;
  bool operator==(const RosteringPin&) const = default;
};

struct WeeklyRosteringArgs {
  // One entry per time slot, breaks included, in no particular order.
  std::vector<RosteringSlot> slots;
  std::vector<RosteringTeacher> teachers;
  std::vector<RosteringSubject> subjects;
  std::vector<RosteringClassGroup> class_groups;
  std::vector<RosteringRoom> rooms;
  std::vector<RosteringComplementaryActivity> complementary_activities;
  std::vector<RosteringElectiveBlock> elective_blocks;
  std::vector<RosteringSimultaneousGroup> simultaneous_groups;
  std::vector<RosteringFollowsGroup> follows_groups;
  std::vector<RosteringTeacherSlotAvoidance> teacher_slot_avoidances;
  std::vector<RosteringClassGroupSlotBlock> class_group_slot_blocks;
  std::vector<RosteringPin> pins;
  RosteringObjectives objectives;
  bool operator==(const WeeklyRosteringArgs&) const = default;
};

}  // namespace quorvel_application::rostering
