import { useId } from 'react';

// An id usable inside url(#…): React's ids carry characters that a CSS url
// would need escaped.
export function useSvgId(prefix: string): string {
  return prefix + useId().replace(/[^A-Za-z0-9_-]/g, '');
}
