// When a shown tooltip must go although no pointer-leave or blur said so:
// its target was removed, is no longer drawn (a page left, a collapsed
// group), or something now lies over it (a dialog, another page). The
// pointer does not have to move for any of these, so the events of the
// target alone cannot tell.

export interface Point {
  x: number;
  y: number;
}

// The open dialog on top: the interface opens every dialog as a modal one,
// whose outside is inert.
function topDialog(): Element | null {
  return [...document.querySelectorAll('dialog[open]')].at(-1) ?? null;
}

// Whether the tooltip shown for `target` (at `point`, or at the target's
// centre for a tooltip opened by focus) should close.
export function tooltipTargetGone(target: Element, point: Point | null): boolean {
  if (!target.isConnected || target.closest('[inert]')) return true;
  const dialog = topDialog();
  if (dialog && !dialog.contains(target)) return true;
  if (typeof target.checkVisibility === 'function' && !target.checkVisibility()) return true;
  // Without a layout (a document never drawn) nothing can cover the target.
  if (typeof document.elementFromPoint !== 'function') return false;
  const box = target.getBoundingClientRect();
  if (box.width === 0 && box.height === 0) return true;
  const at = point ?? { x: box.left + box.width / 2, y: box.top + box.height / 2 };
  // A target scrolled out of the window keeps the tooltip of the pointer
  // (which is still on it) but not that of the focus.
  if (at.x < 0 || at.y < 0 || at.x >= window.innerWidth || at.y >= window.innerHeight) return point === null;
  const hit = document.elementFromPoint(at.x, at.y);
  return hit !== null && !target.contains(hit);
}

// Calls `onGone` once the target is gone, checking after every change of the
// document (at most once a frame), every scroll and resize, and every
// `intervalMs` for changes of style alone. Returns the stop function.
export function watchTooltipTarget(
  target: Element,
  point: () => Point | null,
  onGone: () => void,
  { ignore, intervalMs = 400 }: { ignore?: () => Element | null; intervalMs?: number } = {},
): () => void {
  let frame: number | null = null;
  let stopped = false;
  const check = () => {
    frame = null;
    if (stopped || !tooltipTargetGone(target, point())) return;
    stop();
    onGone();
  };
  const soon = () => {
    if (frame === null && !stopped) frame = requestAnimationFrame(check);
  };
  const observer = new MutationObserver((records) => {
    const own = ignore?.();
    if (own && records.every((record) => own.contains(record.target))) return;
    soon();
  });
  observer.observe(document.documentElement, { subtree: true, childList: true, attributes: true });
  document.addEventListener('scroll', soon, true);
  window.addEventListener('resize', soon);
  const timer = window.setInterval(check, intervalMs);
  function stop() {
    stopped = true;
    observer.disconnect();
    document.removeEventListener('scroll', soon, true);
    window.removeEventListener('resize', soon);
    window.clearInterval(timer);
    if (frame !== null) cancelAnimationFrame(frame);
  }
  return stop;
}
