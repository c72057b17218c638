import {
  createContext,
  useCallback,
  useContext,
  useMemo,
  useRef,
  useState,
  type ReactNode,
} from 'react';
import { useI18n } from '../i18n/I18nProvider';
import { Modal } from '../modal/Modal';
import './confirm.css';

export interface ConfirmOptions {
  title: string;
  body?: string;
  details?: readonly string[];
  danger?: boolean;
  confirmLabel?: string;
  cancelLabel?: string;
}

export type Confirm = (options: ConfirmOptions) => Promise<boolean>;

const ConfirmContext = createContext<Confirm | null>(null);

// One confirmation dialog for the whole interface: the confirm button
// answers true, every other way of closing it false.
export function ConfirmProvider({ children }: { children: ReactNode }) {
  const { t } = useI18n();
  const [options, setOptions] = useState<ConfirmOptions | null>(null);
  const [open, setOpen] = useState(false);
  const resolver = useRef<((answer: boolean) => void) | null>(null);

  const settle = useCallback((answer: boolean) => {
    const resolve = resolver.current;
    resolver.current = null;
    setOpen(false);
    resolve?.(answer);
  }, []);

  const confirm = useCallback<Confirm>(
    (next) =>
      new Promise<boolean>((resolve) => {
        resolver.current?.(false);
        resolver.current = resolve;
        setOptions(next);
        setOpen(true);
      }),
    [],
  );

  const danger = options?.danger ?? false;
  return (
    <ConfirmContext.Provider value={confirm}>
      {children}
      {options && (
        <Modal
          open={open}
          onClose={() => settle(false)}
          className={danger ? 'confirm-dialog is-danger' : 'confirm-dialog'}
          exitMs={170}
        >
          <h2 className="confirm-title">{options.title}</h2>
          {options.body && <p className="confirm-body">{options.body}</p>}
          {options.details && options.details.length > 0 && (
            <ul className="confirm-details">
              {options.details.map((line, index) => (
                <li key={index}>
                  <span aria-hidden="true">→</span> {line}
                </li>
              ))}
            </ul>
          )}
          <div className="confirm-actions">
            <button
              type="button"
              className="outline"
              data-autofocus={danger ? '' : undefined}
              onClick={() => settle(false)}
            >
              {options.cancelLabel ?? t('common.cancel')}
            </button>
            <button
              type="button"
              className={danger ? 'danger-solid' : undefined}
              data-autofocus={danger ? undefined : ''}
              onClick={() => settle(true)}
            >
              {options.confirmLabel ?? (danger ? t('common.delete') : t('common.confirm'))}
            </button>
          </div>
        </Modal>
      )}
    </ConfirmContext.Provider>
  );
}

export function useConfirm(): Confirm {
  const confirm = useContext(ConfirmContext);
  if (!confirm) throw new Error('useConfirm must be used inside <ConfirmProvider>');
  return confirm;
}

export function useConfirmRemove() {
  const confirm = useConfirm();
  const { t } = useI18n();
  return useMemo(
    () =>
      ({ name, details }: { name: string; details?: readonly string[] }) =>
        confirm({
          title: t('common.removeNameTitle', { name }),
          body: t('common.cantUndo'),
          details,
          danger: true,
          confirmLabel: t('common.delete'),
        }),
    [confirm, t],
  );
}

export function useConfirmRemoveFrom() {
  const confirm = useConfirm();
  const { t } = useI18n();
  return useMemo(
    () =>
      ({ name, from, details }: { name: string; from: string; details?: readonly string[] }) =>
        confirm({
          title: t('common.removeFromTitle', { name, context: from }),
          body: t('common.cantUndo'),
          details,
          danger: true,
          confirmLabel: t('common.removeAction'),
        }),
    [confirm, t],
  );
}
