/*
 * Turns each school event into a Described record. The record holds the entity the event touches,
 * a change kind, and optionally a field, before and after values, related entities and a count. A
 * Describer holds the school and has one operator() for each event variant; describe hands it to
 * std::visit over the event's payload. Small helpers build the common shapes: plain, renamed,
 * bulk, created and removed. Names and before values come from lookups on the passed school, and a
 * static_assert for each event kind, generated from the event-kind table, makes a missing rule a
 * compile error.
 */
#include "application/history/describe.hpp"

#include <type_traits>

#include "application/history/history_labels.hpp"

namespace quorvel_application::history {

namespace {

namespace school = quorvel_domain::school;
using quorvel_domain::school::events::SchoolEvent;
using Kind = HistoryChangeKind;

// Sets only entity and kind by position; every other member of Described starts empty.
Described plain(EntityRef entity, Kind kind) {
  return {std::move(entity), std::nullopt, std::nullopt, std::nullopt, {}, std::nullopt, kind};
}
Described renamed(EntityRef entity, std::string to) {
  // The old name is read from entity.label before entity is moved into plain; in the other order
  // it would be read from a moved-from string. Renaming "Maths" to "Math" gives before "Maths" and
  // after "Math".
  HistoryValue before = text(entity.label);
  Described described = plain(std::move(entity), Kind::Renamed);
  described.before = std::move(before);
  described.after = text(std::move(to));
  return described;
}
// A Bulk entry carries no before or after values, just how many items the event covered.
Described bulk(EntityRef entity, std::size_t count) {
  Described described = plain(std::move(entity), Kind::Bulk);
  // The size is narrowed to the int32 count field by a plain cast.
  described.count = static_cast<std::int32_t>(count);
  return described;
}
// Wraps an int32 as a numeric HistoryValue.
HistoryValue number(std::int32_t value) { return HistoryValue::Number{value}; }
// A department or a room set on an entity, or "—" when cleared.
HistoryValue optional_label(const std::optional<Uuid>& id, EntityRef (*ref)(const School&, const Uuid&),
                            const School& s) {
  // ref is department_ref or room_ref in the calls below, so the value shows that entity's label.
  return id ? label_value(ref(s, *id)) : text(std::string(kNone));
}
HistoryValue blocked_or_none(bool blocked) {
  // false maps to cleared_level, the same value a cleared teacher avoidance gets, so unblocking a
  // class group and clearing an avoidance read alike.
  return blocked ? level_value(school::TeacherSlotAvoidanceLevel::Blocked) : cleared_level();
}

// One rule per kind of event; a kind without one does not compile (see
// the check after the struct).
struct Describer {
  // The school that every lookup reads; a Describer holds only this reference and must not outlive
  // the school.
  const School& s;

  // ---- The school as a whole ----
  Described operator()(const SchoolEvent::SchoolRenamed& e) const {
    // school_ref supplies the current school name, which renamed keeps as the before value.
    Described described = renamed(school_ref(s), e.to);
    return described;
  }
  // The objectives are not broken down; the entry is a generic Other on the school.
  Described operator()(const SchoolEvent::RosteringObjectivesSet&) const { return other(); }
  Described operator()(const SchoolEvent::StateRestored& e) const {
    // Described::value sets its own kind, so kind is overwritten afterwards; the entry keeps field
    // "version" with the target version as its after value.
    Described described = Described::value(school_ref(s), "version", number(static_cast<std::int32_t>(e.to_version)));
    described.kind = Kind::Restored;
    return described;
  }

