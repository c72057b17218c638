/*
 * Rebuilds a school by applying recorded events one at a time. School::apply visits the event's
 * payload with Replay, which calls the same School command that produced the event, with the
 * recorded values, and returns that command's result. Events that bundle several commands send
 * each step through Steps, which keeps running after a refusal and reports the first one. Commands
 * that return nothing are answered with an empty CommandResult, which counts as success. Because
 * each command acts on the school left by the events before it, events must be applied in the
 * order they were recorded.
 */
#include <optional>
#include <set>
#include <variant>
#include <vector>

#include "domain/school/events/school_event.hpp"
#include "domain/school/school.hpp"

namespace quorvel_domain::school {

namespace {

using events::SchoolEvent;

// The outcome of an event of several steps: every step runs, as it did
// live, and the first refusal is the event's.
class Steps {
 public:
  // outcome_ starts out successful. The first refusal is stored and makes outcome_ falsy, so later
  // steps, refused or not, leave it unchanged. Steps that succeed, then refusal A, then refusal B
  // yield A.
  void run(CommandResult step) {
    if (outcome_ && !step) outcome_ = std::move(step);
  }
  // Success when every step passed, and also when no step ran.
  CommandResult outcome() const { return outcome_; }

 private:
  // Starts as an empty result, the same value the handlers return for success.
  CommandResult outcome_;
};

// One handler per kind: the command that produced the event, given the
// recorded values, and its outcome. Every kind has its own handler, so a
// kind added to the catalogue without one does not compile.
struct Replay {
  // The school being rebuilt; every handler changes it in place through this reference.
  School& school;

  // ---- The school as a whole ----
  CommandResult operator()(const SchoolEvent::SchoolRenamed& e) const {
    // rename returns nothing to check, so the event counts as success.
    school.rename(e.to);
    return {};
  }
  CommandResult operator()(const SchoolEvent::RosteringObjectivesSet& e) const {
    school.set_rostering_objectives(e.objectives);
    return {};
  }
  CommandResult operator()(const SchoolEvent::StateRestored& e) const {
    // The restored school replaces everything, its identifier included, as
    // a school rebuilt from a stored snapshot would.
    school = School::from_memento(*e.memento);
    return {};
  }

  // ---- Subjects ----
  CommandResult operator()(const SchoolEvent::SubjectAdded& e) const {
    // A refusal from add_subject is passed through unchanged as the event's outcome.
    return school.add_subject(e.subject_id, e.name);
  }
  CommandResult operator()(const SchoolEvent::SubjectCreated& e) const {
    // The details apply only to the subject this event created: when the
    // name was taken, the existing subject keeps its own.
    if (CommandResult added = school.add_subject(e.subject_id, e.name); !added) return added;
    // Code, colour and department are tried independently: a refused code still lets the colour
    // and the department be set.
    Steps steps;
    if (e.code) steps.run(school.modify_subject_code(e.subject_id, *e.code));
    if (e.color) steps.run(school.modify_subject_color(e.subject_id, *e.color));
    // Only runs when the event recorded a department, so a subject created without one keeps
    // whatever add_subject gave it.
    if (e.department_id) steps.run(school.set_subject_department(e.subject_id, e.department_id));
    return steps.outcome();
  }
  CommandResult operator()(const SchoolEvent::SubjectRenamed& e) const {
    return school.modify_subject_name(e.subject_id, e.to);
  }
  CommandResult operator()(const SchoolEvent::SubjectCodeChanged& e) const {
    return school.modify_subject_code(e.subject_id, e.code);
  }
  CommandResult operator()(const SchoolEvent::SubjectColorChanged& e) const {
    return school.modify_subject_color(e.subject_id, e.color);
  }
  CommandResult operator()(const SchoolEvent::SubjectDepartmentSet& e) const {
    return school.set_subject_department(e.subject_id, e.department_id);
  }
  CommandResult operator()(const SchoolEvent::SubjectRemoved& e) const { return school.remove_subject(e.subject_id); }

