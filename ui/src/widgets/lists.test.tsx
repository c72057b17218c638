import { act, fireEvent, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { describe, expect, it, vi } from 'vitest';
import { renderInEnglish } from '../test/renderWithProviders';
import { foldSearchText } from '../text/foldSearchText';
import { compareNatural } from './compareNatural';
import { CollapsibleGroup, ExpandAllToggle, GROUP_COLLAPSE_MS } from './ExpandAllToggle';
import { ListControls } from './ListControls';
import { SortableHeader } from './SortableHeader';
import { useListView } from './useListView';

const teachers = ['Núria Soler', 'anna Ferrer', 'Pau Vidal'];

function TeacherList() {
  const view = useListView<string>(
    [{ id: 'name', label: 'Name', compare: compareNatural }],
    (name, folded) => foldSearchText(name).includes(folded),
  );
  const shown = view.apply(teachers);
  return (
    <table>
      <thead>
        <tr>
          <SortableHeader view={view} sortId="name">
            Name
          </SortableHeader>
        </tr>
      </thead>
      <tbody>
        <tr>
          <td>
            <ListControls view={view} />
            <span data-testid="count">{`${shown.length} of ${teachers.length}`}</span>
          </td>
        </tr>
        {shown.map((name) => (
          <tr key={name}>
            <td className="name">{name}</td>
          </tr>
        ))}
      </tbody>
    </table>
  );
}

const names = () => [...document.querySelectorAll('td.name')].map((cell) => cell.textContent);

describe('a sortable, filtered list', () => {
  it('cycles ascending, descending and school order through its header', async () => {
    renderInEnglish(<TeacherList />);
    const header = () => screen.getByRole('button', { name: /sort/i });
    expect(header()).toHaveAccessibleName('Sorted by Name, ascending');
    expect(header()).toHaveTextContent('Name↑');
    expect(names()).toEqual(['anna Ferrer', 'Núria Soler', 'Pau Vidal']);
    await userEvent.click(header());
    expect(header()).toHaveAttribute('title', 'Sorted by Name, descending');
    expect(header()).toHaveTextContent('↓');
    expect(names()).toEqual(['Pau Vidal', 'Núria Soler', 'anna Ferrer']);
    await userEvent.click(header());
    expect(header()).toHaveAccessibleName('Sort by Name');
    expect(header()).toHaveTextContent('↕');
    expect(names()).toEqual(teachers);
    expect(screen.getByRole('columnheader')).not.toHaveAttribute('aria-sort');
  });

  it('filters through its box, ignoring accents and letter case', async () => {
    renderInEnglish(<TeacherList />);
    const box = screen.getByRole('searchbox', { name: 'Filter…' });
    await userEvent.type(box, 'NURIA');
    expect(names()).toEqual(['Núria Soler']);
    expect(screen.getByTestId('count')).toHaveTextContent('1 of 3');
  });
});

describe('ExpandAllToggle', () => {
  it.each([
    [true, 'Collapse all'],
    [false, 'Expand all'],
  ])('when expanded is %s reads %j', async (expanded, text) => {
    const onToggle = vi.fn();
    renderInEnglish(<ExpandAllToggle expanded={expanded} onToggle={onToggle} />);
    await userEvent.click(screen.getByRole('button', { name: text }));
    expect(onToggle).toHaveBeenCalledTimes(1);
  });
});

describe('CollapsibleGroup', () => {
  function renderGroup(collapsed: boolean) {
    const onToggle = vi.fn();
    const group = (folded: boolean) => (
      <CollapsibleGroup title="Sciences" meta="3 subjects" collapsed={folded} onToggle={onToggle} actions={<button type="button">Rename</button>}>
        <p>Body</p>
      </CollapsibleGroup>
    );
    const view = renderInEnglish(group(collapsed));
    return { onToggle, setCollapsed: (folded: boolean) => view.rerender(group(folded)) };
  }

  it('mounts its body at once and grows it from the next frame', async () => {
    const { setCollapsed } = renderGroup(true);
    expect(screen.queryByText('Body')).toBeNull();
    expect(screen.getByRole('button', { name: /Sciences/ })).toHaveAttribute('aria-expanded', 'false');
    setCollapsed(false);
    expect(screen.getByText('Body')).toBeInTheDocument();
    expect(document.querySelector('.collapsible-body')).not.toHaveClass('is-open');
    await act(() => new Promise((resolve) => requestAnimationFrame(() => resolve(undefined))));
    expect(document.querySelector('.collapsible-body')).toHaveClass('is-open');
  });

  it('keeps a collapsing body for its closing animation, then unmounts it', () => {
    vi.useFakeTimers();
    try {
      const { onToggle, setCollapsed } = renderGroup(false);
      fireEvent.click(screen.getByRole('button', { name: /Sciences/ }));
      expect(onToggle).toHaveBeenCalledTimes(1);
      setCollapsed(true);
      expect(screen.getByText('Body')).toBeInTheDocument();
      act(() => {
        vi.advanceTimersByTime(GROUP_COLLAPSE_MS - 1);
      });
      expect(screen.getByText('Body')).toBeInTheDocument();
      act(() => {
        vi.advanceTimersByTime(1);
      });
      expect(screen.queryByText('Body')).toBeNull();
    } finally {
      vi.useRealTimers();
    }
  });

  it('shows its title and meta on one bar, with the actions beside it', () => {
    renderGroup(false);
    const bar = screen.getByRole('button', { name: /Sciences/ });
    expect(bar).toHaveTextContent('Sciences3 subjects');
    expect(bar).not.toContainElement(screen.getByRole('button', { name: 'Rename' }));
  });
});