  // ---- Subjects ----
  Described operator()(const SchoolEvent::SubjectAdded& e) const { return created("subject", e.name); }
  // Added and Created events give the same entry, named by the event's own name because the
  // subject is not yet in the school.
  Described operator()(const SchoolEvent::SubjectCreated& e) const { return created("subject", e.name); }
  Described operator()(const SchoolEvent::SubjectRenamed& e) const {
    // The lookup gives the subject's current name, which becomes the before value.
    return renamed(subject_ref(s, e.subject_id), e.to);
  }
  Described operator()(const SchoolEvent::SubjectCodeChanged& e) const {
    // Only the new code is recorded; no before value is looked up.
    return Described::value(subject_ref(s, e.subject_id), "code", text(e.code));
  }
  Described operator()(const SchoolEvent::SubjectColorChanged& e) const {
    // The current colour is the before value; if the subject is missing, color_change gets nullopt
    // and has no before value.
    const school::Subject* subject = s.find_subject(e.subject_id);
    return color_change(subject_ref(s, e.subject_id), subject != nullptr ? std::optional(subject->color) : std::nullopt,
                        e.color);
  }
  Described operator()(const SchoolEvent::SubjectDepartmentSet& e) const {
    // A cleared department shows kNone instead of a label.
    return Described::value(subject_ref(s, e.subject_id), "department",
                            optional_label(e.department_id, &department_ref, s));
  }
  // The subject is still in the school at this point, so the entry names it.
  Described operator()(const SchoolEvent::SubjectRemoved& e) const { return removed(subject_ref(s, e.subject_id)); }

  // ---- Complementary activities ----
  Described operator()(const SchoolEvent::ComplementaryActivityAdded& e) const {
    // Both the Added and the Created events give the same Created entry.
    return created("complementaryActivity", e.name);
  }
  Described operator()(const SchoolEvent::ComplementaryActivityCreated& e) const {
    return created("complementaryActivity", e.name);
  }
  Described operator()(const SchoolEvent::ComplementaryActivityRenamed& e) const {
    // This event's new name is in its name field, not in a field called to.
    return renamed(complementary_ref(s, e.activity_id), e.name);
  }
  // Code changes of activities are not described field by field.
  Described operator()(const SchoolEvent::ComplementaryActivityCodeChanged&) const { return other(); }
  Described operator()(const SchoolEvent::ComplementaryActivityColorChanged& e) const {
    const school::ComplementaryActivity* activity = s.find_complementary_activity(e.activity_id);
    // The same colour rule as for subjects: the current colour is the before value, and there is
    // none if the activity is missing.
    return color_change(complementary_ref(s, e.activity_id),
                        activity != nullptr ? std::optional(activity->color) : std::nullopt, e.color);
  }
  // These four activity settings each give a generic Other entry.
  Described operator()(const SchoolEvent::ComplementaryActivityWeeklyHoursSet&) const { return other(); }
  Described operator()(const SchoolEvent::ComplementaryActivityParticipantsSet&) const { return other(); }
  Described operator()(const SchoolEvent::ComplementaryActivitySchedulingSet&) const { return other(); }
  Described operator()(const SchoolEvent::ComplementaryActivityCountsAsTeachingLoadSet&) const { return other(); }
  Described operator()(const SchoolEvent::ComplementaryActivityRemoved& e) const {
    return removed(complementary_ref(s, e.activity_id));
  }

  // ---- Teachers ----
  Described operator()(const SchoolEvent::TeacherAdded& e) const { return created("teacher", e.full_name); }
  Described operator()(const SchoolEvent::TeacherRenamed& e) const {
    // The old name comes from the teacher's current label.
    return renamed(teacher_ref(s, e.teacher_id), e.to);
  }
  Described operator()(const SchoolEvent::TeacherIdCardSet& e) const {
    // Records only the new id card.
    return Described::value(teacher_ref(s, e.teacher_id), "idCard", text(e.id_card));
  }
  Described operator()(const SchoolEvent::TeacherTurnOnCallSet& e) const {
    // current stays 0 when the teacher is missing or has no entry for the turn. With
    // on_call_by_turn {T1: 2} and an event setting T1 to 3, before is 2, after is 3 and T1 is
    // related; for T2 before is 0.
    std::int32_t current = 0;
    if (const school::Teacher* teacher = s.find_teacher(e.teacher_id)) {
      const auto count = teacher->on_call_by_turn.find(e.turn_id);
      if (count != teacher->on_call_by_turn.end()) current = count->second;
    }
    return Described::value(teacher_ref(s, e.teacher_id), "onCall", number(e.count))
        .with_before(number(current))
        .with_related({turn_ref(s, e.turn_id)});
  }
  Described operator()(const SchoolEvent::TeacherWeeklyOnCallSet& e) const {
    // The weekly total shares the field "onCall" with the per-turn count but has no before value
    // and no related turn.
    return Described::value(teacher_ref(s, e.teacher_id), "onCall", number(e.weekly_on_call));
  }
  Described operator()(const SchoolEvent::TeacherDepartmentSet& e) const {
    // A cleared department shows kNone.
    return Described::value(teacher_ref(s, e.teacher_id), "department",
                            optional_label(e.department_id, &department_ref, s));
  }
  // Removal names the teacher while it still exists.
  Described operator()(const SchoolEvent::TeacherRemoved& e) const { return removed(teacher_ref(s, e.teacher_id)); }

