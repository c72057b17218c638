// The JSON records that cross the boundary with the shell, as the commands
// answer them and take them as arguments. Keys are camelCase; tagged records
// carry their tag in `kind`.

export type Uuid = string;
export type DayOfWeek =
  | 'Monday'
  | 'Tuesday'
  | 'Wednesday'
  | 'Thursday'
  | 'Friday'
  | 'Saturday'
  | 'Sunday';
export type SlotKind = 'Class' | 'Break';
export type AvoidanceLevel = 'Soft' | 'Strong' | 'Blocked';

// --- Schools ---

export interface SchoolSummary {
  id: Uuid;
  name: string;
}

export type BlockPattern = { kind: 'spread' } | { kind: 'fixedBlocks'; blocks: number[]; gaps: number[] };

export interface DepartmentDto {
  id: Uuid;
  name: string;
}

export interface TurnDto {
  id: Uuid;
  name: string;
  position: number;
}

export interface SubjectDto {
  id: Uuid;
  name: string;
  code: string;
  color: string;
  departmentId: Uuid | null;
}

export interface TeacherDto {
  id: Uuid;
  idCard: string;
  fullName: string;
  departmentId: Uuid | null;
  weeklyOnCall: number;
  onCallByTurn: Record<Uuid, number>;
}

export interface WeeklySubjectRequirementDto {
  subjectId: Uuid;
  weeklySlotsRequired: number;
  blockPattern: BlockPattern;
  teacherId: Uuid | null;
  coTeacherId: Uuid | null;
}

export interface ClassGroupDto {
  id: Uuid;
  name: string;
  numberOfStudents: number;
  preferredRoomId: Uuid | null;
  weeklySubjectRequirements: WeeklySubjectRequirementDto[];
}

export interface RoomDto {
  id: Uuid;
  name: string;
  capacity: number;
  subjectIds: Uuid[];
}

export interface TimeSlotDto {
  id: Uuid;
  dayOfWeek: DayOfWeek;
  startTime: string;
  endTime: string;
  onCallTeachersRequired: number;
  kind: SlotKind;
  turnId: Uuid | null;
}

export interface ElectiveSubjectAssignmentDto {
  subjectId: Uuid;
  teacherId?: Uuid | null;
  coTeacherId?: Uuid | null;
}

export interface ElectiveBlockDto {
  id: Uuid;
  name: string;
  subjectAssignments: { subjectId: Uuid; teacherId: Uuid | null; coTeacherId: Uuid | null }[];
  participatingClassGroupIds: Uuid[];
  weeklySlotsRequired: number;
  blockPattern: BlockPattern;
}

export type GroupMemberDto =
  | { kind: 'requirement'; classGroupId: Uuid; subjectId: Uuid }
  | { kind: 'electiveBlock'; blockId: Uuid };

export interface SimultaneousGroupDto {
  id: Uuid;
  name: string;
  members: GroupMemberDto[];
}

export interface FollowsGroupDto {
  id: Uuid;
  name: string;
  before: GroupMemberDto;
  after: GroupMemberDto;
  allowBreak: boolean;
}

export interface TeacherSlotAvoidanceDto {
  teacherId: Uuid;
  timeSlotId: Uuid;
  level: AvoidanceLevel;
}

export interface ClassGroupSlotBlockDto {
  classGroupId: Uuid;
  timeSlotId: Uuid;
}

export type RosterPin =
  | { kind: 'session'; classGroupId: Uuid; subjectId: Uuid; timeSlotId: Uuid }
  | { kind: 'electiveBlockSlot'; electiveBlockId: Uuid; timeSlotId: Uuid };

export interface SolverBalance {
  curriculum: number;
  availabilityBlocks: number;
  capsAndMinimums: number;
  duties: number;
  preferences: number;
}

export interface RosteringObjectives {
  compactTeacherDays: { enabled: boolean };
  compactGroupDays: { enabled: boolean };
  balanceTeacherLoad: { enabled: boolean };
  minDailyTeachingSlots: { enabled: boolean; minimum: number };
  maxWeeklyInSchoolSlots: { enabled: boolean; maximum: number; ignoreBreakGaps: boolean };
  solverBalance: SolverBalance;
}

