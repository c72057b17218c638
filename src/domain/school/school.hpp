#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "common/result.hpp"
#include "common/uuid.hpp"
#include "domain/errors.hpp"
#include "domain/school/bell_schedule.hpp"
#include "domain/school/block_pattern.hpp"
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

namespace quorvel_domain::memento {
struct SchoolMemento;
}

namespace quorvel_domain::school {

namespace events {
class SchoolEvent;
}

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

  // ---- Shared rules and cascades ----
  // Used by the commands of several entity families.

  // Distinct days with at least one Class slot (breaks do not count). With
  // none, every rule that compares with the class days is skipped.
  std::int32_t class_day_count() const;
  // Class slots in the week. With none, every rule that compares with the
  // capacity is skipped.
  std::int32_t class_slot_capacity() const;
  // The pattern a new or re-counted requirement or elective block gets:
  // Spread when the lessons fit one a day, else blocks of two (and a last
  // one) when those fit the class days, else all lessons in one block (in
  // blocks of at most 255 when the count exceeds what one block can hold).
  BlockPattern default_block_pattern(std::int32_t weekly_slots) const;
  // The rules every stored pattern meets, in check order: FixedBlocks
  // non-empty, without zero blocks and summing to the weekly count; gaps
  // empty or one fewer than the blocks; blocks plus gaps, and Spread's one
  // lesson a day, within the class days.
  CommandResult check_pattern_rules(const BlockPattern& pattern, std::int32_t weekly_slots) const;
  // Whether an owner's pinned slots (a slot listed twice counts twice) can
  // be covered by its pattern. A break or unknown slot never fits.
  bool pinned_slots_fit_pattern(const std::vector<Uuid>& slot_ids, const BlockPattern& pattern,
                                bool spread_one_per_day) const;
  // The lock on an assignment's weekly count: the first simultaneous group,
  // in identifier order, that holds `member`, or null.
  const SimultaneousGroup* simultaneous_group_holding(const SimultaneousMember& member) const;

  // ---- Roster pins ----
  // Fixes one lesson of a requirement or an elective block to a class slot.
  // Checks in order: the slot exists and is not a break; the owner exists;
  // the owner has fewer pins than weekly lessons; its pinned slots still fit
  // its pattern; no class group of the pin has the slot blocked; no pin in
  // the slot shares a class group with it. Teachers and rooms play no part.
  CommandResult pin_roster_slot(const RosterPin& pin);
  // Removes an equal pin if there is one.
  void unpin_roster_slot(const RosterPin& pin);
  void clear_roster_pins();
  // The class groups a pin occupies: the lesson's class group, or the
  // block's participants as they are now (none for an unknown block).
  static std::set<Uuid> roster_pin_groups(const std::map<Uuid, ElectiveBlock>& electives, const RosterPin& pin);
  std::set<Uuid> roster_pin_groups(const RosterPin& pin) const;

  // ---- Elective blocks ----
  // Names are unique under ASCII case folding and stored as passed. Adding
  // under an identifier already stored replaces that block. A block's
  // pattern is reset to the default whenever its weekly count is set.
  CommandResult add_elective_block(const Uuid& block_id, std::string name,
                                   std::vector<ElectiveSubjectAssignment> subject_assignments,
                                   std::set<Uuid> participating_class_group_ids, std::int32_t weekly_slots_required);
  CommandResult rename_elective_block(const Uuid& block_id, std::string name);
  CommandResult set_elective_block_subjects(const Uuid& block_id,
                                            std::vector<ElectiveSubjectAssignment> subject_assignments);
  // A member of a simultaneous group may not take part with a class group
  // of the group's other members.
  CommandResult set_elective_block_participants(const Uuid& block_id, std::set<Uuid> participating_class_group_ids);
  // Locked while the block is a member of a simultaneous group, unless the
  // count stays the same.
  CommandResult set_elective_block_weekly_slots(const Uuid& block_id, std::int32_t weekly_slots);
  CommandResult set_elective_block_block_pattern(const Uuid& block_id, BlockPattern pattern);
  // Without a teacher, the subject loses its co-teacher too.
  CommandResult set_elective_block_subject_teacher(const Uuid& block_id, const Uuid& subject_id,
                                                   const std::optional<Uuid>& teacher_id);
  CommandResult assign_co_teacher_to_elective_subject(const Uuid& block_id, const Uuid& subject_id,
                                                      const Uuid& co_teacher_id);
  CommandResult remove_co_teacher_from_elective_subject(const Uuid& block_id, const Uuid& subject_id);
  CommandResult remove_elective_block(const Uuid& block_id);

