import type {
  DayOfWeek,
  RosterSlot,
  RosterSolution,
  SchoolDetail,
  TimeSlotDto,
  Uuid,
} from '../../commands/records';
import { WEEKDAYS } from '../../school/domain';
import type { SchoolLookups } from '../../school/useSchoolLookups';
import { compareNatural } from '../../widgets/compareNatural';

// What the timetable grid shows: its rows, and per row the items of each
// weekday under the chosen mode and entity. Pure functions of the roster and
// the school records, so the page recomputes them only when those change.

export type GridMode = 'class' | 'teacher' | 'room' | 'oncall';
export const GRID_MODES: readonly GridMode[] = ['class', 'teacher', 'room', 'oncall'];

export type Assignment = RosterSolution['assignments'][number];
export type ElectiveSession = RosterSolution['electiveSessions'][number];
export type SubjectSession = ElectiveSession['subjectSessions'][number];
export type OnCallSession = RosterSolution['onCallSessions'][number];
export type ComplementarySession = RosterSolution['complementarySessions'][number];

// Roster times carry seconds and a fraction; the grid knows a time by its
// "HH:MM".
export const hhmm = (time: string) => time.slice(0, 5);
const rangeKey = (start: string, end: string) => `${hhmm(start)}-${hhmm(end)}`;

export interface GridRow {
  key: string;
  // The roster's own texts for the range, or the bell schedule's for a break
  // that holds no session: what an edit on an empty cell names as its slot.
  start: string;
  end: string;
  isBreak: boolean;
}

export type GridItem =
  | { kind: 'regular'; slot: RosterSlot; assignment: Assignment; pinned: boolean }
  | { kind: 'electiveClass'; slot: RosterSlot; session: ElectiveSession; pinned: boolean }
  | {
      kind: 'electiveSubject';
      slot: RosterSlot;
      session: ElectiveSession;
      subject: SubjectSession;
      pinned: boolean;
    }
  // An on-call duty in the selected teacher's own grid.
  | { kind: 'onCall'; slot: RosterSlot; session: OnCallSession }
  // A whole on-call duty, with every teacher on it.
  | { kind: 'onCallDuty'; slot: RosterSlot; session: OnCallSession }
  | { kind: 'complementary'; slot: RosterSlot; session: ComplementarySession };

export interface GridRowCells {
  row: GridRow;
  // One list per weekday, in the order of WEEKDAYS.
  cells: readonly (readonly GridItem[])[];
  // A break row with nothing in it: drawn as one hatched cell outside
  // "teacher" mode.
  emptyBreak: boolean;
}

const isBreakSlot = (slot: TimeSlotDto) => slot.kind === 'Break';

function everySlot(roster: RosterSolution): RosterSlot[] {
  return [
    ...roster.assignments.map((session) => session.slot),
    ...roster.electiveSessions.map((session) => session.slot),
    ...roster.onCallSessions.map((session) => session.slot),
    ...roster.complementarySessions.map((session) => session.slot),
  ];
}

// The distinct time ranges of the roster's sessions, then the school's breaks
// whose range is not among them, all ordered by start.
export function gridRows(roster: RosterSolution, bellSchedule: readonly TimeSlotDto[]): GridRow[] {
  const breakRanges = new Set(bellSchedule.filter(isBreakSlot).map((s) => rangeKey(s.startTime, s.endTime)));
  const rows = new Map<string, GridRow>();
  for (const slot of everySlot(roster)) {
    const key = rangeKey(slot.start, slot.end);
    if (!rows.has(key)) rows.set(key, { key, start: slot.start, end: slot.end, isBreak: breakRanges.has(key) });
  }
  for (const slot of bellSchedule.filter(isBreakSlot)) {
    const key = rangeKey(slot.startTime, slot.endTime);
    if (!rows.has(key)) rows.set(key, { key, start: slot.startTime, end: slot.endTime, isBreak: true });
  }
  // "HH:MM-HH:MM" texts order as the times do.
  return [...rows.values()].sort((a, b) => (a.key < b.key ? -1 : a.key > b.key ? 1 : 0));
}

export interface EntityOption {
  id: Uuid;
  label: string;
}

// The class groups, teachers or rooms of the current school, by name; none
// in "oncall" mode.
export function entityOptions(school: SchoolDetail, mode: GridMode): EntityOption[] {
  const options =
    mode === 'class'
      ? school.classGroups.map(({ id, name }) => ({ id, label: name }))
      : mode === 'teacher'
        ? school.teachers.map(({ id, fullName }) => ({ id, label: fullName }))
        : mode === 'room'
          ? school.rooms.map(({ id, name }) => ({ id, label: name }))
          : [];
  return options.sort((a, b) => compareNatural(a.label, b.label));
}

// The entity last chosen while it is still an option, else the first one.
export function selectedEntity(options: readonly EntityOption[], chosen: Uuid | null | undefined): Uuid | null {
  if (chosen && options.some((option) => option.id === chosen)) return chosen;
  return options[0]?.id ?? null;
}

