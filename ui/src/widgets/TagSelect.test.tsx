import { screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useState } from 'react';
import { describe, expect, it, vi } from 'vitest';
import { renderInEnglish } from '../test/renderWithProviders';
import { TagSelect } from './TagSelect';

const teachers = [
  { id: 't-3', label: 'Pau Vidal' },
  { id: 't-1', label: 'Núria Soler' },
  { id: 't-2', label: 'Anna Ferrer' },
];

function Chosen({ initial = [] as string[], onAdd = vi.fn(), emptyLabel }: { initial?: string[]; onAdd?: (id: string) => void; emptyLabel?: string }) {
  const [ids, setIds] = useState(initial);
  return (
    <TagSelect
      options={teachers}
      selectedIds={ids}
      onAdd={(id) => {
        onAdd(id);
        setIds((current) => [...current, id]);
      }}
      onRemove={(id) => setIds((current) => current.filter((other) => other !== id))}
      addLabel="Add teacher"
      emptyLabel={emptyLabel}
    />
  );
}

const tags = () => [...document.querySelectorAll('.tag-label')].map((tag) => tag.textContent);

describe('TagSelect', () => {
  it('shows the chosen options in their order, skipping ids without an option', () => {
    renderInEnglish(<Chosen initial={['t-2', 'gone', 't-3']} />);
    expect(tags()).toEqual(['Anna Ferrer', 'Pau Vidal']);
  });

  it.each([
    [undefined, 'None selected'],
    ['No teachers selected', 'No teachers selected'],
  ])('says %j as %j while nothing is chosen', (emptyLabel, text) => {
    renderInEnglish(<Chosen emptyLabel={emptyLabel} />);
    expect(screen.getByText(text)).toBeInTheDocument();
  });

  it('shows nothing for an empty "none" text', () => {
    renderInEnglish(<Chosen emptyLabel="" />);
    expect(document.querySelector('.tag-select-empty')).toBeNull();
  });

  it('adds several options in a row, keeping the popover open on its search field', async () => {
    const onAdd = vi.fn();
    renderInEnglish(<Chosen onAdd={onAdd} />);
    await userEvent.click(screen.getByRole('button', { name: '+ Add teacher' }));
    const search = screen.getByRole('searchbox');
    expect(search).toHaveFocus();
    expect(screen.getAllByRole('option').map((row) => row.textContent)).toEqual(['Anna Ferrer', 'Núria Soler', 'Pau Vidal']);
    await userEvent.click(screen.getByRole('option', { name: 'Núria Soler' }));
    await userEvent.keyboard('{Enter}');
    expect(onAdd.mock.calls).toEqual([['t-1'], ['t-2']]);
    expect(search).toHaveFocus();
    expect(screen.getAllByRole('option').map((row) => row.textContent)).toEqual(['Pau Vidal']);
    await userEvent.type(search, 'nuria');
    expect(screen.getByText('No matches')).toBeInTheDocument();
    expect(tags()).toEqual(['Núria Soler', 'Anna Ferrer']);
  });

  it('removes a tag with its "×"', async () => {
    renderInEnglish(<Chosen initial={['t-1', 't-3']} />);
    await userEvent.click(screen.getByRole('button', { name: 'Remove Núria Soler' }));
    expect(tags()).toEqual(['Pau Vidal']);
  });

  it('closes with Escape and gives the focus back to its add button', async () => {
    renderInEnglish(<Chosen />);
    const add = screen.getByRole('button', { name: '+ Add teacher' });
    await userEvent.click(add);
    await userEvent.keyboard('{Escape}');
    expect(screen.queryByRole('listbox')).toBeNull();
    expect(add).toHaveFocus();
  });
});