export interface ComplementaryActivityDto {
  id: Uuid;
  name: string;
  code: string;
  color: string;
  weeklyHours: number;
  participants: { kind: 'all' } | { kind: 'specific'; teacherIds: Uuid[] };
  scheduling: 'together' | 'independent';
  countsAsTeachingLoad: boolean;
}

export interface SchoolDetail {
  id: Uuid;
  name: string;
  departments: DepartmentDto[];
  turns: TurnDto[];
  subjects: SubjectDto[];
  teachers: TeacherDto[];
  classGroups: ClassGroupDto[];
  rooms: RoomDto[];
  bellSchedule: TimeSlotDto[];
  electives: ElectiveBlockDto[];
  simultaneousGroups: SimultaneousGroupDto[];
  followsGroups: FollowsGroupDto[];
  teacherSlotAvoidances: TeacherSlotAvoidanceDto[];
  classGroupSlotBlocks: ClassGroupSlotBlockDto[];
  rosterPins: RosterPin[];
  rosteringObjectives: RosteringObjectives;
  complementaryActivities: ComplementaryActivityDto[];
}

// --- History ---

export interface EventLogEntryDto {
  version: number;
  eventId: Uuid;
  at: string;
  actor: string;
  type: string;
  detail: unknown;
}

export type HistoryValue =
  | { kind: 'number'; value: number }
  | { kind: 'label'; value: string; entity_type: string }
  | { kind: 'text'; value: string }
  | { kind: 'level'; value: 'soft' | 'strong' | 'blocked' | 'none' }
  | { kind: 'color'; value: string }
  | { kind: 'pattern'; spread: boolean; blocks: number[]; gaps: number[] };

export interface HistoryEntity {
  entityType: string;
  label: string;
}

export interface HistoryEntryDto {
  version: number;
  eventId: Uuid;
  at: string;
  actor: string;
  kind: string;
  entity: HistoryEntity;
  field?: string;
  before?: HistoryValue;
  after?: HistoryValue;
  related?: HistoryEntity[];
  count?: number;
  roster?: RosterResultSummary;
  type: string;
  detail: unknown;
}

// --- Rosters ---

export type RosterStatus = 'Optimal' | 'Feasible' | 'Infeasible' | 'Unknown' | 'Incomplete';

export interface RosterResultSummary {
  version: number;
  status: RosterStatus;
  sessionsPlaced: number;
  sessionsTotal: number;
  [key: string]: unknown;
}

export interface RosterSlot {
  dayOfWeek: DayOfWeek;
  start: string;
  end: string;
  onCallTeachersRequired: number;
  kind: SlotKind;
  turnId: Uuid | null;
}

export type RosterRepair =
  | { kind: 'unblockTeacherSlot'; teacher: string; day: number; start: string; teacherId: Uuid | null }
  | { kind: 'raiseWeeklyCap'; teacher: string; extra: number }
  | { kind: 'easeDailyMinimum'; teacher: string; day: number; shortfall: number }
  | {
      kind: 'dropSessions';
      item: string;
      count: number;
      classGroupId: Uuid | null;
      subjectId: Uuid | null;
      electiveBlockId: Uuid | null;
    }
  | { kind: 'addOnCallCover'; day: number; start: string; missing: number }
  | { kind: 'completeActivity'; activity: string; missing: number; activityId: Uuid | null }
  | { kind: 'addRooms'; day: number; start: string; missing: number }
  | { kind: 'addRoomCapacity'; room: string; missing: number; roomId: Uuid | null }
  | {
      kind: 'unpinSlot';
      label: string;
      day: number;
      start: string;
      classGroupId: Uuid | null;
      subjectId: Uuid | null;
      electiveBlockId: Uuid | null;
    };

export interface RosterSolution {
  metadata: {
    status: RosterStatus;
    objectiveValue: number;
    bestObjectiveBound: number;
    elapsedSecs: number;
    idealObjective: number;
    worstObjective: number;
  };
  version: number | null;
  assignments: {
    classGroupId: Uuid;
    subjectId: Uuid;
    teacherId: Uuid;
    coTeacherId: Uuid | null;
    roomId: Uuid;
    slot: RosterSlot;
  }[];
  repairs: RosterRepair[];
  electiveSessions: {
    blockId: Uuid;
    slot: RosterSlot;
    participatingClassGroupIds: Uuid[];
    subjectSessions: { subjectId: Uuid; teacherId: Uuid | null; coTeacherId: Uuid | null; roomId: Uuid }[];
  }[];
  onCallSessions: { slot: RosterSlot; teacherIds: Uuid[] }[];
  complementarySessions: { activityId: Uuid; slot: RosterSlot; teacherIds: Uuid[] }[];
}

