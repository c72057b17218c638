import { useLayoutEffect, useRef, useState, type ReactNode } from 'react';
import './modal.css';

export interface ModalProps {
  open: boolean;
  onClose(): void;
  className?: string;
  // Neither Escape nor a click on the backdrop closes the dialog.
  preventClose?: boolean;
  // How long the closing dialog keeps the class "is-closing" for its exit;
  // a dialog with an exit also plays the shared entrance ("is-animated").
  exitMs?: number;
  children: ReactNode;
}

// The frame of every dialog: the native modal dialog element, mounted while
// open and while closing. An element marked data-autofocus takes the focus
// when the dialog opens.
export function Modal({
  open,
  onClose,
  className,
  preventClose = false,
  exitMs = 0,
  children,
}: ModalProps) {
  const dialog = useRef<HTMLDialogElement>(null);
  const [mounted, setMounted] = useState(open);
  const [closing, setClosing] = useState(false);
  if (open && !mounted) setMounted(true);

  useLayoutEffect(() => {
    const element = dialog.current;
    if (!element) return;
    if (open) {
      setClosing(false);
      if (!element.open) {
        element.showModal();
        element.querySelector<HTMLElement>('[data-autofocus]')?.focus();
      }
      return;
    }
    if (!element.open) {
      setMounted(false);
      return;
    }
    if (exitMs <= 0) {
      element.close();
      setMounted(false);
      return;
    }
    setClosing(true);
    const timer = setTimeout(() => {
      element.close();
      setMounted(false);
      setClosing(false);
    }, exitMs);
    return () => clearTimeout(timer);
  }, [open, mounted, exitMs]);

  if (!mounted) return null;
  const classes = [className, exitMs > 0 ? 'is-animated' : null, closing ? 'is-closing' : null]
    .filter(Boolean)
    .join(' ');
  return (
    <dialog
      ref={dialog}
      className={classes || undefined}
      onClick={(event) => {
        if (event.target === event.currentTarget && !preventClose) onClose();
      }}
      onCancel={(event) => {
        if (preventClose) event.preventDefault();
      }}
      onClose={(event) => {
        // The close event comes a task after the dialog closed; when the
        // dialog was opened again in between, it belongs to the closing
        // before and must not close this opening.
        if (!event.currentTarget.open) onClose();
      }}
    >
      {children}
    </dialog>
  );
}
