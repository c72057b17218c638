import { describe, expect, it } from 'vitest';
import { slot } from '../../test/schools';
import { columnSlotIds, rectangleSlotIds, rowSlotIds, slotGrid } from './slotGrid';

const timed = (id: string, day: Parameters<typeof slot>[1], start: string, end: string) => ({
  ...slot(id, day, start),
  endTime: end,
});

describe('the slot grid', () => {
  it('has one row per distinct start and end, ordered by start, and one cell per weekday', () => {
    const grid = slotGrid([
      timed('tue-9', 'Tuesday', '09:00', '10:00'),
      timed('mon-8', 'Monday', '08:00', '09:00'),
      timed('mon-9', 'Monday', '09:00', '10:00'),
      timed('fri-9b', 'Friday', '09:00', '09:30'),
    ]);
    expect(grid.rows.map((row) => `${row.start}-${row.end}`)).toEqual(['08:00-09:00', '09:00-09:30', '09:00-10:00']);
    expect(grid.rows.map((row) => row.cells.map((cell) => cell?.id ?? null))).toEqual([
      ['mon-8', null, null, null, null],
      [null, null, null, null, 'fri-9b'],
      ['mon-9', 'tue-9', null, null, null],
    ]);
  });

  it('gives slots of the weekend a row whose weekday cells stay empty', () => {
    const grid = slotGrid([timed('sat', 'Saturday', '10:00', '11:00')]);
    expect(grid.rows).toHaveLength(1);
    expect(grid.rows[0]!.cells).toEqual([null, null, null, null, null]);
    expect(rowSlotIds(grid.rows[0]!)).toEqual([]);
    expect(columnSlotIds(grid, 0)).toEqual([]);
  });

  it('collects columns, rows and rectangles, skipping empty cells, whichever corner comes first', () => {
    const grid = slotGrid([
      timed('mon-8', 'Monday', '08:00', '09:00'),
      timed('tue-8', 'Tuesday', '08:00', '09:00'),
      timed('wed-8', 'Wednesday', '08:00', '09:00'),
      timed('mon-9', 'Monday', '09:00', '10:00'),
      timed('wed-9', 'Wednesday', '09:00', '10:00'),
      timed('mon-10', 'Monday', '10:00', '11:00'),
    ]);
    expect(columnSlotIds(grid, 0)).toEqual(['mon-8', 'mon-9', 'mon-10']);
    expect(rowSlotIds(grid.rows[1]!)).toEqual(['mon-9', 'wed-9']);
    const square = ['tue-8', 'wed-8', 'wed-9'];
    expect(rectangleSlotIds(grid, { row: 0, column: 1 }, { row: 1, column: 2 })).toEqual(square);
    expect(rectangleSlotIds(grid, { row: 1, column: 2 }, { row: 0, column: 1 })).toEqual(square);
    expect(rectangleSlotIds(grid, { row: 2, column: 0 }, { row: 2, column: 0 })).toEqual(['mon-10']);
  });
});