export interface RosterListEntry {
  version: number;
  status: RosterStatus;
  objectiveValue: number;
  bestObjectiveBound: number;
  idealObjective: number;
  worstObjective: number;
  elapsedSecs: number;
  solvedAt: string | null;
  editCount: number;
  lastEditedAt: string | null;
  sessionsPlaced: number;
  sessionsTotal: number;
}

export interface ValidationIssue {
  code: string;
  entityId?: Uuid;
  params: Record<string, number | string>;
}

export interface ValidationReport {
  errors: ValidationIssue[];
}

export interface SlotRef {
  dayOfWeek: DayOfWeek;
  start: string;
  end: string;
}

export type RosterSessionRef =
  | { kind: 'assignment'; classGroupId: Uuid; subjectId: Uuid; slot: SlotRef }
  | { kind: 'electiveSubject'; blockId: Uuid; subjectId: Uuid; slot: SlotRef };

export type RosterEditCommand =
  | { kind: 'moveToRoom'; session: RosterSessionRef; roomId: Uuid }
  | { kind: 'swapRooms'; a: RosterSessionRef; b: RosterSessionRef }
  | { kind: 'assignOnCall' | 'unassignOnCall'; slot: SlotRef; teacherId: Uuid }
  | {
      kind: 'assignComplementary' | 'unassignComplementary';
      slot: SlotRef;
      teacherId: Uuid;
      activityId: Uuid;
    };

export interface RosterEditOutcome {
  solution: RosterSolution;
  warnings: ValidationIssue[];
}

export type ExportLabelKey =
  | 'monday'
  | 'tuesday'
  | 'wednesday'
  | 'thursday'
  | 'friday'
  | 'saturday'
  | 'sunday'
  | 'classSchedule'
  | 'teacherSchedule'
  | 'roomSchedule'
  | 'onCallSchedule'
  | 'classesFolder'
  | 'teachersFolder'
  | 'roomsFolder'
  | 'onCall'
  | 'breakLabel'
  | 'optionsOne'
  | 'optionsMany';
export type ExportLabels = Record<ExportLabelKey, string>;

export interface ExportSummary {
  outputDir: string;
  classCount: number;
  teacherCount: number;
  roomCount: number;
  onCallCount: number;
}

// --- Optimizer channels ---

export interface RosterProgress {
  solutionIndex: number;
  objectiveValue: number;
  bestObjectiveBound: number;
  elapsedSecs: number;
  idealObjective: number;
  worstObjective: number;
}

export interface ElasticSnapshot {
  elapsedSecs: number;
  sessionsPlaced: number;
  sessionsTotal: number;
  teacherBlocksKept: number;
  teacherBlocksTotal: number;
  avoidancesKept: number;
  avoidancesTotal: number;
  weeklyCapMet: number;
  weeklyCapTotal: number;
  dailyMinimumMet: number;
  dailyMinimumTotal: number;
  onCallCovered: number;
  onCallTotal: number;
  activityHoursMet: number;
  activityHoursTotal: number;
  roomSlotsOk: number;
  roomSlotsTotal: number;
  pinsKept: number;
  pinsTotal: number;
}

export type RosterActivity =
  | {
      kind: 'planProposed' | 'conflictFound' | 'pinnedTimedOut' | 'rosterFound';
      iteration: number;
      elapsedSecs: number;
    }
  | {
      kind: 'patternCut';
      iteration: number;
      elapsedSecs: number;
      pinCount: number;
      days: number[];
      items: string[];
    }
  | { kind: 'plansExhausted'; iteration: number; elapsedSecs: number; proof: boolean }
  | { kind: 'repairSuggested'; elapsedSecs: number; repair: RosterRepair }
  | { kind: 'proofFound'; elapsedSecs: number; proof: 'ruleMustBend' | 'sessionMustDrop' }
  | ({ kind: 'elasticSnapshot' } & ElasticSnapshot);
