import type { DayOfWeek, SlotKind, TimeSlotDto } from '../../commands/records';
import { ALL_DAYS, WEEKDAYS } from '../../school/domain';
import { minutesOf } from '../slotGrid/time';

// The on-call teachers a new slot asks for until the user says otherwise.
export const DEFAULT_ON_CALL: Readonly<Record<SlotKind, number>> = { Class: 2, Break: 3 };

// The add form's day: one day, or the five weekdays at once.
export const WEEKDAYS_CHOICE = 'Weekdays';
export type DayChoice = DayOfWeek | typeof WEEKDAYS_CHOICE;

// "55m", "2h", "1h 30m"; nothing when the end is not after the start.
export function slotDuration(start: string, end: string): string | null {
  const from = minutesOf(start);
  const to = minutesOf(end);
  if (from === null || to === null || to <= from) return null;
  const minutes = to - from;
  if (minutes < 60) return `${minutes}m`;
  const hours = Math.floor(minutes / 60);
  const rest = minutes % 60;
  return rest === 0 ? `${hours}h` : `${hours}h ${rest}m`;
}

export interface DayColumn {
  day: DayOfWeek;
  // Ordered by start time.
  slots: TimeSlotDto[];
}

// The week grid's columns: every weekday, and Saturday or Sunday only while
// they have a slot.
export function weekColumns(bellSchedule: readonly TimeSlotDto[]): DayColumn[] {
  return ALL_DAYS.flatMap((day) => {
    const slots = bellSchedule
      .filter((slot) => slot.dayOfWeek === day)
      .sort((a, b) => (a.startTime < b.startTime ? -1 : a.startTime > b.startTime ? 1 : 0));
    return WEEKDAYS.includes(day) || slots.length > 0 ? [{ day, slots }] : [];
  });
}

// Where a day's slots can be copied: every other column's day.
export function copyTargets(columns: readonly DayColumn[], from: DayOfWeek): DayOfWeek[] {
  return columns.map((column) => column.day).filter((day) => day !== from);
}

export const COPY_MENU_WIDTH = 200;

// The copy menu hangs 6 px under its button, right edges aligned, and stays
// 8 px inside the window.
export function copyMenuPosition(
  button: { right: number; bottom: number },
  windowWidth: number,
): { left: number; top: number } {
  return {
    left: Math.max(8, Math.min(button.right - COPY_MENU_WIDTH, windowWidth - COPY_MENU_WIDTH - 8)),
    top: button.bottom + 6,
  };
}
