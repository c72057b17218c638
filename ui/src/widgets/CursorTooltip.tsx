import {
  useCallback,
  useEffect,
  useLayoutEffect,
  useRef,
  useState,
  type FocusEvent,
  type PointerEvent,
  type ReactNode,
} from 'react';
import { createPortal } from 'react-dom';
import { popoverContainer } from './popover';
import { ANCHOR_GAP, WINDOW_MARGIN, windowViewport, type AnchorRect, type Viewport } from './popoverPosition';
import { watchTooltipTarget } from './tooltipWatch';
import './tooltip.css';

// Horizontal distance between the pointer and the tooltip.
export const TOOLTIP_OFFSET = 14;

// Beside the pointer on the right, flipped to the left when it would leave
// the window, vertically centred on the pointer, always inside the window.
export function cursorTooltipPosition(
  pointer: { x: number; y: number },
  size: { width: number; height: number },
  viewport: Viewport,
): { x: number; y: number } {
  let x = pointer.x + TOOLTIP_OFFSET;
  if (x + size.width > viewport.width - WINDOW_MARGIN) x = pointer.x - TOOLTIP_OFFSET - size.width;
  x = Math.max(WINDOW_MARGIN, Math.min(x, viewport.width - size.width - WINDOW_MARGIN));
  const y = Math.max(
    WINDOW_MARGIN,
    Math.min(pointer.y - size.height / 2, viewport.height - size.height - WINDOW_MARGIN),
  );
  return { x: Math.round(x), y: Math.round(y) };
}

// Under an element that has the keyboard focus, above it when it does not
// fit below, left-aligned with it; always inside the window.
export function focusTooltipPosition(
  anchor: AnchorRect,
  size: { width: number; height: number },
  viewport: Viewport,
): { x: number; y: number } {
  let y = anchor.bottom + ANCHOR_GAP;
  if (y + size.height > viewport.height - WINDOW_MARGIN) y = anchor.top - ANCHOR_GAP - size.height;
  const x = Math.max(WINDOW_MARGIN, Math.min(anchor.left, viewport.width - size.width - WINDOW_MARGIN));
  y = Math.max(WINDOW_MARGIN, Math.min(y, viewport.height - size.height - WINDOW_MARGIN));
  return { x: Math.round(x), y: Math.round(y) };
}

// Focus shows a tooltip only when it came from the keyboard, as the focus
// ring does; a click that focuses a button shows none.
export function focusFromKeyboard(element: Element): boolean {
  try {
    return element.matches(':focus-visible');
  } catch {
    return false;
  }
}

export interface TooltipHandlers {
  onPointerEnter(event: PointerEvent<Element>): void;
  onPointerMove(event: PointerEvent<Element>): void;
  onPointerLeave(): void;
  onFocus(event: FocusEvent<Element>): void;
  onBlur(): void;
}

export type TooltipBind = (text: string) => TooltipHandlers;

interface Shown {
  text: string;
  container: HTMLElement;
  target: Element;
  // Opened by the keyboard focus (placed under the target) or by the pointer.
  byFocus: boolean;
}

// A tooltip that follows the pointer: spread `bind(text)` on any element and
// place `tooltip` once in the owner. Line breaks in the text start new lines.
// Keyboard focus on the element shows it too, under the element. It closes
// when the pointer leaves or the focus goes, and also when its element is
// removed, hidden or covered (a dialog over it, another page).
export function useCursorTooltip(): { bind: TooltipBind; tooltip: ReactNode } {
  const [shown, setShown] = useState<Shown | null>(null);
  const element = useRef<HTMLDivElement>(null);
  const pointer = useRef({ x: 0, y: 0 });
  // Measured once per shown text.
  const size = useRef<{ width: number; height: number } | null>(null);
  const frame = useRef<number | null>(null);
  const shownRef = useRef<Shown | null>(null);
  shownRef.current = shown;

  const place = useCallback(() => {
    frame.current = null;
    const tip = element.current;
    if (!tip) return;
    const first = size.current === null;
    if (first) {
      const rect = tip.getBoundingClientRect();
      size.current = { width: rect.width, height: rect.height };
    }
    const target = shownRef.current;
    const { x, y } = target?.byFocus
      ? focusTooltipPosition(target.target.getBoundingClientRect(), size.current!, windowViewport())
      : cursorTooltipPosition(pointer.current, size.current!, windowViewport());
    // The first placement jumps; later ones glide.
    tip.classList.toggle('is-gliding', !first);
    tip.style.transform = `translate(${x}px, ${y}px)`;
  }, []);

  useLayoutEffect(() => {
    if (shown) place();
  }, [shown, place]);

  useLayoutEffect(
    () => () => {
      if (frame.current !== null) cancelAnimationFrame(frame.current);
    },
    [],
  );

  useEffect(() => {
    if (!shown) return;
    return watchTooltipTarget(
      shown.target,
      () => (shown.byFocus ? null : pointer.current),
      () => setShown((current) => (current === shown ? null : current)),
      { ignore: () => element.current },
    );
  }, [shown]);

  const bind = useCallback<TooltipBind>(
    (text) => ({
      onPointerEnter: (event) => {
        pointer.current = { x: event.clientX, y: event.clientY };
        size.current = null;
        const target = event.currentTarget;
        setShown({ text, container: popoverContainer(target), target, byFocus: false });
      },
      onPointerMove: (event) => {
        pointer.current = { x: event.clientX, y: event.clientY };
        if (frame.current === null) frame.current = requestAnimationFrame(place);
      },
      onPointerLeave: () => {
        if (frame.current !== null) cancelAnimationFrame(frame.current);
        frame.current = null;
        setShown((current) => (current?.byFocus ? current : null));
      },
      onFocus: (event) => {
        const target = event.currentTarget;
        if (!focusFromKeyboard(target)) return;
        size.current = null;
        setShown({ text, container: popoverContainer(target), target, byFocus: true });
      },
      onBlur: () => setShown((current) => (current?.byFocus ? null : current)),
    }),
    [place],
  );

  const tooltip =
    shown &&
    createPortal(
      <div ref={element} className="cursor-tooltip" role="tooltip">
        {shown.text}
      </div>,
      shown.container,
    );
  return { bind, tooltip };
}
