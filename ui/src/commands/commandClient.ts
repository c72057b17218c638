import { createChannel, invoke } from '../bridge/bridge';
import type {
  AvoidanceLevel,
  BlockPattern,
  DayOfWeek,
  ElectiveSubjectAssignmentDto,
  EventLogEntryDto,
  ExportLabels,
  ExportSummary,
  GroupMemberDto,
  HistoryEntryDto,
  RosterActivity,
  RosterEditCommand,
  RosterEditOutcome,
  RosteringObjectives,
  RosterListEntry,
  RosterPin,
  RosterProgress,
  RosterRepair,
  RosterSolution,
  SchoolDetail,
  SchoolSummary,
  SlotKind,
  Uuid,
  ValidationIssue,
  ValidationReport,
} from './records';

// One function per command of the shell, named after the command in
// camelCase, its parameters the command's argument keys in the shell's
// reading order. A function sends its parameters under those keys as they
// are: it converts nothing, adds no default (a parameter left out is missing
// from the arguments), unwraps no result and catches no error. Callers show
// failures through errorText.

// An optional argument: missing or null mean the same to the shell.
type Maybe<T> = T | null | undefined;

// Most commands answer the whole school as it is after the command.
const schoolDetail = (command: string, args: Record<string, unknown>) =>
  invoke<SchoolDetail>(command, args);

