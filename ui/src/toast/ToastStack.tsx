import { useLayoutEffect, useRef, type CSSProperties } from 'react';
import { createPortal } from 'react-dom';
import { useI18n } from '../i18n/I18nProvider';
import type { Toast, ToastKind } from './toastReducer';
import './toasts.css';

const icons: Record<ToastKind, string> = { success: '✓', info: 'i', warn: '!', error: '!' };

// The stack lives on the document body, outside the page tree, as a manual
// popover: showing it again after every change puts it in the top layer
// above any modal dialog opened meanwhile.
export function ToastStack({
  toasts,
  onDismiss,
}: {
  toasts: readonly Toast[];
  onDismiss(id: string): void;
}) {
  const { t } = useI18n();
  const stack = useRef<HTMLDivElement>(null);

  useLayoutEffect(() => {
    const element = stack.current;
    if (!element || typeof element.showPopover !== 'function') return;
    try {
      element.hidePopover();
    } catch {
      // Engines that refuse to hide a hidden popover.
    }
    if (toasts.length > 0) element.showPopover();
  }, [toasts]);

  return createPortal(
    <div ref={stack} className="toast-stack" popover="manual" role="region" aria-label={t('toast.region')}>
      {toasts.map((toast) => (
        <div
          key={toast.id}
          className={`toast toast-${toast.kind}`}
          role={toast.kind === 'error' || toast.kind === 'warn' ? 'alert' : 'status'}
          style={
            toast.durationMs > 0
              ? ({ '--toast-life-ms': `${toast.durationMs}ms` } as CSSProperties)
              : undefined
          }
        >
          <span className="toast-icon" aria-hidden="true">
            {icons[toast.kind]}
          </span>
          <span className="toast-message">{toast.message}</span>
          <button
            type="button"
            className="toast-close"
            aria-label={t('toast.dismiss')}
            onClick={() => onDismiss(toast.id)}
          >
            ×
          </button>
          {toast.durationMs > 0 && <span className="toast-life" aria-hidden="true" />}
        </div>
      ))}
    </div>,
    document.body,
  );
}
