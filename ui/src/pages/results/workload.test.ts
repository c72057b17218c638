import { describe, expect, it } from 'vitest';
import { schoolLookups } from '../../school/useSchoolLookups';
import { resultsRoster, resultsSchool, rosterSlot } from './resultsFixture';
import { initials, orderWorkload, workload } from './workload';

describe('teacher workload', () => {
  const school = resultsSchool({
    complementaryActivities: [
      ...resultsSchool().complementaryActivities,
      { ...resultsSchool().complementaryActivities[0]!, id: 'a-club', name: 'Chess club', code: 'CHE' },
    ],
  });
  const roster = resultsRoster({
    complementarySessions: [
      ...resultsRoster().complementarySessions,
      { activityId: 'a-club', slot: rosterSlot('Tuesday', '08:00', '09:00'), teacherIds: ['t-dan'] },
      // An activity the school no longer holds is not counted.
      { activityId: 'a-gone', slot: rosterSlot('Tuesday', '08:00', '09:00'), teacherIds: ['t-dan'] },
    ],
  });
  const data = workload(roster, schoolLookups(school));
  const byName = Object.fromEntries(
    data.rows.map((row) => [row.name, [row.teaching, row.onCall, Object.fromEntries(row.complementary), row.total]]),
  );

  it('counts lessons taught or co-taught, on-call duties and each activity per teacher', () => {
    expect(byName).toEqual({
      'Ana Ruiz': [2, 1, { 'a-lib': 1 }, 4],
      'Ben Ortiz': [2, 1, {}, 3],
      'Cai Mas': [1, 1, {}, 2],
      'Dan Vidal': [1, 0, { 'a-lib': 1, 'a-club': 1 }, 3],
    });
  });

  it('has one segment per activity that occurs in the roster, by code', () => {
    expect(data.segments.map((activity) => activity.code)).toEqual(['CHE', 'LIB']);
  });

  it('orders by load (ties by name) or by name', () => {
    const names = (order: 'load' | 'name') => orderWorkload(data.rows, order).map((row) => row.name);
    expect(names('load')).toEqual(['Ana Ruiz', 'Ben Ortiz', 'Dan Vidal', 'Cai Mas']);
    expect(names('name')).toEqual(['Ana Ruiz', 'Ben Ortiz', 'Cai Mas', 'Dan Vidal']);
  });
});

describe('initials', () => {
  it.each([
    ['Ana María López', 'AL'],
    ['  ana   ruiz ', 'AR'],
    ['Xavier', 'XA'],
    ['x', 'X'],
    ['', '?'],
    ['   ', '?'],
    ['Àlex Ñúñez', 'ÀÑ'],
  ])('%j gives %j', (name, expected) => {
    expect(initials(name)).toBe(expected);
  });
});