  // ---- Complementary activities ----
  CommandResult operator()(const SchoolEvent::ComplementaryActivityAdded& e) const {
    school.add_complementary_activity(e.activity_id, e.name);
    return {};
  }
  CommandResult operator()(const SchoolEvent::ComplementaryActivityCreated& e) const {
    // Adding cannot fail, so every later step runs; each keeps what the
    // earlier ones gave the activity when it is refused.
    school.add_complementary_activity(e.activity_id, e.name);
    Steps steps;
    if (e.code) steps.run(school.modify_complementary_activity_code(e.activity_id, *e.code));
    if (e.color) steps.run(school.set_complementary_activity_color(e.activity_id, *e.color));
    // Unlike code and colour, weekly hours, participants, scheduling and teaching load are set on
    // every replay of this event.
    steps.run(school.set_complementary_activity_weekly_hours(e.activity_id, e.weekly_hours));
    steps.run(
        school.set_complementary_activity_participants(e.activity_id, participants(e.all_teachers, e.teacher_ids)));
    steps.run(school.set_complementary_activity_scheduling(
        e.activity_id, e.together ? ComplementaryScheduling::Together : ComplementaryScheduling::Independent));
    steps.run(school.set_complementary_activity_counts_as_teaching_load(e.activity_id, e.counts_as_teaching_load));
    return steps.outcome();
  }
  CommandResult operator()(const SchoolEvent::ComplementaryActivityRenamed& e) const {
    return school.rename_complementary_activity(e.activity_id, e.name);
  }
  CommandResult operator()(const SchoolEvent::ComplementaryActivityCodeChanged& e) const {
    return school.modify_complementary_activity_code(e.activity_id, e.code);
  }
  CommandResult operator()(const SchoolEvent::ComplementaryActivityColorChanged& e) const {
    return school.set_complementary_activity_color(e.activity_id, e.color);
  }
  CommandResult operator()(const SchoolEvent::ComplementaryActivityWeeklyHoursSet& e) const {
    return school.set_complementary_activity_weekly_hours(e.activity_id, e.weekly_hours);
  }
  CommandResult operator()(const SchoolEvent::ComplementaryActivityParticipantsSet& e) const {
    return school.set_complementary_activity_participants(e.activity_id, participants(e.all_teachers, e.teacher_ids));
  }
  CommandResult operator()(const SchoolEvent::ComplementaryActivitySchedulingSet& e) const {
    return school.set_complementary_activity_scheduling(e.activity_id, e.scheduling);
  }
  CommandResult operator()(const SchoolEvent::ComplementaryActivityCountsAsTeachingLoadSet& e) const {
    return school.set_complementary_activity_counts_as_teaching_load(e.activity_id, e.counts_as_teaching_load);
  }
  CommandResult operator()(const SchoolEvent::ComplementaryActivityRemoved& e) const {
    return school.remove_complementary_activity(e.activity_id);
  }

  // ---- Teachers ----
  CommandResult operator()(const SchoolEvent::TeacherAdded& e) const {
    // A refusal from add_teacher passes through; the recorded id card and name are given as they
    // were entered.
    return school.add_teacher(e.teacher_id, e.id_card, e.full_name);
  }
  CommandResult operator()(const SchoolEvent::TeacherRenamed& e) const {
    return school.rename_teacher(e.teacher_id, e.to);
  }
  CommandResult operator()(const SchoolEvent::TeacherIdCardSet& e) const {
    return school.set_teacher_id_card(e.teacher_id, e.id_card);
  }
  CommandResult operator()(const SchoolEvent::TeacherTurnOnCallSet& e) const {
    return school.set_teacher_turn_on_call(e.teacher_id, e.turn_id, e.count);
  }
  CommandResult operator()(const SchoolEvent::TeacherWeeklyOnCallSet& e) const {
    // Older logs kept one weekly count per teacher; it becomes the count of
    // the legacy turn, created on first use.
    const Uuid turn_id = school.ensure_legacy_on_call_turn();
    // Whatever set_teacher_turn_on_call returns becomes the event's outcome.
    return school.set_teacher_turn_on_call(e.teacher_id, turn_id, e.weekly_on_call);
  }
  CommandResult operator()(const SchoolEvent::TeacherDepartmentSet& e) const {
    return school.set_teacher_department(e.teacher_id, e.department_id);
  }
  CommandResult operator()(const SchoolEvent::TeacherRemoved& e) const { return school.remove_teacher(e.teacher_id); }

