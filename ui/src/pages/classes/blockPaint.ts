import type { CellPosition } from '../slotGrid/slotGrid';

// The target of a paint over some slots: block them unless every one of
// them is shown blocked already, in which case free them. For a single cell
// this is the opposite of its state.
export function blockTarget(ids: readonly string[], shownBlocked: (id: string) => boolean): boolean {
  return !ids.every(shownBlocked);
}

// The cell a shift-press or shift-key ranges from, with the target it had.
export interface BlockAnchor extends CellPosition {
  target: boolean;
}
