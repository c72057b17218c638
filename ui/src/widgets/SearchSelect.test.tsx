import { fireEvent, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useState } from 'react';
import { describe, expect, it, vi } from 'vitest';
import { Modal } from '../modal/Modal';
import { renderInEnglish } from '../test/renderWithProviders';
import type { SelectOption } from './OptionPopover';
import { SearchSelect, type SearchSelectProps } from './SearchSelect';

const rooms = (count: number): SelectOption[] =>
  Array.from({ length: count }, (_, i) => ({ id: `r-${i + 1}`, label: `Aula ${i + 1}` }));

function renderSelect(props: Partial<SearchSelectProps> = {}) {
  const onChange = vi.fn();
  renderInEnglish(<SearchSelect options={rooms(3)} value={null} onChange={onChange} ariaLabel="Room" {...props} />);
  return { onChange, trigger: screen.getByRole('button', { name: 'Room' }) };
}

const shownLabels = () => screen.getAllByRole('option').map((row) => row.textContent);
const activeLabel = () => document.querySelector('.select-option.is-active')?.textContent;

describe('SearchSelect', () => {
  it.each([
    [7, undefined, false],
    [8, undefined, true],
    [3, true, true],
    [12, false, false],
  ])('with %d options and searchable %s shows a search field: %s', async (count, searchable, shown) => {
    const { trigger } = renderSelect({ options: rooms(count), searchable });
    await userEvent.click(trigger);
    expect(screen.queryByRole('searchbox') !== null).toBe(shown);
    // The field takes the focus, else the list does.
    expect(document.activeElement).toBe(shown ? screen.getByRole('searchbox') : screen.getByRole('listbox'));
  });

  it('shows the chosen label, the placeholder, or "Select…", dimmed while nothing is chosen', () => {
    const { trigger } = renderSelect({ value: 'r-2' });
    expect(trigger).toHaveTextContent('Aula 2');
    expect(trigger.querySelector('.is-empty')).toBeNull();
    renderSelect({ ariaLabel: 'Other', placeholder: '— None —' });
    expect(screen.getByRole('button', { name: 'Other' }).querySelector('.is-empty')).toHaveTextContent('— None —');
    renderSelect({ ariaLabel: 'Third' });
    expect(screen.getByRole('button', { name: 'Third' })).toHaveTextContent('Select…');
  });

  it('sorts naturally with the none option first, and filters by folded label without losing it', async () => {
    const options = [
      { id: 'b', label: 'Àula 10' },
      { id: 'a', label: 'aula 2' },
      { id: 'c', label: 'Laboratori' },
    ];
    const { trigger } = renderSelect({ options, emptyOptionLabel: '— None —', searchable: true });
    await userEvent.click(trigger);
    expect(shownLabels()).toEqual(['— None —', 'aula 2', 'Àula 10', 'Laboratori']);
    expect(screen.getAllByRole('option')[0]).toHaveClass('is-none');
    await userEvent.type(screen.getByRole('searchbox'), 'AULA 1');
    expect(shownLabels()).toEqual(['— None —', 'Àula 10']);
    await userEvent.clear(screen.getByRole('searchbox'));
    await userEvent.type(screen.getByRole('searchbox'), 'xyz');
    expect(shownLabels()).toEqual(['— None —']);
  });

  it('keeps the given order when not sorted and says when nothing matches', async () => {
    const options = [
      { id: 'z', label: 'Zeta' },
      { id: 'a', label: 'Alpha' },
    ];
    const { trigger } = renderSelect({ options, sorted: false, searchable: true });
    await userEvent.click(trigger);
    expect(shownLabels()).toEqual(['Zeta', 'Alpha']);
    await userEvent.type(screen.getByRole('searchbox'), 'q');
    expect(screen.queryAllByRole('option')).toHaveLength(0);
    expect(screen.getByText('No matches')).toBeInTheDocument();
  });

  it('opens on the chosen row, moves without wrapping, and chooses with Enter', async () => {
    const { trigger, onChange } = renderSelect({ options: rooms(9), value: 'r-8' });
    await userEvent.click(trigger);
    expect(activeLabel()).toBe('Aula 8');
    await userEvent.keyboard('{ArrowDown}{ArrowDown}{ArrowDown}');
    expect(activeLabel()).toBe('Aula 9');
    await userEvent.type(screen.getByRole('searchbox'), 'aula');
    expect(activeLabel()).toBe('Aula 1');
    await userEvent.keyboard('{ArrowUp}{ArrowDown}{Enter}');
    expect(onChange).toHaveBeenCalledWith('r-2');
    expect(screen.queryByRole('listbox')).toBeNull();
    expect(trigger).toHaveFocus();
    await userEvent.click(trigger);
    expect(screen.getByRole('searchbox')).toHaveValue('');
  });

  it('opens on the none option when nothing is chosen, and reports it as the empty text', async () => {
    const { trigger, onChange } = renderSelect({ value: null, emptyOptionLabel: '— None —' });
    await userEvent.click(trigger);
    expect(activeLabel()).toBe('— None —');
    await userEvent.keyboard('{Enter}');
    expect(onChange).toHaveBeenCalledWith('');
  });

  it('reports a click on the current value, but never a disabled row', async () => {
    const options = [
      { id: 'spread', label: 'Spread', disabled: true },
      { id: 'fixed', label: 'Fixed blocks' },
    ];
    const { trigger, onChange } = renderSelect({ options, value: 'fixed', sorted: false });
    await userEvent.click(trigger);
    await userEvent.click(screen.getByRole('option', { name: 'Spread' }));
    await userEvent.keyboard('{ArrowUp}{Enter}');
    expect(onChange).not.toHaveBeenCalled();
    expect(screen.getByRole('listbox')).toBeInTheDocument();
    await userEvent.click(screen.getByRole('option', { name: 'Fixed blocks' }));
    expect(onChange).toHaveBeenCalledWith('fixed');
  });

  it('makes the row under the pointer the active one', async () => {
    const { trigger } = renderSelect();
    await userEvent.click(trigger);
    fireEvent.mouseMove(screen.getByRole('option', { name: 'Aula 3' }));
    expect(activeLabel()).toBe('Aula 3');
  });

  it.each([
    ['a press outside', () => fireEvent.mouseDown(document.body)],
    ['a scroll of the page', () => fireEvent.scroll(document)],
    ['a window resize', () => fireEvent(window, new Event('resize'))],
    ['Escape', () => fireEvent.keyDown(screen.getByRole('listbox'), { key: 'Escape' })],
  ])('closes on %s', async (_, close) => {
    const { trigger } = renderSelect();
    await userEvent.click(trigger);
    expect(trigger).toHaveAttribute('aria-expanded', 'true');
    close();
    expect(screen.queryByRole('listbox')).toBeNull();
    expect(trigger).toHaveAttribute('aria-expanded', 'false');
  });

  it('stays open on a scroll inside its list and toggles with its trigger', async () => {
    const { trigger } = renderSelect();
    await userEvent.click(trigger);
    fireEvent.scroll(screen.getByRole('listbox'));
    expect(screen.getByRole('listbox')).toBeInTheDocument();
    await userEvent.click(trigger);
    expect(screen.queryByRole('listbox')).toBeNull();
  });

  it('is a bare icon button with its title when given an icon', () => {
    renderSelect({ icon: <svg data-testid="glyph" />, title: 'Copy assignments to…' });
    const trigger = screen.getByRole('button', { name: 'Room' });
    expect(trigger).toHaveAttribute('title', 'Copy assignments to…');
    expect(within(trigger).getByTestId('glyph')).toBeInTheDocument();
    expect(trigger).not.toHaveTextContent('Select…');
  });

  it('opens inside an open dialog behind a scrim, which closes it without closing the dialog', async () => {
    const onClose = vi.fn();
    function InDialog() {
      const [value, setValue] = useState<string | null>(null);
      return (
        <Modal open onClose={onClose}>
          <SearchSelect options={rooms(3)} value={value} onChange={setValue} ariaLabel="Room" />
        </Modal>
      );
    }
    renderInEnglish(<InDialog />);
    await userEvent.click(screen.getByRole('button', { name: 'Room' }));
    const dialog = document.querySelector('dialog')!;
    expect(dialog).toContainElement(screen.getByRole('listbox'));
    const scrim = dialog.querySelector('.popover-scrim')!;
    fireEvent.mouseDown(scrim);
    fireEvent.click(scrim);
    expect(screen.queryByRole('listbox')).toBeNull();
    expect(onClose).not.toHaveBeenCalled();
    await userEvent.click(screen.getByRole('button', { name: 'Room' }));
    await userEvent.click(screen.getByRole('option', { name: 'Aula 2' }));
    expect(screen.getByRole('button', { name: 'Room' })).toHaveTextContent('Aula 2');
  });
});