  // ---- Departments and turns ----
  Described operator()(const SchoolEvent::DepartmentAdded& e) const { return created("department", e.name); }
  // The old name comes from the department's current label.
  Described operator()(const SchoolEvent::DepartmentRenamed& e) const {
    return renamed(department_ref(s, e.department_id), e.to);
  }
  Described operator()(const SchoolEvent::DepartmentRemoved& e) const {
    // Named through the school before it is removed.
    return removed(department_ref(s, e.department_id));
  }
  Described operator()(const SchoolEvent::TurnAdded& e) const { return created("turn", e.name); }
  // Turns follow the same create, rename and remove rules as the other entities.
  Described operator()(const SchoolEvent::TurnRenamed& e) const { return renamed(turn_ref(s, e.turn_id), e.to); }
  Described operator()(const SchoolEvent::TurnRemoved& e) const { return removed(turn_ref(s, e.turn_id)); }
  Described operator()(const SchoolEvent::TurnsReordered& e) const {
    // The entry sits on the school with the number of ids in the new order; reordering three turns
    // gives count 3.
    Described described = plain(school_ref(s), Kind::Reordered);
    described.count = static_cast<std::int32_t>(e.ordered_ids.size());
    return described;
  }

  // ---- Class groups, requirements and their teachers ----
  Described operator()(const SchoolEvent::ClassGroupAdded& e) const { return created("classGroup", e.name); }
  Described operator()(const SchoolEvent::ClassGroupRenamed& e) const {
    // The old name comes from the class group's current label.
    return renamed(class_group_ref(s, e.class_group_id), e.to);
  }
  Described operator()(const SchoolEvent::ClassGroupSizeSet& e) const {
    // Records only the new number of students.
    return Described::value(class_group_ref(s, e.class_group_id), "size", number(e.number_of_students));
  }
  Described operator()(const SchoolEvent::ClassGroupPreferredRoomSet& e) const {
    // A cleared preferred room shows kNone.
    return Described::value(class_group_ref(s, e.class_group_id), "preferredRoom",
                            optional_label(e.room_id, &room_ref, s));
  }
  Described operator()(const SchoolEvent::ClassGroupRemoved& e) const {
    return removed(class_group_ref(s, e.class_group_id));
  }
  Described operator()(const SchoolEvent::WeeklySubjectRequirementAssigned& e) const {
    // The requirement is shown on the class group, with the subject as the related entity.
    return Described::value(class_group_ref(s, e.class_group_id), "weeklySlots", number(e.weekly_slots))
        .with_related({subject_ref(s, e.subject_id)});
  }
  Described operator()(const SchoolEvent::WeeklySubjectRequirementRemoved& e) const {
    // An Unassigned entry on the class group, with the removed subject related.
    return plain(class_group_ref(s, e.class_group_id), Kind::Unassigned).with_related({subject_ref(s, e.subject_id)});
  }
  Described operator()(const SchoolEvent::SubjectRequirementBlockPatternSet& e) const {
    // requirement_of is null when the class group has no requirement for the subject;
    // pattern_change then gets nullptr and has no before pattern.
    const school::WeeklySubjectRequirement* requirement = requirement_of(s, e.class_group_id, e.subject_id);
    return pattern_change(class_group_ref(s, e.class_group_id),
                          requirement != nullptr ? &requirement->block_pattern : nullptr, e.block_pattern)
        .with_related({subject_ref(s, e.subject_id)});
  }
  Described operator()(const SchoolEvent::ClassAssignmentsCleared&) const {
    // The entity is the label "assignments" with an empty name, tied to no class group.
    return removed(EntityRef::of("assignments", ""));
  }
  Described operator()(const SchoolEvent::ClassGroupAssignmentsCopied& e) const {
    // The source group is the entity and the count is the number of target groups.
    return bulk(class_group_ref(s, e.from_class_group_id), e.to_class_group_ids.size());
  }
  Described operator()(const SchoolEvent::TeacherAssignedToClassGroup& e) const {
    // Related entities come in a fixed order: the class group first, then the subject.
    return plain(teacher_ref(s, e.teacher_id), Kind::Assigned)
        .with_related({class_group_ref(s, e.class_group_id), subject_ref(s, e.subject_id)});
  }
  Described operator()(const SchoolEvent::TeacherRemovedFromClassGroup& e) const {
    // Only the class group is related; the event names no subject.
    return plain(teacher_ref(s, e.teacher_id), Kind::Unassigned).with_related({class_group_ref(s, e.class_group_id)});
  }
  Described operator()(const SchoolEvent::TeacherRemovedFromClassGroupSubject&) const { return other(); }
  Described operator()(const SchoolEvent::CoTeacherAssignedToClassGroup& e) const {
    // A co-teacher is shown like a teacher: Assigned, with the class group and subject related.
    return plain(teacher_ref(s, e.co_teacher_id), Kind::Assigned)
        .with_related({class_group_ref(s, e.class_group_id), subject_ref(s, e.subject_id)});
  }
  Described operator()(const SchoolEvent::CoTeacherRemovedFromClassGroup&) const { return other(); }