  // ---- Pattern commands (in their owners' families) ----
  // The pattern rules against the requirement's weekly count, then the pins
  // are pruned. Simultaneous groups are not looked at.
  CommandResult set_subject_requirement_block_pattern(const Uuid& class_group_id, const Uuid& subject_id,
                                                      BlockPattern pattern);
  // Sets the pattern on every member in list order through the requirement
  // and block pattern commands. The first member that refuses it ends the
  // command with its error, and the members before it keep the new
  // pattern: callers discard a school on which a command failed.
  CommandResult set_simultaneous_group_pattern(const Uuid& group_id, const BlockPattern& pattern);

  // ---- Simultaneous and follows groups ----
  // Names are unique per kind of group under ASCII case folding and stored
  // as passed. Adding under an identifier already stored replaces that group.
  // No group command touches patterns, weekly counts or pins.
  CommandResult add_simultaneous_group(const Uuid& group_id, std::string name, std::vector<SimultaneousMember> members);
  CommandResult rename_simultaneous_group(const Uuid& group_id, std::string name);
  // The group's current members do not count as held by another group.
  CommandResult set_simultaneous_group_members(const Uuid& group_id, std::vector<SimultaneousMember> members);
  CommandResult remove_simultaneous_group(const Uuid& group_id);
  CommandResult add_follows_group(const Uuid& group_id, std::string name, const FollowsMember& before,
                                  const FollowsMember& after, bool allow_break);
  CommandResult rename_follows_group(const Uuid& group_id, std::string name);
  CommandResult set_follows_group_members(const Uuid& group_id, const FollowsMember& before,
                                          const FollowsMember& after);
  CommandResult set_follows_group_allow_break(const Uuid& group_id, bool allow_break);
  CommandResult remove_follows_group(const Uuid& group_id);

  // ---- Snapshot record (snapshot_conversion.cpp) ----
  // The complete school as its snapshot record; the same school always
  // gives the same record.
  memento::SchoolMemento to_memento() const;
  // Rebuilds a school from a record without checking references. Never
  // fails: unreadable colours and codes, repeated identifiers and counts
  // below their floors are repaired silently, and the single weekly on-call
  // counts of older records move into the legacy on-call turn.
  static School from_memento(memento::SchoolMemento record);
  // A deep copy under a new identity; every entity keeps its identifier.
  School copy_with_identity(Uuid id, std::string name) const;

  // ---- Commands that cannot fail ----
  void rename(std::string name) { name_ = std::move(name); }
  // Stores the objectives normalised (minimum 1..8, maximum >= 1, levels <= 4).
  void set_rostering_objectives(const RosteringObjectives& objectives);

