import type { ReactNode } from 'react';

// A settings panel whose choices form one radio group: the current choice is
// marked and applies the moment it is picked.
export function ChoicePanel({
  title,
  meta,
  groupLabel,
  children,
  footer,
}: {
  title: string;
  meta: string;
  groupLabel: string;
  children: ReactNode;
  footer?: ReactNode;
}) {
  return (
    <section className="panel settings-panel">
      <header className="panel-head">
        <h2 className="panel-title">{title}</h2>
        <span className="panel-meta">{meta}</span>
      </header>
      <div className="settings-choices" role="radiogroup" aria-label={groupLabel}>
        {children}
      </div>
      {footer}
    </section>
  );
}

export function Choice({
  active,
  onSelect,
  children,
}: {
  active: boolean;
  onSelect(): void;
  children: ReactNode;
}) {
  return (
    <button
      type="button"
      role="radio"
      aria-checked={active}
      className={active ? 'settings-choice is-active' : 'settings-choice'}
      onClick={onSelect}
    >
      {children}
    </button>
  );
}
