import { act, render } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { probe } from '../test/probe';
import { foldSearchText } from '../text/foldSearchText';
import { compareNatural } from './compareNatural';
import { nextSort, useListView, type ListView, type SortOption } from './useListView';

describe('compareNatural', () => {
  it.each([
    ['2', '10', -1],
    ['Aula 2', 'Aula 10', -1],
    ['1º ESO B', '1º ESO A', 1],
    ['matemáticas', 'Matematicas', 0],
    ['ÉTICA', 'etica', 0],
    ['Física', 'Geografía', -1],
  ])('compares %j with %j as %d', (a, b, sign) => {
    expect(Math.sign(compareNatural(a, b))).toBe(sign);
  });
});

describe('nextSort', () => {
  it('turns a column ascending, then descending, then off; another column starts ascending', () => {
    let state = { sortId: null as string | null, direction: 'asc' as const } as ReturnType<typeof nextSort>;
    const seen: string[] = [];
    for (const id of ['name', 'name', 'name', 'name', 'code']) {
      state = nextSort(state, id);
      seen.push(`${state.sortId ?? 'none'} ${state.direction}`);
    }
    expect(seen).toEqual(['name asc', 'name desc', 'none asc', 'name asc', 'code asc']);
    expect(nextSort({ sortId: 'name', direction: 'desc' }, 'code')).toEqual({ sortId: 'code', direction: 'asc' });
  });
});

interface Row {
  id: string;
  name: string;
  size: number;
}

// In school-record order.
const rows: Row[] = [
  { id: 'a', name: 'Aula 10', size: 2 },
  { id: 'b', name: 'Àula 2', size: 1 },
  { id: 'c', name: 'Laboratori', size: 2 },
  { id: 'd', name: 'aula 1', size: 1 },
];

const options: SortOption<Row>[] = [
  { id: 'name', label: 'Name', compare: (a, b) => compareNatural(a.name, b.name) },
  { id: 'size', label: 'Size', compare: (a, b) => a.size - b.size },
];

function renderView(sortOptions: SortOption<Row>[] = options, initialQuery?: string) {
  const { Probe, value } = probe(() =>
    useListView<Row>(sortOptions, (row, folded) => foldSearchText(row.name).includes(folded), initialQuery),
  );
  render(<Probe />);
  const ids = () => value().apply(rows).map((row) => row.id).join('');
  const act_ = (change: (view: ListView<Row>) => void) => act(() => change(value()));
  return { view: value, ids, act: act_ };
}

describe('useListView', () => {
  it('starts sorted ascending by the first option, unfiltered', () => {
    const { view, ids } = renderView();
    expect(view().sortId).toBe('name');
    expect(view().direction).toBe('asc');
    expect(view().isFiltering).toBe(false);
    expect(ids()).toBe('dbac');
  });

  it('returns to the school order on the third click of a column', () => {
    const { ids, act: change } = renderView();
    change((view) => view.cycleSort('name'));
    expect(ids()).toBe('cabd');
    change((view) => view.cycleSort('name'));
    expect(ids()).toBe('abcd');
    change((view) => view.cycleSort('name'));
    expect(ids()).toBe('dbac');
  });

  it('keeps the school order among ties, in both directions', () => {
    const { ids, act: change } = renderView();
    change((view) => view.cycleSort('size'));
    expect(ids()).toBe('bdac');
    change((view) => view.cycleSort('size'));
    expect(ids()).toBe('acbd');
  });

  it('gives the school order without sort options', () => {
    const { view, ids } = renderView([]);
    expect(view().sortId).toBeNull();
    expect(ids()).toBe('abcd');
  });

  it.each([
    ['   ', false, 'dbac'],
    ['-·-', false, 'dbac'],
    ['AULA', true, 'dba'],
    ['aula 1', true, 'da'],
    ['labòratori', true, 'c'],
  ])('with the query %j filters %s and shows %j', (query, filtering, shown) => {
    const { view, ids, act: change } = renderView();
    change((current) => current.setQuery(query));
    expect(view().query).toBe(query);
    expect(view().isFiltering).toBe(filtering);
    expect(ids()).toBe(shown);
  });

  it('starts from the initial query', () => {
    const { view, ids } = renderView(options, 'lab');
    expect(view().query).toBe('lab');
    expect(ids()).toBe('c');
  });

  it('computes a list again only when the items, the query or the sort change', () => {
    const { view, act: change } = renderView();
    const first = view().apply(rows);
    expect(view().apply(rows)).toBe(first);
    expect(view().apply([...rows])).not.toBe(first);
    change((current) => current.cycleSort('name'));
    expect(view().apply(rows).map((row) => row.id)).toEqual(['c', 'a', 'b', 'd']);
  });
});
