import { useEffect, useLayoutEffect, useRef, type ReactNode, type RefObject } from 'react';
import { createPortal } from 'react-dom';
import { popoverPosition, windowViewport } from './popoverPosition';

// What the popovers of the kit share: where they are placed in the document,
// how they close from outside, and how the selects place them.

// A popover whose anchor sits inside an open dialog lives in that dialog, so
// that it is drawn above the dialog; elsewhere it lives on the body.
export function popoverContainer(anchor: Element | null): HTMLElement {
  return (anchor?.closest('dialog[open]') as HTMLElement | null) ?? document.body;
}

// Puts a popover into its container. Inside a dialog a transparent scrim lies
// behind it, so that a press beside the popover closes the popover instead of
// reaching the dialog (whose backdrop would close the dialog).
export function PopoverLayer({
  anchor,
  onDismiss,
  children,
}: {
  anchor: Element | null;
  onDismiss(): void;
  children: ReactNode;
}) {
  const container = popoverContainer(anchor);
  const inDialog = container !== document.body;
  return createPortal(
    <>
      {inDialog && <div className="popover-scrim" onMouseDown={onDismiss} />}
      {children}
    </>,
    container,
  );
}

// While `open`, closes on a mouse press outside every element of `inside`,
// on any scroll outside the popover and on a window resize.
export function useOutsideDismiss(
  open: boolean,
  popover: RefObject<HTMLElement | null>,
  inside: readonly RefObject<HTMLElement | null>[],
  onDismiss: () => void,
): void {
  const latest = useRef({ onDismiss, inside });
  latest.current = { onDismiss, inside };

  useEffect(() => {
    if (!open) return;
    const contains = (ref: RefObject<HTMLElement | null>, target: EventTarget | null) =>
      target instanceof Node && (ref.current?.contains(target) ?? false);
    const onPress = (event: MouseEvent) => {
      const { inside: refs } = latest.current;
      if (contains(popover, event.target) || refs.some((ref) => contains(ref, event.target))) return;
      latest.current.onDismiss();
    };
    const onScroll = (event: Event) => {
      if (!contains(popover, event.target)) latest.current.onDismiss();
    };
    const onResize = () => latest.current.onDismiss();
    document.addEventListener('mousedown', onPress, true);
    document.addEventListener('scroll', onScroll, true);
    window.addEventListener('resize', onResize);
    return () => {
      document.removeEventListener('mousedown', onPress, true);
      document.removeEventListener('scroll', onScroll, true);
      window.removeEventListener('resize', onResize);
    };
  }, [open, popover]);
}

// Places a select's popover against the window: measured with its height
// limit removed, then opened below or above its anchor with the limit of the
// chosen side. Runs again whenever one of `deps` changes while open.
export function useSelectPlacement(
  open: boolean,
  anchor: RefObject<HTMLElement | null>,
  popover: RefObject<HTMLElement | null>,
  width: number,
  deps: readonly unknown[],
): void {
  useLayoutEffect(() => {
    const element = popover.current;
    const trigger = anchor.current;
    if (!open || !element || !trigger) return;
    element.style.maxHeight = 'none';
    const height = element.getBoundingClientRect().height;
    const placement = popoverPosition(trigger.getBoundingClientRect(), height, width, windowViewport());
    element.style.top = `${placement.top}px`;
    element.style.left = `${placement.left}px`;
    element.style.maxHeight = `${placement.maxHeight}px`;
    // The caller names what moves the popover (`deps`); the two refs are
    // stable objects.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [open, width, ...deps]);
}