export const commandClient = {
  // --- Long-running commands ---

  // The one function that completes its arguments: the time cap defaults to
  // 30 s (null means no cap), and both channels are always sent, with or
  // without a handler.
  runOptimizer: (
    schoolId: Uuid,
    maxSeconds: number | null = 30,
    onProgress?: (message: RosterProgress) => void,
    onActivity?: (message: RosterActivity) => void,
  ) =>
    invoke<RosterSolution>('run_optimizer', {
      schoolId,
      maxSeconds,
      onProgress: createChannel(onProgress),
      onActivity: createChannel(onActivity),
    }),
  exploreRosterAlternatives: (schoolId: Uuid, maxSeconds: number) =>
    invoke<RosterRepair[][]>('explore_roster_alternatives', { schoolId, maxSeconds }),
  stopOptimizer: () => invoke<null>('stop_optimizer', {}),
  exportRosterPdfs: (schoolId: Uuid, outputDir: string, labels: ExportLabels) =>
    invoke<ExportSummary>('export_roster_pdfs', { schoolId, outputDir, labels }),
  revealPath: (path: string) => invoke<null>('reveal_path', { path }),

  // --- Schools, history and versions ---

  listSchools: () => invoke<SchoolSummary[]>('list_schools', {}),
  getSchool: (id: Uuid) => schoolDetail('get_school', { id }),
  createSchool: (name: string) => invoke<SchoolSummary>('create_school', { name }),
  copySchool: (sourceId: Uuid, newName: string) =>
    invoke<SchoolSummary>('copy_school', { sourceId, newName }),
  renameSchool: (id: Uuid, newName: string) => schoolDetail('rename_school', { id, newName }),
  deleteSchool: (id: Uuid) => invoke<null>('delete_school', { id }),
  listSchoolEvents: (schoolId: Uuid, beforeVersion?: Maybe<number>, limit?: Maybe<number>) =>
    invoke<EventLogEntryDto[]>('list_school_events', { schoolId, beforeVersion, limit }),
  describeSchoolHistory: (schoolId: Uuid, beforeVersion?: Maybe<number>, limit?: Maybe<number>) =>
    invoke<HistoryEntryDto[]>('describe_school_history', { schoolId, beforeVersion, limit }),
  previewSchoolVersion: (schoolId: Uuid, version: number) =>
    schoolDetail('preview_school_version', { schoolId, version }),
  revertSchoolTo: (schoolId: Uuid, targetVersion: number) =>
    schoolDetail('revert_school_to', { schoolId, targetVersion }),

  // --- Departments, subjects, teachers, rooms and turns ---

  addDepartment: (schoolId: Uuid, name: string) => schoolDetail('add_department', { schoolId, name }),
  renameDepartment: (schoolId: Uuid, departmentId: Uuid, newName: string) =>
    schoolDetail('rename_department', { schoolId, departmentId, newName }),
  removeDepartment: (schoolId: Uuid, departmentId: Uuid) =>
    schoolDetail('remove_department', { schoolId, departmentId }),
  addSubject: (schoolId: Uuid, name: string) => schoolDetail('add_subject', { schoolId, name }),
  createSubject: (
    schoolId: Uuid,
    name: string,
    code?: Maybe<string>,
    color?: Maybe<string>,
    departmentId?: Maybe<Uuid>,
  ) => schoolDetail('create_subject', { schoolId, name, code, color, departmentId }),
  renameSubject: (schoolId: Uuid, subjectId: Uuid, newName: string) =>
    schoolDetail('rename_subject', { schoolId, subjectId, newName }),
  removeSubject: (schoolId: Uuid, subjectId: Uuid) =>
    schoolDetail('remove_subject', { schoolId, subjectId }),
  setSubjectCode: (schoolId: Uuid, subjectId: Uuid, code: string) =>
    schoolDetail('set_subject_code', { schoolId, subjectId, code }),
  setSubjectColor: (schoolId: Uuid, subjectId: Uuid, color: string) =>
    schoolDetail('set_subject_color', { schoolId, subjectId, color }),
  setSubjectDepartment: (schoolId: Uuid, subjectId: Uuid, departmentId?: Maybe<Uuid>) =>
    schoolDetail('set_subject_department', { schoolId, subjectId, departmentId }),
  addTeacher: (schoolId: Uuid, idCard: string, fullName: string) =>
    schoolDetail('add_teacher', { schoolId, idCard, fullName }),
  renameTeacher: (schoolId: Uuid, teacherId: Uuid, newName: string) =>
    schoolDetail('rename_teacher', { schoolId, teacherId, newName }),
  removeTeacher: (schoolId: Uuid, teacherId: Uuid) =>
    schoolDetail('remove_teacher', { schoolId, teacherId }),
  setTeacherIdCard: (schoolId: Uuid, teacherId: Uuid, idCard: string) =>
    schoolDetail('set_teacher_id_card', { schoolId, teacherId, idCard }),
  setTeacherDepartment: (schoolId: Uuid, teacherId: Uuid, departmentId?: Maybe<Uuid>) =>
    schoolDetail('set_teacher_department', { schoolId, teacherId, departmentId }),
  setTeacherTurnOnCall: (schoolId: Uuid, teacherId: Uuid, turnId: Uuid, count: number) =>
    schoolDetail('set_teacher_turn_on_call', { schoolId, teacherId, turnId, count }),
  addRoom: (schoolId: Uuid, name: string, capacity: number, subjectIds: Uuid[]) =>
    schoolDetail('add_room', { schoolId, name, capacity, subjectIds }),
  renameRoom: (schoolId: Uuid, roomId: Uuid, newName: string) =>
    schoolDetail('rename_room', { schoolId, roomId, newName }),
  removeRoom: (schoolId: Uuid, roomId: Uuid) => schoolDetail('remove_room', { schoolId, roomId }),
  setRoomCapacity: (schoolId: Uuid, roomId: Uuid, capacity: number) =>
    schoolDetail('set_room_capacity', { schoolId, roomId, capacity }),
  setRoomSubjects: (schoolId: Uuid, roomId: Uuid, subjectIds: Uuid[]) =>
    schoolDetail('set_room_subjects', { schoolId, roomId, subjectIds }),
  addTurn: (schoolId: Uuid, name: string) => schoolDetail('add_turn', { schoolId, name }),
  renameTurn: (schoolId: Uuid, turnId: Uuid, newName: string) =>
    schoolDetail('rename_turn', { schoolId, turnId, newName }),
  removeTurn: (schoolId: Uuid, turnId: Uuid) => schoolDetail('remove_turn', { schoolId, turnId }),
  reorderTurns: (schoolId: Uuid, orderedIds: Uuid[]) =>
    schoolDetail('reorder_turns', { schoolId, orderedIds }),

  // --- Bell schedule, class groups, slot blocks and avoidances ---

  addTimeSlot: (
    schoolId: Uuid,
    dayOfWeek: DayOfWeek,
    startTime: string,
    endTime: string,
    onCallTeachersRequired: number,
    kind: SlotKind,
  ) =>
    schoolDetail('add_time_slot', {
      schoolId,
      dayOfWeek,
      startTime,
      endTime,
      onCallTeachersRequired,
      kind,
    }),
  addTimeSlotToDays: (
    schoolId: Uuid,
    days: DayOfWeek[],
    startTime: string,
    endTime: string,
    onCallTeachersRequired: number,
    kind: SlotKind,
  ) =>
    schoolDetail('add_time_slot_to_days', {
      schoolId,
      days,
      startTime,
      endTime,
      onCallTeachersRequired,
      kind,
    }),
  removeTimeSlot: (schoolId: Uuid, timeSlotId: Uuid) =>
    schoolDetail('remove_time_slot', { schoolId, timeSlotId }),
  copyDayTimeSlots: (schoolId: Uuid, fromDay: DayOfWeek, toDays: DayOfWeek[]) =>
    schoolDetail('copy_day_time_slots', { schoolId, fromDay, toDays }),
  setTimeSlotOnCallTeachersRequired: (
    schoolId: Uuid,
    timeSlotId: Uuid,
    onCallTeachersRequired: number,
  ) =>
    schoolDetail('set_time_slot_on_call_teachers_required', {
      schoolId,
      timeSlotId,
      onCallTeachersRequired,
    }),
  setTimeSlotTurn: (schoolId: Uuid, timeSlotId: Uuid, turnId?: Maybe<Uuid>) =>
    schoolDetail('set_time_slot_turn', { schoolId, timeSlotId, turnId }),
  setTimeSlotsTurn: (schoolId: Uuid, timeSlotIds: Uuid[], turnId?: Maybe<Uuid>) =>
    schoolDetail('set_time_slots_turn', { schoolId, timeSlotIds, turnId }),
  addClassGroup: (schoolId: Uuid, name: string, numberOfStudents: number) =>
    schoolDetail('add_class_group', { schoolId, name, numberOfStudents }),
  renameClassGroup: (schoolId: Uuid, classGroupId: Uuid, newName: string) =>
    schoolDetail('rename_class_group', { schoolId, classGroupId, newName }),
  removeClassGroup: (schoolId: Uuid, classGroupId: Uuid) =>
    schoolDetail('remove_class_group', { schoolId, classGroupId }),
  setClassGroupSize: (schoolId: Uuid, classGroupId: Uuid, numberOfStudents: number) =>
    schoolDetail('set_class_group_size', { schoolId, classGroupId, numberOfStudents }),
  setClassGroupPreferredRoom: (schoolId: Uuid, classGroupId: Uuid, roomId?: Maybe<Uuid>) =>
    schoolDetail('set_class_group_preferred_room', { schoolId, classGroupId, roomId }),
  blockClassGroupSlot: (schoolId: Uuid, classGroupId: Uuid, timeSlotId: Uuid) =>
    schoolDetail('block_class_group_slot', { schoolId, classGroupId, timeSlotId }),
  unblockClassGroupSlot: (schoolId: Uuid, classGroupId: Uuid, timeSlotId: Uuid) =>
    schoolDetail('unblock_class_group_slot', { schoolId, classGroupId, timeSlotId }),
  setClassGroupSlotBlocks: (
    schoolId: Uuid,
    classGroupId: Uuid,
    timeSlotIds: Uuid[],
    blocked: boolean,
  ) => schoolDetail('set_class_group_slot_blocks', { schoolId, classGroupId, timeSlotIds, blocked }),
  setTeacherSlotAvoidance: (
    schoolId: Uuid,
    teacherId: Uuid,
    timeSlotId: Uuid,
    level: AvoidanceLevel,
  ) => schoolDetail('set_teacher_slot_avoidance', { schoolId, teacherId, timeSlotId, level }),
  setTeacherSlotAvoidances: (
    schoolId: Uuid,
    teacherId: Uuid,
    timeSlotIds: Uuid[],
    level?: Maybe<AvoidanceLevel>,
  ) => schoolDetail('set_teacher_slot_avoidances', { schoolId, teacherId, timeSlotIds, level }),
  clearTeacherSlotAvoidance: (schoolId: Uuid, teacherId: Uuid, timeSlotId: Uuid) =>
    schoolDetail('clear_teacher_slot_avoidance', { schoolId, teacherId, timeSlotId }),

  // --- Class assignments and elective blocks ---

  assignWeeklySubjectRequirement: (
    schoolId: Uuid,
    classGroupId: Uuid,
    subjectId: Uuid,
    weeklySlots: number,
  ) =>
    schoolDetail('assign_weekly_subject_requirement', { schoolId, classGroupId, subjectId, weeklySlots }),
  removeWeeklySubjectRequirement: (schoolId: Uuid, classGroupId: Uuid, subjectId: Uuid) =>
    schoolDetail('remove_weekly_subject_requirement', { schoolId, classGroupId, subjectId }),
  setSubjectRequirementBlockPattern: (
    schoolId: Uuid,
    classGroupId: Uuid,
    subjectId: Uuid,
    blockPattern: BlockPattern,
  ) =>
    schoolDetail('set_subject_requirement_block_pattern', {
      schoolId,
      classGroupId,
      subjectId,
      blockPattern,
    }),
  assignTeacherToClassGroup: (
    schoolId: Uuid,
    classGroupId: Uuid,
    subjectId: Uuid,
    teacherId: Uuid,
  ) => schoolDetail('assign_teacher_to_class_group', { schoolId, classGroupId, subjectId, teacherId }),
  removeTeacherFromClassGroup: (schoolId: Uuid, classGroupId: Uuid, teacherId: Uuid) =>
    schoolDetail('remove_teacher_from_class_group', { schoolId, classGroupId, teacherId }),
  removeTeacherFromClassGroupSubject: (schoolId: Uuid, classGroupId: Uuid, subjectId: Uuid) =>
    schoolDetail('remove_teacher_from_class_group_subject', { schoolId, classGroupId, subjectId }),
  assignCoTeacherToClassGroup: (
    schoolId: Uuid,
    classGroupId: Uuid,
    subjectId: Uuid,
    coTeacherId: Uuid,
  ) =>
    schoolDetail('assign_co_teacher_to_class_group', { schoolId, classGroupId, subjectId, coTeacherId }),
  removeCoTeacherFromClassGroup: (schoolId: Uuid, classGroupId: Uuid, subjectId: Uuid) =>
    schoolDetail('remove_co_teacher_from_class_group', { schoolId, classGroupId, subjectId }),
  copyClassGroupAssignments: (schoolId: Uuid, fromClassGroupId: Uuid, toClassGroupIds: Uuid[]) =>
    schoolDetail('copy_class_group_assignments', { schoolId, fromClassGroupId, toClassGroupIds }),
  clearClassAssignments: (schoolId: Uuid) => schoolDetail('clear_class_assignments', { schoolId }),
  addElectiveBlock: (
    schoolId: Uuid,
    name: string,
    subjectAssignments: ElectiveSubjectAssignmentDto[],
    participatingClassGroupIds: Uuid[],
    weeklySlotsRequired: number,
  ) =>
    schoolDetail('add_elective_block', {
      schoolId,
      name,
      subjectAssignments,
      participatingClassGroupIds,
      weeklySlotsRequired,
    }),
  renameElectiveBlock: (schoolId: Uuid, blockId: Uuid, newName: string) =>
    schoolDetail('rename_elective_block', { schoolId, blockId, newName }),
  removeElectiveBlock: (schoolId: Uuid, blockId: Uuid) =>
    schoolDetail('remove_elective_block', { schoolId, blockId }),
  setElectiveBlockSubjects: (
    schoolId: Uuid,
    blockId: Uuid,
    subjectAssignments: ElectiveSubjectAssignmentDto[],
  ) => schoolDetail('set_elective_block_subjects', { schoolId, blockId, subjectAssignments }),
  setElectiveBlockParticipants: (
    schoolId: Uuid,
    blockId: Uuid,
    participatingClassGroupIds: Uuid[],
  ) =>
    schoolDetail('set_elective_block_participants', { schoolId, blockId, participatingClassGroupIds }),
  setElectiveBlockWeeklySlots: (schoolId: Uuid, blockId: Uuid, weeklySlotsRequired: number) =>
    schoolDetail('set_elective_block_weekly_slots', { schoolId, blockId, weeklySlotsRequired }),
  setElectiveBlockBlockPattern: (schoolId: Uuid, blockId: Uuid, blockPattern: BlockPattern) =>
    schoolDetail('set_elective_block_block_pattern', { schoolId, blockId, blockPattern }),
  setElectiveBlockSubjectTeacher: (
    schoolId: Uuid,
    blockId: Uuid,
    subjectId: Uuid,
    teacherId?: Maybe<Uuid>,
  ) => schoolDetail('set_elective_block_subject_teacher', { schoolId, blockId, subjectId, teacherId }),
  assignCoTeacherToElectiveSubject: (
    schoolId: Uuid,
    blockId: Uuid,
    subjectId: Uuid,
    coTeacherId: Uuid,
  ) =>
    schoolDetail('assign_co_teacher_to_elective_subject', { schoolId, blockId, subjectId, coTeacherId }),
  removeCoTeacherFromElectiveSubject: (schoolId: Uuid, blockId: Uuid, subjectId: Uuid) =>
    schoolDetail('remove_co_teacher_from_elective_subject', { schoolId, blockId, subjectId }),

  // --- Complementary activities, simultaneous and follows groups, pins, objectives ---

  addComplementaryActivity: (schoolId: Uuid, name: string) =>
    schoolDetail('add_complementary_activity', { schoolId, name }),
  createComplementaryActivity: (
    schoolId: Uuid,
    name: string,
    code: Maybe<string>,
    color: Maybe<string>,
    weeklyHours: number,
    allTeachers: boolean,
    teacherIds: Uuid[],
    together: boolean,
    countsAsTeachingLoad: boolean,
  ) =>
    schoolDetail('create_complementary_activity', {
      schoolId,
      name,
      code,
      color,
      weeklyHours,
      allTeachers,
      teacherIds,
      together,
      countsAsTeachingLoad,
    }),
  renameComplementaryActivity: (schoolId: Uuid, activityId: Uuid, name: string) =>
    schoolDetail('rename_complementary_activity', { schoolId, activityId, name }),
  removeComplementaryActivity: (schoolId: Uuid, activityId: Uuid) =>
    schoolDetail('remove_complementary_activity', { schoolId, activityId }),
  setComplementaryActivityCode: (schoolId: Uuid, activityId: Uuid, code: string) =>
    schoolDetail('set_complementary_activity_code', { schoolId, activityId, code }),
  setComplementaryActivityColor: (schoolId: Uuid, activityId: Uuid, color: string) =>
    schoolDetail('set_complementary_activity_color', { schoolId, activityId, color }),
  setComplementaryActivityCountsAsTeachingLoad: (
    schoolId: Uuid,
    activityId: Uuid,
    countsAsTeachingLoad: boolean,
  ) =>
    schoolDetail('set_complementary_activity_counts_as_teaching_load', {
      schoolId,
      activityId,
      countsAsTeachingLoad,
    }),
  setComplementaryActivityParticipants: (
    schoolId: Uuid,
    activityId: Uuid,
    allTeachers: boolean,
    teacherIds: Uuid[],
  ) =>
    schoolDetail('set_complementary_activity_participants', {
      schoolId,
      activityId,
      allTeachers,
      teacherIds,
    }),
  setComplementaryActivityScheduling: (schoolId: Uuid, activityId: Uuid, together: boolean) =>
    schoolDetail('set_complementary_activity_scheduling', { schoolId, activityId, together }),
  setComplementaryActivityWeeklyHours: (schoolId: Uuid, activityId: Uuid, weeklyHours: number) =>
    schoolDetail('set_complementary_activity_weekly_hours', { schoolId, activityId, weeklyHours }),
  addSimultaneousGroup: (schoolId: Uuid, name: string, members: GroupMemberDto[]) =>
    schoolDetail('add_simultaneous_group', { schoolId, name, members }),
  renameSimultaneousGroup: (schoolId: Uuid, groupId: Uuid, newName: string) =>
    schoolDetail('rename_simultaneous_group', { schoolId, groupId, newName }),
  removeSimultaneousGroup: (schoolId: Uuid, groupId: Uuid) =>
    schoolDetail('remove_simultaneous_group', { schoolId, groupId }),
  setSimultaneousGroupMembers: (schoolId: Uuid, groupId: Uuid, members: GroupMemberDto[]) =>
    schoolDetail('set_simultaneous_group_members', { schoolId, groupId, members }),
  setSimultaneousGroupPattern: (schoolId: Uuid, groupId: Uuid, blockPattern: BlockPattern) =>
    schoolDetail('set_simultaneous_group_pattern', { schoolId, groupId, blockPattern }),
  addFollowsGroup: (
    schoolId: Uuid,
    name: string,
    before: GroupMemberDto,
    after: GroupMemberDto,
    allowBreak: boolean,
  ) => schoolDetail('add_follows_group', { schoolId, name, before, after, allowBreak }),
  renameFollowsGroup: (schoolId: Uuid, groupId: Uuid, newName: string) =>
    schoolDetail('rename_follows_group', { schoolId, groupId, newName }),
  removeFollowsGroup: (schoolId: Uuid, groupId: Uuid) =>
    schoolDetail('remove_follows_group', { schoolId, groupId }),
  setFollowsGroupMembers: (
    schoolId: Uuid,
    groupId: Uuid,
    before: GroupMemberDto,
    after: GroupMemberDto,
  ) => schoolDetail('set_follows_group_members', { schoolId, groupId, before, after }),
  setFollowsGroupAllowBreak: (schoolId: Uuid, groupId: Uuid, allowBreak: boolean) =>
    schoolDetail('set_follows_group_allow_break', { schoolId, groupId, allowBreak }),
  // The interface pins and unpins in lists only; the single-pin commands
  // have no function.
  pinRosterSlots: (schoolId: Uuid, pins: RosterPin[]) =>
    schoolDetail('pin_roster_slots', { schoolId, pins }),
  unpinRosterSlots: (schoolId: Uuid, pins: RosterPin[]) =>
    schoolDetail('unpin_roster_slots', { schoolId, pins }),
  clearRosterPins: (schoolId: Uuid) => schoolDetail('clear_roster_pins', { schoolId }),
  setRosteringObjectives: (schoolId: Uuid, objectives: RosteringObjectives) =>
    schoolDetail('set_rostering_objectives', { schoolId, objectives }),

  // --- Saved rosters, versions, manual edits and repairs ---

  validateRoster: (schoolId: Uuid) => invoke<ValidationReport>('validate_roster', { schoolId }),
  getSavedRoster: (schoolId: Uuid) =>
    invoke<RosterSolution | null>('get_saved_roster', { schoolId }),
  getRosterAtVersion: (schoolId: Uuid, version: number) =>
    invoke<RosterSolution | null>('get_roster_at_version', { schoolId, version }),
  openRosterVersion: (schoolId: Uuid, version: number) =>
    invoke<RosterSolution | null>('open_roster_version', { schoolId, version }),
  listRosterResults: (schoolId: Uuid) =>
    invoke<RosterListEntry[]>('list_roster_results', { schoolId }),
  deleteRosterVersion: (schoolId: Uuid, version: number) =>
    invoke<null>('delete_roster_version', { schoolId, version }),
  clearSavedRoster: (schoolId: Uuid) => invoke<null>('clear_saved_roster', { schoolId }),
  previewRosterEdit: (schoolId: Uuid, version: number, edit: RosterEditCommand) =>
    invoke<ValidationIssue[]>('preview_roster_edit', { schoolId, version, edit }),
  applyRosterEdit: (schoolId: Uuid, version: number, edit: RosterEditCommand) =>
    invoke<RosterEditOutcome>('apply_roster_edit', { schoolId, version, edit }),
  applyRosterRepair: (schoolId: Uuid, repair: RosterRepair) =>
    schoolDetail('apply_roster_repair', { schoolId, repair }),
};

export type CommandClient = typeof commandClient;
