import { describe, expect, it } from 'vitest';
import { formatClock, localDay, parseEventTime, relativeDay } from './eventTime';
import { feedGroups, splitPage } from './historyFeed';
import { historyEntry } from './historyTestEntries';

describe('event times', () => {
  it.each([
    ['2025-03-04 09:15:00.123456789 +00:00:00', '2025-03-04T09:15:00.123Z'],
    ['2025-03-04 09:15:00.5 -02:30:00', '2025-03-04T11:45:00.500Z'],
    ['2025-03-04 09:15:00 +01:00', '2025-03-04T08:15:00.000Z'],
  ])('reads %s as its instant', (at, instant) => {
    expect(parseEventTime(at)?.toISOString()).toBe(instant);
  });

  it('shows an unreadable time as written', () => {
    expect(parseEventTime('yesterday at noon')).toBeNull();
  });

  it('shows the local clock and tells today and yesterday apart from older days', () => {
    const now = new Date(2025, 2, 4, 0, 30);
    expect(relativeDay(new Date(2025, 2, 4, 0, 5), now)).toBe('today');
    expect(relativeDay(new Date(2025, 2, 3, 23, 59), now)).toBe('yesterday');
    expect(relativeDay(new Date(2025, 2, 2, 12, 0), now)).toBeNull();
    expect(localDay(new Date(2025, 0, 31, 23, 0))).toBe('2025-1-31');
    expect(formatClock(new Date(2025, 2, 4, 7, 5))).toMatch(/07.05/);
  });
});

describe('history pages', () => {
  it('shows 25 of 26 entries and takes the 25th as the cursor of the older page', () => {
    const received = Array.from({ length: 26 }, (_, index) => historyEntry(30 - index));
    const page = splitPage(received);
    expect(page.entries.map((entry) => entry.version)).toEqual(received.slice(0, 25).map((entry) => entry.version));
    expect(page.olderCursor).toBe(6);
    expect(splitPage(received.slice(0, 25)).olderCursor).toBeNull();
  });

  it('groups consecutive entries of one type and heads each new local day', () => {
    const at = (day: number, hour: number) => {
      const date = new Date(2025, 2, day, hour);
      const offset = -date.getTimezoneOffset();
      const sign = offset >= 0 ? '+' : '-';
      const pad = (n: number) => String(Math.abs(n)).padStart(2, '0');
      return `2025-03-${pad(day)} ${pad(hour)}:00:00.0 ${sign}${pad(Math.trunc(offset / 60))}:${pad(offset % 60)}:00`;
    };
    const groups = feedGroups([
      historyEntry(9, { at: at(5, 10) }),
      historyEntry(8, { at: at(5, 9) }),
      historyEntry(7, { at: at(4, 18) }),
      historyEntry(6, { at: at(4, 17), type: 'teacherAdded' }),
      historyEntry(5, { at: 'unreadable', type: 'teacherAdded' }),
      historyEntry(4, { at: at(4, 12), type: 'subjectAdded' }),
      historyEntry(3, { at: at(3, 12), type: 'subjectAdded' }),
    ]);
    expect(groups.map((group) => group.entries.map((entry) => entry.version))).toEqual([[9, 8, 7], [6, 5], [4, 3]]);
    expect(groups.map((group) => group.heading && localDay(group.heading))).toEqual(['2025-3-5', '2025-3-4', null]);
  });
});