  // ---- Departments, subjects and teachers ----
  // Names must be unique under ASCII case folding and are stored as passed.
  CommandResult add_department(const Uuid& department_id, std::string name);
  CommandResult rename_department(const Uuid& department_id, std::string name);
  // Subjects and teachers of the department keep no department.
  CommandResult remove_department(const Uuid& department_id);
  // The subject gets an unused colour and a code derived from its name.
  CommandResult add_subject(const Uuid& subject_id, std::string name);
  CommandResult modify_subject_name(const Uuid& subject_id, std::string name);
  // `code` as typed; stored normalised (trimmed, upper case).
  CommandResult modify_subject_code(const Uuid& subject_id, std::string_view code);
  CommandResult modify_subject_color(const Uuid& subject_id, SubjectColor color);
  CommandResult set_subject_department(const Uuid& subject_id, const std::optional<Uuid>& department_id);
  // Takes the subject out of requirements, elective blocks (a block left
  // without subjects goes) and rooms, then prunes groups and pins.
  CommandResult remove_subject(const Uuid& subject_id);
  // `id_card` as typed; see normalize_teacher_id_card.
  CommandResult add_teacher(const Uuid& teacher_id, std::string_view id_card, std::string full_name);
  CommandResult rename_teacher(const Uuid& teacher_id, std::string full_name);
  CommandResult set_teacher_id_card(const Uuid& teacher_id, std::string_view id_card);
  CommandResult set_teacher_department(const Uuid& teacher_id, const std::optional<Uuid>& department_id);
  // A count of 0 removes the teacher's entry for the turn.
  CommandResult set_teacher_turn_on_call(const Uuid& teacher_id, const Uuid& turn_id, std::int32_t count);
  // Releases the teacher from requirements and elective subjects (a primary
  // teacher takes the co-teacher along), drops the teacher's avoidances and
  // takes the teacher out of explicit activity participant lists.
  CommandResult remove_teacher(const Uuid& teacher_id);
  // The id card trimmed of white space: 1 to 32 characters and used by no
  // teacher other than `excluded_teacher` (compared exactly).
  quorvel_common::Result<std::string, DomainError> normalize_teacher_id_card(
      std::string_view id_card, const std::optional<Uuid>& excluded_teacher) const;

  // ---- Bell schedule, time slots and turns ----
  // The schedule's own operations keep its invariants (start before end, no
  // overlap on a day, on-call counts not negative).
  CommandResult add_time_slot_to_schedule(const Uuid& id, DayOfWeek day, TimeOfDay start, TimeOfDay end,
                                          std::int32_t on_call, SlotKind kind);
  // One slot on each listed day, identifiers from `source`; a day where the
  // times would overlap is skipped silently and takes no identifier.
  CommandResult add_time_slot_to_days(std::span<const DayOfWeek> days, TimeOfDay start, TimeOfDay end,
                                      std::int32_t on_call, SlotKind kind, SlotIdentifierSource& source);
  CommandResult set_time_slot_turn(const Uuid& slot_id, const std::optional<Uuid>& turn_id);
  // All listed slots or none.
  CommandResult set_time_slots_turn(const std::vector<Uuid>& slot_ids, const std::optional<Uuid>& turn_id);
  CommandResult set_time_slot_on_call_teachers_required(const Uuid& slot_id, std::int32_t count);
  // The slot goes with its avoidances, its class-group blocks and the pins
  // that no longer fit.
  CommandResult remove_time_slot(const Uuid& slot_id);
  // Replaces each target day's slots with copies of `from_day`'s (no turn,
  // same times, on-call count and kind); new identifiers come from `source`
  // by target day, then source slot in identifier order. A failure part-way
  // keeps the days already copied.
  CommandResult copy_day_time_slots(DayOfWeek from_day, std::span<const DayOfWeek> to_days,
                                    SlotIdentifierSource& source);
  // The name is stored trimmed; a new turn comes last.
  CommandResult add_turn(const Uuid& turn_id, std::string_view name);
  CommandResult rename_turn(const Uuid& turn_id, std::string_view name);
  // Its slots lose the turn and their on-call count; teachers lose their
  // on-call entry for it.
  CommandResult remove_turn(const Uuid& turn_id);
  // The turn at index i gets position i.
  CommandResult reorder_turns(const std::vector<Uuid>& ordered_ids);
  // The turn "General" that stands in for the old weekly on-call count,
  // created at the end of the order when missing; when it is then the only
  // turn, every slot joins it.
  // Returns legacy_on_call_turn_id(id()).
  Uuid ensure_legacy_on_call_turn();

