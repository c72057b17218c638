import { describe, expect, it } from 'vitest';
import type { RosterSlot, RosterSolution, SchoolDetail } from '../commands/records';
import { roster, schoolDetail, slot, teacher } from '../test/schools';
import { hoursInSchool, inSchoolInput } from './inSchool';
import { schoolLookups } from './useSchoolLookups';

const at = (dayOfWeek: RosterSlot['dayOfWeek'], start: string): RosterSlot => ({
  dayOfWeek,
  start: `${start}:00.0`,
  end: `${start}:00.0`,
  onCallTeachersRequired: 0,
  kind: 'Class',
  turnId: null,
});

const lesson = (teacherId: string, where: RosterSlot, coTeacherId: string | null = null) => ({
  classGroupId: 'g-1',
  subjectId: 's-1',
  teacherId,
  coTeacherId,
  roomId: 'r-1',
  slot: where,
});

function schoolWith(maxWeekly: { enabled: boolean; maximum: number; ignoreBreakGaps: boolean }): SchoolDetail {
  const base = schoolDetail('s', 'IES', {
    teachers: [teacher('t-1', 'Ana'), teacher('t-2', 'Bea'), teacher('t-3', 'Carles')],
    // Listed out of order: the day is walked by start time.
    bellSchedule: [
      slot('m4', 'Monday', '10:30'),
      slot('m1', 'Monday', '08:00'),
      slot('m3', 'Monday', '10:00', 'Break'),
      slot('m2', 'Monday', '09:00'),
      slot('m5', 'Monday', '11:30'),
      slot('t1', 'Tuesday', '08:00'),
      slot('t2', 'Tuesday', '09:00'),
    ],
  });
  return { ...base, rosteringObjectives: { ...base.rosteringObjectives, maxWeeklyInSchoolSlots: maxWeekly } };
}

function hours(school: SchoolDetail, sessions: Partial<RosterSolution>) {
  const solution = { ...roster('Optimal', 0), ...sessions };
  return hoursInSchool(inSchoolInput(solution, schoolLookups(school), school));
}

describe('hoursInSchool', () => {
  it.each([
    [false, 4],
    [true, 3],
  ])('counts the span of a day with a free break between lessons (ignoring break gaps: %s) as %d', (ignore, count) => {
    const school = schoolWith({ enabled: false, maximum: 25, ignoreBreakGaps: ignore });
    const result = hours(school, {
      assignments: [lesson('t-1', at('Monday', '08:00')), lesson('t-1', at('Monday', '10:30'))],
    });
    expect(result.byTeacher.get('t-1')).toBe(count);
    expect(result.ignoreBreakGaps).toBe(ignore);
  });

  it('counts a break the teacher occupies even when break gaps are ignored', () => {
    const school = schoolWith({ enabled: true, maximum: 20, ignoreBreakGaps: true });
    const result = hours(school, {
      assignments: [lesson('t-1', at('Monday', '08:00')), lesson('t-1', at('Monday', '10:30'))],
      onCallSessions: [{ slot: { ...at('Monday', '10:00'), kind: 'Break' }, teacherIds: ['t-1'] }],
    });
    expect(result.byTeacher.get('t-1')).toBe(4);
    expect(result.max).toBe(20);
  });

  it('collects every kind of session for teachers and co-teachers, day by day', () => {
    const school = schoolWith({ enabled: false, maximum: 25, ignoreBreakGaps: false });
    const result = hours(school, {
      assignments: [lesson('t-1', at('Monday', '09:00'), 't-2')],
      electiveSessions: [
        {
          blockId: 'e-1',
          slot: at('Monday', '11:30'),
          participatingClassGroupIds: ['g-1'],
          subjectSessions: [{ subjectId: 's-2', teacherId: 't-2', coTeacherId: 't-3', roomId: 'r-1' }],
        },
      ],
      complementarySessions: [{ activityId: 'c-1', slot: at('Tuesday', '09:00'), teacherIds: ['t-1', 't-3'] }],
    });
    expect(Object.fromEntries(result.byTeacher)).toEqual({ 't-1': 2, 't-2': 4, 't-3': 2 });
    expect(result.max).toBeNull();
  });

  it('skips teachers who no longer exist and gives no entry to a teacher without sessions', () => {
    const school = schoolWith({ enabled: false, maximum: 25, ignoreBreakGaps: false });
    const result = hours(school, {
      assignments: [lesson('t-gone', at('Monday', '08:00'))],
      onCallSessions: [{ slot: at('Tuesday', '08:00'), teacherIds: ['t-gone', 't-2'] }],
    });
    expect(Object.fromEntries(result.byTeacher)).toEqual({ 't-2': 1 });
  });
});
