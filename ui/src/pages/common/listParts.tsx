import type { ReactNode } from 'react';
import { useI18n } from '../../i18n/I18nProvider';
import type { IconName } from '../../shell/icons/Icon';
import type { Uuid } from '../../commands/records';
import { EmptyState, ListControls, SearchSelect, type ListView, type SelectOption } from '../../widgets';
import { NoMatchState } from './NoMatchState';
import './setupPages.css';

// A list panel: the sticky head with the filter box and the count of shown
// rows, then the list, or, when the
// filter hides every row, a note with a button that clears the filter.
export function ListPanel<T>({
  view,
  placeholder,
  visible,
  total,
  noMatch,
  children,
}: {
  view: ListView<T>;
  placeholder: string;
  visible: number;
  total: number;
  noMatch: { icon?: IconName; title: string; hint: string };
  children: ReactNode;
}) {
  const { t } = useI18n();
  return (
    <section className="panel setup-list">
      <div className="panel-head list-panel-head">
        <ListControls view={view} searchPlaceholder={placeholder} />
        <span className="panel-meta">{t('common.countOf', { visible, total })}</span>
      </div>
      {visible === 0 ? <NoMatchState {...noMatch} onClear={() => view.setQuery('')} /> : children}
    </section>
  );
}

// The panel above a list through which its items are added: its form, or
// a button that opens the creation dialog, and, while the list is empty,
// an empty state whose action does the same.
export function AddPanel({ title, children }: { title: string; children: ReactNode }) {
  return (
    <section className="panel setup-add-panel" aria-label={title}>
      <div className="panel-head">
        <h2 className="panel-title">{title}</h2>
      </div>
      <div className="setup-add-body">{children}</div>
    </section>
  );
}

export function CreatePanel({
  title,
  newLabel,
  onNew,
  empty,
}: {
  title: string;
  newLabel: string;
  onNew(): void;
  // Shown while the list is empty.
  empty: { icon: IconName; title: string; hint: string } | null;
}) {
  return (
    <AddPanel title={title}>
      <div>
        <button type="button" onClick={onNew}>
          {`+ ${newLabel}`}
        </button>
      </div>
      {empty && (
        <EmptyState
          {...empty}
          action={
            <button type="button" onClick={onNew}>
              {title}
            </button>
          }
        />
      )}
    </AddPanel>
  );
}

// The panel standing for a list that has nothing yet, whose action leads to
// the add form.
export function EmptyListPanel({
  icon,
  title,
  hint,
  actionLabel,
  onAction,
}: {
  icon: IconName;
  title: string;
  hint: string;
  actionLabel: string;
  onAction(): void;
}) {
  return (
    <section className="panel">
      <EmptyState
        icon={icon}
        title={title}
        hint={hint}
        action={
          <button type="button" onClick={onAction}>
            {actionLabel}
          </button>
        }
      />
    </section>
  );
}

// The department cell of a row: the none option first; choosing what is
// already set sends nothing.
export function DepartmentSelect({
  options,
  value,
  onChange,
}: {
  options: SelectOption[];
  value: Uuid | null;
  onChange(departmentId: Uuid | null): void;
}) {
  const { t } = useI18n();
  return (
    <SearchSelect
      className="cell-select"
      options={options}
      value={value ?? ''}
      emptyOptionLabel={t('common.none')}
      placeholder={t('common.none')}
      ariaLabel={t('common.department')}
      onChange={(id) => {
        const chosen = id === '' ? null : id;
        if (chosen !== value) onChange(chosen);
      }}
    />
  );
}
