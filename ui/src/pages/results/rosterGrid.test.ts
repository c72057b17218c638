import { describe, expect, it } from 'vitest';
import { schoolLookups } from '../../school/useSchoolLookups';
import { resultsRoster, resultsSchool, rosterSlot } from './resultsFixture';
import {
  entityOptions,
  gridCells,
  gridRows,
  pinKeys,
  selectedEntity,
  selectedItems,
  type GridItem,
  type GridMode,
} from './rosterGrid';

const school = resultsSchool();
const lookups = schoolLookups(school);
const pins = pinKeys(school);

// A readable label per item: its kind and what it holds.
function itemLabel(item: GridItem): string {
  switch (item.kind) {
    case 'regular':
      return `regular ${item.assignment.classGroupId}/${item.assignment.subjectId}${item.pinned ? ' pinned' : ''}`;
    case 'electiveClass':
      return `electiveClass ${item.session.blockId}`;
    case 'electiveSubject':
      return `electiveSubject ${item.subject.subjectId}`;
    case 'onCall':
      return 'onCall';
    case 'onCallDuty':
      return `onCallDuty ${item.session.teacherIds.length}`;
    case 'complementary':
      return `complementary ${item.session.activityId}`;
  }
}

describe('grid rows', () => {
  it('lists the distinct session ranges, then the breaks not yet present, ordered by start', () => {
    const rows = gridRows(resultsRoster(), school.bellSchedule);
    expect(rows.map((row) => [row.key, row.isBreak])).toEqual([
      ['08:00-09:00', false],
      ['09:00-10:00', false],
      ['10:00-10:30', true],
      ['11:30-11:45', true],
    ]);
    // The roster's own texts where a session gives them, the bell's otherwise.
    expect(rows[2]).toMatchObject({ start: '10:00:00.0', end: '10:30:00.0' });
    expect(rows[3]).toMatchObject({ start: '11:30', end: '11:45' });
  });

  it('puts each item in the cell of its weekday and range; an empty break row is marked', () => {
    const rows = gridRows(resultsRoster(), school.bellSchedule);
    const items = selectedItems(resultsRoster(), { mode: 'oncall', entityId: null }, lookups, pins);
    const cells = gridCells(rows, items);
    expect(cells.map((entry) => entry.cells.map((cell) => cell.length))).toEqual([
      [0, 0, 0, 0, 0],
      [0, 0, 0, 0, 0],
      [1, 0, 0, 0, 0],
      [0, 0, 0, 0, 0],
    ]);
    expect(cells.map((entry) => entry.emptyBreak)).toEqual([false, false, false, true]);
  });
});

describe('entity options', () => {
  it('sorts the class groups, teachers or rooms by name, with none for on-call', () => {
    expect(entityOptions(school, 'class').map((option) => option.label)).toEqual(['1A', '1B']);
    expect(entityOptions(school, 'room').map((option) => option.label)).toEqual(['Lab', 'Room 9', 'Room 101', 'Room 102']);
    expect(entityOptions(school, 'oncall')).toEqual([]);
  });

  it('keeps the last choice while it is an option, else takes the first', () => {
    const options = entityOptions(school, 'teacher');
    expect(selectedEntity(options, 't-cai')).toBe('t-cai');
    expect(selectedEntity(options, 'gone')).toBe('t-ana');
    expect(selectedEntity(options, null)).toBe('t-ana');
    expect(selectedEntity([], 't-cai')).toBeNull();
  });
});

describe('items by mode', () => {
  it.each<[GridMode, string | null, string[]]>([
    ['class', 'c-1a', ['regular c-1a/s-math pinned', 'regular c-1a/s-eng', 'electiveClass e-arts']],
    ['class', 'c-1b', ['regular c-1b/s-eng', 'electiveClass e-arts']],
    // Co-teaching counts as teaching.
    ['teacher', 't-ana', ['regular c-1a/s-math pinned', 'regular c-1b/s-eng', 'onCall', 'complementary a-lib']],
    ['teacher', 't-dan', ['electiveSubject s-mus', 'complementary a-lib']],
    ['room', 'r-102', ['regular c-1b/s-eng', 'electiveSubject s-mus']],
    ['room', 'r-9', []],
    ['oncall', null, ['onCallDuty 3']],
    // Without options there is no filter.
    ['class', null, ['regular c-1a/s-math pinned', 'regular c-1b/s-eng', 'regular c-1a/s-eng', 'electiveClass e-arts']],
  ])('%s mode for %s', (mode, entityId, expected) => {
    expect(selectedItems(resultsRoster(), { mode, entityId }, lookups, pins).map(itemLabel)).toEqual(expected);
  });

  it('leaves out electives and activities the school no longer holds', () => {
    const bare = schoolLookups(resultsSchool({ electives: [], complementaryActivities: [] }));
    expect(selectedItems(resultsRoster(), { mode: 'class', entityId: 'c-1a' }, bare, pins).map(itemLabel)).toEqual([
      'regular c-1a/s-math pinned',
      'regular c-1a/s-eng',
    ]);
    expect(selectedItems(resultsRoster(), { mode: 'teacher', entityId: 't-dan' }, bare, pins)).toEqual([]);
  });

  it('marks an elective pinned when its block is pinned on that day and start', () => {
    const pinned = pinKeys(
      resultsSchool({ rosterPins: [{ kind: 'electiveBlockSlot', electiveBlockId: 'e-arts', timeSlotId: 'm2' }] }),
    );
    const [regular, , elective] = selectedItems(resultsRoster(), { mode: 'class', entityId: 'c-1a' }, lookups, pinned);
    expect(regular).toMatchObject({ pinned: false });
    expect(elective).toMatchObject({ kind: 'electiveClass', pinned: true });
  });

  it('matches a pin by the slot day and start, not by the session alone', () => {
    const roster = resultsRoster({
      assignments: [{ ...resultsRoster().assignments[0]!, slot: rosterSlot('Tuesday', '08:00', '09:00') }],
    });
    expect(selectedItems(roster, { mode: 'class', entityId: 'c-1a' }, lookups, pins)[0]).toMatchObject({ pinned: false });
  });
});
