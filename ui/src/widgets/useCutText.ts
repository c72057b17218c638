import { useCallback, useState } from 'react';

// Whether a text that ends in an ellipsis was cut, measured as the pointer
// reaches it or the focus does, so that its owner can put the whole text in
// its tooltip then.
export function useCutText(): { cut: boolean; measure(element: Element | null | undefined): void } {
  const [cut, setCut] = useState(false);
  const measure = useCallback((element: Element | null | undefined) => {
    setCut(element ? element.scrollWidth > element.clientWidth : false);
  }, []);
  return { cut, measure };
}
