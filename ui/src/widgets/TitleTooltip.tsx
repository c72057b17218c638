import { useEffect, useLayoutEffect, useRef, useState } from 'react';
import { createPortal } from 'react-dom';
import { cursorTooltipPosition, focusFromKeyboard, focusTooltipPosition } from './CursorTooltip';
import { focusTooltipText, pointerTooltipSource } from './cutText';
import { popoverContainer } from './popover';
import { windowViewport } from './popoverPosition';
import { watchTooltipTarget, type Point } from './tooltipWatch';
import './tooltip.css';

// How long the pointer rests on an element before its title shows.
export const TITLE_DELAY_MS = 500;

interface Shown {
  text: string;
  target: Element;
  // Where the pointer was when it showed; none when the keyboard focus
  // showed it.
  point: Point | null;
}

// A tooltip of the element's own (`useCursorTooltip`) already speaks for it.
const ownTooltipShown = () => document.querySelector('.cursor-tooltip:not(.title-tooltip)') !== null;

// The tooltips of the `title` attributes, drawn by the interface in place of
// the window's own (the shell turns those off: they never showed for the
// keyboard, and stayed over a dialog or another page when their element was
// covered while the pointer rested), and of the texts cut with an ellipsis,
// which show whole (`cutText.ts`). Whether a text is cut is read as its
// tooltip is due: no element has to put its whole text in a title before
// this listener looks, which it does as the pointer arrives. A tooltip shows
// after the pointer rests on its element, or at once when the keyboard focus
// reaches it, and closes when the pointer leaves, a button is pressed,
// Escape is pressed, the focus goes, or the element is removed, hidden or
// covered. Mounted once.
export function TitleTooltips() {
  const [shown, setShown] = useState<Shown | null>(null);
  const element = useRef<HTMLDivElement>(null);
  const shownTarget = useRef<Element | null>(null);
  shownTarget.current = shown?.target ?? null;

  useEffect(() => {
    let pointer: Point = { x: 0, y: 0 };
    let waiting: { target: Element; timer: number } | null = null;
    const cancel = () => {
      if (waiting) window.clearTimeout(waiting.timer);
      waiting = null;
    };
    const hide = () => {
      cancel();
      setShown(null);
    };
    const onOver = (event: PointerEvent) => {
      pointer = { x: event.clientX, y: event.clientY };
      const source = pointerTooltipSource(event.target);
      if (source !== null && (source.element === waiting?.target || source.element === shownTarget.current)) return;
      setShown(null);
      cancel();
      if (source === null) return;
      const target = source.element;
      const timer = window.setTimeout(() => {
        waiting = null;
        if (ownTooltipShown()) return;
        const text = source.text();
        if (text) setShown({ text, target, point: pointer });
      }, TITLE_DELAY_MS);
      waiting = { target, timer };
    };
    const onMove = (event: PointerEvent) => {
      pointer = { x: event.clientX, y: event.clientY };
    };
    const onOut = (event: PointerEvent) => {
      if (event.relatedTarget === null) hide();
    };
    // Read once the focus has been handled, with the layout it leaves.
    const onFocusIn = (event: FocusEvent) => {
      const target = event.target;
      if (!(target instanceof Element) || !focusFromKeyboard(target)) return;
      cancel();
      const timer = window.setTimeout(() => {
        waiting = null;
        if (ownTooltipShown()) return;
        const text = focusTooltipText(target);
        if (text && document.activeElement === target) setShown({ text, target, point: null });
      });
      waiting = { target, timer };
    };
    const onFocusOut = () => setShown((current) => (current?.point === null ? null : current));
    const onKey = (event: KeyboardEvent) => {
      if (event.key === 'Escape') hide();
    };
    document.addEventListener('pointerover', onOver, true);
    document.addEventListener('pointermove', onMove, true);
    document.addEventListener('pointerout', onOut, true);
    document.addEventListener('pointerdown', hide, true);
    document.addEventListener('focusin', onFocusIn, true);
    document.addEventListener('focusout', onFocusOut, true);
    document.addEventListener('keydown', onKey, true);
    return () => {
      cancel();
      document.removeEventListener('pointerover', onOver, true);
      document.removeEventListener('pointermove', onMove, true);
      document.removeEventListener('pointerout', onOut, true);
      document.removeEventListener('pointerdown', hide, true);
      document.removeEventListener('focusin', onFocusIn, true);
      document.removeEventListener('focusout', onFocusOut, true);
      document.removeEventListener('keydown', onKey, true);
    };
  }, []);

  useLayoutEffect(() => {
    const tip = element.current;
    if (!shown || !tip) return;
    const rect = tip.getBoundingClientRect();
    const size = { width: rect.width, height: rect.height };
    const { x, y } = shown.point
      ? cursorTooltipPosition(shown.point, size, windowViewport())
      : focusTooltipPosition(shown.target.getBoundingClientRect(), size, windowViewport());
    tip.style.transform = `translate(${x}px, ${y}px)`;
  }, [shown]);

  useEffect(() => {
    if (!shown) return;
    return watchTooltipTarget(
      shown.target,
      () => shown.point,
      () => setShown((current) => (current === shown ? null : current)),
      { ignore: () => element.current },
    );
  }, [shown]);

  return (
    shown &&
    createPortal(
      <div ref={element} className="cursor-tooltip title-tooltip" role="tooltip">
        {shown.text}
      </div>,
      popoverContainer(shown.target),
    )
  );
}
