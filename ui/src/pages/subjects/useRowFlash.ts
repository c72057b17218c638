import { useCallback, useEffect, useState, type RefObject } from 'react';
import type { Uuid } from '../../commands/records';

// A new row is brought into view once its group has had time to open.
export const ROW_FLASH_DELAY_MS = 300;
export const ROW_FLASH_MS = 3000;

// Scrolls the row carrying `data-subject-id` = id (inside `root`) smoothly
// to the middle of the view and flashes it. The returned id is the row that
// carries the flash now.
export function useRowFlash(root: RefObject<HTMLElement | null>): {
  flashingId: Uuid | null;
  flash(id: Uuid): void;
} {
  const [pending, setPending] = useState<Uuid | null>(null);
  const [flashingId, setFlashingId] = useState<Uuid | null>(null);

  useEffect(() => {
    if (pending === null) return;
    const timer = setTimeout(() => {
      root.current
        ?.querySelector(`[data-subject-id="${pending}"]`)
        ?.scrollIntoView?.({ behavior: 'smooth', block: 'center' });
      setFlashingId(pending);
      setPending(null);
    }, ROW_FLASH_DELAY_MS);
    return () => clearTimeout(timer);
  }, [pending, root]);

  useEffect(() => {
    if (flashingId === null) return;
    const timer = setTimeout(() => setFlashingId(null), ROW_FLASH_MS);
    return () => clearTimeout(timer);
  }, [flashingId]);

  const flash = useCallback((id: Uuid) => {
    setFlashingId(null);
    setPending(id);
  }, []);
  return { flashingId, flash };
}
