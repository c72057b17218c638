export interface AnchorRect {
  top: number;
  bottom: number;
  left: number;
}

export interface Viewport {
  width: number;
  height: number;
}

export interface PopoverPlacement {
  top: number;
  left: number;
  maxHeight: number;
}

// Popovers and menus keep this far from the window's edges.
export const WINDOW_MARGIN = 8;
// Distance between an anchor and the popover it opens.
export const ANCHOR_GAP = 4;

// Places a popover under its anchor, or over it when the popover does not fit
// below and there is more room above. The height limit is the room on the
// chosen side.
export function popoverPosition(
  anchor: AnchorRect,
  height: number,
  width: number,
  viewport: Viewport,
): PopoverPlacement {
  const left = Math.max(WINDOW_MARGIN, Math.min(anchor.left, viewport.width - width - WINDOW_MARGIN));
  const below = viewport.height - anchor.bottom - ANCHOR_GAP - WINDOW_MARGIN;
  const above = anchor.top - ANCHOR_GAP - WINDOW_MARGIN;
  const opensAbove = height > below && above > below;
  const maxHeight = Math.max(0, opensAbove ? above : below);
  const placedHeight = Math.min(height, maxHeight);
  const top = opensAbove ? anchor.top - ANCHOR_GAP - placedHeight : anchor.bottom + ANCHOR_GAP;
  return { top, left, maxHeight };
}

// Keeps a box of the given size inside the window, its top-left corner as
// near to (x, y) as the margins allow.
export function clampToWindow(
  x: number,
  y: number,
  width: number,
  height: number,
  viewport: Viewport,
): { left: number; top: number } {
  return {
    left: Math.max(WINDOW_MARGIN, Math.min(x, viewport.width - width - WINDOW_MARGIN)),
    top: Math.max(WINDOW_MARGIN, Math.min(y, viewport.height - height - WINDOW_MARGIN)),
  };
}

export function windowViewport(): Viewport {
  return { width: window.innerWidth, height: window.innerHeight };
}
