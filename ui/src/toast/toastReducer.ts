export type ToastKind = 'success' | 'info' | 'warn' | 'error';

export interface Toast {
  id: string;
  kind: ToastKind;
  message: string;
  // 0 or less: the toast stays until dismissed.
  durationMs: number;
}

export const defaultToastLife: Record<ToastKind, number> = {
  success: 3500,
  info: 3500,
  warn: 5000,
  error: 7000,
};

export const maxToasts = 5;

// The sequence number counts toasts from 1 since start; ids are never reused.
export function makeToast(
  sequence: number,
  kind: ToastKind,
  message: string,
  durationMs?: number,
): Toast {
  return { id: `t-${sequence}`, kind, message, durationMs: durationMs ?? defaultToastLife[kind] };
}

export type ToastAction = { type: 'push'; toast: Toast } | { type: 'dismiss'; id: string };

// Newest first; a toast beyond the fifth drops out at once.
export function toastReducer(toasts: readonly Toast[], action: ToastAction): Toast[] {
  switch (action.type) {
    case 'push':
      return [action.toast, ...toasts].slice(0, maxToasts);
    case 'dismiss':
      return toasts.filter((toast) => toast.id !== action.id);
  }
}
