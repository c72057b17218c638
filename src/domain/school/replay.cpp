#include <optional>
#include <set>
#include <variant>
#include <vector>

#include "domain/school/events/school_event.hpp"
#include "domain/school/school.hpp"

namespace quorvel_domain::school {

namespace {

using events::SchoolEvent;

// A refused command leaves the school as its own rules say and replay goes
// on: the outcome of every replayed command is dropped here.
void dropped(const CommandResult&) {}

// One handler per kind: the command that produced the event, given the
// recorded values. Every kind has its own handler, so a kind added to the
// catalogue without one does not compile.
struct Replay {
  School& school;

  // ---- The school as a whole ----
  void operator()(const SchoolEvent::SchoolRenamed& e) const { school.rename(e.to); }
  void operator()(const SchoolEvent::RosteringObjectivesSet& e) const { school.set_rostering_objectives(e.objectives); }
  void operator()(const SchoolEvent::StateRestored& e) const {
    // The restored school replaces everything, its identifier included, as
    // a school rebuilt from a stored snapshot would.
    school = School::from_memento(*e.memento);
  }

  // ---- Subjects ----
  void operator()(const SchoolEvent::SubjectAdded& e) const { dropped(school.add_subject(e.subject_id, e.name)); }
  void operator()(const SchoolEvent::SubjectCreated& e) const {
    // The details apply only to the subject this event created: when the
    // name was taken, the existing subject keeps its own.
    if (!school.add_subject(e.subject_id, e.name)) return;
    if (e.code) dropped(school.modify_subject_code(e.subject_id, *e.code));
    if (e.color) dropped(school.modify_subject_color(e.subject_id, *e.color));
    if (e.department_id) dropped(school.set_subject_department(e.subject_id, e.department_id));
  }
  void operator()(const SchoolEvent::SubjectRenamed& e) const { dropped(school.modify_subject_name(e.subject_id, e.to)); }
  void operator()(const SchoolEvent::SubjectCodeChanged& e) const {
    dropped(school.modify_subject_code(e.subject_id, e.code));
  }
  void operator()(const SchoolEvent::SubjectColorChanged& e) const {
    dropped(school.modify_subject_color(e.subject_id, e.color));
  }
  void operator()(const SchoolEvent::SubjectDepartmentSet& e) const {
    dropped(school.set_subject_department(e.subject_id, e.department_id));
  }
  void operator()(const SchoolEvent::SubjectRemoved& e) const { dropped(school.remove_subject(e.subject_id)); }

  // ---- Complementary activities ----
  void operator()(const SchoolEvent::ComplementaryActivityAdded& e) const {
    school.add_complementary_activity(e.activity_id, e.name);
  }
  void operator()(const SchoolEvent::ComplementaryActivityCreated& e) const {
    // Adding cannot fail, so every later step runs; each keeps what the
    // earlier ones gave the activity when it is refused.
    school.add_complementary_activity(e.activity_id, e.name);
    if (e.code) dropped(school.modify_complementary_activity_code(e.activity_id, *e.code));
    if (e.color) dropped(school.set_complementary_activity_color(e.activity_id, *e.color));
    dropped(school.set_complementary_activity_weekly_hours(e.activity_id, e.weekly_hours));
    dropped(school.set_complementary_activity_participants(e.activity_id, participants(e.all_teachers, e.teacher_ids)));
    dropped(school.set_complementary_activity_scheduling(
        e.activity_id, e.together ? ComplementaryScheduling::Together : ComplementaryScheduling::Independent));
    dropped(school.set_complementary_activity_counts_as_teaching_load(e.activity_id, e.counts_as_teaching_load));
  }
  void operator()(const SchoolEvent::ComplementaryActivityRenamed& e) const {
    dropped(school.rename_complementary_activity(e.activity_id, e.name));
  }
  void operator()(const SchoolEvent::ComplementaryActivityCodeChanged& e) const {
    dropped(school.modify_complementary_activity_code(e.activity_id, e.code));
  }
  void operator()(const SchoolEvent::ComplementaryActivityColorChanged& e) const {
    dropped(school.set_complementary_activity_color(e.activity_id, e.color));
  }
  void operator()(const SchoolEvent::ComplementaryActivityWeeklyHoursSet& e) const {
    dropped(school.set_complementary_activity_weekly_hours(e.activity_id, e.weekly_hours));
  }
  void operator()(const SchoolEvent::ComplementaryActivityParticipantsSet& e) const {
    dropped(school.set_complementary_activity_participants(e.activity_id, participants(e.all_teachers, e.teacher_ids)));
  }
  void operator()(const SchoolEvent::ComplementaryActivitySchedulingSet& e) const {
    dropped(school.set_complementary_activity_scheduling(e.activity_id, e.scheduling));
  }
  void operator()(const SchoolEvent::ComplementaryActivityCountsAsTeachingLoadSet& e) const {
    dropped(school.set_complementary_activity_counts_as_teaching_load(e.activity_id, e.counts_as_teaching_load));
  }
  void operator()(const SchoolEvent::ComplementaryActivityRemoved& e) const {
    dropped(school.remove_complementary_activity(e.activity_id));
  }

