import { describe, expect, it } from 'vitest';
import type { TimeSlotDto } from '../../commands/records';
import { slot } from '../../test/schools';
import { copyMenuPosition, copyTargets, slotDuration, weekColumns } from './bellRules';

describe('the slot duration', () => {
  it.each([
    ['08:00', '08:55', '55m'],
    ['08:00', '10:00', '2h'],
    ['08:00', '09:30', '1h 30m'],
    ['23:00', '23:01', '1m'],
    ['09:00', '09:00', null],
    ['10:00', '09:00', null],
    ['8h', '09:00', null],
  ])('from %s to %s is %s', (start, end, expected) => {
    expect(slotDuration(start, end)).toBe(expected);
  });
});

describe('the week grid columns', () => {
  const days = (slots: TimeSlotDto[]) => weekColumns(slots).map((column) => column.day);
  const weekdays = ['Monday', 'Tuesday', 'Wednesday', 'Thursday', 'Friday'];

  it('are every weekday, and Saturday or Sunday only while they have slots', () => {
    expect(days([])).toEqual(weekdays);
    expect(days([slot('sat', 'Saturday', '10:00')])).toEqual([...weekdays, 'Saturday']);
    expect(days([slot('sun', 'Sunday', '10:00')])).toEqual([...weekdays, 'Sunday']);
  });

  it('hold their slots ordered by start', () => {
    const [monday] = weekColumns([slot('b', 'Monday', '10:00'), slot('a', 'Monday', '08:00'), slot('c', 'Tuesday', '09:00')]);
    expect(monday!.slots.map((s) => s.id)).toEqual(['a', 'b']);
  });

  it('give each day every other column as a copy target', () => {
    const columns = weekColumns([slot('sat', 'Saturday', '10:00'), slot('mon', 'Monday', '08:00')]);
    expect(copyTargets(columns, 'Monday')).toEqual(['Tuesday', 'Wednesday', 'Thursday', 'Friday', 'Saturday']);
    expect(copyTargets(weekColumns([slot('mon', 'Monday', '08:00')]), 'Monday')).toEqual([
      'Tuesday',
      'Wednesday',
      'Thursday',
      'Friday',
    ]);
  });
});

describe('the copy menu position', () => {
  it.each([
    [{ right: 600, bottom: 100 }, 1600, { left: 400, top: 106 }],
    [{ right: 150, bottom: 40 }, 1600, { left: 8, top: 46 }],
    [{ right: 1599, bottom: 40 }, 1600, { left: 1392, top: 46 }],
  ])('under a button at %j in a window %i wide is %j', (button, width, expected) => {
    expect(copyMenuPosition(button, width)).toEqual(expected);
  });
});
