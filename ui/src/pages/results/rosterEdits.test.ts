import { describe, expect, it } from 'vitest';
import type { ValidationIssue } from '../../commands/records';
import { catalogs } from '../../i18n/catalogs';
import { textFrom } from '../../i18n/translate';
import { schoolLookups } from '../../school/useSchoolLookups';
import { resultsRoster, resultsSchool } from './resultsFixture';
import { freeRooms, sessionRefs, swapCandidates, warningText } from './rosterEdits';

const school = resultsSchool();
const lookups = schoolLookups(school);
const roster = resultsRoster();
const monday8 = { dayOfWeek: 'Monday' as const, start: '08:00:00.0', end: '09:00:00.0' };
type TextArgs = Parameters<typeof textFrom>;
const t = (key: TextArgs[1], params?: TextArgs[2]) => textFrom(catalogs.en, key, params);

describe('swap candidates', () => {
  it('lists every other session at the same day and start, by their texts', () => {
    const maths = { kind: 'assignment' as const, classGroupId: 'c-1a', subjectId: 's-math', slot: monday8 };
    expect(swapCandidates(roster, maths, lookups).map((candidate) => candidate.text)).toEqual([
      'Room 102 - 1B - English',
    ]);
    const slot = { ...monday8, start: '09:00:00.0', end: '10:00:00.0' };
    const art = { kind: 'electiveSubject' as const, blockId: 'e-arts', subjectId: 's-art', slot };
    expect(swapCandidates(roster, art, lookups)).toEqual([
      {
        text: 'Room 102 - 1A, 1B - Music (Arts block)',
        session: { kind: 'electiveSubject', blockId: 'e-arts', subjectId: 's-mus', slot: art.slot },
      },
    ]);
  });

  it('is empty when nothing else is taught at that time', () => {
    const slot = { ...monday8, dayOfWeek: 'Tuesday' as const };
    const english = { kind: 'assignment' as const, classGroupId: 'c-1a', subjectId: 's-eng', slot };
    expect(swapCandidates(roster, english, lookups)).toEqual([]);
  });

  it('names each subject of an elective seen from a class', () => {
    const session = roster.electiveSessions[0]!;
    const item = { kind: 'electiveClass' as const, slot: session.slot, session, pinned: false };
    expect(sessionRefs(item).map((ref) => ref.kind === 'electiveSubject' && `${ref.blockId}/${ref.subjectId}`)).toEqual([
      'e-arts/s-art',
      'e-arts/s-mus',
    ]);
  });
});

describe('free rooms', () => {
  it('offers the rooms without a lesson or elective subject at that day and start, by name', () => {
    expect(freeRooms(roster, school.rooms, monday8).map((room) => room.name)).toEqual(['Lab', 'Room 9']);
    expect(freeRooms(roster, school.rooms, { ...monday8, start: '09:00' }).map((room) => room.name)).toEqual([
      'Room 9',
      'Room 101',
    ]);
  });
});

describe('warning texts', () => {
  it.each<[ValidationIssue, string]>([
    [
      {
        code: 'ROSTER_EDIT_ROOM_TOO_SMALL',
        entityId: 'r-102',
        params: { capacity: 20, classGroupId: 'c-1a', students: 25 },
      },
      'Room 102 seats 20, but 1A has 25 students',
    ],
    [{ code: 'ROSTER_EDIT_ROOM_RESERVED', entityId: 'r-lab', params: {} }, 'Lab is reserved for other subjects'],
    [{ code: 'ROSTER_EDIT_ROOM_OCCUPIED', entityId: 'r-9', params: {} }, 'Room 9 already has a session at this time'],
    [{ code: 'ROSTER_EDIT_TEACHER_BUSY', entityId: 't-ben', params: {} }, 'Ben Ortiz already has a session at this time'],
    [{ code: 'ROSTER_EDIT_TEACHER_SLOT_BLOCKED', entityId: 't-ana', params: {} }, 'This slot is blocked for Ana Ruiz'],
    [
      { code: 'ROSTER_EDIT_ON_CALL_OVER_TARGET', entityId: 't-cai', params: { assigned: 4, target: 3 } },
      'Cai Mas would have 4 on-call slots in this turn; the target is 3',
    ],
    [
      { code: 'ROSTER_EDIT_ON_CALL_COVERAGE_EXCEEDED', params: { assigned: 3, required: 2 } },
      'This slot would have 3 on-call teachers; only 2 are required',
    ],
    [
      { code: 'ROSTER_EDIT_ON_CALL_COVERAGE_BELOW', params: { assigned: 1, required: 2 } },
      'This slot would keep 1 on-call teachers; 2 are required',
    ],
    [
      {
        code: 'ROSTER_EDIT_COMPLEMENTARY_OVER_HOURS',
        entityId: 'a-lib',
        params: { teacherId: 't-dan', assigned: 3, weeklyHours: 2 },
      },
      'Dan Vidal would have 3 sessions of Library; its weekly hours are 2',
    ],
    [{ code: 'ROSTER_EDIT_TEACHER_BUSY', entityId: 't-gone', params: {} }, '(unknown) already has a session at this time'],
    [{ code: 'ROSTER_EDIT_SOMETHING_NEW', params: {} }, 'ROSTER_EDIT_SOMETHING_NEW'],
  ])('%j', (issue, expected) => {
    expect(warningText(t, lookups, issue)).toBe(expected);
  });
});
