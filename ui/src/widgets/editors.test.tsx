import { act, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { describe, expect, it, vi } from 'vitest';
import { renderInEnglish } from '../test/renderWithProviders';
import { EditableNumber } from './EditableNumber';
import { EditableText } from './EditableText';
import { Stepper } from './Stepper';

const display = () => screen.getByRole('button', { name: /./ });

describe('EditableText', () => {
  it('opens on a click with the whole text selected, and saves the trimmed text on Enter', async () => {
    const onSave = vi.fn(async () => {});
    renderInEnglish(<EditableText value="Aula 1" onSave={onSave} />);
    expect(display()).toHaveAttribute('title', 'Click to edit');
    await userEvent.click(display());
    const field = screen.getByRole<HTMLInputElement>('textbox');
    expect([field.selectionStart, field.selectionEnd]).toEqual([0, 6]);
    await userEvent.keyboard('  Aula 2 {Enter}');
    expect(onSave).toHaveBeenCalledWith('Aula 2');
    expect(screen.queryByRole('textbox')).toBeNull();
  });

  it.each([
    ['an emptied text', '{Control>}a{/Control}{Delete}{Enter}'],
    ['only spaces around the unchanged value', '{Home}  {End}  {Enter}'],
    ['Escape', 'Aula 9{Escape}'],
  ])('saves nothing for %s', async (_, keys) => {
    const onSave = vi.fn(async () => {});
    renderInEnglish(<EditableText value="Aula 1" onSave={onSave} />);
    await userEvent.click(display());
    await userEvent.keyboard(keys);
    expect(onSave).not.toHaveBeenCalled();
    expect(screen.queryByRole('textbox')).toBeNull();
    expect(display()).toHaveTextContent('Aula 1');
  });

  it('opens with Enter or Space and commits when the field loses the focus', async () => {
    const onSave = vi.fn(async () => {});
    renderInEnglish(
      <>
        <EditableText value="" onSave={onSave} placeholder="(no name)" />
        <button type="button">elsewhere</button>
      </>,
    );
    const span = screen.getByRole('button', { name: '(no name)' });
    expect(span).toHaveClass('is-empty');
    span.focus();
    await userEvent.keyboard(' ');
    await userEvent.keyboard('Lab');
    await userEvent.click(screen.getByRole('button', { name: 'elsewhere' }));
    expect(onSave).toHaveBeenCalledTimes(1);
    expect(onSave).toHaveBeenCalledWith('Lab');
  });

  it('keeps a refused edit open, marked invalid with the reason, until the user types', async () => {
    let refuse: (reason: unknown) => void = () => {};
    const onSave = vi.fn(() => new Promise((_, reject) => (refuse = reject)));
    renderInEnglish(<EditableText value="Maths" onSave={onSave} />);
    await userEvent.click(display());
    await userEvent.keyboard('Art{Enter}');
    const field = screen.getByRole('textbox');
    expect(field).toBeDisabled();
    await act(async () => refuse({ kind: 'domain', detail: { code: 'DuplicatedSubjectName' } }));
    expect(field).toBeEnabled();
    expect(field).toHaveAttribute('aria-invalid', 'true');
    expect(field.getAttribute('title')).toMatch(/subject/i);
    // While the failure is shown, committing again does nothing.
    await userEvent.keyboard('{Enter}');
    expect(onSave).toHaveBeenCalledTimes(1);
    await userEvent.keyboard('s');
    expect(field).not.toHaveAttribute('aria-invalid');
    expect(field).not.toHaveAttribute('title');
    await userEvent.keyboard('{Escape}');
    expect(display()).toHaveTextContent('Maths');
  });

  it('saves once when Enter is followed by the loss of focus', async () => {
    const onSave = vi.fn(() => new Promise(() => {}));
    renderInEnglish(
      <>
        <EditableText value="A" onSave={onSave} />
        <button type="button">elsewhere</button>
      </>,
    );
    await userEvent.click(screen.getByRole('button', { name: 'A' }));
    await userEvent.keyboard('B{Enter}');
    act(() => screen.getByRole('textbox').blur());
    expect(onSave).toHaveBeenCalledTimes(1);
  });
});

describe('EditableNumber', () => {
  it.each(['0', '-3', 'abc', '25'])('cancels %j silently with minimum 1 and value 25', async (typed) => {
    const onSave = vi.fn(async () => {});
    renderInEnglish(<EditableNumber value={25} onSave={onSave} />);
    await userEvent.click(display());
    await userEvent.keyboard(`{Control>}a{/Control}${typed}{Enter}`);
    expect(onSave).not.toHaveBeenCalled();
    expect(display()).toHaveTextContent('25');
  });

  it.each([
    ['30', 1, 30],
    ['07', 1, 7],
    ['0', 0, 0],
  ])('saves %j with minimum %d as %d', async (typed, min, saved) => {
    const onSave = vi.fn(async () => {});
    renderInEnglish(<EditableNumber value={25} min={min} onSave={onSave} />);
    await userEvent.click(display());
    await userEvent.keyboard(`{Control>}a{/Control}${typed}{Enter}`);
    expect(onSave).toHaveBeenCalledWith(saved);
  });
});

describe('Stepper', () => {
  function renderStepper(value: number, max?: number) {
    const onChange = vi.fn();
    const view = renderInEnglish(<Stepper value={value} onChange={onChange} min={0} max={max} ariaLabel="Hours" />);
    const rerender = (next: number) =>
      view.rerender(<Stepper value={next} onChange={onChange} min={0} max={max} ariaLabel="Hours" />);
    return { onChange, field: screen.getByRole('textbox', { name: 'Hours' }), rerender };
  }

  it('disables "−" at the minimum and "+" at the maximum', () => {
    renderStepper(0, 0);
    expect(screen.getByRole('button', { name: 'Decrease' })).toBeDisabled();
    expect(screen.getByRole('button', { name: 'Increase' })).toBeDisabled();
  });

  it('steps with the buttons and the arrow keys, within its bounds', async () => {
    const { onChange, field } = renderStepper(3, 4);
    await userEvent.click(screen.getByRole('button', { name: 'Increase' }));
    await userEvent.click(screen.getByRole('button', { name: 'Decrease' }));
    field.focus();
    await userEvent.keyboard('{ArrowDown}{ArrowUp}');
    expect(onChange.mock.calls).toEqual([[4], [2], [2], [4]]);
  });

  it('drops every character but digits as typed', async () => {
    const { field } = renderStepper(5);
    await userEvent.clear(field);
    await userEvent.type(field, '1a2');
    expect(field).toHaveValue('12');
  });

  it.each([
    ['', 5, []],
    ['5', 5, []],
    ['12', 12, [[12]]],
    ['99', 20, [[20]]],
  ])('reads %j on leaving the field as %d', async (typed, shown, calls) => {
    const { onChange, field } = renderStepper(5, 20);
    await userEvent.clear(field);
    if (typed) await userEvent.type(field, typed);
    act(() => field.blur());
    expect(field).toHaveValue(String(shown));
    expect(onChange.mock.calls).toEqual(calls);
  });

  it('reads the field on Enter, and leaves what is typed alone while it has the focus', async () => {
    const { onChange, field, rerender } = renderStepper(5);
    await userEvent.clear(field);
    await userEvent.type(field, '8');
    rerender(6);
    expect(field).toHaveValue('8');
    await userEvent.keyboard('{Enter}');
    expect(field).not.toHaveFocus();
    expect(onChange).toHaveBeenCalledWith(8);
    rerender(8);
    expect(field).toHaveValue('8');
  });
});
