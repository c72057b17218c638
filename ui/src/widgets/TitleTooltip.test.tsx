import { act, fireEvent, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { Modal } from '../modal/Modal';
import { renderInEnglish } from '../test/renderWithProviders';
import { TITLE_DELAY_MS, TitleTooltips } from './TitleTooltip';

function Titled({ shown = true, dialog = false }: { shown?: boolean; dialog?: boolean }) {
  return (
    <>
      {shown && (
        <button type="button" title={'Laboratori de Ciències\nClick to open'}>
          <span data-testid="inner">Lab…</span>
        </button>
      )}
      <button type="button">other</button>
      <Modal open={dialog} onClose={() => {}}>
        <p>Delete it?</p>
      </Modal>
      <TitleTooltips />
    </>
  );
}

const tip = () => document.querySelector('.title-tooltip');

describe('TitleTooltips', () => {
  afterEach(() => vi.useRealTimers());

  it('shows the whole title once the pointer rests on the element or a child of it, and not before', () => {
    vi.useFakeTimers();
    renderInEnglish(<Titled />);
    fireEvent.pointerOver(screen.getByTestId('inner'), { clientX: 20, clientY: 20 });
    act(() => {
      vi.advanceTimersByTime(TITLE_DELAY_MS - 1);
    });
    expect(tip()).toBeNull();
    act(() => {
      vi.advanceTimersByTime(1);
    });
    expect(tip()?.textContent).toBe('Laboratori de Ciències\nClick to open');
    // Moving onto the element itself keeps it.
    fireEvent.pointerOver(screen.getAllByRole('button')[0]!, { clientX: 22, clientY: 20 });
    expect(tip()).not.toBeNull();
  });

  it.each<[string, (rerender: (ui: React.ReactElement) => void) => void]>([
    ['the pointer moves to another element', () => fireEvent.pointerOver(screen.getByText('other'))],
    ['a button is pressed', () => fireEvent.pointerDown(document.body)],
    ['Escape is pressed', () => fireEvent.keyDown(document.body, { key: 'Escape' })],
    ['its element is removed', (rerender) => rerender(<Titled shown={false} />)],
    ['a dialog opens over it', (rerender) => rerender(<Titled dialog />)],
  ])('closes when %s', async (_, change) => {
    vi.useFakeTimers();
    const { rerender } = renderInEnglish(<Titled />);
    fireEvent.pointerOver(screen.getByTestId('inner'), { clientX: 20, clientY: 20 });
    act(() => {
      vi.advanceTimersByTime(TITLE_DELAY_MS);
    });
    expect(tip()).not.toBeNull();
    vi.useRealTimers();
    act(() => change(rerender));
    await waitFor(() => expect(tip()).toBeNull());
  });

  it('shows at once when the keyboard focus reaches a titled element, and goes with the focus', async () => {
    const user = userEvent.setup();
    renderInEnglish(<Titled />);
    await user.tab();
    await waitFor(() => expect(tip()?.textContent).toBe('Laboratori de Ciències\nClick to open'));
    await user.tab();
    expect(tip()).toBeNull();
  });
});
