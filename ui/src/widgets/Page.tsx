import type { ReactNode } from 'react';
import { useI18n } from '../i18n/I18nProvider';
import { Icon, type IconName } from '../shell/icons/Icon';
import './page.css';

export interface PageProps {
  title: string;
  description?: string;
  actions?: ReactNode;
  children?: ReactNode;
}

// The frame of every page: the title with its description, the page's
// actions on the right, then the body.
export function Page({ title, description, actions, children }: PageProps) {
  return (
    <section className="page">
      <header className="page-head">
        <div className="page-head-text">
          <h1 className="page-title">{title}</h1>
          {description && <p className="page-description">{description}</p>}
        </div>
        {actions && <div className="page-actions">{actions}</div>}
      </header>
      <div className="page-body">{children}</div>
    </section>
  );
}

export interface EmptyStateProps {
  icon?: IconName;
  title: string;
  hint?: string;
  action?: ReactNode;
  compact?: boolean;
}

export function EmptyState({ icon, title, hint, action, compact }: EmptyStateProps) {
  return (
    <div className={compact ? 'empty-state is-compact' : 'empty-state'}>
      {icon && (
        <span className="empty-state-icon">
          <Icon name={icon} size={28} />
        </span>
      )}
      <p className="empty-state-title">{title}</p>
      {hint && <p className="empty-state-hint">{hint}</p>}
      {action && <div className="empty-state-action">{action}</div>}
    </div>
  );
}

// What every page that needs a school shows while none is selected.
export function NoSchoolState() {
  const { t } = useI18n();
  return <EmptyState icon="home" title={t('noSchool.title')} hint={t('noSchool.hint')} />;
}