  // ---- Rooms ----
  Described operator()(const SchoolEvent::RoomAdded& e) const { return created("room", e.name); }
  // The old name comes from the room's current label.
  Described operator()(const SchoolEvent::RoomRenamed& e) const { return renamed(room_ref(s, e.room_id), e.to); }
  Described operator()(const SchoolEvent::RoomCapacitySet& e) const {
    // Records only the new capacity.
    return Described::value(room_ref(s, e.room_id), "capacity", number(e.capacity));
  }
  Described operator()(const SchoolEvent::RoomSubjectsSet&) const { return other(); }
  Described operator()(const SchoolEvent::RoomRemoved& e) const { return removed(room_ref(s, e.room_id)); }

  // ---- Bell schedule ----
  Described operator()(const SchoolEvent::TimeSlotAdded& e) const {
    // The slot is not in the school yet, so its label is built from the event's day and times.
    return plain(EntityRef::of("timeSlot", time_slot_text(e.day_of_week, e.start_time, e.end_time)), Kind::Created);
  }
  Described operator()(const SchoolEvent::TimeSlotsAddedToDays& e) const {
    // The new slots have no single name, so the entity is an unnamed timeSlot and the count is the
    // number of generated ids.
    return bulk(EntityRef::of("timeSlot", ""), e.generated_ids.size());
  }
  Described operator()(const SchoolEvent::DayTimeSlotsCopied& e) const {
    return bulk(EntityRef::of("timeSlot", ""), e.generated_ids.size());
  }
  Described operator()(const SchoolEvent::TimeSlotOnCallTeachersRequiredSet& e) const {
    // Records only the new number of on-call teachers required.
    return Described::value(time_slot_ref(s, e.time_slot_id), "onCallRequired", number(e.on_call_teachers_required));
  }
  Described operator()(const SchoolEvent::TimeSlotTurnSet& e) const {
    // The before value is the slot's current turn; a missing slot or a slot with no turn passes
    // nullopt to turn_value.
    const school::TimeSlot* slot = s.schedule().find(e.time_slot_id);
    return Described::value(time_slot_ref(s, e.time_slot_id), "turn", turn_value(s, e.turn_id))
        .with_before(turn_value(s, slot != nullptr ? slot->turn_id : std::nullopt));
  }
  Described operator()(const SchoolEvent::TimeSlotsTurnSet& e) const {
    // The bulk count is set together with field "turn" and the new turn as after; no before value
    // is set.
    Described described = bulk(EntityRef::of("timeSlot", ""), e.time_slot_ids.size());
    described.field = "turn";
    described.after = turn_value(s, e.turn_id);
    return described;
  }
  Described operator()(const SchoolEvent::TimeSlotRemoved& e) const {
    return removed(time_slot_ref(s, e.time_slot_id));
  }