  // ---- Teachers ----
  void operator()(const SchoolEvent::TeacherAdded& e) const {
    dropped(school.add_teacher(e.teacher_id, e.id_card, e.full_name));
  }
  void operator()(const SchoolEvent::TeacherRenamed& e) const { dropped(school.rename_teacher(e.teacher_id, e.to)); }
  void operator()(const SchoolEvent::TeacherIdCardSet& e) const {
    dropped(school.set_teacher_id_card(e.teacher_id, e.id_card));
  }
  void operator()(const SchoolEvent::TeacherTurnOnCallSet& e) const {
    dropped(school.set_teacher_turn_on_call(e.teacher_id, e.turn_id, e.count));
  }
  void operator()(const SchoolEvent::TeacherWeeklyOnCallSet& e) const {
    // Older logs kept one weekly count per teacher; it becomes the count of
    // the legacy turn, created on first use.
    const Uuid turn_id = school.ensure_legacy_on_call_turn();
    dropped(school.set_teacher_turn_on_call(e.teacher_id, turn_id, e.weekly_on_call));
  }
  void operator()(const SchoolEvent::TeacherDepartmentSet& e) const {
    dropped(school.set_teacher_department(e.teacher_id, e.department_id));
  }
  void operator()(const SchoolEvent::TeacherRemoved& e) const { dropped(school.remove_teacher(e.teacher_id)); }

  // ---- Departments and turns ----
  void operator()(const SchoolEvent::DepartmentAdded& e) const {
    dropped(school.add_department(e.department_id, e.name));
  }
  void operator()(const SchoolEvent::DepartmentRenamed& e) const {
    dropped(school.rename_department(e.department_id, e.to));
  }
  void operator()(const SchoolEvent::DepartmentRemoved& e) const { dropped(school.remove_department(e.department_id)); }
  void operator()(const SchoolEvent::TurnAdded& e) const { dropped(school.add_turn(e.turn_id, e.name)); }
  void operator()(const SchoolEvent::TurnRenamed& e) const { dropped(school.rename_turn(e.turn_id, e.to)); }
  void operator()(const SchoolEvent::TurnRemoved& e) const { dropped(school.remove_turn(e.turn_id)); }
  void operator()(const SchoolEvent::TurnsReordered& e) const { dropped(school.reorder_turns(e.ordered_ids)); }

  // ---- Class groups, weekly requirements and their teachers ----
  void operator()(const SchoolEvent::ClassGroupAdded& e) const {
    dropped(school.add_class_group(e.class_group_id, e.name, e.number_of_students));
  }
  void operator()(const SchoolEvent::ClassGroupRenamed& e) const {
    dropped(school.rename_class_group(e.class_group_id, e.to));
  }
  void operator()(const SchoolEvent::ClassGroupSizeSet& e) const {
    dropped(school.set_class_group_size(e.class_group_id, e.number_of_students));
  }
  void operator()(const SchoolEvent::ClassGroupPreferredRoomSet& e) const {
    dropped(school.set_class_group_preferred_room(e.class_group_id, e.room_id));
  }
  void operator()(const SchoolEvent::ClassGroupRemoved& e) const {
    dropped(school.remove_class_group(e.class_group_id));
  }
  void operator()(const SchoolEvent::WeeklySubjectRequirementAssigned& e) const {
    dropped(school.assign_weekly_subject_requirement(e.class_group_id, e.subject_id, e.weekly_slots));
  }
  void operator()(const SchoolEvent::WeeklySubjectRequirementRemoved& e) const {
    dropped(school.remove_weekly_subject_requirement(e.class_group_id, e.subject_id));
  }
  void operator()(const SchoolEvent::SubjectRequirementBlockPatternSet& e) const {
    dropped(school.set_subject_requirement_block_pattern(e.class_group_id, e.subject_id, e.block_pattern));
  }
  void operator()(const SchoolEvent::ClassAssignmentsCleared&) const { school.clear_class_assignments(); }
  void operator()(const SchoolEvent::ClassGroupAssignmentsCopied& e) const {
    dropped(school.copy_class_group_assignments(e.from_class_group_id, e.to_class_group_ids));
  }
  void operator()(const SchoolEvent::TeacherAssignedToClassGroup& e) const {
    dropped(school.assign_teacher_to_class_group(e.class_group_id, e.subject_id, e.teacher_id));
  }
  void operator()(const SchoolEvent::TeacherRemovedFromClassGroup& e) const {
    dropped(school.remove_teacher_from_class_group(e.class_group_id, e.teacher_id));
  }
  void operator()(const SchoolEvent::TeacherRemovedFromClassGroupSubject& e) const {
    dropped(school.remove_teacher_from_class_group_subject(e.class_group_id, e.subject_id));
  }
  void operator()(const SchoolEvent::CoTeacherAssignedToClassGroup& e) const {
    dropped(school.assign_co_teacher_to_class_group(e.class_group_id, e.subject_id, e.co_teacher_id));
  }
  void operator()(const SchoolEvent::CoTeacherRemovedFromClassGroup& e) const {
    dropped(school.remove_co_teacher_from_class_group(e.class_group_id, e.subject_id));
  }

