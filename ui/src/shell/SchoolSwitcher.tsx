import { useEffect, useRef, useState, type FormEvent } from 'react';
import type { SchoolSummary } from '../commands/records';
import { useConfirm } from '../confirm/ConfirmProvider';
import { useI18n } from '../i18n/I18nProvider';
import { useSchool } from '../school/SchoolProvider';

// At most one form is open: a new school, or renaming or copying one row.
type OpenForm =
  | { kind: 'create' }
  | { kind: 'rename' | 'copy'; id: string; original: string }
  | null;

// A rename or a copy needs a name that differs from the original by more
// than letter case and surrounding spaces.
export function isNewName(name: string, original: string): boolean {
  const trimmed = name.trim();
  return trimmed !== '' && trimmed.toLowerCase() !== original.trim().toLowerCase();
}

function NameForm({
  value,
  onChange,
  onSubmit,
  placeholder,
  submitLabel,
  canSubmit,
  label,
}: {
  value: string;
  onChange(value: string): void;
  onSubmit(): void;
  placeholder: string;
  submitLabel: string;
  canSubmit: boolean;
  label: string;
}) {
  const submit = (event: FormEvent) => {
    event.preventDefault();
    if (canSubmit) onSubmit();
  };
  return (
    <form className="switcher-form" onSubmit={submit}>
      <input
        autoFocus
        value={value}
        placeholder={placeholder}
        aria-label={label}
        onChange={(event) => onChange(event.target.value)}
      />
      <button type="submit" className="size-sm" disabled={!canSubmit}>
        {submitLabel}
      </button>
    </form>
  );
}

export function SchoolSwitcher() {
  const { t } = useI18n();
  const confirm = useConfirm();
  const { schools, current, selectSchool, createSchool, renameSchool, copySchool, deleteSchool } =
    useSchool();
  const [open, setOpen] = useState(false);
  const [form, setForm] = useState<OpenForm>(null);
  const [name, setName] = useState('');
  const switcher = useRef<HTMLDivElement>(null);

  const close = () => {
    setOpen(false);
    setForm(null);
  };

  // A press outside the switcher or Escape closes the drop-down and its forms.
  useEffect(() => {
    if (!open) return;
    const onPress = (event: MouseEvent) => {
      if (!switcher.current?.contains(event.target as Node)) close();
    };
    const onKey = (event: KeyboardEvent) => {
      if (event.key === 'Escape') close();
    };
    document.addEventListener('mousedown', onPress);
    document.addEventListener('keydown', onKey);
    return () => {
      document.removeEventListener('mousedown', onPress);
      document.removeEventListener('keydown', onKey);
    };
  }, [open]);

  const openForm = (next: OpenForm, initialName: string) => {
    setForm(next);
    setName(initialName);
  };

  // The form stays open with its text when the operation fails (the school
  // provider has shown why).
  const submitting = async (operation: Promise<void>) => {
    try {
      await operation;
    } catch {
      return;
    }
    setName('');
    close();
  };

  const remove = async (school: SchoolSummary) => {
    const confirmed = await confirm({
      title: t('topbar.deleteTitle', { name: school.name }),
      body: t('topbar.deleteBody'),
      confirmLabel: t('common.delete'),
      danger: true,
    });
    if (confirmed) await deleteSchool(school.id);
  };

  const rowForm = (school: SchoolSummary) => {
    if (!form || form.kind === 'create' || form.id !== school.id) return null;
    const renaming = form.kind === 'rename';
    return (
      <NameForm
        value={name}
        onChange={setName}
        label={t(renaming ? 'topbar.renameAria' : 'topbar.copyAria', { name: school.name })}
        placeholder={renaming ? t('topbar.schoolNamePlaceholder') : t('topbar.copyNamePlaceholder')}
        submitLabel={renaming ? t('common.save') : t('common.copy')}
        canSubmit={isNewName(name, form.original)}
        onSubmit={() =>
          void submitting(
            renaming ? renameSchool(school.id, name.trim()) : copySchool(school.id, name.trim()),
          )
        }
      />
    );
  };

  return (
    <div className="switcher" ref={switcher}>
      <button
        type="button"
        className="switcher-button"
        aria-haspopup="listbox"
        aria-expanded={open}
        data-testid="school-switcher"
        onClick={() => (open ? close() : setOpen(true))}
      >
        <span className={current ? 'switcher-current' : 'switcher-current is-placeholder'}>
          {current?.name ??
            (schools.length > 0 ? t('topbar.selectPlaceholder') : t('topbar.noSchools'))}
        </span>
        <span className="switcher-chevron" aria-hidden="true">
          ▾
        </span>
      </button>
      {open && (
        <div className="switcher-dropdown" role="listbox" aria-label={t('topbar.school')}>
          <ul className="switcher-list">
            {schools.length === 0 && <li className="switcher-empty">{t('topbar.noSchoolsHint')}</li>}
            {schools.map((school) => {
              const isCurrent = school.id === current?.id;
              return (
                <li key={school.id} role="option" aria-selected={isCurrent} className="switcher-row">
                  <div className="switcher-row-main">
                    <button
                      type="button"
                      className="switcher-name"
                      onClick={() => {
                        close();
                        void selectSchool(school.id);
                      }}
                    >
                      <span className="cut-text">{school.name}</span>
                    </button>
                    <span className="switcher-check" aria-hidden="true">
                      {isCurrent ? '✓' : ''}
                    </span>
                    <button
                      type="button"
                      className="ghost size-sm"
                      aria-label={t('topbar.renameAria', { name: school.name })}
                      onClick={() =>
                        openForm({ kind: 'rename', id: school.id, original: school.name }, school.name)
                      }
                    >
                      {t('topbar.renameSchool')}
                    </button>
                    <button
                      type="button"
                      className="ghost size-sm"
                      aria-label={t('topbar.copyAria', { name: school.name })}
                      onClick={() =>
                        openForm(
                          { kind: 'copy', id: school.id, original: school.name },
                          t('topbar.copyNameDefault', { name: school.name }),
                        )
                      }
                    >
                      {t('topbar.copySchool')}
                    </button>
                    <button
                      type="button"
                      className="icon icon-danger"
                      title={t('topbar.deleteSchool')}
                      aria-label={t('topbar.deleteAria', { name: school.name })}
                      onClick={() => void remove(school)}
                    >
                      ×
                    </button>
                  </div>
                  {rowForm(school)}
                </li>
              );
            })}
          </ul>
          <hr className="switcher-divider" />
          {form?.kind === 'create' ? (
            <NameForm
              value={name}
              onChange={setName}
              label={t('topbar.schoolNamePlaceholder')}
              placeholder={t('topbar.schoolNamePlaceholder')}
              submitLabel={t('common.create')}
              canSubmit={name.trim() !== ''}
              onSubmit={() => void submitting(createSchool(name.trim()))}
            />
          ) : (
            <button type="button" className="ghost switcher-new" onClick={() => openForm({ kind: 'create' }, '')}>
              {t('topbar.newSchool')}
            </button>
          )}
        </div>
      )}
    </div>
  );
}