  // ---- Avoidances and slot blocks ----
  Described operator()(const SchoolEvent::TeacherSlotAvoidanceSet& e) const {
    // The entity, the slot and the level go to slot_level, which shapes the entry.
    return slot_level(teacher_ref(s, e.teacher_id), time_slot_ref(s, e.time_slot_id), level_value(e.level));
  }
  Described operator()(const SchoolEvent::TeacherSlotAvoidanceCleared& e) const {
    // A cleared avoidance shows cleared_level as its value.
    return slot_level(teacher_ref(s, e.teacher_id), time_slot_ref(s, e.time_slot_id), cleared_level());
  }
  Described operator()(const SchoolEvent::TeacherSlotAvoidancesSet& e) const {
    Described described = bulk(teacher_ref(s, e.teacher_id), e.time_slot_ids.size());
    // An event with no level means the avoidances were cleared, shown as cleared_level.
    described.after = e.level ? level_value(*e.level) : cleared_level();
    return described;
  }
  Described operator()(const SchoolEvent::ClassGroupSlotBlocked& e) const {
    // Blocking reuses the teacher-avoidance shape, with the Blocked level as its value.
    return slot_level(class_group_ref(s, e.class_group_id), time_slot_ref(s, e.time_slot_id), blocked_or_none(true));
  }
  Described operator()(const SchoolEvent::ClassGroupSlotUnblocked& e) const {
    // Unblocking shows the cleared level.
    return slot_level(class_group_ref(s, e.class_group_id), time_slot_ref(s, e.time_slot_id), blocked_or_none(false));
  }
  Described operator()(const SchoolEvent::ClassGroupSlotBlocksSet& e) const {
    // The count of slots and one shared after value: Blocked or cleared, depending on e.blocked.
    Described described = bulk(class_group_ref(s, e.class_group_id), e.time_slot_ids.size());
    described.after = blocked_or_none(e.blocked);
    return described;
  }

  // ---- Roster pins ----
  Described operator()(const SchoolEvent::RosterSlotPinned& e) const { return describe_pins(s, {e.pin}, Kind::Pinned); }
  // A single pin is wrapped in a braced list, so one describe_pins call handles one pin and many.
  Described operator()(const SchoolEvent::RosterSlotUnpinned& e) const {
    return describe_pins(s, {e.pin}, Kind::Unpinned);
  }
  // The plural events pass their pin lists straight through.
  Described operator()(const SchoolEvent::RosterSlotsPinned& e) const { return describe_pins(s, e.pins, Kind::Pinned); }
  Described operator()(const SchoolEvent::RosterSlotsUnpinned& e) const {
    return describe_pins(s, e.pins, Kind::Unpinned);
  }
  Described operator()(const SchoolEvent::RosterPinsCleared&) const {
    // The event holds no pins, so the count is the number of pins the school has just before they
    // are cleared.
    Described described = bulk(school_ref(s), s.roster_pins().size());
    described.field = "rosterPins";
    return described;
  }

