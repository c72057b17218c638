import type { ComplementaryActivityDto, TimeSlotDto } from '../../commands/records';

// Records of the teachers' tests, with what they do not care about filled in.

export const activity = (
  id: string,
  code: string,
  weeklyHours: number,
  parts: Partial<ComplementaryActivityDto> = {},
): ComplementaryActivityDto => ({
  id,
  name: `Activity ${code}`,
  code,
  color: '#059669',
  weeklyHours,
  participants: { kind: 'all' },
  scheduling: 'independent',
  countsAsTeachingLoad: false,
  ...parts,
});

export const timeSlot = (
  id: string,
  dayOfWeek: TimeSlotDto['dayOfWeek'],
  startTime: string,
  endTime: string,
  kind: TimeSlotDto['kind'] = 'Class',
): TimeSlotDto => ({ id, dayOfWeek, startTime, endTime, onCallTeachersRequired: 0, kind, turnId: null });
