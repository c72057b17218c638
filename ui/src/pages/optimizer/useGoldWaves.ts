import { useCallback, useEffect, useRef, useState } from 'react';

// The shortest time between two waves; solutions found closer together are
// celebrated once, when the window ends.
export const goldWaveSpacingMs = 480;

// One expanding wave per new solution, as many as are still animating.
// Solutions found before the card was shown make no waves.
export function useGoldWaves(count: number, enabled: boolean) {
  const [waves, setWaves] = useState<number[]>([]);
  const seen = useRef(count);
  const lastWaveAt = useRef(-Infinity);
  const pending = useRef<ReturnType<typeof setTimeout> | null>(null);
  const nextId = useRef(0);

  useEffect(() => {
    const grew = count > seen.current;
    seen.current = count;
    if (!grew || !enabled || pending.current !== null) return;
    const add = () => {
      lastWaveAt.current = Date.now();
      setWaves((shown) => [...shown, nextId.current++]);
    };
    const wait = lastWaveAt.current + goldWaveSpacingMs - Date.now();
    if (wait <= 0) add();
    else
      pending.current = setTimeout(() => {
        pending.current = null;
        add();
      }, wait);
  }, [count, enabled]);

  useEffect(
    () => () => {
      if (pending.current !== null) clearTimeout(pending.current);
    },
    [],
  );

  const finished = useCallback((id: number) => setWaves((shown) => shown.filter((wave) => wave !== id)), []);
  return { waves, finished };
}
