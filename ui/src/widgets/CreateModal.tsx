import { useId, type FormEvent, type ReactNode } from 'react';
import { useI18n } from '../i18n/I18nProvider';
import { Modal } from '../modal/Modal';
import './createModal.css';

// How long the dialog plays its closing animation.
export const CREATE_MODAL_EXIT_MS = 170;

export interface CreateModalProps {
  open: boolean;
  title: string;
  onClose(): void;
  onSubmit(): void;
  canSubmit: boolean;
  submitLabel?: string;
  children: ReactNode;
}

// A creation dialog holding one form. Enter in a field submits it like the
// button does, and only while `canSubmit`. A field marked data-autofocus
// takes the focus on opening.
export function CreateModal({
  open,
  title,
  onClose,
  onSubmit,
  canSubmit,
  submitLabel,
  children,
}: CreateModalProps) {
  const { t } = useI18n();
  const titleId = useId();
  const submit = (event: FormEvent) => {
    event.preventDefault();
    if (canSubmit) onSubmit();
  };
  return (
    <Modal open={open} onClose={onClose} className="create-dialog" exitMs={CREATE_MODAL_EXIT_MS}>
      <form className="create-form" onSubmit={submit} aria-labelledby={titleId}>
        <div className="create-head">
          <h2 id={titleId} className="create-title">
            {title}
          </h2>
          <button type="button" className="icon create-close" aria-label={t('common.closeAria')} onClick={onClose}>
            ×
          </button>
        </div>
        <div className="create-fields">{children}</div>
        <div className="create-actions">
          <button type="button" className="outline" onClick={onClose}>
            {t('common.cancel')}
          </button>
          <button type="submit" disabled={!canSubmit}>
            {submitLabel ?? t('common.create')}
          </button>
        </div>
      </form>
    </Modal>
  );
}

// A labelled control of the creation form.
export function CreateField({ label, children }: { label: string; children: ReactNode }) {
  return (
    <label className="create-field">
      <span className="create-field-label">{label}</span>
      {children}
    </label>
  );
}

// A labelled group of controls (a label element may hold only one).
export function CreateFieldGroup({ label, children }: { label: string; children: ReactNode }) {
  const labelId = useId();
  return (
    <div className="create-field" role="group" aria-labelledby={labelId}>
      <span id={labelId} className="create-field-label">
        {label}
      </span>
      {children}
    </div>
  );
}