// Pins of the current school, known by what they hold and the day and start
// of their time slot.
export type PinKeys = ReadonlySet<string>;
const sessionPinKey = (classGroupId: Uuid, subjectId: Uuid, day: DayOfWeek, start: string) =>
  `session|${classGroupId}|${subjectId}|${day}|${hhmm(start)}`;
const blockPinKey = (blockId: Uuid, day: DayOfWeek, start: string) => `block|${blockId}|${day}|${hhmm(start)}`;

export function pinKeys(school: SchoolDetail): PinKeys {
  const slots = new Map(school.bellSchedule.map((slot) => [slot.id, slot]));
  const keys = new Set<string>();
  for (const pin of school.rosterPins) {
    const slot = slots.get(pin.timeSlotId);
    if (!slot) continue;
    keys.add(
      pin.kind === 'session'
        ? sessionPinKey(pin.classGroupId, pin.subjectId, slot.dayOfWeek, slot.startTime)
        : blockPinKey(pin.electiveBlockId, slot.dayOfWeek, slot.startTime),
    );
  }
  return keys;
}

export interface GridSelection {
  mode: GridMode;
  // null: the mode has no options, so no entity filter applies.
  entityId: Uuid | null;
}

const teaches = (teacherId: Uuid, session: { teacherId: Uuid | null; coTeacherId: Uuid | null }) =>
  session.teacherId === teacherId || session.coTeacherId === teacherId;

// The items of the whole week for one mode and entity, in roster order.
export function selectedItems(
  roster: RosterSolution,
  { mode, entityId }: GridSelection,
  lookups: Pick<SchoolLookups, 'electivesById' | 'complementariesById'>,
  pins: PinKeys,
): GridItem[] {
  const all = entityId === null;
  const items: GridItem[] = [];
  const regular = (assignment: Assignment) =>
    items.push({
      kind: 'regular',
      slot: assignment.slot,
      assignment,
      pinned: pins.has(
        sessionPinKey(assignment.classGroupId, assignment.subjectId, assignment.slot.dayOfWeek, assignment.slot.start),
      ),
    });
  const blockPinned = (session: ElectiveSession) =>
    pins.has(blockPinKey(session.blockId, session.slot.dayOfWeek, session.slot.start));
  const electiveSubject = (session: ElectiveSession, subject: SubjectSession) =>
    items.push({ kind: 'electiveSubject', slot: session.slot, session, subject, pinned: blockPinned(session) });

  switch (mode) {
    case 'class':
      for (const assignment of roster.assignments) {
        if (all || assignment.classGroupId === entityId) regular(assignment);
      }
      for (const session of roster.electiveSessions) {
        if (!lookups.electivesById.has(session.blockId)) continue;
        if (all || session.participatingClassGroupIds.includes(entityId)) {
          items.push({ kind: 'electiveClass', slot: session.slot, session, pinned: blockPinned(session) });
        }
      }
      break;
    case 'teacher':
      for (const assignment of roster.assignments) {
        if (all || teaches(entityId, assignment)) regular(assignment);
      }
      for (const session of roster.electiveSessions) {
        if (!lookups.electivesById.has(session.blockId)) continue;
        for (const subject of session.subjectSessions) {
          if (all || teaches(entityId, subject)) electiveSubject(session, subject);
        }
      }
      for (const session of roster.onCallSessions) {
        if (all || session.teacherIds.includes(entityId)) items.push({ kind: 'onCall', slot: session.slot, session });
      }
      for (const session of roster.complementarySessions) {
        if (!lookups.complementariesById.has(session.activityId)) continue;
        if (all || session.teacherIds.includes(entityId)) {
          items.push({ kind: 'complementary', slot: session.slot, session });
        }
      }
      break;
    case 'room':
      for (const assignment of roster.assignments) {
        if (all || assignment.roomId === entityId) regular(assignment);
      }
      for (const session of roster.electiveSessions) {
        for (const subject of session.subjectSessions) {
          if (all || subject.roomId === entityId) electiveSubject(session, subject);
        }
      }
      break;
    case 'oncall':
      for (const session of roster.onCallSessions) items.push({ kind: 'onCallDuty', slot: session.slot, session });
      break;
  }
  return items;
}

const noItems: readonly GridItem[] = Object.freeze([]);

// The rows with their cells: each item goes to the cell of its weekday and
// time range. Empty cells share one frozen list, so a cell that stays empty
// keeps the same value from one computation to the next.
export function gridCells(rows: readonly GridRow[], items: readonly GridItem[]): GridRowCells[] {
  const byCell = new Map<string, GridItem[]>();
  for (const item of items) {
    const key = `${item.slot.dayOfWeek}|${rangeKey(item.slot.start, item.slot.end)}`;
    const cell = byCell.get(key);
    if (cell) cell.push(item);
    else byCell.set(key, [item]);
  }
  return rows.map((row) => {
    const cells = WEEKDAYS.map((day) => byCell.get(`${day}|${row.key}`) ?? noItems);
    return { row, cells, emptyBreak: row.isBreak && cells.every((cell) => cell.length === 0) };
  });
}
