import type { CSSProperties } from 'react';
import { useNavigate } from 'react-router';
import type { SchoolDetail, ValidationIssue } from '../../commands/records';
import { useI18n } from '../../i18n/I18nProvider';
import {
  CATEGORY_CHECK_KEYS,
  CATEGORY_LABEL_KEYS,
  validationText,
  type IssueCategory,
} from '../../school/validationMessage';
import { fixLink, groupIssues } from './readiness';

// The checks run before a solve: animated one by one while checking, all
// ticked once the school passes.
export function PreflightPanel({ steps, checking }: { steps: readonly IssueCategory[]; checking: boolean }) {
  const { t } = useI18n();
  return (
    <section
      className={`panel preflight-panel ${checking ? 'is-checking' : 'is-passed'}`}
      data-testid="preflight-panel"
    >
      <header className="panel-head">
        <h2 className="panel-title preflight-title">
          {checking ? (
            <span className="preflight-pulse" aria-hidden="true" />
          ) : (
            <span className="opt-badge is-ok">✓</span>
          )}
          {t('validation.panelTitle')}
        </h2>
        <span className="panel-meta">{t(checking ? 'validation.checkingEyebrow' : 'validation.passedMeta')}</span>
      </header>
      <ol className="preflight-steps">
        {steps.map((category, index) => (
          <li key={category} className="preflight-step" style={{ '--step': index } as CSSProperties}>
            <span className="preflight-mark" aria-hidden="true">
              <span className="preflight-spinner" />
              <span className="preflight-check">✓</span>
            </span>
            {t(CATEGORY_CHECK_KEYS[category])}
          </li>
        ))}
      </ol>
      <div className="preflight-sweep" aria-hidden="true">
        <span />
      </div>
    </section>
  );
}

// What the check found, under the headings of its groups, each issue with a
// link to where it is fixed.
export function IssuesPanel({ school, issues }: { school: SchoolDetail; issues: readonly ValidationIssue[] }) {
  const { t } = useI18n();
  const navigate = useNavigate();
  return (
    <section className="panel issues-panel" data-testid="issues-panel">
      <header className="panel-head">
        <h2 className="panel-title preflight-title">
          <span className="opt-badge is-error">!</span>
          {t('validation.panelTitle')}
        </h2>
        <span className="panel-meta">
          {issues.length === 1 ? t('validation.issuesOne') : t('validation.issuesMany', { count: issues.length })}
        </span>
      </header>
      <div className="issues-body">
        <p className="issues-intro">{t('validation.panelIntro')}</p>
        {groupIssues(issues).map((group) => (
          <section key={group.category} className="issue-group" data-category={group.category}>
            <h3 className="issue-group-title eyebrow">{t(CATEGORY_LABEL_KEYS[group.category])}</h3>
            <ul className="issue-list">
              {group.issues.map((issue, index) => {
                const link = fixLink(issue);
                return (
                  <li key={index} className="issue">
                    <span className="issue-dot" aria-hidden="true" />
                    <span className="issue-text">{validationText(t, school, issue)}</span>
                    {link && (
                      <button type="button" className="ghost size-sm issue-fix" onClick={() => navigate(link)}>
                        {t('validation.fix')} →
                      </button>
                    )}
                  </li>
                );
              })}
            </ul>
          </section>
        ))}
      </div>
    </section>
  );
}
