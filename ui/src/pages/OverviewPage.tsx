import { useNavigate } from 'react-router';
import type { RosterSolution } from '../commands/records';
import { useI18n } from '../i18n/I18nProvider';
import { useSchool } from '../school/SchoolProvider';
import { Icon, LineDrawing } from '../shell/icons/Icon';
import { NoSchoolState, Page } from '../widgets';
import { isSatisfied, readinessItems, readinessSummary, type ReadinessItem } from './overview/readiness';
import './overview/overview.css';

function CheckMark() {
  return (
    <LineDrawing size={14} canvas={16} strokeWidth={2}>
      <path d="M3.5 8.5l3 3 6-7" />
    </LineDrawing>
  );
}

function ChecklistItem({ item }: { item: ReadinessItem }) {
  const { t } = useI18n();
  const navigate = useNavigate();
  const satisfied = isSatisfied(item);
  return (
    <li>
      <button
        type="button"
        className={satisfied ? 'overview-item is-ready' : 'overview-item'}
        onClick={() => navigate(item.route)}
      >
        <span className="overview-marker">{satisfied ? <CheckMark /> : <Icon name={item.icon} size={14} />}</span>
        <span className="overview-item-label">{t(item.label)}</span>
        <span className="overview-item-count mono">{item.count}</span>
        <span className="overview-item-arrow" aria-hidden="true">
          →
        </span>
      </button>
    </li>
  );
}

function CallToAction({ ready, stepsLeft, hasRoster }: { ready: boolean; stepsLeft: number; hasRoster: boolean }) {
  const { t } = useI18n();
  const navigate = useNavigate();
  const heading = ready
    ? t('overview.generateRoster')
    : stepsLeft === 1
      ? t('overview.stepsLeftOne')
      : t('overview.stepsLeftMany', { count: stepsLeft });
  return (
    <section className={ready ? 'panel overview-cta is-ready' : 'panel overview-cta'}>
      <p className="eyebrow">{ready ? t('overview.readyWhenYouAre') : t('overview.notReady')}</p>
      <h2 className="overview-cta-heading">{heading}</h2>
      <p className="overview-cta-text">{ready ? t('overview.readyText') : t('overview.notReadyText')}</p>
      <div className="overview-cta-actions">
        <button type="button" onClick={() => navigate('/optimizer')}>
          {ready ? t('nav.optimizer') : t('overview.openOptimizer')}
        </button>
        {hasRoster && (
          <button type="button" className="outline" onClick={() => navigate('/results')}>
            {t('overview.viewLatest')}
          </button>
        )}
      </div>
    </section>
  );
}

function LatestRoster({ roster }: { roster: RosterSolution }) {
  const { t } = useI18n();
  const navigate = useNavigate();
  const { status, elapsedSecs } = roster.metadata;
  return (
    <section className={`panel overview-roster overview-roster-${status.toLowerCase()}`}>
      <div className="panel-head">
        <h2 className="panel-title">{t('overview.latestRoster')}</h2>
        <button type="button" className="outline size-sm" onClick={() => navigate('/results')}>
          {t('overview.viewResults')}
        </button>
      </div>
      <dl className="overview-figures">
        <div>
          <dt>{t('optimizer.sessionsPlaced')}</dt>
          <dd className="mono">{roster.assignments.length}</dd>
        </div>
        <div>
          <dt>{t('common.wallTime')}</dt>
          <dd className="mono">{`${elapsedSecs.toFixed(2)} s`}</dd>
        </div>
      </dl>
    </section>
  );
}

// The school's readiness at a glance: what is set up, what is left, and the
// latest roster's headline figures. Everything derives from the school
// record and the current roster.
export default function OverviewPage() {
  const { t } = useI18n();
  const { current, roster } = useSchool();
  if (!current) {
    return (
      <Page title={t('nav.overview')}>
        <NoSchoolState />
      </Page>
    );
  }
  const items = readinessItems(current);
  const { ready, total, progress } = readinessSummary(items);
  return (
    <Page title={t('nav.overview')}>
      <div className="overview-grid">
        <section className="panel overview-readiness">
          <div className="panel-head">
            <h2 className="panel-title">{t('overview.readiness')}</h2>
            <span className="panel-meta">{t('overview.readyOf', { ready, total })}</span>
          </div>
          <div
            className="overview-progress"
            role="progressbar"
            aria-label={t('overview.readiness')}
            aria-valuemin={0}
            aria-valuemax={100}
            aria-valuenow={progress}
          >
            <span className="overview-progress-fill" style={{ width: `${progress}%` }} />
          </div>
          <ul className="overview-checklist">
            {items.map((item) => (
              <ChecklistItem key={item.route} item={item} />
            ))}
          </ul>
        </section>
        <div className="overview-side">
          <CallToAction ready={ready === total} stepsLeft={total - ready} hasRoster={roster !== null} />
          {roster && <LatestRoster roster={roster} />}
        </div>
      </div>
    </Page>
  );
}
