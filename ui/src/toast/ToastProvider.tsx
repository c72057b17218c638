import {
  createContext,
  useCallback,
  useContext,
  useEffect,
  useMemo,
  useReducer,
  useRef,
  type ReactNode,
} from 'react';
import { ToastStack } from './ToastStack';
import { makeToast, toastReducer, type ToastKind } from './toastReducer';

type Raise = (message: string, durationMs?: number) => string;

export interface ToastValue {
  success: Raise;
  info: Raise;
  warn: Raise;
  error: Raise;
  dismiss(id: string): void;
}

const ToastContext = createContext<ToastValue | null>(null);

export function ToastProvider({ children }: { children: ReactNode }) {
  const [toasts, dispatch] = useReducer(toastReducer, []);
  const sequence = useRef(0);
  const timers = useRef(new Map<string, ReturnType<typeof setTimeout>>());

  const dismiss = useCallback((id: string) => {
    const timer = timers.current.get(id);
    if (timer !== undefined) clearTimeout(timer);
    timers.current.delete(id);
    dispatch({ type: 'dismiss', id });
  }, []);

  const push = useCallback(
    (kind: ToastKind, message: string, durationMs?: number) => {
      sequence.current += 1;
      const toast = makeToast(sequence.current, kind, message, durationMs);
      dispatch({ type: 'push', toast });
      if (toast.durationMs > 0) {
        timers.current.set(
          toast.id,
          setTimeout(() => dismiss(toast.id), toast.durationMs),
        );
      }
      return toast.id;
    },
    [dismiss],
  );

  useEffect(() => {
    const pending = timers.current;
    return () => {
      for (const timer of pending.values()) clearTimeout(timer);
      pending.clear();
    };
  }, []);

  const value = useMemo<ToastValue>(
    () => ({
      success: (message, durationMs) => push('success', message, durationMs),
      info: (message, durationMs) => push('info', message, durationMs),
      warn: (message, durationMs) => push('warn', message, durationMs),
      error: (message, durationMs) => push('error', message, durationMs),
      dismiss,
    }),
    [push, dismiss],
  );

  return (
    <ToastContext.Provider value={value}>
      {children}
      <ToastStack toasts={toasts} onDismiss={dismiss} />
    </ToastContext.Provider>
  );
}

export function useToast(): ToastValue {
  const value = useContext(ToastContext);
  if (!value) throw new Error('useToast must be used inside <ToastProvider>');
  return value;
}
