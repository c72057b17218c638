import { useCallback, useEffect, useRef, useState } from 'react';

// A paint over a slot grid: a press starts it with a target and draws it at
// once, entering further elements of the same kind adds their slots, and
// releasing the pointer anywhere sends it as one command. The paint stays
// drawn until that command has completed, whatever its outcome, unless a
// newer paint has begun meanwhile.

export interface Paint<Target, Origin extends string> {
  serial: number;
  ids: ReadonlySet<string>;
  target: Target;
  // The kind of element that started it; only elements of that kind extend
  // it. A paint sent at once (`commit`) has none.
  origin: Origin | null;
  pressing: boolean;
}

export interface PaintGesture<Target, Origin extends string> {
  paint: Paint<Target, Origin> | null;
  press(origin: Origin, ids: readonly string[], target: Target): void;
  enter(origin: Origin, ids: readonly string[]): void;
  // Draws and sends at once, without waiting for a release.
  commit(ids: readonly string[], target: Target): void;
}

export function usePaint<Target, Origin extends string>(
  send: (ids: string[], target: Target) => Promise<unknown>,
): PaintGesture<Target, Origin> {
  const [paint, setPaint] = useState<Paint<Target, Origin> | null>(null);
  // Read by the window's release listener and by the commands' completions.
  const current = useRef<Paint<Target, Origin> | null>(null);
  const serial = useRef(0);
  const latestSend = useRef(send);
  latestSend.current = send;

  const show = useCallback((next: Paint<Target, Origin> | null) => {
    current.current = next;
    setPaint(next);
  }, []);

  const dispatch = useCallback(
    (sent: Paint<Target, Origin>) => {
      show({ ...sent, pressing: false });
      void Promise.resolve()
        .then(() => latestSend.current([...sent.ids], sent.target))
        .catch(() => undefined)
        .finally(() => {
          if (current.current?.serial === sent.serial) show(null);
        });
    },
    [show],
  );

  const begin = useCallback((origin: Origin | null, ids: readonly string[], target: Target, pressing: boolean) => {
    serial.current += 1;
    return { serial: serial.current, ids: new Set(ids), target, origin, pressing };
  }, []);

  const press = useCallback(
    (origin: Origin, ids: readonly string[], target: Target) => show(begin(origin, ids, target, true)),
    [show, begin],
  );

  const enter = useCallback(
    (origin: Origin, ids: readonly string[]) => {
      const active = current.current;
      if (!active?.pressing || active.origin !== origin || ids.every((id) => active.ids.has(id))) return;
      show({ ...active, ids: new Set([...active.ids, ...ids]) });
    },
    [show],
  );

  const commit = useCallback(
    (ids: readonly string[], target: Target) => dispatch(begin(null, ids, target, false)),
    [dispatch, begin],
  );

  const pressing = paint?.pressing ?? false;
  useEffect(() => {
    if (!pressing) return;
    const release = () => {
      const active = current.current;
      if (active?.pressing) dispatch(active);
    };
    window.addEventListener('pointerup', release);
    return () => window.removeEventListener('pointerup', release);
  }, [pressing, dispatch]);

  return { paint, press, enter, commit };
}

// What a cell shows: the paint's target while the paint holds it, else its
// stored state.
export function paintedOr<Target>(paint: Paint<Target, string> | null, id: string, stored: Target): Target {
  return paint?.ids.has(id) ? paint.target : stored;
}
