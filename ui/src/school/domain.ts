import type { DayOfWeek } from '../commands/records';

export const WEEKDAYS: readonly DayOfWeek[] = ['Monday', 'Tuesday', 'Wednesday', 'Thursday', 'Friday'];
export const ALL_DAYS: readonly DayOfWeek[] = [...WEEKDAYS, 'Saturday', 'Sunday'];

// The longest ID-card text the school accepts: 32 characters, not 31.
export const TEACHER_ID_MAX = 32;