  // ---- Departments and turns ----
  CommandResult operator()(const SchoolEvent::DepartmentAdded& e) const {
    return school.add_department(e.department_id, e.name);
  }
  CommandResult operator()(const SchoolEvent::DepartmentRenamed& e) const {
    return school.rename_department(e.department_id, e.to);
  }
  CommandResult operator()(const SchoolEvent::DepartmentRemoved& e) const {
    return school.remove_department(e.department_id);
  }
  CommandResult operator()(const SchoolEvent::TurnAdded& e) const { return school.add_turn(e.turn_id, e.name); }
  CommandResult operator()(const SchoolEvent::TurnRenamed& e) const { return school.rename_turn(e.turn_id, e.to); }
  CommandResult operator()(const SchoolEvent::TurnRemoved& e) const { return school.remove_turn(e.turn_id); }
  // The recorded list is handed over whole; reorder_turns decides what an incomplete or unknown
  // list means.
  CommandResult operator()(const SchoolEvent::TurnsReordered& e) const { return school.reorder_turns(e.ordered_ids); }

  // ---- Class groups, weekly requirements and their teachers ----
  CommandResult operator()(const SchoolEvent::ClassGroupAdded& e) const {
    return school.add_class_group(e.class_group_id, e.name, e.number_of_students);
  }
  CommandResult operator()(const SchoolEvent::ClassGroupRenamed& e) const {
    return school.rename_class_group(e.class_group_id, e.to);
  }
  CommandResult operator()(const SchoolEvent::ClassGroupSizeSet& e) const {
    return school.set_class_group_size(e.class_group_id, e.number_of_students);
  }
  CommandResult operator()(const SchoolEvent::ClassGroupPreferredRoomSet& e) const {
    return school.set_class_group_preferred_room(e.class_group_id, e.room_id);
  }
  CommandResult operator()(const SchoolEvent::ClassGroupRemoved& e) const {
    return school.remove_class_group(e.class_group_id);
  }
  CommandResult operator()(const SchoolEvent::WeeklySubjectRequirementAssigned& e) const {
    // The recorded weekly slot count is passed as it was; the command's refusal, if any, is
    // returned.
    return school.assign_weekly_subject_requirement(e.class_group_id, e.subject_id, e.weekly_slots);
  }
  CommandResult operator()(const SchoolEvent::WeeklySubjectRequirementRemoved& e) const {
    return school.remove_weekly_subject_requirement(e.class_group_id, e.subject_id);
  }
  CommandResult operator()(const SchoolEvent::SubjectRequirementBlockPatternSet& e) const {
    return school.set_subject_requirement_block_pattern(e.class_group_id, e.subject_id, e.block_pattern);
  }
  CommandResult operator()(const SchoolEvent::ClassAssignmentsCleared&) const {
    // Returns nothing to check, so the event counts as success.
    school.clear_class_assignments();
    return {};
  }
  CommandResult operator()(const SchoolEvent::ClassGroupAssignmentsCopied& e) const {
    // One source group is copied to every listed target by a single command, whose result is the
    // event's outcome.
    return school.copy_class_group_assignments(e.from_class_group_id, e.to_class_group_ids);
  }
  CommandResult operator()(const SchoolEvent::TeacherAssignedToClassGroup& e) const {
    return school.assign_teacher_to_class_group(e.class_group_id, e.subject_id, e.teacher_id);
  }
  CommandResult operator()(const SchoolEvent::TeacherRemovedFromClassGroup& e) const {
    return school.remove_teacher_from_class_group(e.class_group_id, e.teacher_id);
  }
  CommandResult operator()(const SchoolEvent::TeacherRemovedFromClassGroupSubject& e) const {
    return school.remove_teacher_from_class_group_subject(e.class_group_id, e.subject_id);
  }
  CommandResult operator()(const SchoolEvent::CoTeacherAssignedToClassGroup& e) const {
    return school.assign_co_teacher_to_class_group(e.class_group_id, e.subject_id, e.co_teacher_id);
  }
  CommandResult operator()(const SchoolEvent::CoTeacherRemovedFromClassGroup& e) const {
    return school.remove_co_teacher_from_class_group(e.class_group_id, e.subject_id);
  }

