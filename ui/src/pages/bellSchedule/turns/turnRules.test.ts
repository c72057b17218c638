import { describe, expect, it } from 'vitest';
import type { SchoolDetail, TimeSlotDto } from '../../../commands/records';
import { schoolDetail, slot, teacher } from '../../../test/schools';
import { effectiveBrush } from './TurnPainter';
import {
  cellInConflict,
  movedTurnIds,
  onCallSlotsAmong,
  openSlots,
  turnColor,
  turnCover,
  turnInConflict,
  turnRemovalDuties,
} from './turnRules';

const inTurn = (id: string, turnId: string | null, onCall = 0): TimeSlotDto => ({
  ...slot(id, 'Monday', `0${id.length}:00`),
  turnId,
  onCallTeachersRequired: onCall,
});

const turns = [
  { id: 'morning', name: 'Morning', position: 0 },
  { id: 'evening', name: 'Evening', position: 1 },
];

function school(): SchoolDetail {
  return schoolDetail('s', 'S', {
    turns,
    bellSchedule: [inTurn('a', 'morning', 2), inTurn('b', 'morning', 1), inTurn('c', 'morning'), inTurn('d', 'morning'), inTurn('e', 'evening', 3)],
    teachers: [
      { ...teacher('t1', 'Ana'), onCallByTurn: { morning: 3 } },
      { ...teacher('t2', 'Pau'), onCallByTurn: { morning: 1, evening: 2 } },
    ],
    teacherSlotAvoidances: [
      { teacherId: 't1', timeSlotId: 'a', level: 'Blocked' },
      { teacherId: 't1', timeSlotId: 'b', level: 'Blocked' },
      { teacherId: 't1', timeSlotId: 'c', level: 'Strong' },
      { teacherId: 't2', timeSlotId: 'a', level: 'Soft' },
    ],
  });
}

describe('the on-call figures of a turn', () => {
  it('sum the teachers’ duties against the slots’ requirements', () => {
    expect(turnCover(school(), 'morning')).toEqual({ assigned: 4, required: 3, short: false });
    expect(turnCover(school(), 'evening')).toEqual({ assigned: 2, required: 3, short: true });
    expect(turnCover(school(), 'gone')).toEqual({ assigned: 0, required: 0, short: false });
  });

  it('flag a teacher with more duties than slots left open by blocked avoidances only', () => {
    const [ana, pau] = school().teachers;
    // Four morning slots, two blocked for Ana: 3 duties do not fit in 2.
    expect(openSlots(school(), 't1', 'morning')).toBe(2);
    expect(cellInConflict(school(), ana!, 'morning')).toBe(true);
    expect(openSlots(school(), 't2', 'morning')).toBe(4);
    expect(cellInConflict(school(), pau!, 'morning')).toBe(false);
    expect(turnInConflict(school(), 'morning')).toBe(true);
    expect(turnInConflict(school(), 'evening')).toBe(true);
  });

  it('count who loses duties when a turn goes', () => {
    expect(turnRemovalDuties(school(), 'morning')).toEqual({ teachers: 2, duties: 4 });
    expect(turnRemovalDuties(school(), 'gone')).toEqual({ teachers: 0, duties: 0 });
  });

  it('count the painted slots that require on-call', () => {
    expect(onCallSlotsAmong(school().bellSchedule, ['a', 'c', 'e'])).toBe(2);
    expect(onCallSlotsAmong(school().bellSchedule, ['c', 'd'])).toBe(0);
  });
});

describe('the turn order and colours', () => {
  it.each([
    [0, -1, null],
    [0, 1, ['evening', 'morning']],
    [1, -1, ['evening', 'morning']],
    [1, 1, null],
  ] as const)('moving turn %i by %i gives %j', (index, delta, expected) => {
    expect(movedTurnIds(turns, index, delta)).toEqual(expected);
  });

  it('cycles through eight colours', () => {
    expect(turnColor(0)).toBe('#2f4ea8');
    expect(turnColor(7)).toBe('#8a7d2a');
    expect(turnColor(8)).toBe('#2f4ea8');
  });

  it.each([
    [undefined, turns, 'morning'],
    [{ turnId: 'evening' }, turns, 'evening'],
    [{ turnId: null }, turns, null],
    [{ turnId: 'gone' }, turns, 'morning'],
    [{ turnId: 'gone' }, [], null],
    [undefined, [], null],
  ] as const)('the brush chosen as %j among %j is %j', (choice, list, expected) => {
    expect(effectiveBrush(choice, list)).toBe(expected);
  });
});