  // ---- Complementary activities ----
  // Cannot fail: a derived code and a colour unused among the activities,
  // one weekly hour, every teacher, independent, no teaching load. An
  // existing activity under the identifier is replaced whole.
  void add_complementary_activity(const Uuid& activity_id, std::string name);
  CommandResult rename_complementary_activity(const Uuid& activity_id, std::string name);
  CommandResult modify_complementary_activity_code(const Uuid& activity_id, std::string_view code);
  CommandResult set_complementary_activity_color(const Uuid& activity_id, SubjectColor color);
  CommandResult set_complementary_activity_weekly_hours(const Uuid& activity_id, std::int32_t weekly_hours);
  // Absent: every teacher; a list keeps the first occurrence of each teacher.
  CommandResult set_complementary_activity_participants(const Uuid& activity_id,
                                                        const std::optional<std::vector<Uuid>>& participants);
  CommandResult set_complementary_activity_scheduling(const Uuid& activity_id, ComplementaryScheduling scheduling);
  CommandResult set_complementary_activity_counts_as_teaching_load(const Uuid& activity_id,
                                                                   bool counts_as_teaching_load);
  CommandResult remove_complementary_activity(const Uuid& activity_id);

  // ---- Rooms, class groups and weekly subject requirements ----
  // Room and class-group names are unique under ASCII case folding. Adding
  // under an existing identifier (only replay brings one) replaces whole.
  CommandResult add_room(const Uuid& room_id, std::string name, std::int32_t capacity,
                         const std::vector<Uuid>& subject_ids);
  CommandResult rename_room(const Uuid& room_id, std::string name);
  CommandResult set_room_capacity(const Uuid& room_id, std::int32_t capacity);
  // An empty list makes the room generic.
  CommandResult set_room_subjects(const Uuid& room_id, const std::vector<Uuid>& subject_ids);
  // Class groups that preferred the room prefer none.
  CommandResult remove_room(const Uuid& room_id);
  CommandResult add_class_group(const Uuid& class_group_id, std::string name, std::int32_t number_of_students);
  CommandResult rename_class_group(const Uuid& class_group_id, std::string name);
  CommandResult set_class_group_size(const Uuid& class_group_id, std::int32_t number_of_students);
  // A generic room large enough for the group, checked only now: later
  // changes of the room or the group do not undo the preference.
  CommandResult set_class_group_preferred_room(const Uuid& class_group_id, const std::optional<Uuid>& room_id);
  // The group leaves its elective blocks (a block left without participants
  // goes) and takes its slot blocks along; groups and pins are pruned.
  CommandResult remove_class_group(const Uuid& class_group_id);
  // Adds the requirement, or re-counts it; either way it gets the default
  // pattern for the count. The count of a simultaneous-group member is locked.
  CommandResult assign_weekly_subject_requirement(const Uuid& class_group_id, const Uuid& subject_id,
                                                  std::int32_t weekly_slots);
  // No error when the group has no such requirement.
  CommandResult remove_weekly_subject_requirement(const Uuid& class_group_id, const Uuid& subject_id);
  CommandResult assign_teacher_to_class_group(const Uuid& class_group_id, const Uuid& subject_id,
                                              const Uuid& teacher_id);
  CommandResult assign_co_teacher_to_class_group(const Uuid& class_group_id, const Uuid& subject_id,
                                                 const Uuid& co_teacher_id);
  // Releases the teacher from every requirement of the group.
  CommandResult remove_teacher_from_class_group(const Uuid& class_group_id, const Uuid& teacher_id);
  // Clears the requirement's primary teacher and co-teacher.
  CommandResult remove_teacher_from_class_group_subject(const Uuid& class_group_id, const Uuid& subject_id);
  CommandResult remove_co_teacher_from_class_group(const Uuid& class_group_id, const Uuid& subject_id);
  // Gives each target the source's requirements without teachers and adds
  // it to the source's elective blocks. A failure while joining a block
  // keeps the targets and blocks handled before it.
  CommandResult copy_class_group_assignments(const Uuid& from_class_group_id,
                                             const std::vector<Uuid>& to_class_group_ids);
  // Clears every teacher and co-teacher of requirements and elective subjects.
  void clear_class_assignments();