  // ---- Elective blocks ----
  Described operator()(const SchoolEvent::ElectiveBlockAdded& e) const { return created("electiveBlock", e.name); }
  Described operator()(const SchoolEvent::ElectiveBlockRenamed& e) const {
    // The old name comes from the block's current label.
    return renamed(elective_block_ref(s, e.block_id), e.to);
  }
  Described operator()(const SchoolEvent::ElectiveBlockSubjectsSet& e) const {
    std::vector<EntityRef> subjects;
    // Related subjects keep the order of the event's assignments, and the count equals their
    // number.
    for (const auto& assignment : e.subject_assignments) subjects.push_back(subject_ref(s, assignment.subject_id));
    Described described = bulk(elective_block_ref(s, e.block_id), e.subject_assignments.size());
    described.field = "subjects";
    // with_related is called on an rvalue so the entry and the list are moved into the result.
    return std::move(described).with_related(std::move(subjects));
  }
  Described operator()(const SchoolEvent::ElectiveBlockParticipantsSet& e) const {
    std::vector<EntityRef> groups;
    // Related class groups keep the event's order.
    for (const Uuid& id : e.participating_class_group_ids) groups.push_back(class_group_ref(s, id));
    Described described = bulk(elective_block_ref(s, e.block_id), e.participating_class_group_ids.size());
    described.field = "participants";
    return std::move(described).with_related(std::move(groups));
  }
  Described operator()(const SchoolEvent::ElectiveBlockWeeklySlotsSet& e) const {
    const school::ElectiveBlock* block = elective_of(s, e.block_id);
    std::optional<HistoryValue> before;
    // The before value is present only when the block is found in the school.
    if (block != nullptr) before = number(block->weekly_slots_required);
    return Described::value(elective_block_ref(s, e.block_id), "weeklySlots", number(e.weekly_slots))
        .with_before(std::move(before));
  }
  Described operator()(const SchoolEvent::ElectiveBlockBlockPatternSet& e) const {
    const school::ElectiveBlock* block = elective_of(s, e.block_id);
    // The block's current pattern is the before value, or nullptr if the block is missing.
    return pattern_change(elective_block_ref(s, e.block_id), block != nullptr ? &block->block_pattern : nullptr,
                          e.block_pattern);
  }
  // Setting a teacher shows the teacher; clearing one shows the teacher who
  // leaves, or the block when the subject had none.
  Described operator()(const SchoolEvent::ElectiveBlockSubjectTeacherSet& e) const {
    // The assignment is read before the event applies, so when a teacher is cleared the entry can
    // still name the teacher who leaves.
    const school::ElectiveSubjectAssignment* assignment = elective_assignment_of(s, e.block_id, e.subject_id);
    if (e.teacher_id) return teaching_change(*e.teacher_id, Kind::Assigned, e.block_id, e.subject_id);
    if (assignment != nullptr && assignment->teacher_id) {
      return teaching_change(*assignment->teacher_id, Kind::Unassigned, e.block_id, e.subject_id);
    }
    return nobody_teaches(e.block_id, e.subject_id, "teacher");
  }
  Described operator()(const SchoolEvent::ElectiveSubjectCoTeacherAssigned& e) const {
    // Adding a co-teacher names that co-teacher, with the block and subject related.
    return teaching_change(e.co_teacher_id, Kind::Assigned, e.block_id, e.subject_id);
  }
  Described operator()(const SchoolEvent::ElectiveSubjectCoTeacherRemoved& e) const {
    // The co-teacher who leaves is known only from the current assignment; without one the entry
    // falls back to the block with field "coTeacher".
    const school::ElectiveSubjectAssignment* assignment = elective_assignment_of(s, e.block_id, e.subject_id);
    if (assignment != nullptr && assignment->co_teacher_id) {
      return teaching_change(*assignment->co_teacher_id, Kind::Unassigned, e.block_id, e.subject_id);
    }
    return nobody_teaches(e.block_id, e.subject_id, "coTeacher");
  }
  Described operator()(const SchoolEvent::ElectiveBlockRemoved& e) const {
    // Named through the school before it is removed.
    return removed(elective_block_ref(s, e.block_id));
  }

