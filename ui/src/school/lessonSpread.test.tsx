import { act, fireEvent, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { BlockPattern } from '../commands/records';
import { renderInEnglish } from '../test/renderWithProviders';
import { slot } from '../test/schools';
import { useCursorTooltip } from '../widgets/CursorTooltip';
import { DOUBLE_CLICK_MS } from './FixedBlocksTrack';
import { BlockPatternEditor, classDayCount } from './lessonSpread';

function Editor({ pattern, slots, classDays, onChange }: { pattern: BlockPattern; slots: number; classDays: number; onChange(p: BlockPattern): void }) {
  const { bind, tooltip } = useCursorTooltip();
  return (
    <>
      <BlockPatternEditor pattern={pattern} slots={slots} classDays={classDays} onChange={onChange} tooltipBind={bind} />
      {tooltip}
    </>
  );
}

function renderEditor(pattern: BlockPattern, slots: number, classDays: number) {
  const onChange = vi.fn();
  const view = renderInEnglish(<Editor pattern={pattern} slots={slots} classDays={classDays} onChange={onChange} />);
  return { onChange, unmount: view.unmount };
}

const fixed = (blocks: number[], gaps: number[] = []): BlockPattern => ({ kind: 'fixedBlocks', blocks, gaps });

function tooltipOf(element: Element): string {
  fireEvent.pointerEnter(element, { clientX: 5, clientY: 5 });
  const text = screen.getByRole('tooltip').textContent ?? '';
  fireEvent.pointerLeave(element);
  return text;
}

afterEach(() => vi.useRealTimers());

describe('classDayCount', () => {
  it('counts the days that have a class period', () => {
    expect(
      classDayCount([
        slot('a', 'Monday', '08:00'),
        slot('b', 'Monday', '09:00'),
        slot('c', 'Tuesday', '10:00', 'Break'),
        slot('d', 'Friday', '08:00'),
      ]),
    ).toBe(2);
    expect(classDayCount([])).toBe(0);
  });
});

describe('BlockPatternEditor', () => {
  it('turns a spread into the default fixed blocks, and fixed blocks back into a spread', async () => {
    const { onChange } = renderEditor({ kind: 'spread' }, 5, 5);
    await userEvent.click(screen.getByRole('button', { name: 'Shape' }));
    expect(screen.queryByRole('searchbox')).toBeNull();
    expect(screen.getAllByRole('option').map((row) => row.textContent)).toEqual(['Spread', 'Fixed blocks']);
    await userEvent.click(screen.getByRole('option', { name: 'Fixed blocks' }));
    await userEvent.click(screen.getByRole('button', { name: 'Shape' }));
    await userEvent.click(screen.getByRole('option', { name: 'Spread' }));
    expect(onChange.mock.calls).toEqual([[fixed([2, 2, 1])], [{ kind: 'spread' }]]);
  });

  it('resets fixed blocks to the default when fixed blocks are chosen again', async () => {
    const { onChange } = renderEditor(fixed([1, 1, 1, 1], [0, 1, 0]), 4, 0);
    await userEvent.click(screen.getByRole('button', { name: 'Shape' }));
    await userEvent.click(screen.getByRole('option', { name: 'Fixed blocks' }));
    expect(onChange).toHaveBeenCalledWith(fixed([2, 2]));
  });

  it('refuses to spread more slots than class days, and warns about a spread that does', async () => {
    const { onChange } = renderEditor({ kind: 'spread' }, 7, 3);
    expect(screen.getByRole('alert')).toHaveTextContent('Too many weekly hours to spread — switch to fixed blocks.');
    await userEvent.click(screen.getByRole('button', { name: 'Shape' }));
    expect(screen.getByRole('option', { name: 'Spread' })).toHaveAttribute('aria-disabled', 'true');
    await userEvent.click(screen.getByRole('option', { name: 'Fixed blocks' }));
    expect(onChange).toHaveBeenCalledWith(fixed([7]));
  });

  it('labels its track with the pattern', () => {
    renderEditor(fixed([2, 2], [1]), 4, 5);
    expect(screen.getByRole('group', { name: 'Fixed blocks: 2+◌+2' })).toBeInTheDocument();
    expect(screen.queryByRole('alert')).toBeNull();
  });

  it('splits a block at the link that was clicked', () => {
    const { onChange } = renderEditor(fixed([3, 2], [1]), 5, 5);
    const links = screen.getAllByRole('button', { name: 'Split the block here' });
    expect(links).toHaveLength(3);
    expect(tooltipOf(links[1]!)).toBe('Split the block here');
    fireEvent.click(links[1]!);
    expect(onChange).toHaveBeenCalledWith(fixed([2, 1, 2], [0, 1]));
  });

  it.each([
    ['one block per class day already', fixed([2, 1]), 3, 2, 'At most one block per school day.'],
    [
      'the blocks and free days filling the days',
      fixed([2, 2], [1]),
      4,
      3,
      'No room for another block: the blocks and free days already fill the school days.',
    ],
  ])('cannot split with %s, and says why', (_, pattern, slots, classDays, reason) => {
    const { onChange } = renderEditor(pattern, slots, classDays);
    const link = screen.getAllByRole('button', { name: 'Split the block here' })[0]!;
    expect(link).toHaveAttribute('aria-disabled', 'true');
    expect(tooltipOf(link)).toBe(reason);
    fireEvent.click(link);
    expect(onChange).not.toHaveBeenCalled();
  });

  it('joins two blocks on a single click, once the double-click window has passed', () => {
    vi.useFakeTimers();
    const { onChange } = renderEditor(fixed([2, 2, 1]), 5, 5);
    const cut = screen.getAllByRole('button', { name: 'Join these two blocks' })[0]!;
    expect(tooltipOf(cut)).toBe(
      'Join these two blocks\nDouble-click or right-click to require a free day in between',
    );
    fireEvent.click(cut);
    act(() => {
      vi.advanceTimersByTime(DOUBLE_CLICK_MS - 1);
    });
    expect(onChange).not.toHaveBeenCalled();
    act(() => {
      vi.advanceTimersByTime(1);
    });
    expect(onChange.mock.calls).toEqual([[fixed([4, 1], [0])]]);
  });

  it('adds a free day on a double click instead of joining', () => {
    vi.useFakeTimers();
    const { onChange } = renderEditor(fixed([2, 2, 1]), 5, 5);
    const cut = screen.getAllByRole('button', { name: 'Join these two blocks' })[1]!;
    fireEvent.click(cut);
    fireEvent.click(cut);
    fireEvent.doubleClick(cut);
    act(() => {
      vi.advanceTimersByTime(DOUBLE_CLICK_MS * 2);
    });
    expect(onChange.mock.calls).toEqual([[fixed([2, 2, 1], [0, 1])]]);
  });

  it('adds a free day on a right click, and clears free days on a single click', () => {
    vi.useFakeTimers();
    const { onChange } = renderEditor(fixed([2, 2, 1], [2, 0]), 5, 6);
    const [clear, join] = [
      screen.getByRole('button', { name: 'Remove the required free days' }),
      screen.getByRole('button', { name: 'Join these two blocks' }),
    ];
    expect(clear).toHaveTextContent('◌×2');
    fireEvent.contextMenu(join);
    fireEvent.click(clear);
    act(() => {
      vi.advanceTimersByTime(DOUBLE_CLICK_MS);
    });
    expect(onChange.mock.calls).toEqual([[fixed([2, 2, 1], [2, 1])], [fixed([2, 2, 1], [0, 0])]]);
  });

  it('adds no free day when the days are full, and says only the click action', () => {
    vi.useFakeTimers();
    const { onChange } = renderEditor(fixed([2, 2], [1]), 4, 3);
    const cut = screen.getByRole('button', { name: 'Remove the required free days' });
    expect(tooltipOf(cut)).toBe('Remove the required free days');
    fireEvent.doubleClick(cut);
    fireEvent.contextMenu(cut);
    act(() => {
      vi.advanceTimersByTime(DOUBLE_CLICK_MS);
    });
    expect(onChange).not.toHaveBeenCalled();
  });

  it('drops a pending click when it goes away', () => {
    vi.useFakeTimers();
    const { onChange, unmount } = renderEditor(fixed([2, 2]), 4, 5);
    fireEvent.click(screen.getByRole('button', { name: 'Join these two blocks' }));
    unmount();
    act(() => {
      vi.advanceTimersByTime(DOUBLE_CLICK_MS);
    });
    expect(onChange).not.toHaveBeenCalled();
  });
});