  // ---- Teacher slot avoidances and class-group slot blocks ----
  // Any slot kind, breaks included. Avoidances never touch pins; blocking
  // prunes them.
  CommandResult set_teacher_slot_avoidance(const Uuid& teacher_id, const Uuid& time_slot_id,
                                           TeacherSlotAvoidanceLevel level);
  CommandResult clear_teacher_slot_avoidance(const Uuid& teacher_id, const Uuid& time_slot_id);
  // Every listed slot is checked before any changes; no level clears them.
  CommandResult set_teacher_slot_avoidances(const Uuid& teacher_id, const std::vector<Uuid>& time_slot_ids,
                                            const std::optional<TeacherSlotAvoidanceLevel>& level);
  CommandResult block_class_group_slot(const Uuid& class_group_id, const Uuid& time_slot_id);
  CommandResult unblock_class_group_slot(const Uuid& class_group_id, const Uuid& time_slot_id);
  // Every listed slot is checked before any changes; prunes pins also when
  // it only unblocks.
  CommandResult set_class_group_slot_blocks(const Uuid& class_group_id, const std::vector<Uuid>& time_slot_ids,
                                            bool blocked);

  // ---- Events ----
  // Applies one recorded change through the command that made it, with the
  // recorded values and identifiers, so every rule is checked again on every
  // load, and returns that command's outcome. An event of several steps runs
  // every step a live change would and returns the first refusal. Replay
  // drops refusals: the event changes nothing (or keeps what its earlier
  // steps did) and replay goes on with the next one. A restore replaces the
  // whole school, identifier included.
  CommandResult apply(const events::SchoolEvent& event);

  bool operator==(const School&) const = default;

 private:
  // Tests build states that no command sequence reaches but a stored
  // snapshot may hold (overlapping slots, pins under a blocked slot, groups
  // whose members differ in weekly count).
  friend class SchoolTestAccess;

  // ---- Cascades and rules shared by the commands; never run on their own ----
  // Members that no longer resolve leave their simultaneous groups; groups
  // left with fewer than two members are removed.
  void prune_simultaneous_members();
  // Follows groups whose before or after no longer resolves are removed.
  // Runs after prune_simultaneous_members where a command needs both.
  void prune_follows_groups();
  // Rebuilds the pin set from the pins that still fit the school, the first
  // in set order winning among competing pins. Runs last of the cascades.
  void prune_roster_pins();
  // A non-empty list, checked assignment by assignment in order: subject
  // not repeated and existing, teachers existing, a co-teacher only beside a
  // different primary teacher, no teacher twice in the whole block.
  CommandResult validate_subject_assignments(const std::vector<ElectiveSubjectAssignment>& assignments) const;
  // At least two members; then, member by member in list order: not listed
  // twice, not held by a group other than `replaced_group`, resolving, with
  // the previous member's weekly count, sharing no class group with the
  // members before it.
  CommandResult validate_simultaneous_members(const std::vector<SimultaneousMember>& members,
                                              const std::optional<Uuid>& replaced_group) const;
  quorvel_common::Result<AssignmentFacts, DomainError> simultaneous_member_facts(
      const SimultaneousMember& member) const;
  // Different members that share at least one class group.
  CommandResult validate_follows_members(const FollowsMember& before, const FollowsMember& after) const;
  quorvel_common::Result<std::vector<Uuid>, DomainError> follows_member_class_groups(const FollowsMember& member) const;
  bool slot_blocked_for_any(const std::set<Uuid>& class_group_ids, const Uuid& time_slot_id) const;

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
