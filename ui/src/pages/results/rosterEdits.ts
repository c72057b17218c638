import type {
  RoomDto,
  RosterSessionRef,
  RosterSlot,
  RosterSolution,
  SlotRef,
  ValidationIssue,
} from '../../commands/records';
import type { TextKey } from '../../i18n/catalogs';
import type { TextParams } from '../../i18n/translate';
import type { SchoolLookups } from '../../school/useSchoolLookups';
import { compareNatural } from '../../widgets/compareNatural';
import { hhmm, type GridItem } from './rosterGrid';

// What a manual edit names, the sessions and rooms it may be aimed at, and
// the wording of the warnings a preview answers.

// A slot as an edit names it: the roster's own texts.
export const slotRef = ({ dayOfWeek, start, end }: SlotRef | RosterSlot): SlotRef => ({ dayOfWeek, start, end });

const sameTime = (a: SlotRef, b: SlotRef) => a.dayOfWeek === b.dayOfWeek && hhmm(a.start) === hhmm(b.start);

// The teaching sessions a grid item stands for: one, or for an elective
// seen from a class, one per subject of the block.
export function sessionRefs(item: GridItem): RosterSessionRef[] {
  const slot = slotRef(item.slot);
  switch (item.kind) {
    case 'regular':
      const { classGroupId, subjectId } = item.assignment;
      return [{ kind: 'assignment', classGroupId, subjectId, slot }];
    case 'electiveSubject':
      return [{ kind: 'electiveSubject', blockId: item.session.blockId, subjectId: item.subject.subjectId, slot }];
    case 'electiveClass':
      return item.session.subjectSessions.map((subject) => ({
        kind: 'electiveSubject',
        blockId: item.session.blockId,
        subjectId: subject.subjectId,
        slot,
      }));
    default:
      return [];
  }
}

const sameSession = (a: RosterSessionRef, b: RosterSessionRef) =>
  a.subjectId === b.subjectId &&
  sameTime(a.slot, b.slot) &&
  (a.kind === 'assignment'
    ? b.kind === 'assignment' && a.classGroupId === b.classGroupId
    : b.kind === 'electiveSubject' && a.blockId === b.blockId);

export interface SwapCandidate {
  session: RosterSessionRef;
  text: string;
}

// Every other teaching session at the same day and start, as "room - classes
// - subject (block)", in the order of those texts.
export function swapCandidates(
  roster: RosterSolution,
  chosen: RosterSessionRef,
  lookups: Pick<SchoolLookups, 'roomsById' | 'classesById' | 'subjectsById' | 'electivesById'>,
): SwapCandidate[] {
  const name = (map: ReadonlyMap<string, { name: string }>, id: string) => map.get(id)?.name ?? '?';
  const describe = (roomId: string, classGroupIds: readonly string[], subjectId: string) =>
    [
      name(lookups.roomsById, roomId),
      classGroupIds.map((id) => name(lookups.classesById, id)).join(', '),
      name(lookups.subjectsById, subjectId),
    ].join(' - ');

  const candidates: SwapCandidate[] = [];
  const consider = (session: RosterSessionRef, text: () => string) => {
    if (!sameTime(session.slot, chosen.slot) || sameSession(session, chosen)) return;
    candidates.push({ session, text: text() });
  };
  for (const { classGroupId, subjectId, roomId, slot } of roster.assignments) {
    consider({ kind: 'assignment', classGroupId, subjectId, slot: slotRef(slot) }, () =>
      describe(roomId, [classGroupId], subjectId),
    );
  }
  for (const { blockId, slot, participatingClassGroupIds, subjectSessions } of roster.electiveSessions) {
    for (const { subjectId, roomId } of subjectSessions) {
      consider({ kind: 'electiveSubject', blockId, subjectId, slot: slotRef(slot) }, () =>
        `${describe(roomId, participatingClassGroupIds, subjectId)} (${name(lookups.electivesById, blockId)})`,
      );
    }
  }
  return candidates.sort((a, b) => compareNatural(a.text, b.text));
}

// The rooms that hold no teaching session at that day and start, by name.
export function freeRooms(roster: RosterSolution, rooms: readonly RoomDto[], slot: SlotRef): RoomDto[] {
  const busy = new Set<string>();
  for (const assignment of roster.assignments) {
    if (sameTime(assignment.slot, slot)) busy.add(assignment.roomId);
  }
  for (const entry of roster.electiveSessions) {
    if (!sameTime(entry.slot, slot)) continue;
    for (const subject of entry.subjectSessions) busy.add(subject.roomId);
  }
  return rooms.filter((room) => !busy.has(room.id)).sort((a, b) => compareNatural(a.name, b.name));
}

type Translate = (key: TextKey, params?: TextParams) => string;

// One line per warning, names looked up in the current school; a code
// without a text of its own shows as the code.
export function warningText(
  t: Translate,
  lookups: Pick<SchoolLookups, 'roomsById' | 'classesById' | 'teachersById' | 'complementariesById'>,
  { code, entityId, params }: ValidationIssue,
): string {
  const unknown = t('validation.unknownEntity');
  const named = (map: ReadonlyMap<string, { name: string }>, id: unknown) =>
    (typeof id === 'string' && map.get(id)?.name) || unknown;
  const teacher = (id: unknown) => (typeof id === 'string' && lookups.teachersById.get(id)?.fullName) || unknown;
  const room = named(lookups.roomsById, entityId);
  switch (code) {
    case 'ROSTER_EDIT_ROOM_TOO_SMALL':
      return t('rosterEdit.roomTooSmall', {
        room,
        capacity: params.capacity,
        group: named(lookups.classesById, params.classGroupId),
        students: params.students,
      });
    case 'ROSTER_EDIT_ROOM_RESERVED':
      return t('rosterEdit.roomReserved', { room });
    case 'ROSTER_EDIT_ROOM_OCCUPIED':
      return t('rosterEdit.roomOccupied', { room });
    case 'ROSTER_EDIT_TEACHER_BUSY':
      return t('rosterEdit.teacherBusy', { teacher: teacher(entityId) });
    case 'ROSTER_EDIT_TEACHER_SLOT_BLOCKED':
      return t('rosterEdit.teacherBlocked', { teacher: teacher(entityId) });
    case 'ROSTER_EDIT_ON_CALL_OVER_TARGET':
      return t('rosterEdit.onCallOverTarget', {
        teacher: teacher(entityId),
        assigned: params.assigned,
        target: params.target,
      });
    case 'ROSTER_EDIT_ON_CALL_COVERAGE_EXCEEDED':
      return t('rosterEdit.coverageExceeded', { assigned: params.assigned, required: params.required });
    case 'ROSTER_EDIT_ON_CALL_COVERAGE_BELOW':
      return t('rosterEdit.coverageBelow', { assigned: params.assigned, required: params.required });
    case 'ROSTER_EDIT_COMPLEMENTARY_OVER_HOURS':
      return t('rosterEdit.overHours', {
        teacher: teacher(params.teacherId),
        activity: named(lookups.complementariesById, entityId),
        assigned: params.assigned,
        weeklyHours: params.weeklyHours,
      });
    default:
      return code;
  }
}
