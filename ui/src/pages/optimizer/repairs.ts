import type { RosterRepair } from '../../commands/records';
import type { I18nValue } from '../../i18n/I18nProvider';
import { ALL_DAYS } from '../../school/domain';

type Translate = I18nValue['t'];

// The optimizer numbers days from 0 = Monday; an index outside the week is
// shown as Monday rather than as nothing.
export function dayName(t: Translate, index: number): string {
  return t(`day.${ALL_DAYS[index] ?? 'Monday'}`);
}

// Identifies a repair in the suggested list and in the set applied on the
// page. Built from what the user sees, with the day as its index.
export function repairKey(repair: RosterRepair): string {
  switch (repair.kind) {
    case 'unblockTeacherSlot':
      return `unblock-${repair.teacher}-${repair.day}-${repair.start}`;
    case 'raiseWeeklyCap':
      return `cap-${repair.teacher}`;
    case 'easeDailyMinimum':
      return `min-${repair.teacher}-${repair.day}`;
    case 'dropSessions':
      return `drop-${repair.item}`;
    case 'addOnCallCover':
      return `oncall-${repair.day}-${repair.start}`;
    case 'completeActivity':
      return `activity-${repair.activity}`;
    case 'addRooms':
      return `rooms-${repair.day}-${repair.start}`;
    case 'addRoomCapacity':
      return `roomcap-${repair.room}`;
    case 'unpinSlot':
      return `unpin-${repair.label}-${repair.day}-${repair.start}`;
  }
}

export function repairText(t: Translate, repair: RosterRepair): string {
  switch (repair.kind) {
    case 'unblockTeacherSlot':
      return t('optimizer.repairUnblockTeacher', {
        teacher: repair.teacher,
        day: dayName(t, repair.day),
        start: repair.start,
      });
    case 'raiseWeeklyCap':
      return t('optimizer.repairRaiseCap', { teacher: repair.teacher, extra: repair.extra });
    case 'easeDailyMinimum':
      return t('optimizer.repairEaseMinimum', {
        teacher: repair.teacher,
        day: dayName(t, repair.day),
        count: repair.shortfall,
      });
    case 'dropSessions':
      return t('optimizer.repairDropSessions', { item: repair.item, count: repair.count });
    case 'addOnCallCover':
      return t('optimizer.repairOnCall', { day: dayName(t, repair.day), start: repair.start, count: repair.missing });
    case 'completeActivity':
      return t('optimizer.repairActivity', { activity: repair.activity, count: repair.missing });
    case 'addRooms':
      return t('optimizer.repairAddRooms', { day: dayName(t, repair.day), start: repair.start, count: repair.missing });
    case 'addRoomCapacity':
      return t('optimizer.repairRoomCapacity', { room: repair.room, count: repair.missing });
    case 'unpinSlot':
      return t('optimizer.repairUnpin', { label: repair.label, day: dayName(t, repair.day), start: repair.start });
  }
}

// Whether the school can take the repair in one click: the repairs that name
// what they change need its identifier.
export function canApplyRepair(repair: RosterRepair): boolean {
  switch (repair.kind) {
    case 'unblockTeacherSlot':
      return Boolean(repair.teacherId);
    case 'dropSessions':
    case 'unpinSlot':
      return Boolean((repair.classGroupId && repair.subjectId) || repair.electiveBlockId);
    case 'completeActivity':
      return Boolean(repair.activityId);
    case 'addRoomCapacity':
      return Boolean(repair.roomId);
    case 'raiseWeeklyCap':
    case 'easeDailyMinimum':
    case 'addOnCallCover':
    case 'addRooms':
      return true;
  }
}
