import { describe, expect, it } from 'vitest';
import type { RosterRepair } from '../../commands/records';
import { translate, setModuleLanguage } from '../../i18n/translate';
import { canApplyRepair, repairKey, repairText } from './repairs';

setModuleLanguage('en');
const t = translate;

const ids = { classGroupId: 'g-1', subjectId: 's-1', electiveBlockId: null };
const noIds = { classGroupId: null, subjectId: null, electiveBlockId: null };

describe('repairs', () => {
  it.each<[RosterRepair, string, string, boolean]>([
    [
      { kind: 'unblockTeacherSlot', teacher: 'Ana Gil', day: 2, start: '09:00', teacherId: 't-1' },
      'unblock-Ana Gil-2-09:00',
      'Unblock Ana Gil — Wednesday 09:00',
      true,
    ],
    [
      { kind: 'unblockTeacherSlot', teacher: 'Ana Gil', day: 0, start: '09:00', teacherId: null },
      'unblock-Ana Gil-0-09:00',
      'Unblock Ana Gil — Monday 09:00',
      false,
    ],
    [
      { kind: 'raiseWeeklyCap', teacher: 'Ana Gil', extra: 2 },
      'cap-Ana Gil',
      'Allow Ana Gil 2 more weekly in-school slot(s)',
      true,
    ],
    [
      { kind: 'easeDailyMinimum', teacher: 'Ana Gil', day: 4, shortfall: 1 },
      'min-Ana Gil-4',
      'Waive the daily teaching minimum for Ana Gil on Friday (short by 1)',
      true,
    ],
    [
      { kind: 'dropSessions', item: '1A · Maths', count: 3, ...ids },
      'drop-1A · Maths',
      "Cannot fit 3 weekly session(s) of 1A · Maths — reduce its hours or widen its teacher's availability",
      true,
    ],
    [
      { kind: 'dropSessions', item: 'Languages', count: 1, ...noIds, electiveBlockId: 'b-1' },
      'drop-Languages',
      "Cannot fit 1 weekly session(s) of Languages — reduce its hours or widen its teacher's availability",
      true,
    ],
    [
      { kind: 'dropSessions', item: '1A · Maths', count: 1, ...noIds, classGroupId: 'g-1' },
      'drop-1A · Maths',
      "Cannot fit 1 weekly session(s) of 1A · Maths — reduce its hours or widen its teacher's availability",
      false,
    ],
    [
      { kind: 'addOnCallCover', day: 1, start: '10:00', missing: 2 },
      'oncall-1-10:00',
      'On-call cover short by 2 — Tuesday 10:00',
      true,
    ],
    [
      { kind: 'completeActivity', activity: 'Tutoring', missing: 1, activityId: 'a-1' },
      'activity-Tutoring',
      'Tutoring is missing 1 weekly hour(s)',
      true,
    ],
    [
      { kind: 'completeActivity', activity: 'Tutoring', missing: 1, activityId: null },
      'activity-Tutoring',
      'Tutoring is missing 1 weekly hour(s)',
      false,
    ],
    [
      { kind: 'addRooms', day: 3, start: '11:00', missing: 1 },
      'rooms-3-11:00',
      '1 more room(s) needed — Thursday 11:00',
      true,
    ],
    [
      { kind: 'addRoomCapacity', room: 'Lab', missing: 2, roomId: 'r-1' },
      'roomcap-Lab',
      'Lab is over-booked — 2 weekly session(s) need another room like it',
      true,
    ],
    [
      { kind: 'addRoomCapacity', room: 'Lab', missing: 2, roomId: null },
      'roomcap-Lab',
      'Lab is over-booked — 2 weekly session(s) need another room like it',
      false,
    ],
    [
      { kind: 'unpinSlot', label: '1A · Maths', day: 5, start: '08:00', ...ids },
      'unpin-1A · Maths-5-08:00',
      'The pin on 1A · Maths at Saturday 08:00 cannot be honored — unpin it',
      true,
    ],
    [
      { kind: 'unpinSlot', label: 'Languages', day: 6, start: '08:00', ...noIds, electiveBlockId: 'b-1' },
      'unpin-Languages-6-08:00',
      'The pin on Languages at Sunday 08:00 cannot be honored — unpin it',
      true,
    ],
    [
      { kind: 'unpinSlot', label: '1A · Maths', day: 0, start: '08:00', ...noIds },
      'unpin-1A · Maths-0-08:00',
      'The pin on 1A · Maths at Monday 08:00 cannot be honored — unpin it',
      false,
    ],
  ])('%j is keyed %s, reads "%s", one-click %s', (repair, key, text, applicable) => {
    expect(repairKey(repair)).toBe(key);
    expect(repairText(t, repair)).toBe(text);
    expect(canApplyRepair(repair)).toBe(applicable);
  });

  it('names a day outside the week Monday, keeping the index in the key', () => {
    const repair: RosterRepair = { kind: 'addRooms', day: 7, start: '09:00', missing: 1 };
    expect(repairText(t, repair)).toBe('1 more room(s) needed — Monday 09:00');
    expect(repairKey(repair)).toBe('rooms-7-09:00');
  });

  it('writes the day in the interface language', () => {
    setModuleLanguage('es');
    try {
      expect(repairText(t, { kind: 'addRooms', day: 1, start: '09:00', missing: 1 })).toContain('Martes');
    } finally {
      setModuleLanguage('en');
    }
  });
});
