import { useState, type FormEvent, type ReactNode, type Ref } from 'react';
import { useConfirmRemove } from '../../confirm/ConfirmProvider';
import type { IconName } from '../../shell/icons/Icon';
import { useI18n } from '../../i18n/I18nProvider';
import { EditableText } from '../../widgets/EditableText';
import { EmptyState, Page } from '../../widgets/Page';

// The frame of the simultaneous and follows pages: their groups, then the
// creation form or the button that opens it; an empty state while there is
// neither.
export function GroupListPage({
  title,
  description,
  empty,
  newLabel,
  count,
  children,
  form,
}: {
  title: string;
  description: string;
  empty: { icon: IconName; title: string; hint: string };
  newLabel: string;
  count: number;
  children: ReactNode;
  form(close: () => void): ReactNode;
}) {
  const [creating, setCreating] = useState(false);
  const open = () => setCreating(true);
  if (count === 0 && !creating) {
    return (
      <Page title={title} description={description}>
        <section className="panel">
          <EmptyState
            {...empty}
            action={
              <button type="button" onClick={open}>
                {newLabel}
              </button>
            }
          />
        </section>
      </Page>
    );
  }
  return (
    <Page title={title} description={description}>
      {children}
      {creating ? (
        form(() => setCreating(false))
      ) : (
        <div>
          <button type="button" className="outline" onClick={open}>
            + {newLabel}
          </button>
        </div>
      )}
    </Page>
  );
}

// The creation form of a group: its name (focused), its other fields, then
// Cancel and the submit button.
export function GroupForm({
  title,
  name,
  onName,
  namePlaceholder,
  submitLabel,
  canSubmit,
  onSubmit,
  onClose,
  children,
}: {
  title: string;
  name: string;
  onName(name: string): void;
  namePlaceholder: string;
  submitLabel: string;
  canSubmit: boolean;
  onSubmit(): void;
  onClose(): void;
  children: ReactNode;
}) {
  const { t } = useI18n();
  const submit = (event: FormEvent) => {
    event.preventDefault();
    if (canSubmit) onSubmit();
  };
  return (
    <form className="panel link-form" onSubmit={submit}>
      <div className="panel-head">
        <h2 className="panel-title">{title}</h2>
      </div>
      <div className="link-panel-body">
        <input
          autoFocus
          className="link-form-name"
          value={name}
          placeholder={namePlaceholder}
          onChange={(event) => onName(event.target.value)}
        />
        {children}
        <div className="form-actions">
          <button type="button" className="outline" onClick={onClose}>
            {t('common.cancel')}
          </button>
          <button type="submit" disabled={!canSubmit}>
            {submitLabel}
          </button>
        </div>
      </div>
    </form>
  );
}

// A group's panel: its name edited in place and its deletion, asked first,
// above its body.
export function GroupPanelFrame({
  groupId,
  name,
  onRename,
  onDelete,
  rootRef,
  children,
}: {
  groupId: string;
  name: string;
  onRename(name: string): Promise<unknown>;
  onDelete(): Promise<unknown>;
  rootRef?: Ref<HTMLElement>;
  children: ReactNode;
}) {
  const { t } = useI18n();
  const confirmRemove = useConfirmRemove();
  return (
    <section ref={rootRef} className="panel link-panel" data-group-id={groupId}>
      <div className="panel-head">
        <h2 className="panel-title">
          <EditableText value={name} onSave={onRename} />
        </h2>
        <button
          type="button"
          className="danger size-sm"
          onClick={async () => {
            if (await confirmRemove({ name })) await onDelete();
          }}
        >
          {t('common.delete')}
        </button>
      </div>
      <div className="link-panel-body">{children}</div>
    </section>
  );
}
