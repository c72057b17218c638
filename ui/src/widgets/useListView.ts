import { useCallback, useMemo, useRef, useState } from 'react';
import { foldSearchText } from '../text/foldSearchText';

export interface SortOption<T> {
  id: string;
  // The column's localised name.
  label: string;
  compare(a: T, b: T): number;
}

export type SortDirection = 'asc' | 'desc';

export interface ListView<T> {
  query: string;
  setQuery(query: string): void;
  sortId: string | null;
  direction: SortDirection;
  // Another column sorts ascending; the active one turns descending, then
  // off, which gives the list back in the school record's order.
  cycleSort(id: string): void;
  sortOptions: readonly SortOption<T>[];
  apply(items: readonly T[]): readonly T[];
  isFiltering: boolean;
}

export type ListMatcher<T> = (item: T, foldedQuery: string) => boolean;

export function nextSort(
  current: { sortId: string | null; direction: SortDirection },
  id: string,
): { sortId: string | null; direction: SortDirection } {
  if (current.sortId !== id) return { sortId: id, direction: 'asc' };
  if (current.direction === 'asc') return { sortId: id, direction: 'desc' };
  return { sortId: null, direction: 'asc' };
}

// The filter box and sortable headers of a list. `matches` decides whether an
// item passes the folded query; the sort is stable, so ties keep the order of
// the school record.
export function useListView<T>(
  sortOptions: readonly SortOption<T>[],
  matches: ListMatcher<T>,
  initialQuery = '',
): ListView<T> {
  const [query, setQuery] = useState(initialQuery);
  const [sort, setSort] = useState<{ sortId: string | null; direction: SortDirection }>(() => ({
    sortId: sortOptions[0]?.id ?? null,
    direction: 'asc',
  }));
  // Pages hand in fresh option lists and matchers on every render; the list
  // is recomputed only when what it depends on changes.
  const latest = useRef({ sortOptions, matches });
  latest.current = { sortOptions, matches };
  const memo = useRef<{ items: readonly T[]; result: readonly T[]; key: string } | null>(null);

  const foldedQuery = foldSearchText(query.trim());
  const isFiltering = foldedQuery !== '';
  const { sortId, direction } = sort;

  const apply = useCallback(
    (items: readonly T[]): readonly T[] => {
      const key = `${foldedQuery}\u0000${sortId ?? ''}\u0000${direction}`;
      const cached = memo.current;
      if (cached && cached.items === items && cached.key === key) return cached.result;
      const filtered = isFiltering
        ? items.filter((item) => latest.current.matches(item, foldedQuery))
        : items;
      const option = latest.current.sortOptions.find((candidate) => candidate.id === sortId);
      let result = filtered;
      if (option) {
        const sign = direction === 'asc' ? 1 : -1;
        result = [...filtered].sort((a, b) => sign * option.compare(a, b));
      }
      memo.current = { items, result, key };
      return result;
    },
    [foldedQuery, isFiltering, sortId, direction],
  );

  const cycleSort = useCallback((id: string) => setSort((current) => nextSort(current, id)), []);

  return useMemo(
    () => ({ query, setQuery, sortId, direction, cycleSort, sortOptions, apply, isFiltering }),
    [query, sortId, direction, cycleSort, sortOptions, apply, isFiltering],
  );
}
