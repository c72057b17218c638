import { useCallback, useRef } from 'react';
import { useSearchParams } from 'react-router';

// How long a focused element carries its flash.
export const FOCUS_FLASH_MS = 2000;
export const FOCUS_FLASH_CLASS = 'is-focus-flash';

// The address's parameters less `focus`.
export function withoutFocus(params: URLSearchParams): URLSearchParams {
  const next = new URLSearchParams(params);
  next.delete('focus');
  return next;
}

// The `?focus=` parameter of a link: the page hands `focusRef` to the element
// whose id is `focusId`; that element is scrolled to the middle of the view
// and flashed, and the parameter leaves the address without a new history
// entry. Each id is handled once while the page is mounted.
export function useFocusTarget(): { focusId: string | null; focusRef: (element: HTMLElement | null) => void } {
  const [searchParams, setSearchParams] = useSearchParams();
  const focusId = searchParams.get('focus');
  const handled = useRef<string | null>(null);

  const focusRef = useCallback(
    (element: HTMLElement | null) => {
      if (!element || focusId === null || handled.current === focusId) return;
      handled.current = focusId;
      element.scrollIntoView?.({ block: 'center' });
      element.classList.add(FOCUS_FLASH_CLASS);
      setTimeout(() => element.classList.remove(FOCUS_FLASH_CLASS), FOCUS_FLASH_MS);
      // Refs are attached before the router may navigate in this commit.
      queueMicrotask(() => setSearchParams(withoutFocus, { replace: true }));
    },
    [focusId, setSearchParams],
  );

  return { focusId, focusRef };
}
