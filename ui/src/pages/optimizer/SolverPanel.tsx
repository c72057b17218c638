import { useNavigate } from 'react-router';
import { commandClient } from '../../commands/commandClient';
import type { RosterSolution, SchoolDetail } from '../../commands/records';
import { useConfirm } from '../../confirm/ConfirmProvider';
import type { TextKey } from '../../i18n/catalogs';
import { useI18n } from '../../i18n/I18nProvider';
import { useSchool } from '../../school/SchoolProvider';
import { useSolve } from '../../solve/SolveProvider';
import { formatDuration } from '../../text/formatDuration';

// The caps offered for a run; the finite ones are written the same in every
// language.
export const timeCaps: readonly { label: string | null; seconds: number | null }[] = [
  { label: '5 s', seconds: 5 },
  { label: '30 s', seconds: 30 },
  { label: '2 m', seconds: 120 },
  { label: '5 m', seconds: 300 },
  { label: '10 m', seconds: 600 },
  { label: '20 m', seconds: 1200 },
  { label: null, seconds: null },
];

export interface SolverPanelProps {
  school: SchoolDetail;
  roster: RosterSolution | null;
  blockers: readonly TextKey[];
  checking: boolean;
  hasIssues: boolean;
}

// Where a run is started: the cap, the pins the solver will keep, the run
// button and what stands in its way, and the last roster's figures.
export function SolverPanel({ school, roster, blockers, checking, hasIssues }: SolverPanelProps) {
  const { t } = useI18n();
  const navigate = useNavigate();
  const confirm = useConfirm();
  const { mutateSchool } = useSchool();
  const { phase, timeoutSecs, setTimeoutSecs, run } = useSolve();
  const running = phase === 'solving';

  const chooseCap = async (seconds: number | null) => {
    if (seconds === null && timeoutSecs !== null) {
      const accepted = await confirm({
        title: t('optimizer.noCapWarnTitle'),
        body: t('optimizer.noCapWarnBody'),
        confirmLabel: t('optimizer.noCapWarnConfirm'),
      });
      if (!accepted) return;
    }
    setTimeoutSecs(seconds);
  };

  const runTitle = checking ? t('validation.running') : hasIssues ? t('validation.computeBlocked') : undefined;
  const pins = school.rosterPins.length;

  return (
    <section className="panel solver-panel">
      <div className="solver-intro">
        <p className="eyebrow">{t('optimizer.solver')}</p>
        <h2 className="solver-title">{t('overview.generateRoster')}</h2>
        <p className="solver-body">{t('optimizer.ctaBody')}</p>
      </div>

      <div className="solver-row">
        <span className="solver-row-label">{t('optimizer.timeCap')}</span>
        <div className="time-caps" role="group" aria-label={t('optimizer.timeCap')}>
          {timeCaps.map((cap) => (
            <button
              key={cap.label ?? 'none'}
              type="button"
              className={`time-cap${cap.seconds === timeoutSecs ? ' is-active' : ''}`}
              aria-pressed={cap.seconds === timeoutSecs}
              onClick={() => void chooseCap(cap.seconds)}
            >
              {cap.label ?? t('optimizer.noCap')}
            </button>
          ))}
        </div>
      </div>

      {pins > 0 && (
        <div className="solver-row solver-pins">
          <span>{t('optimizer.pinnedCount', { count: pins })}</span>
          <button
            type="button"
            className="outline size-sm"
            onClick={() => void mutateSchool(() => commandClient.clearRosterPins(school.id))}
          >
            {t('optimizer.clearPins')}
          </button>
        </div>
      )}

      <div className="solver-row solver-actions">
        <button
          type="button"
          className="solver-run"
          disabled={blockers.length > 0 || checking || running}
          title={runTitle}
          onClick={() => void run(school.id)}
        >
          {t(running ? 'optimizer.solving' : 'nav.optimizer')}
        </button>
        {roster && (
          <button
            type="button"
            className="outline"
            onClick={() => navigate('/results', { state: { openRoster: true } })}
          >
            {t('optimizer.openResults')}
          </button>
        )}
      </div>

      {blockers.length > 0 && (
        <ul className="solver-blockers">
          {blockers.map((key) => (
            <li key={key}>{t(key)}</li>
          ))}
        </ul>
      )}

      {roster && (
        <dl className={`solver-last optimizer-status-${roster.metadata.status.toLowerCase()}`}>
          <div>
            <dt>{t('optimizer.sessionsPlaced')}</dt>
            <dd className="mono">{roster.assignments.length}</dd>
          </div>
          <div>
            <dt>{t('common.wallTime')}</dt>
            <dd className="mono">{formatDuration(roster.metadata.elapsedSecs, 2)}</dd>
          </div>
        </dl>
      )}
    </section>
  );
}