  // ---- Simultaneous and follows groups ----
  Described operator()(const SchoolEvent::SimultaneousGroupAdded& e) const {
    // Group creation uses the event's own name.
    return created("simultaneousGroup", e.name);
  }
  Described operator()(const SchoolEvent::SimultaneousGroupRenamed& e) const {
    // The old name comes from the group's current label.
    return renamed(simultaneous_group_ref(s, e.group_id), e.to);
  }
  Described operator()(const SchoolEvent::SimultaneousGroupMembersSet& e) const {
    // Only the number of members is recorded, not who they are.
    Described described = bulk(simultaneous_group_ref(s, e.group_id), e.members.size());
    described.field = "members";
    return described;
  }
  Described operator()(const SchoolEvent::SimultaneousGroupPatternSet& e) const {
    // No before pattern is looked up for simultaneous groups; pattern_change gets nullptr.
    return pattern_change(simultaneous_group_ref(s, e.group_id), nullptr, e.block_pattern);
  }
  Described operator()(const SchoolEvent::SimultaneousGroupRemoved& e) const {
    return removed(simultaneous_group_ref(s, e.group_id));
  }
  Described operator()(const SchoolEvent::FollowsGroupAdded& e) const { return created("followsGroup", e.name); }
  Described operator()(const SchoolEvent::FollowsGroupRenamed& e) const {
    // The old name comes from the group's current label.
    return renamed(follows_group_ref(s, e.group_id), e.to);
  }
  // The before and the after member: always two.
  Described operator()(const SchoolEvent::FollowsGroupMembersSet& e) const {
    // The count is fixed at 2 and does not depend on the event's data.
    Described described = bulk(follows_group_ref(s, e.group_id), 2);
    described.field = "members";
    return described;
  }
  Described operator()(const SchoolEvent::FollowsGroupAllowBreakSet& e) const {
    // The flag is shown as the text "true" or "false".
    return Described::value(follows_group_ref(s, e.group_id), "allowBreak", text(e.allow_break ? "true" : "false"));
  }
  Described operator()(const SchoolEvent::FollowsGroupRemoved& e) const {
    return removed(follows_group_ref(s, e.group_id));
  }

 private:
  // Changes the interface describes with a generic sentence and the raw event.
  Described other() const { return plain(school_ref(s), Kind::Other); }
  // The type and the name come from the event, since the entity does not exist in the school yet.
  static Described created(std::string entity_type, const std::string& name) {
    return plain(EntityRef::of(std::move(entity_type), name), Kind::Created);
  }
  // The entity must be resolved while it still exists in the school so the entry keeps its name.
  static Described removed(EntityRef entity) { return plain(std::move(entity), Kind::Removed); }
  // Shared by the elective teacher and co-teacher rules; the teacher is the entity, with the block
  // and subject related in that order.
  Described teaching_change(const Uuid& teacher_id, Kind kind, const Uuid& block_id, const Uuid& subject_id) const {
    return plain(teacher_ref(s, teacher_id), kind)
        .with_related({elective_block_ref(s, block_id), subject_ref(s, subject_id)});
  }
  Described nobody_teaches(const Uuid& block_id, const Uuid& subject_id, std::string field) const {
    // Used when no teacher can be named: the block becomes the entity, the field is "teacher" or
    // "coTeacher", and the value is kNone.
    return Described::value(elective_block_ref(s, block_id), std::move(field), text(std::string(kNone)))
        .with_related({subject_ref(s, subject_id)});
  }
};

// Generated from the table of event kinds: every kind has its rule.
#define QUORVEL_HISTORY_RULE(Variant, tag, pairs)                                                \
  static_assert(std::is_invocable_r_v<Described, const Describer&, const SchoolEvent::Variant&>, \
                "no history description for the event kind " tag);
// Expands QUORVEL_HISTORY_RULE once for each event kind in the table. Each expansion asserts that
// a const Describer can be called with that variant and returns Described, so a new kind without
// an operator() stops the build with its tag in the message.
QUORVEL_SCHOOL_EVENT_KINDS(QUORVEL_HISTORY_RULE, QUORVEL_EVENT_PAIR)
#undef QUORVEL_HISTORY_RULE

}  // namespace

Described describe(const SchoolEvent& event, const School& school) {
  // payload() is the event's variant; std::visit calls the Describer overload for its active
  // alternative.
  return std::visit(Describer{school}, event.payload());
}

}  // namespace quorvel_application::history
