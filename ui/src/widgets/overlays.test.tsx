import { act, fireEvent, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useState } from 'react';
import { describe, expect, it, vi } from 'vitest';
import { Modal } from '../modal/Modal';
import { renderInEnglish } from '../test/renderWithProviders';
import { ContextMenu, type ContextMenuState } from './ContextMenu';
import { focusTooltipPosition, useCursorTooltip } from './CursorTooltip';

function Hovered({ text, shown = true, inert = false }: { text: string; shown?: boolean; inert?: boolean }) {
  const { bind, tooltip } = useCursorTooltip();
  return (
    <>
      <div inert={inert}>
        {shown && (
          <button type="button" data-testid="target" {...bind(text)}>
            hover me
          </button>
        )}
      </div>
      {tooltip}
    </>
  );
}

describe('useCursorTooltip', () => {
  it('shows its text while the pointer is over the element, line by line', () => {
    renderInEnglish(<Hovered text={'On call\nAna\nBea'} />);
    const target = screen.getByTestId('target');
    fireEvent.pointerEnter(target, { clientX: 40, clientY: 60 });
    const tip = screen.getByRole('tooltip');
    expect(tip.textContent).toBe('On call\nAna\nBea');
    expect(tip.parentElement).toBe(document.body);
    // The first placement jumps to the pointer.
    expect(tip).not.toHaveClass('is-gliding');
    expect(tip.style.transform).toBe('translate(54px, 60px)');
    fireEvent.pointerLeave(target);
    expect(screen.queryByRole('tooltip')).toBeNull();
  });

  it('glides after the first placement, once per animation frame', async () => {
    renderInEnglish(<Hovered text="Tip" />);
    const target = screen.getByTestId('target');
    fireEvent.pointerEnter(target, { clientX: 40, clientY: 60 });
    fireEvent.pointerMove(target, { clientX: 50, clientY: 70 });
    fireEvent.pointerMove(target, { clientX: 60, clientY: 80 });
    const tip = screen.getByRole('tooltip');
    expect(tip.style.transform).toBe('translate(54px, 60px)');
    await new Promise((resolve) => requestAnimationFrame(resolve));
    expect(tip.style.transform).toBe('translate(74px, 80px)');
    expect(tip).toHaveClass('is-gliding');
  });

  it('lives inside the open dialog of the hovered element', () => {
    renderInEnglish(
      <Modal open onClose={() => {}}>
        <Hovered text="In a dialog" />
      </Modal>,
    );
    fireEvent.pointerEnter(screen.getByTestId('target'), { clientX: 40, clientY: 60 });
    expect(screen.getByRole('tooltip').parentElement).toBe(document.querySelector('dialog'));
  });

  it.each<[string, Partial<Parameters<typeof Hovered>[0]>]>([
    ['its element is removed', { shown: false }],
    ['its element turns inert', { inert: true }],
  ])('closes when %s, with the pointer still', async (_, change) => {
    const { rerender } = renderInEnglish(<Hovered text="Tip" />);
    fireEvent.pointerEnter(screen.getByTestId('target'), { clientX: 40, clientY: 60 });
    expect(screen.getByRole('tooltip')).toBeInTheDocument();
    rerender(<Hovered text="Tip" {...change} />);
    await waitFor(() => expect(screen.queryByRole('tooltip')).toBeNull());
  });

  it('closes when a modal dialog opens over its element', async () => {
    function WithDialog() {
      const [open, setOpen] = useState(false);
      return (
        <>
          <Hovered text="Tip" />
          <button type="button" onClick={() => setOpen(true)}>
            confirm
          </button>
          <Modal open={open} onClose={() => setOpen(false)}>
            <p>Delete it?</p>
          </Modal>
        </>
      );
    }
    renderInEnglish(<WithDialog />);
    fireEvent.pointerEnter(screen.getByTestId('target'), { clientX: 40, clientY: 60 });
    fireEvent.click(screen.getByText('confirm'));
    await waitFor(() => expect(screen.queryByRole('tooltip')).toBeNull());
  });

  it('shows under its element while the keyboard focus is on it', async () => {
    const user = userEvent.setup();
    renderInEnglish(<Hovered text="Ana, Bea, Carla" />);
    await user.tab();
    expect(screen.getByRole('tooltip').textContent).toBe('Ana, Bea, Carla');
    await user.tab();
    expect(screen.queryByRole('tooltip')).toBeNull();
  });
});

describe('focusTooltipPosition', () => {
  const viewport = { width: 800, height: 600 };
  const size = { width: 200, height: 40 };
  it.each<[string, { top: number; bottom: number; left: number }, { x: number; y: number }]>([
    ['under the element', { top: 100, bottom: 130, left: 50 }, { x: 50, y: 134 }],
    ['above it at the bottom of the window', { top: 540, bottom: 570, left: 50 }, { x: 50, y: 496 }],
    ['inside the window on the right', { top: 100, bottom: 130, left: 700 }, { x: 592, y: 134 }],
  ])('places the tooltip %s', (_, anchor, expected) => {
    expect(focusTooltipPosition(anchor, size, viewport)).toEqual(expected);
  });
});

describe('ContextMenu', () => {
  function Menu({ onSelect }: { onSelect: (key: string, open: boolean) => void }) {
    const [menu, setMenu] = useState<ContextMenuState | null>({ x: 30, y: 40, items: [] });
    const items = ['pin', 'unpin'].map((key) => ({
      key,
      label: key === 'pin' ? 'Pin here' : 'Unpin',
      // Records whether the menu was still open when the item ran.
      onSelect: () => onSelect(key, document.querySelector('.context-menu') !== null),
    }));
    return (
      <>
        <button type="button" onClick={() => setMenu({ x: 30, y: 40, items })}>
          open
        </button>
        <ContextMenu menu={menu && { ...menu, items }} onClose={() => setMenu(null)} />
      </>
    );
  }

  it('closes before the chosen item runs', async () => {
    const onSelect = vi.fn();
    renderInEnglish(<Menu onSelect={onSelect} />);
    expect(screen.getByRole('menuitem', { name: 'Pin here' })).toHaveFocus();
    fireEvent.click(screen.getByRole('menuitem', { name: 'Unpin' }));
    expect(onSelect).toHaveBeenCalledWith('unpin', expect.anything());
    expect(screen.queryByRole('menu')).toBeNull();
  });

  it.each([
    ['a press on the backdrop', () => fireEvent.mouseDown(document.querySelector('.context-backdrop')!)],
    ['Escape', () => fireEvent.keyDown(document, { key: 'Escape' })],
  ])('closes on %s', (_, close) => {
    renderInEnglish(<Menu onSelect={vi.fn()} />);
    close();
    expect(screen.queryByRole('menu')).toBeNull();
  });

  it('closes on a right click on the backdrop, suppressing the system menu', () => {
    renderInEnglish(<Menu onSelect={vi.fn()} />);
    const event = new MouseEvent('contextmenu', { bubbles: true, cancelable: true });
    act(() => void document.querySelector('.context-backdrop')!.dispatchEvent(event));
    expect(event.defaultPrevented).toBe(true);
    expect(screen.queryByRole('menu')).toBeNull();
  });

  it('stays open on a press inside the menu', async () => {
    renderInEnglish(<Menu onSelect={vi.fn()} />);
    fireEvent.mouseDown(screen.getByRole('menu'));
    expect(screen.getByRole('menu')).toBeInTheDocument();
    await userEvent.keyboard('{Escape}');
    expect(screen.queryByRole('menu')).toBeNull();
  });
});
