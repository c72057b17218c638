import { useCallback, useLayoutEffect, useRef, useState, type PointerEvent, type ReactNode } from 'react';
import { createPortal } from 'react-dom';
import { popoverContainer } from './popover';
import { WINDOW_MARGIN, windowViewport, type Viewport } from './popoverPosition';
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

export interface TooltipHandlers {
  onPointerEnter(event: PointerEvent<Element>): void;
  onPointerMove(event: PointerEvent<Element>): void;
  onPointerLeave(): void;
}

export type TooltipBind = (text: string) => TooltipHandlers;

interface Shown {
  text: string;
  container: HTMLElement;
}

// A tooltip that follows the pointer: spread `bind(text)` on any element and
// place `tooltip` once in the owner. Line breaks in the text start new lines.
export function useCursorTooltip(): { bind: TooltipBind; tooltip: ReactNode } {
  const [shown, setShown] = useState<Shown | null>(null);
  const element = useRef<HTMLDivElement>(null);
  const pointer = useRef({ x: 0, y: 0 });
  // Measured once per shown text.
  const size = useRef<{ width: number; height: number } | null>(null);
  const frame = useRef<number | null>(null);

  const place = useCallback(() => {
    frame.current = null;
    const tip = element.current;
    if (!tip) return;
    const first = size.current === null;
    if (first) {
      const rect = tip.getBoundingClientRect();
      size.current = { width: rect.width, height: rect.height };
    }
    const { x, y } = cursorTooltipPosition(pointer.current, size.current!, windowViewport());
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

  const bind = useCallback<TooltipBind>(
    (text) => ({
      onPointerEnter: (event) => {
        pointer.current = { x: event.clientX, y: event.clientY };
        size.current = null;
        setShown({ text, container: popoverContainer(event.currentTarget) });
      },
      onPointerMove: (event) => {
        pointer.current = { x: event.clientX, y: event.clientY };
        if (frame.current === null) frame.current = requestAnimationFrame(place);
      },
      onPointerLeave: () => {
        if (frame.current !== null) cancelAnimationFrame(frame.current);
        frame.current = null;
        setShown(null);
      },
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
