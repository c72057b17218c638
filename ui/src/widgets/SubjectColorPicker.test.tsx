import { fireEvent, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { describe, expect, it, vi } from 'vitest';
import { renderInEnglish } from '../test/renderWithProviders';
import { SubjectColorPicker } from './SubjectColorPicker';

function renderPicker(value = '#2f4ea8') {
  const onChange = vi.fn();
  renderInEnglish(<SubjectColorPicker value={value} onChange={onChange} />);
  return { onChange, trigger: screen.getByRole('button', { name: 'Change color' }) };
}

const chooser = () => document.querySelector<HTMLInputElement>('input[type="color"]')!;

describe('SubjectColorPicker', () => {
  it('offers the twelve palette colours, marking the value whatever its case', async () => {
    const { trigger } = renderPicker('#0891B2');
    expect(trigger).toHaveAttribute('title', '#0891B2');
    await userEvent.click(trigger);
    const swatches = screen.getAllByRole('button', { pressed: false }).concat(screen.getAllByRole('button', { pressed: true }));
    expect(swatches).toHaveLength(12);
    expect(screen.getByRole('button', { pressed: true })).toHaveAccessibleName('#0891b2');
  });

  it('reports a palette colour once, when the popover closes', async () => {
    const { trigger, onChange } = renderPicker();
    await userEvent.click(trigger);
    await userEvent.click(screen.getByRole('button', { name: '#d94b3a' }));
    expect(screen.queryByRole('button', { name: '#d94b3a' })).toBeNull();
    expect(onChange.mock.calls).toEqual([['#d94b3a']]);
  });

  it('reports nothing for the colour it already has', async () => {
    const { trigger, onChange } = renderPicker('#2F4EA8');
    await userEvent.click(trigger);
    await userEvent.click(screen.getByRole('button', { name: '#2f4ea8' }));
    expect(onChange).not.toHaveBeenCalled();
  });

  it('follows the platform chooser while it moves and reports the last colour on confirming', async () => {
    const { trigger, onChange } = renderPicker();
    await userEvent.click(trigger);
    const clicked = vi.spyOn(chooser(), 'click');
    await userEvent.click(screen.getByRole('button', { name: 'Custom…' }));
    expect(clicked).toHaveBeenCalled();
    fireEvent.input(chooser(), { target: { value: '#112233' } });
    fireEvent.input(chooser(), { target: { value: '#AABBCC' } });
    expect(trigger).toHaveAttribute('title', '#aabbcc');
    expect(onChange).not.toHaveBeenCalled();
    fireEvent.change(chooser(), { target: { value: '#aabbcc' } });
    expect(document.querySelector('.color-popover')).toBeNull();
    expect(onChange.mock.calls).toEqual([['#aabbcc']]);
  });

  it.each([
    ['Escape', () => fireEvent.keyDown(document.activeElement ?? document.body, { key: 'Escape' })],
    ['a press outside', () => fireEvent.mouseDown(document.body)],
    ['a scroll', () => fireEvent.scroll(document)],
    ['a second click on the swatch', () => fireEvent.click(screen.getByRole('button', { name: 'Change color' }))],
  ])('reports the chosen colour once when closed by %s', async (_, close) => {
    const { trigger, onChange } = renderPicker();
    await userEvent.click(trigger);
    fireEvent.input(chooser(), { target: { value: '#123456' } });
    close();
    expect(document.querySelector('.color-popover')).toBeNull();
    expect(onChange.mock.calls).toEqual([['#123456']]);
    await userEvent.click(trigger);
    fireEvent.mouseDown(document.body);
    expect(onChange).toHaveBeenCalledTimes(1);
  });
});
