#pragma once

// The kinds of SchoolEvent, one row each, in their fixed declaration order:
// the position of a row is the kind's index, which readers accept in place of
// a tag and which old logs rely on, so rows are only ever appended.
//
//   KIND(Variant, "tag", FIELD(type, key) ...)
//
// The fields are the kind's payload in key order: the order of the keys in
// the written object and of the elements in the sequence form. A field whose
// type is std::optional may be missing or null; every other one is required.
// The payload records and their field lists are generated from this one
// place (school_event.hpp).
#define QUORVEL_SCHOOL_EVENT_KINDS(KIND, FIELD)                                                                        \
  KIND(SchoolRenamed, "schoolRenamed", FIELD(std::string, to))                                                         \
  KIND(RosteringObjectivesSet, "rosteringObjectivesSet", FIELD(RosteringObjectives, objectives))                       \
  KIND(StateRestored, "stateRestored", FIELD(std::uint64_t, to_version) FIELD(MementoBox, memento))                    \
  KIND(SubjectAdded, "subjectAdded", FIELD(Uuid, subject_id) FIELD(std::string, name))                                 \
  KIND(SubjectCreated, "subjectCreated",                                                                               \
       FIELD(Uuid, subject_id) FIELD(std::string, name) FIELD(std::optional<std::string>, code)                        \
           FIELD(std::optional<SubjectColor>, color) FIELD(std::optional<Uuid>, department_id))                        \
  KIND(SubjectRenamed, "subjectRenamed", FIELD(Uuid, subject_id) FIELD(std::string, to))                               \
  KIND(SubjectCodeChanged, "subjectCodeChanged", FIELD(Uuid, subject_id) FIELD(std::string, code))                     \
  KIND(SubjectColorChanged, "subjectColorChanged", FIELD(Uuid, subject_id) FIELD(SubjectColor, color))                 \
  KIND(SubjectDepartmentSet, "subjectDepartmentSet",                                                                   \
       FIELD(Uuid, subject_id) FIELD(std::optional<Uuid>, department_id))                                              \
  KIND(SubjectRemoved, "subjectRemoved", FIELD(Uuid, subject_id))                                                      \
  KIND(ComplementaryActivityAdded, "complementaryActivityAdded", FIELD(Uuid, activity_id) FIELD(std::string, name))    \
  KIND(ComplementaryActivityCreated, "complementaryActivityCreated",                                                   \
       FIELD(Uuid, activity_id) FIELD(std::string, name) FIELD(std::optional<std::string>, code)                       \
           FIELD(std::optional<SubjectColor>, color) FIELD(std::int32_t, weekly_hours) FIELD(bool, all_teachers)       \
               FIELD(std::vector<Uuid>, teacher_ids) FIELD(bool, together) FIELD(bool, counts_as_teaching_load))       \
  KIND(ComplementaryActivityRenamed, "complementaryActivityRenamed",                                                   \
       FIELD(Uuid, activity_id) FIELD(std::string, name))                                                              \
  KIND(ComplementaryActivityCodeChanged, "complementaryActivityCodeChanged",                                           \
       FIELD(Uuid, activity_id) FIELD(std::string, code))                                                              \
  KIND(ComplementaryActivityColorChanged, "complementaryActivityColorChanged",                                         \
       FIELD(Uuid, activity_id) FIELD(SubjectColor, color))                                                            \
  KIND(ComplementaryActivityWeeklyHoursSet, "complementaryActivityWeeklyHoursSet",                                     \
       FIELD(Uuid, activity_id) FIELD(std::int32_t, weekly_hours))                                                     \
  KIND(ComplementaryActivityParticipantsSet, "complementaryActivityParticipantsSet",                                   \
       FIELD(Uuid, activity_id) FIELD(bool, all_teachers) FIELD(std::vector<Uuid>, teacher_ids))                       \
  KIND(ComplementaryActivitySchedulingSet, "complementaryActivitySchedulingSet",                                       \
       FIELD(Uuid, activity_id) FIELD(ComplementaryScheduling, scheduling))                                            \
  KIND(ComplementaryActivityCountsAsTeachingLoadSet, "complementaryActivityCountsAsTeachingLoadSet",                   \
       FIELD(Uuid, activity_id) FIELD(bool, counts_as_teaching_load))                                                  \
  KIND(ComplementaryActivityRemoved, "complementaryActivityRemoved", FIELD(Uuid, activity_id))                         \
  KIND(TeacherAdded, "teacherAdded",                                                                                   \
       FIELD(Uuid, teacher_id) FIELD(std::string, id_card) FIELD(std::string, full_name))                              \
  KIND(TeacherRenamed, "teacherRenamed", FIELD(Uuid, teacher_id) FIELD(std::string, to))                               \
  KIND(TeacherIdCardSet, "teacherIdCardSet", FIELD(Uuid, teacher_id) FIELD(std::string, id_card))                      \
  KIND(TeacherTurnOnCallSet, "teacherTurnOnCallSet",                                                                   \
       FIELD(Uuid, teacher_id) FIELD(Uuid, turn_id) FIELD(std::int32_t, count))                                        \
  KIND(TeacherWeeklyOnCallSet, "teacherWeeklyOnCallSet", FIELD(Uuid, teacher_id) FIELD(std::int32_t, weekly_on_call))  \
  KIND(TeacherDepartmentSet, "teacherDepartmentSet",                                                                   \
       FIELD(Uuid, teacher_id) FIELD(std::optional<Uuid>, department_id))                                              \
  KIND(TeacherRemoved, "teacherRemoved", FIELD(Uuid, teacher_id))                                                      \
  KIND(DepartmentAdded, "departmentAdded", FIELD(Uuid, department_id) FIELD(std::string, name))                        \
  KIND(DepartmentRenamed, "departmentRenamed", FIELD(Uuid, department_id) FIELD(std::string, to))                      \
  KIND(DepartmentRemoved, "departmentRemoved", FIELD(Uuid, department_id))                                             \
  KIND(TurnAdded, "turnAdded", FIELD(Uuid, turn_id) FIELD(std::string, name))                                          \
  KIND(TurnRenamed, "turnRenamed", FIELD(Uuid, turn_id) FIELD(std::string, to))                                        \
  KIND(TurnRemoved, "turnRemoved", FIELD(Uuid, turn_id))                                                               \
  KIND(TurnsReordered, "turnsReordered", FIELD(std::vector<Uuid>, ordered_ids))                                        \
  KIND(ClassGroupAdded, "classGroupAdded",                                                                             \
       FIELD(Uuid, class_group_id) FIELD(std::string, name) FIELD(std::int32_t, number_of_students))                   \
  KIND(ClassGroupRenamed, "classGroupRenamed", FIELD(Uuid, class_group_id) FIELD(std::string, to))                     \
  KIND(ClassGroupSizeSet, "classGroupSizeSet", FIELD(Uuid, class_group_id) FIELD(std::int32_t, number_of_students))    \
  KIND(ClassGroupPreferredRoomSet, "classGroupPreferredRoomSet",                                                       \
       FIELD(Uuid, class_group_id) FIELD(std::optional<Uuid>, room_id))                                                \
  KIND(ClassGroupRemoved, "classGroupRemoved", FIELD(Uuid, class_group_id))                                            \
  KIND(WeeklySubjectRequirementAssigned, "weeklySubjectRequirementAssigned",                                           \
       FIELD(Uuid, class_group_id) FIELD(Uuid, subject_id) FIELD(std::int32_t, weekly_slots))                          \
  KIND(WeeklySubjectRequirementRemoved, "weeklySubjectRequirementRemoved",                                             \
       FIELD(Uuid, class_group_id) FIELD(Uuid, subject_id))                                                            \
  KIND(SubjectRequirementBlockPatternSet, "subjectRequirementBlockPatternSet",                                         \
       FIELD(Uuid, class_group_id) FIELD(Uuid, subject_id) FIELD(BlockPattern, block_pattern))                         \
  KIND(ClassAssignmentsCleared, "classAssignmentsCleared", )                                                           \
  KIND(ClassGroupAssignmentsCopied, "classGroupAssignmentsCopied",                                                     \
       FIELD(Uuid, from_class_group_id) FIELD(std::vector<Uuid>, to_class_group_ids))                                  \
  KIND(TeacherAssignedToClassGroup, "teacherAssignedToClassGroup",                                                     \
       FIELD(Uuid, class_group_id) FIELD(Uuid, subject_id) FIELD(Uuid, teacher_id))                                    \
  KIND(TeacherRemovedFromClassGroup, "teacherRemovedFromClassGroup",                                                   \
       FIELD(Uuid, class_group_id) FIELD(Uuid, teacher_id))                                                            \
  KIND(TeacherRemovedFromClassGroupSubject, "teacherRemovedFromClassGroupSubject",                                     \
       FIELD(Uuid, class_group_id) FIELD(Uuid, subject_id))                                                            \
  KIND(CoTeacherAssignedToClassGroup, "coTeacherAssignedToClassGroup",                                                 \
       FIELD(Uuid, class_group_id) FIELD(Uuid, subject_id) FIELD(Uuid, co_teacher_id))                                 \
  KIND(CoTeacherRemovedFromClassGroup, "coTeacherRemovedFromClassGroup",                                               \
       FIELD(Uuid, class_group_id) FIELD(Uuid, subject_id))                                                            \
  KIND(RoomAdded, "roomAdded",                                                                                         \
       FIELD(Uuid, room_id) FIELD(std::string, name) FIELD(std::int32_t, capacity)                                     \
           FIELD(std::vector<Uuid>, subject_ids))                                                                      \
  KIND(RoomRenamed, "roomRenamed", FIELD(Uuid, room_id) FIELD(std::string, to))                                        \
  KIND(RoomCapacitySet, "roomCapacitySet", FIELD(Uuid, room_id) FIELD(std::int32_t, capacity))                         \
  KIND(RoomSubjectsSet, "roomSubjectsSet", FIELD(Uuid, room_id) FIELD(std::vector<Uuid>, subject_ids))                 \
  KIND(RoomRemoved, "roomRemoved", FIELD(Uuid, room_id))                                                               \
  KIND(TimeSlotAdded, "timeSlotAdded",                                                                                 \
       FIELD(Uuid, time_slot_id) FIELD(DayOfWeek, day_of_week) FIELD(TimeOfDay, start_time) FIELD(TimeOfDay, end_time) \
           FIELD(std::int32_t, on_call_teachers_required) FIELD(SlotKind, kind))                                       \
  KIND(TimeSlotsAddedToDays, "timeSlotsAddedToDays",                                                                   \
       FIELD(std::vector<DayOfWeek>, days) FIELD(TimeOfDay, start_time) FIELD(TimeOfDay, end_time) FIELD(              \
           std::int32_t, on_call_teachers_required) FIELD(SlotKind, kind) FIELD(std::vector<Uuid>, generated_ids))     \
  KIND(DayTimeSlotsCopied, "dayTimeSlotsCopied",                                                                       \
       FIELD(DayOfWeek, from_day) FIELD(std::vector<DayOfWeek>, to_days) FIELD(std::vector<Uuid>, generated_ids))      \
  KIND(TimeSlotOnCallTeachersRequiredSet, "timeSlotOnCallTeachersRequiredSet",                                         \
       FIELD(Uuid, time_slot_id) FIELD(std::int32_t, on_call_teachers_required))                                       \
  KIND(TimeSlotTurnSet, "timeSlotTurnSet", FIELD(Uuid, time_slot_id) FIELD(std::optional<Uuid>, turn_id))              \
  KIND(TimeSlotsTurnSet, "timeSlotsTurnSet",                                                                           \
       FIELD(std::vector<Uuid>, time_slot_ids) FIELD(std::optional<Uuid>, turn_id))                                    \
  KIND(TimeSlotRemoved, "timeSlotRemoved", FIELD(Uuid, time_slot_id))                                                  \
  KIND(TeacherSlotAvoidanceSet, "teacherSlotAvoidanceSet",                                                             \
       FIELD(Uuid, teacher_id) FIELD(Uuid, time_slot_id) FIELD(TeacherSlotAvoidanceLevel, level))                      \
  KIND(TeacherSlotAvoidanceCleared, "teacherSlotAvoidanceCleared", FIELD(Uuid, teacher_id) FIELD(Uuid, time_slot_id))  \
  KIND(TeacherSlotAvoidancesSet, "teacherSlotAvoidancesSet",                                                           \
       FIELD(Uuid, teacher_id) FIELD(std::vector<Uuid>, time_slot_ids)                                                 \
           FIELD(std::optional<TeacherSlotAvoidanceLevel>, level))                                                     \
  KIND(RosterSlotPinned, "rosterSlotPinned", FIELD(RosterPin, pin))                                                    \
  KIND(RosterSlotUnpinned, "rosterSlotUnpinned", FIELD(RosterPin, pin))                                                \
  KIND(RosterSlotsPinned, "rosterSlotsPinned", FIELD(std::vector<RosterPin>, pins))                                    \
  KIND(RosterSlotsUnpinned, "rosterSlotsUnpinned", FIELD(std::vector<RosterPin>, pins))                                \
  KIND(RosterPinsCleared, "rosterPinsCleared", )                                                                       \
  KIND(ClassGroupSlotBlocked, "classGroupSlotBlocked", FIELD(Uuid, class_group_id) FIELD(Uuid, time_slot_id))          \
  KIND(ClassGroupSlotUnblocked, "classGroupSlotUnblocked", FIELD(Uuid, class_group_id) FIELD(Uuid, time_slot_id))      \
  KIND(ClassGroupSlotBlocksSet, "classGroupSlotBlocksSet",                                                             \
       FIELD(Uuid, class_group_id) FIELD(std::vector<Uuid>, time_slot_ids) FIELD(bool, blocked))                       \
  KIND(ElectiveBlockAdded, "electiveBlockAdded",                                                                       \
       FIELD(Uuid, block_id) FIELD(std::string, name)                                                                  \
           FIELD(std::vector<ElectiveSubjectAssignment>, subject_assignments)                                          \
               FIELD(std::vector<Uuid>, participating_class_group_ids) FIELD(std::int32_t, weekly_slots_required))     \
  KIND(ElectiveBlockRenamed, "electiveBlockRenamed", FIELD(Uuid, block_id) FIELD(std::string, to))                     \
  KIND(ElectiveBlockSubjectsSet, "electiveBlockSubjectsSet",                                                           \
       FIELD(Uuid, block_id) FIELD(std::vector<ElectiveSubjectAssignment>, subject_assignments))                       \
  KIND(ElectiveBlockParticipantsSet, "electiveBlockParticipantsSet",                                                   \
       FIELD(Uuid, block_id) FIELD(std::vector<Uuid>, participating_class_group_ids))                                  \
  KIND(ElectiveBlockWeeklySlotsSet, "electiveBlockWeeklySlotsSet",                                                     \
       FIELD(Uuid, block_id) FIELD(std::int32_t, weekly_slots))                                                        \
  KIND(ElectiveBlockBlockPatternSet, "electiveBlockBlockPatternSet",                                                   \
       FIELD(Uuid, block_id) FIELD(BlockPattern, block_pattern))                                                       \
  KIND(ElectiveBlockSubjectTeacherSet, "electiveBlockSubjectTeacherSet",                                               \
       FIELD(Uuid, block_id) FIELD(Uuid, subject_id) FIELD(std::optional<Uuid>, teacher_id))                           \
  KIND(ElectiveSubjectCoTeacherAssigned, "electiveSubjectCoTeacherAssigned",                                           \
       FIELD(Uuid, block_id) FIELD(Uuid, subject_id) FIELD(Uuid, co_teacher_id))                                       \
  KIND(ElectiveSubjectCoTeacherRemoved, "electiveSubjectCoTeacherRemoved",                                             \
       FIELD(Uuid, block_id) FIELD(Uuid, subject_id))                                                                  \
  KIND(ElectiveBlockRemoved, "electiveBlockRemoved", FIELD(Uuid, block_id))                                            \
  KIND(SimultaneousGroupAdded, "simultaneousGroupAdded",                                                               \
       FIELD(Uuid, group_id) FIELD(std::string, name) FIELD(std::vector<SimultaneousMember>, members))                 \
  KIND(SimultaneousGroupRenamed, "simultaneousGroupRenamed", FIELD(Uuid, group_id) FIELD(std::string, to))             \
  KIND(SimultaneousGroupMembersSet, "simultaneousGroupMembersSet",                                                     \
       FIELD(Uuid, group_id) FIELD(std::vector<SimultaneousMember>, members))                                          \
  KIND(SimultaneousGroupPatternSet, "simultaneousGroupPatternSet",                                                     \
       FIELD(Uuid, group_id) FIELD(BlockPattern, block_pattern))                                                       \
  KIND(SimultaneousGroupRemoved, "simultaneousGroupRemoved", FIELD(Uuid, group_id))                                    \
  KIND(FollowsGroupAdded, "followsGroupAdded",                                                                         \
       FIELD(Uuid, group_id) FIELD(std::string, name) FIELD(FollowsMember, before) FIELD(FollowsMember, after)         \
           FIELD(bool, allow_break))                                                                                   \
  KIND(FollowsGroupRenamed, "followsGroupRenamed", FIELD(Uuid, group_id) FIELD(std::string, to))                       \
  KIND(FollowsGroupMembersSet, "followsGroupMembersSet",                                                               \
       FIELD(Uuid, group_id) FIELD(FollowsMember, before) FIELD(FollowsMember, after))                                 \
  KIND(FollowsGroupAllowBreakSet, "followsGroupAllowBreakSet", FIELD(Uuid, group_id) FIELD(bool, allow_break))         \
  KIND(FollowsGroupRemoved, "followsGroupRemoved", FIELD(Uuid, group_id))