  // ---- Rooms ----
  CommandResult operator()(const SchoolEvent::RoomAdded& e) const {
    // The room's subject list is passed with its recorded order and repeats.
    return school.add_room(e.room_id, e.name, e.capacity, e.subject_ids);
  }
  CommandResult operator()(const SchoolEvent::RoomRenamed& e) const { return school.rename_room(e.room_id, e.to); }
  CommandResult operator()(const SchoolEvent::RoomCapacitySet& e) const {
    return school.set_room_capacity(e.room_id, e.capacity);
  }
  CommandResult operator()(const SchoolEvent::RoomSubjectsSet& e) const {
    return school.set_room_subjects(e.room_id, e.subject_ids);
  }
  CommandResult operator()(const SchoolEvent::RoomRemoved& e) const { return school.remove_room(e.room_id); }

  // ---- Bell schedule ----
  CommandResult operator()(const SchoolEvent::TimeSlotAdded& e) const {
    // The slot keeps the id recorded in the event, so later events that name it still find it.
    return school.add_time_slot_to_schedule(e.time_slot_id, e.day_of_week, e.start_time, e.end_time,
                                            e.on_call_teachers_required, e.kind);
  }
  CommandResult operator()(const SchoolEvent::TimeSlotsAddedToDays& e) const {
    // The ids generated live are read back from the event instead of being made again. Events that
    // later name these slots then match the slots replay creates.
    auto source = SlotIdentifierSource::recorded(e.generated_ids);
    return school.add_time_slot_to_days(e.days, e.start_time, e.end_time, e.on_call_teachers_required, e.kind, source);
  }
  CommandResult operator()(const SchoolEvent::DayTimeSlotsCopied& e) const {
    // As for TimeSlotsAddedToDays: the copies get the ids recorded in the event, not new ones.
    auto source = SlotIdentifierSource::recorded(e.generated_ids);
    return school.copy_day_time_slots(e.from_day, e.to_days, source);
  }
  CommandResult operator()(const SchoolEvent::TimeSlotOnCallTeachersRequiredSet& e) const {
    return school.set_time_slot_on_call_teachers_required(e.time_slot_id, e.on_call_teachers_required);
  }
  CommandResult operator()(const SchoolEvent::TimeSlotTurnSet& e) const {
    return school.set_time_slot_turn(e.time_slot_id, e.turn_id);
  }
  CommandResult operator()(const SchoolEvent::TimeSlotsTurnSet& e) const {
    // One turn is set on every listed slot by a single command.
    return school.set_time_slots_turn(e.time_slot_ids, e.turn_id);
  }

  CommandResult operator()(const SchoolEvent::TimeSlotRemoved& e) const {
    return school.remove_time_slot(e.time_slot_id);
  }

