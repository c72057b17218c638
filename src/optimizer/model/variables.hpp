#pragma once

// The placement variables of one school week: one Boolean per session that
// could take place in a slot (and room), grouped by what it occupies. Which
// slots and rooms a session may use is decided here by creating a variable
// or not; every rule linking the variables is added by the model's other
// steps. BoolVars are indices into the builder the record was built in.
//
// A session with three or more room choices also gets one presence literal
// per slot, defined as the sum of its room choices there. Every rule about
// where a class group or a teacher is, and about a session's count and
// shape, reads that one literal; only the rooms read the room choices. An
// elective subject needs no literal of its own for that: it meets exactly
// when its block does, so the block's variable is its presence (and, with
// one room choice, its room choice too). The model admits the same
// placements with the same values as with the sums written out, and its
// solver has far fewer literals to relate.

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "application/optimizer/rostering_setup_error.hpp"
#include "application/rostering/weekly_rostering_args.hpp"
#include "common/json/tagged_union.hpp"
#include "common/result.hpp"
#include "kelvane/builder.hpp"
#include "optimizer/model/slot_maps.hpp"

namespace quorvel_optimizer {

using kelvane::builder::BoolVar;
using kelvane::builder::CpModelBuilder;
using kelvane::builder::IntVar;
using kelvane::builder::LinearExpr;
using quorvel_application::optimizer::RosteringSetupError;
using quorvel_application::rostering::WeeklyRosteringArgs;
using quorvel_common::json::TaggedUnion;

namespace room_choice {

// The session is in this room, which is reserved for its subject.
struct Dedicated {
  Uuid room_id;
  bool operator==(const Dedicated&) const = default;
};
// The session is in some generic room with at least this many seats; which
// one is settled after solving.
struct Pooled {
  std::uint32_t students = 0;
  bool operator==(const Pooled&) const = default;
};

}  // namespace room_choice

struct RoomChoice : TaggedUnion<room_choice::Dedicated, room_choice::Pooled> {
  using TaggedUnion::TaggedUnion;
  using Dedicated = room_choice::Dedicated;
  using Pooled = room_choice::Pooled;
  bool operator==(const RoomChoice&) const = default;
};

// One slot of a class group's requirement in one room choice.
struct ClassSessionVariable {
  RosteringSlot slot;
  RoomChoice room;
  Uuid class_group_id;
  Uuid subject_id;
  Uuid teacher_id;
  BoolVar var;
  std::optional<Uuid> co_teacher_id;
  // The session takes place in this slot, in whichever room: `var` when the
  // requirement has one or two room choices, else the literal its room
  // choices in the slot share. Set by build_variables.
  BoolVar presence;
  // The one room choice of the slot through which the rules read the
  // presence (every choice when each is its own presence).
  bool carries_presence = true;
  bool operator==(const ClassSessionVariable&) const = default;
};

// One subject group of an elective block meeting in one slot and room choice.
struct ElectiveSubjectVariable {
  RosteringSlot slot;
  RoomChoice room;
  Uuid subject_id;
  Uuid teacher_id;
  BoolVar var;
  std::optional<Uuid> co_teacher_id;
  // The subject group meets in this slot, in whichever room: the block's
  // variable for the slot, unless the block offers the subject twice (then
  // as for a class session). Set by build_variables.
  BoolVar presence;
  // As for a class session: each subject carries the presence once a slot.
  bool carries_presence = true;
  bool operator==(const ElectiveSubjectVariable&) const = default;
};

// A variable standing for "in this slot".
struct SlotVariable {
  RosteringSlot slot;
  BoolVar var;
  bool operator==(const SlotVariable&) const = default;
};

struct ElectiveBlockVariables {
  // One per class slot the block may use: the block is taught there.
  std::vector<SlotVariable> slot_vars;
  // One per (subject assignment, room choice, slot of slot_vars).
  std::vector<ElectiveSubjectVariable> subject_vars;
  // The participating class groups, in no particular order.
  std::vector<Uuid> class_group_ids;
  Uuid block_id;
  bool operator==(const ElectiveBlockVariables&) const = default;
};

// A teacher on call in a slot (class or break).
struct OnCallVariable {
  RosteringSlot slot;
  Uuid teacher_id;
  BoolVar var;
  bool operator==(const OnCallVariable&) const = default;
};

namespace complementary {

// Every listed teacher takes part whenever the activity is placed.
struct Together {
  Uuid activity_id;
  std::vector<Uuid> teacher_ids;
  std::vector<SlotVariable> slot_vars;
  std::uint32_t weekly_hours = 0;
  bool operator==(const Together&) const = default;
};
struct TeacherSlots {
  Uuid teacher_id;
  std::vector<SlotVariable> slot_vars;
  bool operator==(const TeacherSlots&) const = default;
};
// Each teacher places the weekly hours on their own.
struct Independent {
  Uuid activity_id;
  std::vector<TeacherSlots> per_teacher;
  std::uint32_t weekly_hours = 0;
  bool operator==(const Independent&) const = default;
};

}  // namespace complementary

struct ComplementaryVariable : TaggedUnion<complementary::Together, complementary::Independent> {
  using TaggedUnion::TaggedUnion;
  using Together = complementary::Together;
  using Independent = complementary::Independent;
  bool operator==(const ComplementaryVariable&) const = default;
  const Uuid& activity_id() const;
};

struct PooledCandidate {
  std::uint32_t students = 0;
  BoolVar var;
  bool operator==(const PooledCandidate&) const = default;
};

// The occupancy index. Each list keeps the order in which the variables were
// pushed: class sessions, elective blocks, on-call duties, complementary
// activities. A lesson is indexed under its teachers and class group by its
// presence literal, once per slot and subject.
struct SlotIndex {
  // Class sessions and elective subjects in a Dedicated room.
  SlotResourceMap<std::vector<BoolVar>> by_room;
  // Sessions needing a generic room: the class group's size, 0 for an
  // elective subject.
  SlotMap<std::vector<PooledCandidate>> pooled_by_slot;
  // Everything that puts a teacher in a slot: lessons (teacher and a
  // different co-teacher), on-call duties, complementary activities.
  SlotResourceMap<std::vector<BoolVar>> by_teacher;
  // Class sessions, and each elective block variable under every
  // participating class group.
  SlotResourceMap<std::vector<BoolVar>> by_class_group;
};

struct GenericRoom {
  Uuid room_id;
  std::int32_t capacity = 0;
  bool operator==(const GenericRoom&) const = default;
};

struct Variables {
  std::vector<ClassSessionVariable> class_sessions;
  std::vector<ElectiveBlockVariables> elective_blocks;  // input order
  std::vector<OnCallVariable> on_call_sessions;
  std::vector<ComplementaryVariable> complementary;  // activities that got variables, input order
  // Rooms without subjects, by capacity descending, then id ascending.
  std::vector<GenericRoom> generic_rooms;
  // Class group id to its preferred room.
  std::unordered_map<Uuid, Uuid> preferred_rooms;
  SlotIndex slot_index;
};

// How the rules read a session that has several room choices.
enum class RoomChoiceReading {
  // Through one presence literal per slot, the sum of its choices there
  // (with three or more choices); and an elective subject the block offers
  // once through the block's own variable, which is also its room choice
  // when it has one.
  Presence,
  // Each room choice on its own, as the model was first written: every
  // lesson is its own presence, and a weekly shape's gap days read a literal
  // per day, in every model. Kept to prove the two forms admit the same.
  WrittenOut,
};

// Every placement variable of the week, created in `model`, and the
// occupancy index. Adds no constraint but the equalities that define the
// presence literals. Fails at the first requirement or elective subject
// without a known teacher or a room it fits in.
quorvel_common::Result<Variables, RosteringSetupError> build_variables(
    CpModelBuilder& model, const WeeklyRosteringArgs& args, RoomChoiceReading reading = RoomChoiceReading::Presence);

}  // namespace quorvel_optimizer
