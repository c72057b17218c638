import { useEffect, useLayoutEffect, useRef } from 'react';
import { createPortal } from 'react-dom';
import { clampToWindow, windowViewport } from './popoverPosition';
import './cards.css';

export interface ContextMenuItem {
  key: string;
  label: string;
  onSelect(): void;
}

export interface ContextMenuState {
  // The pointer's position in window pixels.
  x: number;
  y: number;
  items: readonly ContextMenuItem[];
}

// A menu at the pointer over a transparent backdrop. Choosing an item closes
// the menu before the item runs; a press or a right click on the backdrop,
// or Escape, closes it.
export function ContextMenu({ menu, onClose }: { menu: ContextMenuState | null; onClose(): void }) {
  const element = useRef<HTMLDivElement>(null);
  const latestClose = useRef(onClose);
  latestClose.current = onClose;

  useLayoutEffect(() => {
    const box = element.current;
    if (!menu || !box) return;
    const rect = box.getBoundingClientRect();
    const { left, top } = clampToWindow(menu.x, menu.y, rect.width, rect.height, windowViewport());
    box.style.left = `${left}px`;
    box.style.top = `${top}px`;
    box.querySelector<HTMLElement>('[role="menuitem"]')?.focus({ preventScroll: true });
  }, [menu]);

  useEffect(() => {
    if (!menu) return;
    const onKey = (event: KeyboardEvent) => {
      if (event.key !== 'Escape') return;
      event.preventDefault();
      latestClose.current();
    };
    document.addEventListener('keydown', onKey);
    return () => document.removeEventListener('keydown', onKey);
  }, [menu]);

  if (!menu) return null;
  return createPortal(
    <div
      className="context-backdrop"
      onMouseDown={(event) => {
        if (event.target === event.currentTarget) onClose();
      }}
      onContextMenu={(event) => {
        event.preventDefault();
        if (event.target === event.currentTarget) onClose();
      }}
    >
      <div ref={element} className="context-menu" role="menu" style={{ left: menu.x, top: menu.y }}>
        {menu.items.map((item) => (
          <button
            key={item.key}
            type="button"
            role="menuitem"
            className="context-menu-item"
            onClick={() => {
              onClose();
              item.onSelect();
            }}
          >
            {item.label}
          </button>
        ))}
      </div>
    </div>,
    document.body,
  );
}