  // ---- Teacher slot avoidances and class-group slot blocks ----
  CommandResult operator()(const SchoolEvent::TeacherSlotAvoidanceSet& e) const {
    return school.set_teacher_slot_avoidance(e.teacher_id, e.time_slot_id, e.level);
  }
  CommandResult operator()(const SchoolEvent::TeacherSlotAvoidanceCleared& e) const {
    return school.clear_teacher_slot_avoidance(e.teacher_id, e.time_slot_id);
  }
  CommandResult operator()(const SchoolEvent::TeacherSlotAvoidancesSet& e) const {
    // One avoidance level is applied to every listed slot by a single command.
    return school.set_teacher_slot_avoidances(e.teacher_id, e.time_slot_ids, e.level);
  }
  CommandResult operator()(const SchoolEvent::ClassGroupSlotBlocked& e) const {
    return school.block_class_group_slot(e.class_group_id, e.time_slot_id);
  }
  CommandResult operator()(const SchoolEvent::ClassGroupSlotUnblocked& e) const {
    return school.unblock_class_group_slot(e.class_group_id, e.time_slot_id);
  }
  CommandResult operator()(const SchoolEvent::ClassGroupSlotBlocksSet& e) const {
    // The recorded flag and slot list go to one command, whose result is the event's outcome.
    return school.set_class_group_slot_blocks(e.class_group_id, e.time_slot_ids, e.blocked);
  }

  // ---- Roster pins ----
  CommandResult operator()(const SchoolEvent::RosterSlotPinned& e) const { return school.pin_roster_slot(e.pin); }
  CommandResult operator()(const SchoolEvent::RosterSlotUnpinned& e) const {
    // unpin_roster_slot returns nothing, so the event counts as success whatever that pin's state
    // was.
    school.unpin_roster_slot(e.pin);
    return {};
  }
  CommandResult operator()(const SchoolEvent::RosterSlotsPinned& e) const {
    // In recorded order: whether a pin fits can depend on the pins before it.
    Steps steps;
    // Every pin is tried, even after one is refused; the first refusal becomes the event's
    // outcome.
    for (const RosterPin& pin : e.pins) steps.run(school.pin_roster_slot(pin));
    return steps.outcome();
  }
  CommandResult operator()(const SchoolEvent::RosterSlotsUnpinned& e) const {
    // Each pin is unpinned in recorded order; none of these calls can report a refusal.
    for (const RosterPin& pin : e.pins) school.unpin_roster_slot(pin);
    return {};
  }
  CommandResult operator()(const SchoolEvent::RosterPinsCleared&) const {
    // Returns nothing to check, so the event counts as success.
    school.clear_roster_pins();
    return {};
  }

  // ---- Elective blocks ----
  // The recorded participant lists keep the caller's order and repeats; the
  // school holds participants as a set.
  CommandResult operator()(const SchoolEvent::ElectiveBlockAdded& e) const {
    // Only the participant list is turned into a set; the subject assignments are passed as
    // recorded.
    return school.add_elective_block(e.block_id, e.name, e.subject_assignments, as_set(e.participating_class_group_ids),
                                     e.weekly_slots_required);
  }
  CommandResult operator()(const SchoolEvent::ElectiveBlockRenamed& e) const {
    return school.rename_elective_block(e.block_id, e.to);
  }
  CommandResult operator()(const SchoolEvent::ElectiveBlockSubjectsSet& e) const {
    return school.set_elective_block_subjects(e.block_id, e.subject_assignments);
  }
  CommandResult operator()(const SchoolEvent::ElectiveBlockParticipantsSet& e) const {
    // Same conversion as for ElectiveBlockAdded: the list becomes a set before the command sees
    // it.
    return school.set_elective_block_participants(e.block_id, as_set(e.participating_class_group_ids));
  }
  CommandResult operator()(const SchoolEvent::ElectiveBlockWeeklySlotsSet& e) const {
    return school.set_elective_block_weekly_slots(e.block_id, e.weekly_slots);
  }
  CommandResult operator()(const SchoolEvent::ElectiveBlockBlockPatternSet& e) const {
    return school.set_elective_block_block_pattern(e.block_id, e.block_pattern);
  }
  CommandResult operator()(const SchoolEvent::ElectiveBlockSubjectTeacherSet& e) const {
    return school.set_elective_block_subject_teacher(e.block_id, e.subject_id, e.teacher_id);
  }
  CommandResult operator()(const SchoolEvent::ElectiveSubjectCoTeacherAssigned& e) const {
    return school.assign_co_teacher_to_elective_subject(e.block_id, e.subject_id, e.co_teacher_id);
  }
  CommandResult operator()(const SchoolEvent::ElectiveSubjectCoTeacherRemoved& e) const {
    return school.remove_co_teacher_from_elective_subject(e.block_id, e.subject_id);
  }
  CommandResult operator()(const SchoolEvent::ElectiveBlockRemoved& e) const {
    return school.remove_elective_block(e.block_id);
  }

