import { describe, expect, it } from 'vitest';
import { cursorTooltipPosition } from './CursorTooltip';
import { popoverPosition, clampToWindow } from './popoverPosition';
import { colorPopoverPosition } from './SubjectColorPicker';

const viewport = { width: 1000, height: 800 };

describe('popoverPosition', () => {
  it.each([
    // anchor (top, bottom, left), natural height, width → top, left, maxHeight
    ['opens below when it fits', [100, 130, 50], 200, 300, { top: 134, left: 50, maxHeight: 658 }],
    ['keeps 8 px from the left edge', [100, 130, 2], 200, 300, { top: 134, left: 8, maxHeight: 658 }],
    ['shifts left to stay inside the right edge', [100, 130, 900], 200, 300, { top: 134, left: 692, maxHeight: 658 }],
    ['opens above near the bottom when above has more room', [700, 730, 50], 300, 300, { top: 396, left: 50, maxHeight: 688 }],
    [
      'opens above with the limit of the room above when even that is short',
      [700, 730, 50],
      900,
      300,
      { top: 8, left: 50, maxHeight: 688 },
    ],
    [
      'stays below with a reduced limit when above has less room',
      [300, 330, 50],
      600,
      300,
      { top: 334, left: 50, maxHeight: 458 },
    ],
    ['stays below when both sides have the same room', [388, 400, 50], 500, 300, { top: 404, left: 50, maxHeight: 388 }],
    ['never gives a negative limit', [-50, 900, 50], 100, 300, { top: -54, left: 50, maxHeight: 0 }],
  ] as const)('%s', (_, [top, bottom, left], height, width, placement) => {
    expect(popoverPosition({ top, bottom, left }, height, width, viewport)).toEqual(placement);
  });
});

describe('cursorTooltipPosition', () => {
  const size = { width: 200, height: 40 };
  it.each([
    ['sits 14 px right of the pointer, centred on it', { x: 100, y: 300 }, { x: 114, y: 280 }],
    ['flips to the left of the pointer near the right edge', { x: 850, y: 300 }, { x: 636, y: 280 }],
    ['is clamped to the left margin when neither side fits', { x: 120, y: 300 }, { x: 134, y: 280 }],
    ['is clamped to the top margin', { x: 100, y: 5 }, { x: 114, y: 8 }],
    ['is clamped to the bottom margin', { x: 100, y: 799 }, { x: 114, y: 752 }],
    ['uses whole pixels', { x: 100.4, y: 300.6 }, { x: 114, y: 281 }],
  ])('%s', (_, pointer, position) => {
    expect(cursorTooltipPosition(pointer, size, viewport)).toEqual(position);
  });

  it('clamps into the window when the tooltip is wider than both sides', () => {
    expect(cursorTooltipPosition({ x: 500, y: 300 }, { width: 900, height: 40 }, viewport)).toEqual({ x: 8, y: 280 });
  });
});

describe('menu and colour popover placement', () => {
  it.each([
    [{ x: 10, y: 10 }, { left: 10, top: 10 }],
    [{ x: 3, y: 2 }, { left: 8, top: 8 }],
    [{ x: 950, y: 790 }, { left: 792, top: 692 }],
  ])('keeps a 200 × 100 menu at %j inside the window at %j', (pointer, position) => {
    expect(clampToWindow(pointer.x, pointer.y, 200, 100, viewport)).toEqual(position);
  });

  it.each([
    [{ left: 100, bottom: 40 }, { top: 46, left: 100 }],
    [{ left: 772, bottom: 40 }, { top: 46, left: 772 }],
    [{ left: 773, bottom: 40 }, { top: 46, left: 772 }],
  ])('opens the colour popover of a swatch at %j at %j', (trigger, position) => {
    expect(colorPopoverPosition(trigger, 1000)).toEqual(position);
  });
});