  // ---- Rooms ----
  void operator()(const SchoolEvent::RoomAdded& e) const {
    dropped(school.add_room(e.room_id, e.name, e.capacity, e.subject_ids));
  }
  void operator()(const SchoolEvent::RoomRenamed& e) const { dropped(school.rename_room(e.room_id, e.to)); }
  void operator()(const SchoolEvent::RoomCapacitySet& e) const {
    dropped(school.set_room_capacity(e.room_id, e.capacity));
  }
  void operator()(const SchoolEvent::RoomSubjectsSet& e) const {
    dropped(school.set_room_subjects(e.room_id, e.subject_ids));
  }
  void operator()(const SchoolEvent::RoomRemoved& e) const { dropped(school.remove_room(e.room_id)); }

  // ---- Bell schedule ----
  void operator()(const SchoolEvent::TimeSlotAdded& e) const {
    dropped(school.mutable_schedule().add_time_slot(e.time_slot_id, e.day_of_week, e.start_time, e.end_time,
                                                    e.on_call_teachers_required, e.kind));
  }
  void operator()(const SchoolEvent::TimeSlotsAddedToDays& e) const {
    auto source = SlotIdentifierSource::recorded(e.generated_ids);
    dropped(school.mutable_schedule().add_time_slot_to_days(e.days, e.start_time, e.end_time,
                                                            e.on_call_teachers_required, e.kind, source));
  }
  void operator()(const SchoolEvent::DayTimeSlotsCopied& e) const {
    auto source = SlotIdentifierSource::recorded(e.generated_ids);
    dropped(school.copy_day_time_slots(e.from_day, e.to_days, source));
  }
  void operator()(const SchoolEvent::TimeSlotOnCallTeachersRequiredSet& e) const {
    dropped(school.mutable_schedule().set_on_call_teachers_required(e.time_slot_id, e.on_call_teachers_required));
  }
  void operator()(const SchoolEvent::TimeSlotTurnSet& e) const {
    dropped(school.set_time_slot_turn(e.time_slot_id, e.turn_id));
  }
  void operator()(const SchoolEvent::TimeSlotsTurnSet& e) const {
    dropped(school.set_time_slots_turn(e.time_slot_ids, e.turn_id));
  }

  void operator()(const SchoolEvent::TimeSlotRemoved& e) const { dropped(school.remove_time_slot(e.time_slot_id)); }

  // ---- Teacher slot avoidances and class-group slot blocks ----
  void operator()(const SchoolEvent::TeacherSlotAvoidanceSet& e) const {
    dropped(school.set_teacher_slot_avoidance(e.teacher_id, e.time_slot_id, e.level));
  }
  void operator()(const SchoolEvent::TeacherSlotAvoidanceCleared& e) const {
    dropped(school.clear_teacher_slot_avoidance(e.teacher_id, e.time_slot_id));
  }
  void operator()(const SchoolEvent::TeacherSlotAvoidancesSet& e) const {
    dropped(school.set_teacher_slot_avoidances(e.teacher_id, e.time_slot_ids, e.level));
  }
  void operator()(const SchoolEvent::ClassGroupSlotBlocked& e) const {
    dropped(school.block_class_group_slot(e.class_group_id, e.time_slot_id));
  }
  void operator()(const SchoolEvent::ClassGroupSlotUnblocked& e) const {
    dropped(school.unblock_class_group_slot(e.class_group_id, e.time_slot_id));
  }
  void operator()(const SchoolEvent::ClassGroupSlotBlocksSet& e) const {
    dropped(school.set_class_group_slot_blocks(e.class_group_id, e.time_slot_ids, e.blocked));
  }

  // ---- Roster pins ----
  void operator()(const SchoolEvent::RosterSlotPinned& e) const { dropped(school.pin_roster_slot(e.pin)); }
  void operator()(const SchoolEvent::RosterSlotUnpinned& e) const { school.unpin_roster_slot(e.pin); }
  void operator()(const SchoolEvent::RosterSlotsPinned& e) const {
    // In recorded order: whether a pin fits can depend on the pins before it.
    for (const RosterPin& pin : e.pins) dropped(school.pin_roster_slot(pin));
  }
  void operator()(const SchoolEvent::RosterSlotsUnpinned& e) const {
    for (const RosterPin& pin : e.pins) school.unpin_roster_slot(pin);
  }
  void operator()(const SchoolEvent::RosterPinsCleared&) const { school.clear_roster_pins(); }

