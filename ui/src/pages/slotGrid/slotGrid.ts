import type { DayOfWeek, TimeSlotDto, Uuid } from '../../commands/records';
import { WEEKDAYS } from '../../school/domain';

// The week as a grid of slots: one column per weekday, one row per distinct
// (start, end) pair of the slots considered, ordered by start. A cell holds
// the slot of that weekday with exactly that start and end, if any. Slots on
// other days still give their times a row, whose cells stay empty.

export interface GridRow {
  start: string;
  end: string;
  // One per column, null for an empty cell.
  cells: (TimeSlotDto | null)[];
}

export interface SlotGrid {
  days: readonly DayOfWeek[];
  rows: GridRow[];
}

const timesKey = (slot: { startTime: string; endTime: string }) => `${slot.startTime}|${slot.endTime}`;

export function slotGrid(slots: readonly TimeSlotDto[], days: readonly DayOfWeek[] = WEEKDAYS): SlotGrid {
  const rows = new Map<string, GridRow>();
  for (const slot of slots) {
    const key = timesKey(slot);
    if (!rows.has(key)) rows.set(key, { start: slot.startTime, end: slot.endTime, cells: days.map(() => null) });
    const column = days.indexOf(slot.dayOfWeek);
    if (column >= 0) rows.get(key)!.cells[column] ??= slot;
  }
  const ordered = [...rows.values()].sort((a, b) =>
    a.start === b.start ? (a.end < b.end ? -1 : a.end > b.end ? 1 : 0) : a.start < b.start ? -1 : 1,
  );
  return { days, rows: ordered };
}

export function columnSlotIds(grid: SlotGrid, column: number): Uuid[] {
  return grid.rows.flatMap((row) => (row.cells[column] ? [row.cells[column]!.id] : []));
}

export function rowSlotIds(row: GridRow): Uuid[] {
  return row.cells.flatMap((cell) => (cell ? [cell.id] : []));
}

export interface CellPosition {
  row: number;
  column: number;
}

// The slots of every non-empty cell in the rectangle spanned by two cells.
export function rectangleSlotIds(grid: SlotGrid, from: CellPosition, to: CellPosition): Uuid[] {
  const [top, bottom] = [Math.min(from.row, to.row), Math.max(from.row, to.row)];
  const [left, right] = [Math.min(from.column, to.column), Math.max(from.column, to.column)];
  const ids: Uuid[] = [];
  for (let row = top; row <= bottom; row += 1) {
    for (let column = left; column <= right; column += 1) {
      const cell = grid.rows[row]?.cells[column];
      if (cell) ids.push(cell.id);
    }
  }
  return ids;
}
