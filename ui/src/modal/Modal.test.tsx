import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { Modal } from './Modal';

function dialog(): HTMLDialogElement {
  return document.querySelector('dialog')!;
}

function cancel(): Event {
  const event = new Event('cancel', { cancelable: true });
  fireEvent(dialog(), event);
  return event;
}

describe('Modal', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it('is mounted and shown as a modal dialog only while open', () => {
    const { rerender } = render(
      <Modal open={false} onClose={() => {}}>
        <button data-autofocus="">Confirm</button>
      </Modal>,
    );
    expect(dialog()).toBeNull();
    rerender(
      <Modal open onClose={() => {}}>
        <button data-autofocus="">Confirm</button>
      </Modal>,
    );
    expect(dialog().open).toBe(true);
    expect(screen.getByRole('button', { name: 'Confirm' })).toHaveFocus();
  });

  it('plays its exit before it closes and unmounts', () => {
    const onClose = vi.fn();
    const { rerender } = render(
      <Modal open onClose={onClose} className="confirm-dialog" exitMs={170}>
        x
      </Modal>,
    );
    rerender(
      <Modal open={false} onClose={onClose} className="confirm-dialog" exitMs={170}>
        x
      </Modal>,
    );
    expect(dialog()).toHaveClass('confirm-dialog', 'is-closing');
    act(() => {
      vi.advanceTimersByTime(169);
    });
    expect(dialog().open).toBe(true);
    act(() => {
      vi.advanceTimersByTime(1);
    });
    expect(dialog()).toBeNull();
  });

  it('closes on a click on its backdrop and on Escape', () => {
    const onClose = vi.fn();
    render(
      <Modal open onClose={onClose}>
        <p>content</p>
      </Modal>,
    );
    fireEvent.click(screen.getByText('content'));
    expect(onClose).not.toHaveBeenCalled();
    fireEvent.click(dialog());
    expect(onClose).toHaveBeenCalledTimes(1);
    expect(cancel().defaultPrevented).toBe(false);
  });

  it('with preventClose, refuses Escape and ignores the backdrop', () => {
    const onClose = vi.fn();
    render(
      <Modal open onClose={onClose} preventClose>
        <p>content</p>
      </Modal>,
    );
    fireEvent.click(dialog());
    expect(cancel().defaultPrevented).toBe(true);
    expect(onClose).not.toHaveBeenCalled();
  });

  it('reports a close of the dialog itself and unmounts at once', () => {
    const onClose = vi.fn();
    const { rerender } = render(
      <Modal open onClose={onClose} exitMs={170}>
        x
      </Modal>,
    );
    act(() => dialog().close());
    expect(onClose).toHaveBeenCalledTimes(1);
    rerender(
      <Modal open={false} onClose={onClose} exitMs={170}>
        x
      </Modal>,
    );
    expect(dialog()).toBeNull();
  });

  it('ignores the close event of an earlier closing that arrives once it is open again', () => {
    const onClose = vi.fn();
    render(
      <Modal open onClose={onClose} exitMs={170}>
        x
      </Modal>,
    );
    fireEvent(dialog(), new Event('close'));
    expect(onClose).not.toHaveBeenCalled();
    expect(dialog().open).toBe(true);
  });
});