  // ---- Simultaneous and follows groups ----
  CommandResult operator()(const SchoolEvent::SimultaneousGroupAdded& e) const {
    // The members are passed in recorded order.
    return school.add_simultaneous_group(e.group_id, e.name, e.members);
  }
  CommandResult operator()(const SchoolEvent::SimultaneousGroupRenamed& e) const {
    return school.rename_simultaneous_group(e.group_id, e.to);
  }
  CommandResult operator()(const SchoolEvent::SimultaneousGroupMembersSet& e) const {
    return school.set_simultaneous_group_members(e.group_id, e.members);
  }
  CommandResult operator()(const SchoolEvent::SimultaneousGroupPatternSet& e) const {
    // Members before one that refuses keep the new pattern, as they did live.
    return school.set_simultaneous_group_pattern(e.group_id, e.block_pattern);
  }
  CommandResult operator()(const SchoolEvent::SimultaneousGroupRemoved& e) const {
    return school.remove_simultaneous_group(e.group_id);
  }
  CommandResult operator()(const SchoolEvent::FollowsGroupAdded& e) const {
    // before and after are single members; the allow_break flag is passed as recorded.
    return school.add_follows_group(e.group_id, e.name, e.before, e.after, e.allow_break);
  }
  CommandResult operator()(const SchoolEvent::FollowsGroupRenamed& e) const {
    return school.rename_follows_group(e.group_id, e.to);
  }
  CommandResult operator()(const SchoolEvent::FollowsGroupMembersSet& e) const {
    return school.set_follows_group_members(e.group_id, e.before, e.after);
  }
  CommandResult operator()(const SchoolEvent::FollowsGroupAllowBreakSet& e) const {
    return school.set_follows_group_allow_break(e.group_id, e.allow_break);
  }
  CommandResult operator()(const SchoolEvent::FollowsGroupRemoved& e) const {
    return school.remove_follows_group(e.group_id);
  }

 private:
  // The result is sorted and free of repeats: [G2, G1, G2] gives {G1, G2}.
  static std::set<Uuid> as_set(const std::vector<Uuid>& ids) { return {ids.begin(), ids.end()}; }
  // No list means every teacher; the recorded list is then not used.
  static std::optional<std::vector<Uuid>> participants(bool all_teachers, const std::vector<Uuid>& teacher_ids) {
    // For example, all_teachers false with [T1, T2] passes [T1, T2]. All_teachers true passes no
    // list, even when the recorded list is not empty.
    if (all_teachers) return std::nullopt;
    return teacher_ids;
  }
};

}  // namespace

// std::visit picks the Replay overload that matches the payload's alternative, using a Replay
// bound to this school. The chosen command's result is returned unchanged.
CommandResult School::apply(const events::SchoolEvent& event) { return std::visit(Replay{*this}, event.payload()); }

}  // namespace quorvel_domain::school
