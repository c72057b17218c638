import { useEffect, useMemo, useState, type ReactNode } from 'react';
import { useNavigate } from 'react-router';
import type { RosterSolution, SchoolDetail } from '../../commands/records';
import { useI18n } from '../../i18n/I18nProvider';
import { useSchoolLookups } from '../../school/useSchoolLookups';
import { SolveBell } from '../../shell/solveBell/SolveBell';
import { useSolve } from '../../solve/SolveProvider';
import { formatDuration } from '../../text/formatDuration';
import { prefersReducedMotion } from '../../theme/motion';
import { detailRows, outcomeOf } from './outcome';
import { rosterReport } from './rosterReport';
import { useGoldWaves } from './useGoldWaves';

// The time now, refreshed while `active`.
function useNow(intervalMs: number, active: boolean): number {
  const [now, setNow] = useState(Date.now);
  useEffect(() => {
    if (!active) return;
    setNow(Date.now());
    const timer = setInterval(() => setNow(Date.now()), intervalMs);
    return () => clearInterval(timer);
  }, [intervalMs, active]);
  return now;
}

// The run as it goes, then how it ended. One card throughout, so that the
// bell that swings while solving is the one that rings when the run ends.
export function ProgressCard({ school, roster }: { school: SchoolDetail; roster: RosterSolution | null }) {
  const { t } = useI18n();
  const navigate = useNavigate();
  const { phase, progress, improvements, startedAt, runBudgetSecs, stopping, stop, dismiss } = useSolve();
  const lookups = useSchoolLookups(school);
  const solving = phase === 'solving';
  const solutions = progress?.solutionIndex ?? improvements.length;
  const now = useNow(500, solving);
  const [reducedMotion] = useState(prefersReducedMotion);
  const { waves, finished } = useGoldWaves(solutions, solving && !reducedMotion);
  const [detailsOpen, setDetailsOpen] = useState(false);
  const report = useMemo(() => (roster ? rosterReport(roster, school, lookups) : null), [roster, school, lookups]);

  const outcome = solving ? null : outcomeOf(roster);
  const failed = outcome === 'noExists' || outcome === 'timeout';
  const ready = outcome === 'ready';
  const viewResults = () => {
    dismiss();
    void navigate('/results', { state: { openRoster: true } });
  };

  let text: ReactNode;
  let foot: ReactNode;
  if (solving) {
    const elapsed = startedAt === null ? 0 : (now - startedAt) / 1000;
    text = (
      <>
        {solutions === 0 ? (
          <h2 className="sp-title">{t('optimizer.building')}</h2>
        ) : (
          <>
            <h2 className="sp-title">
              <span className="sp-live-dot" aria-hidden="true" />
              {t('optimizer.refining')}
            </h2>
            <p className="sp-sub">{t('optimizer.refiningSub')}</p>
          </>
        )}
        <p className="sp-figures mono">
          <span className="sp-clock">
            {formatDuration(elapsed)}
            {runBudgetSecs !== null && ` / ${formatDuration(runBudgetSecs)}`}
          </span>
          <span className="sp-solutions" data-testid="solution-count">
            #{solutions}
          </span>
        </p>
      </>
    );
    // Each foot button has a key of its own: reused, the stop button would
    // fade into the next one through the button's colour transition.
    foot = (
      <button key="stop" type="button" className="outline" disabled={stopping} onClick={stop}>
        {t(stopping ? 'optimizer.stopping' : 'optimizer.stopKeepBest')}
      </button>
    );
  } else if (failed) {
    const proven = outcome === 'noExists';
    text = (
      <>
        <h2 className="sp-title">{t(proven ? 'optimizer.noExists' : 'optimizer.timeoutTitle')}</h2>
        <p className="sp-sub">{t(proven ? 'optimizer.noExistsBody' : 'optimizer.timeoutBody')}</p>
      </>
    );
    foot = (
      <button key="close" type="button" className="outline" onClick={dismiss}>
        {t('common.close')}
      </button>
    );
  } else {
    text = (
      <>
        <h2 className="sp-title">{t(ready ? 'optimizer.ready' : 'optimizer.incompleteTitle')}</h2>
        <p className="sp-sub">{t(ready ? 'optimizer.readySub' : 'optimizer.incompleteBody')}</p>
        <p className="sp-scale mono">
          {t('optimizer.scaleLine', {
            sessions: roster?.assignments.length ?? 0,
            teachers: school.teachers.length,
            groups: school.classGroups.length,
          })}
        </p>
        {ready && roster && report && (
          <>
            <button
              type="button"
              className="ghost size-sm sp-details-toggle"
              aria-expanded={detailsOpen}
              onClick={() => setDetailsOpen((open) => !open)}
            >
              {t('optimizer.viewDetails')} {detailsOpen ? '▾' : '▸'}
            </button>
            {detailsOpen && (
              <dl className="sp-details">
                {detailRows(t, roster, report).map((row) => (
                  <div key={row.label}>
                    <dt>{t(row.label)}</dt>
                    <dd className="mono">{row.value}</dd>
                  </div>
                ))}
              </dl>
            )}
          </>
        )}
      </>
    );
    foot = (
      <button key="results" type="button" onClick={viewResults}>
        {t('overview.viewResults')}
      </button>
    );
  }

  return (
    <div
      className={`sp-card is-${outcome ?? 'solving'}`}
      data-testid="progress-card"
      data-outcome={outcome ?? undefined}
    >
      {outcome && !failed ? (
        <button type="button" className="icon sp-close" aria-label={t('common.closeAria')} onClick={dismiss}>
          ×
        </button>
      ) : null}
      <div className="sp-visual">
        {waves.map((id) => (
          <span key={id} className="sp-goldwave" aria-hidden="true" onAnimationEnd={() => finished(id)} />
        ))}
        {ready && <span key="glow" className="sp-glow" aria-hidden="true" />}
        {failed ? (
          <span key="mark" className="sp-mark" aria-hidden="true">
            !
          </span>
        ) : (
          <SolveBell key="bell" phase={solving ? 'solving' : 'done'} size={76} silent={!ready} waves={solving} />
        )}
      </div>
      <div className="sp-text">{text}</div>
      <div className="sp-foot">{foot}</div>
    </div>
  );
}
