import type { AvoidanceLevel, SchoolDetail, TimeSlotDto, Uuid } from '../../commands/records';
import { WEEKDAYS } from '../../school/domain';

// No level is a free slot.
export type Level = AvoidanceLevel | null;

// What a click does to a slot: free → avoid → strongly avoid → blocked → free.
export function nextLevel(level: Level): Level {
  switch (level) {
    case null:
      return 'Soft';
    case 'Soft':
      return 'Strong';
    case 'Strong':
      return 'Blocked';
    case 'Blocked':
      return null;
  }
}

export interface GridRow {
  start: string;
  end: string;
  // One per weekday: the slot of that day with exactly this start and end.
  cells: (TimeSlotDto | null)[];
}

// The week as a grid: the weekdays as columns, each distinct start and end
// among all the bell schedule's slots (of any day and kind) as a row, rows
// by their start.
export function avoidanceGrid(bellSchedule: readonly TimeSlotDto[]): GridRow[] {
  const rows = new Map<string, GridRow>();
  for (const slot of bellSchedule) {
    const key = `${slot.startTime}\u0000${slot.endTime}`;
    const row = rows.get(key) ?? { start: slot.startTime, end: slot.endTime, cells: WEEKDAYS.map(() => null) };
    rows.set(key, row);
    const column = WEEKDAYS.indexOf(slot.dayOfWeek);
    if (column >= 0 && row.cells[column] === null) row.cells[column] = slot;
  }
  return [...rows.values()].sort((a, b) =>
    a.start === b.start ? (a.end < b.end ? -1 : a.end > b.end ? 1 : 0) : a.start < b.start ? -1 : 1,
  );
}

export function teacherLevels(school: SchoolDetail, teacherId: Uuid): Map<Uuid, AvoidanceLevel> {
  return new Map(
    school.teacherSlotAvoidances
      .filter((avoidance) => avoidance.teacherId === teacherId)
      .map((avoidance) => [avoidance.timeSlotId, avoidance.level]),
  );
}

const idsOf = (cells: (TimeSlotDto | null)[]) => cells.flatMap((cell) => (cell ? [cell.id] : []));

export const columnSlots = (grid: readonly GridRow[], column: number) =>
  idsOf(grid.map((row) => row.cells[column] ?? null));

export const rowSlots = (grid: readonly GridRow[], row: number) => idsOf(grid[row]?.cells ?? []);

// The slots of the rectangle between two cells, both included.
export function rectangleSlots(
  grid: readonly GridRow[],
  from: { row: number; column: number },
  to: { row: number; column: number },
): Uuid[] {
  const rows = grid.slice(Math.min(from.row, to.row), Math.max(from.row, to.row) + 1);
  const [left, right] = [Math.min(from.column, to.column), Math.max(from.column, to.column)];
  return rows.flatMap((row) => idsOf(row.cells.slice(left, right + 1)));
}

// The level every one of the slots has; none when they differ, when none is
// set, or when there are no slots.
export function commonLevel(slotIds: readonly Uuid[], levels: ReadonlyMap<Uuid, AvoidanceLevel>): Level {
  const first = levels.get(slotIds[0] ?? '') ?? null;
  return slotIds.every((id) => (levels.get(id) ?? null) === first) ? first : null;
}
