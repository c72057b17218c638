import type { RosterSlot, RosterSolution, SchoolDetail, TimeSlotDto, Uuid } from '../commands/records';
import type { SchoolLookups } from './useSchoolLookups';

export interface InSchoolInput {
  assignments: RosterSolution['assignments'];
  electiveSessions: RosterSolution['electiveSessions'];
  onCallSessions: RosterSolution['onCallSessions'];
  complementarySessions: RosterSolution['complementarySessions'];
  lookups: SchoolLookups;
  school: SchoolDetail;
}

export interface HoursInSchool {
  // Weekly slots in school, only for teachers with at least one occupied slot.
  byTeacher: Map<Uuid, number>;
  // The weekly maximum while that objective is enabled.
  max: number | null;
  ignoreBreakGaps: boolean;
}

export function inSchoolInput(roster: RosterSolution, lookups: SchoolLookups, school: SchoolDetail): InSchoolInput {
  return {
    assignments: roster.assignments,
    electiveSessions: roster.electiveSessions,
    onCallSessions: roster.onCallSessions,
    complementarySessions: roster.complementarySessions,
    lookups,
    school,
  };
}

// Roster times carry seconds and a fraction; a slot is known by its day and
// its start's "HH:MM".
export const occupiedSlotKey = (day: string, start: string) => `${day}|${start.slice(0, 5)}`;

// The slots in which each teacher of the school has something to do under
// the roster: lessons (as teacher or co-teacher), elective sessions, on-call
// duties and complementary sessions, as `occupiedSlotKey`s.
export function occupiedSlots(input: InSchoolInput): Map<Uuid, Set<string>> {
  const occupied = new Map<Uuid, Set<string>>();
  const occupy = (teacherId: Uuid | null | undefined, slot: RosterSlot) => {
    if (!teacherId || !input.lookups.teachersById.has(teacherId)) return;
    let keys = occupied.get(teacherId);
    if (!keys) occupied.set(teacherId, (keys = new Set()));
    keys.add(occupiedSlotKey(slot.dayOfWeek, slot.start));
  };
  for (const session of input.assignments) {
    occupy(session.teacherId, session.slot);
    occupy(session.coTeacherId, session.slot);
  }
  for (const entry of input.electiveSessions) {
    for (const subject of entry.subjectSessions) {
      occupy(subject.teacherId, entry.slot);
      occupy(subject.coTeacherId, entry.slot);
    }
  }
  for (const session of [...input.onCallSessions, ...input.complementarySessions]) {
    for (const teacherId of session.teacherIds) occupy(teacherId, session.slot);
  }
  return occupied;
}

// The slots a teacher spends in school each week: from the first to the
// last occupied slot of each day, breaks included unless break gaps are
// ignored (a break the teacher occupies, such as an on-call duty, still
// counts).
export function hoursInSchool(input: InSchoolInput): HoursInSchool {
  const { school } = input;
  const occupied = occupiedSlots(input);

  const days = new Map<string, TimeSlotDto[]>();
  for (const slot of school.bellSchedule) {
    const day = days.get(slot.dayOfWeek) ?? [];
    day.push(slot);
    days.set(slot.dayOfWeek, day);
  }
  for (const day of days.values()) day.sort((a, b) => a.startTime.localeCompare(b.startTime));

  const setting = school.rosteringObjectives.maxWeeklyInSchoolSlots;
  const byTeacher = new Map<Uuid, number>();
  for (const [teacherId, keys] of occupied) {
    let total = 0;
    for (const slots of days.values()) {
      const isOccupied = (slot: TimeSlotDto) => keys.has(occupiedSlotKey(slot.dayOfWeek, slot.startTime));
      const first = slots.findIndex(isOccupied);
      if (first < 0) continue;
      const last = slots.findLastIndex(isOccupied);
      for (const slot of slots.slice(first, last + 1)) {
        if (setting.ignoreBreakGaps && slot.kind === 'Break' && !isOccupied(slot)) continue;
        total += 1;
      }
    }
    byTeacher.set(teacherId, total);
  }
  return { byTeacher, max: setting.enabled ? setting.maximum : null, ignoreBreakGaps: setting.ignoreBreakGaps };
}