  // ---- Elective blocks ----
  // The recorded participant lists keep the caller's order and repeats; the
  // school holds participants as a set.
  void operator()(const SchoolEvent::ElectiveBlockAdded& e) const {
    dropped(school.add_elective_block(e.block_id, e.name, e.subject_assignments,
                                      as_set(e.participating_class_group_ids), e.weekly_slots_required));
  }
  void operator()(const SchoolEvent::ElectiveBlockRenamed& e) const {
    dropped(school.rename_elective_block(e.block_id, e.to));
  }
  void operator()(const SchoolEvent::ElectiveBlockSubjectsSet& e) const {
    dropped(school.set_elective_block_subjects(e.block_id, e.subject_assignments));
  }
  void operator()(const SchoolEvent::ElectiveBlockParticipantsSet& e) const {
    dropped(school.set_elective_block_participants(e.block_id, as_set(e.participating_class_group_ids)));
  }
  void operator()(const SchoolEvent::ElectiveBlockWeeklySlotsSet& e) const {
    dropped(school.set_elective_block_weekly_slots(e.block_id, e.weekly_slots));
  }
  void operator()(const SchoolEvent::ElectiveBlockBlockPatternSet& e) const {
    dropped(school.set_elective_block_block_pattern(e.block_id, e.block_pattern));
  }
  void operator()(const SchoolEvent::ElectiveBlockSubjectTeacherSet& e) const {
    dropped(school.set_elective_block_subject_teacher(e.block_id, e.subject_id, e.teacher_id));
  }
  void operator()(const SchoolEvent::ElectiveSubjectCoTeacherAssigned& e) const {
    dropped(school.assign_co_teacher_to_elective_subject(e.block_id, e.subject_id, e.co_teacher_id));
  }
  void operator()(const SchoolEvent::ElectiveSubjectCoTeacherRemoved& e) const {
    dropped(school.remove_co_teacher_from_elective_subject(e.block_id, e.subject_id));
  }
  void operator()(const SchoolEvent::ElectiveBlockRemoved& e) const {
    dropped(school.remove_elective_block(e.block_id));
  }

  // ---- Simultaneous and follows groups ----
  void operator()(const SchoolEvent::SimultaneousGroupAdded& e) const {
    dropped(school.add_simultaneous_group(e.group_id, e.name, e.members));
  }
  void operator()(const SchoolEvent::SimultaneousGroupRenamed& e) const {
    dropped(school.rename_simultaneous_group(e.group_id, e.to));
  }
  void operator()(const SchoolEvent::SimultaneousGroupMembersSet& e) const {
    dropped(school.set_simultaneous_group_members(e.group_id, e.members));
  }
  void operator()(const SchoolEvent::SimultaneousGroupPatternSet& e) const {
    // Members before one that refuses keep the new pattern, as they did live.
    dropped(school.set_simultaneous_group_pattern(e.group_id, e.block_pattern));
  }
  void operator()(const SchoolEvent::SimultaneousGroupRemoved& e) const {
    dropped(school.remove_simultaneous_group(e.group_id));
  }
  void operator()(const SchoolEvent::FollowsGroupAdded& e) const {
    dropped(school.add_follows_group(e.group_id, e.name, e.before, e.after, e.allow_break));
  }
  void operator()(const SchoolEvent::FollowsGroupRenamed& e) const {
    dropped(school.rename_follows_group(e.group_id, e.to));
  }
  void operator()(const SchoolEvent::FollowsGroupMembersSet& e) const {
    dropped(school.set_follows_group_members(e.group_id, e.before, e.after));
  }
  void operator()(const SchoolEvent::FollowsGroupAllowBreakSet& e) const {
    dropped(school.set_follows_group_allow_break(e.group_id, e.allow_break));
  }
  void operator()(const SchoolEvent::FollowsGroupRemoved& e) const {
    dropped(school.remove_follows_group(e.group_id));
  }

 private:
  static std::set<Uuid> as_set(const std::vector<Uuid>& ids) { return {ids.begin(), ids.end()}; }
  // No list means every teacher; the recorded list is then not used.
  static std::optional<std::vector<Uuid>> participants(bool all_teachers, const std::vector<Uuid>& teacher_ids) {
    if (all_teachers) return std::nullopt;
    return teacher_ids;
  }
};

}  // namespace

void School::apply(const events::SchoolEvent& event) { std::visit(Replay{*this}, event.payload()); }

}  // namespace quorvel_domain::school
