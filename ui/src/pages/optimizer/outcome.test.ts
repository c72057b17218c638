import { describe, expect, it } from 'vitest';
import type { SchoolDetail, TeacherSlotAvoidanceDto } from '../../commands/records';
import { setModuleLanguage, translate as t } from '../../i18n/translate';
import { schoolLookups } from '../../school/useSchoolLookups';
import { roster } from '../../test/schools';
import { readySchool, rosterAt, snapshot } from './fixtures/runRecords';
import { detailRows, outcomeOf } from './outcome';
import { rosterReport } from './rosterReport';
import { scoreFill, scoreRows } from './scoreboard';

setModuleLanguage('en');

describe('the outcome card', () => {
  it.each([
    ['an incomplete roster, even with sessions', roster('Incomplete', 5), 'incomplete'],
    ['an empty incomplete roster', roster('Incomplete', 0), 'incomplete'],
    ['a proven impossible school', roster('Infeasible', 0), 'noExists'],
    ['a run out of time', roster('Unknown', 0), 'timeout'],
    ['an empty roster of another status', roster('Feasible', 0), 'timeout'],
    ['no roster at all', null, 'timeout'],
    ['an optimal roster', roster('Optimal', 3), 'ready'],
    ['a feasible roster', roster('Feasible', 3), 'ready'],
  ] as const)('%s shows %s', (_, found, outcome) => {
    expect(outcomeOf(found)).toBe(outcome);
  });
});

const avoid = (teacherId: string, timeSlotId: string, level: TeacherSlotAvoidanceDto['level']) => ({
  teacherId,
  timeSlotId,
  level,
});

// Ana teaches at 08:00 and 11:30, Luis at 09:00, all on Monday.
const lessons = rosterAt([
  ['t-1', '08:00'],
  ['t-1', '11:30'],
  ['t-2', '09:00'],
]);

function reportFor(parts: Partial<SchoolDetail>, solution = lessons) {
  const school = readySchool(parts);
  return rosterReport(solution, school, schoolLookups(school));
}

describe('the roster report', () => {
  it('counts the idle class slots between a teacher’s first and last lesson of a day, breaks aside', () => {
    expect(reportFor({}).gaps).toBe(2);
    expect(reportFor({}, rosterAt([['t-1', '08:00'], ['t-1', '09:00']])).gaps).toBe(0);
  });

  it('honours an avoidance when the teacher is free at its slot, and only counts blocked slots', () => {
    const report = reportFor({
      teacherSlotAvoidances: [
        avoid('t-1', 'ts-2', 'Soft'),
        avoid('t-1', 'ts-1', 'Strong'),
        avoid('t-2', 'ts-2', 'Soft'),
        avoid('t-2', 'ts-5', 'Blocked'),
        avoid('t-2', 'gone', 'Soft'),
      ],
    });
    expect(report).toMatchObject({ softHonored: 2, softTotal: 3, strongHonored: 0, strongTotal: 1, blocked: 1 });
  });

  it.each([
    [false, 4, []],
    [true, 5, ['all within 5 h']],
    [true, 4, ['1 of 2 over 4 h']],
  ])('in-school cap on: %s, maximum %i', (enabled, maximum, rows) => {
    const school = readySchool();
    school.rosteringObjectives.maxWeeklyInSchoolSlots = { enabled, maximum, ignoreBreakGaps: false };
    const report = rosterReport(lessons, school, schoolLookups(school));
    const inSchool = detailRows(t, lessons, report).filter((row) => row.label === 'optimizer.detailInSchool');
    expect(inSchool.map((row) => row.value)).toEqual(rows);
  });
});

describe('the details of a ready roster', () => {
  it('shows status, gaps and time, and the preferences and blocked slots only when the school has some', () => {
    const plain = detailRows(t, lessons, reportFor({}));
    expect(plain.map((row) => [t(row.label), row.value])).toEqual([
      ['Status', 'Optimal'],
      ['Teacher gaps', '2'],
      ['Compute time', '2 s'],
    ]);

    const feasible = rosterAt([['t-1', '08:00']], 'Feasible');
    const report = reportFor({
      teacherSlotAvoidances: [avoid('t-1', 'ts-2', 'Soft'), avoid('t-2', 'ts-5', 'Blocked')],
    });
    expect(detailRows(t, feasible, report).map((row) => [t(row.label), row.value])).toEqual([
      ['Status', 'Valid'],
      ['Teacher gaps', '2'],
      ['Preferences honored', '1/1 soft · 0/0 strong'],
      ['Blocked slots', '1 (always respected)'],
      ['Compute time', '2 s'],
    ]);
  });
});

describe('the scoreboard', () => {
  it('shows the measures the school has, in order, each filled to its share', () => {
    const activity = snapshot({
      sessionsPlaced: 40,
      sessionsTotal: 42,
      teacherBlocksKept: 5,
      teacherBlocksTotal: 5,
      onCallCovered: 0,
      onCallTotal: 0,
      pinsKept: 0,
      pinsTotal: 3,
    });
    if (activity.kind !== 'elasticSnapshot') throw new Error('not a snapshot');
    const rows = scoreRows(activity);
    expect(rows.map((row) => [t(row.label), row.met, row.total, scoreFill(row)])).toEqual([
      ['Sessions placed', 40, 42, `${(40 / 42) * 100}%`],
      ['Teacher blocked slots kept', 5, 5, '100%'],
      ['Pins honored', 0, 3, '0%'],
    ]);
  });
});
