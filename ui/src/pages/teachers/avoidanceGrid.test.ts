import { describe, expect, it } from 'vitest';
import type { AvoidanceLevel, TimeSlotDto } from '../../commands/records';
import { timeSlot } from './fixtures';
import { avoidanceGrid, columnSlots, commonLevel, nextLevel, rectangleSlots, rowSlots } from './avoidanceGrid';

const schedule = [
  timeSlot('tue-9', 'Tuesday', '09:00', '10:00'),
  timeSlot('mon-8', 'Monday', '08:00', '09:00'),
  timeSlot('mon-9', 'Monday', '09:00', '10:00'),
  timeSlot('wed-9b', 'Wednesday', '09:00', '09:30', 'Break'),
  timeSlot('fri-8', 'Friday', '08:00', '09:00'),
  timeSlot('sat-11', 'Saturday', '11:00', '12:00'),
];

describe('the avoidance grid', () => {
  const grid = avoidanceGrid(schedule);
  const ids = (cells: (TimeSlotDto | null)[]) => cells.map((cell) => cell?.id ?? null);

  it('has a row per distinct start and end, by start, and a column per weekday', () => {
    expect(grid.map((row) => [row.start, row.end, ids(row.cells)])).toEqual([
      ['08:00', '09:00', ['mon-8', null, null, null, 'fri-8']],
      ['09:00', '09:30', [null, null, 'wed-9b', null, null]],
      ['09:00', '10:00', ['mon-9', 'tue-9', null, null, null]],
      // Saturday's slot makes a row without any usable cell.
      ['11:00', '12:00', [null, null, null, null, null]],
    ]);
  });

  it('collects the slots of a day, a row and a rectangle, skipping empty cells', () => {
    expect(columnSlots(grid, 0)).toEqual(['mon-8', 'mon-9']);
    expect(columnSlots(grid, 3)).toEqual([]);
    expect(rowSlots(grid, 2)).toEqual(['mon-9', 'tue-9']);
    expect(rectangleSlots(grid, { row: 2, column: 2 }, { row: 0, column: 0 })).toEqual(['mon-8', 'wed-9b', 'mon-9', 'tue-9']);
  });

  it('cycles a level: free, avoid, strongly avoid, blocked, free', () => {
    expect([null, 'Soft', 'Strong', 'Blocked'].map((level) => nextLevel(level as AvoidanceLevel | null))).toEqual([
      'Soft',
      'Strong',
      'Blocked',
      null,
    ]);
  });

  it.each<[string, Record<string, AvoidanceLevel>, AvoidanceLevel | null]>([
    ['all blocked', { a: 'Blocked', b: 'Blocked' }, 'Blocked'],
    ['mixed', { a: 'Blocked', b: 'Soft' }, null],
    ['one unset', { a: 'Soft' }, null],
    ['none set', {}, null],
  ])('gives the common level of %s', (_, levels, common) => {
    expect(commonLevel(['a', 'b'], new Map(Object.entries(levels)))).toBe(common);
  });
});
