import { useEffect, useMemo, useState } from 'react';
import type { RosterSolution, SchoolDetail } from '../../commands/records';
import { useI18n } from '../../i18n/I18nProvider';
import { useSolve } from '../../solve/SolveProvider';
import { ActivityLog } from './ActivityLog';
import { latestSnapshot, proofOf, proofTextKey, repairBatch } from './activityFeed';
import { ProgressCard } from './ProgressCard';
import { Scoreboard } from './Scoreboard';
import { Alternatives, SuggestedChanges } from './SuggestedChanges';

// Everything about the run, from its start until the user closes it.
export function SolveView({ school, roster }: { school: SchoolDetail; roster: RosterSolution | null }) {
  const { phase, activities, startedAt } = useSolve();
  const snapshot = useMemo(() => latestSnapshot(activities), [activities]);
  const repairs = useMemo(() => repairBatch(activities), [activities]);
  const proof = useMemo(() => proofOf(activities), [activities]);

  // Repairs applied from this view; a new run starts a new list.
  const [applied, setApplied] = useState<ReadonlySet<string>>(new Set());
  useEffect(() => setApplied(new Set()), [startedAt]);

  return (
    <>
      <section className="panel solve-main">
        {phase === 'error' ? <ErrorCard schoolId={school.id} /> : <ProgressCard school={school} roster={roster} />}
      </section>
      {activities.length > 0 && (
        <>
          {proof && <ProofBanner textKey={proofTextKey(proof)} />}
          {snapshot && <Scoreboard snapshot={snapshot} />}
          {repairs.length > 0 && (
            <SuggestedChanges
              schoolId={school.id}
              repairs={repairs}
              live={phase === 'solving'}
              applied={applied}
              onApplied={(key) => setApplied((keys) => new Set(keys).add(key))}
            />
          )}
          {phase === 'success' && roster?.metadata.status === 'Incomplete' && <Alternatives schoolId={school.id} />}
          <ActivityLog activities={activities} />
        </>
      )}
    </>
  );
}

function ErrorCard({ schoolId }: { schoolId: string }) {
  const { t } = useI18n();
  const { error, run, dismiss } = useSolve();
  return (
    <div className="sp-card is-error" data-testid="error-card">
      <div className="sp-text">
        <p className="eyebrow sp-error-eyebrow">
          <span className="opt-badge is-error">!</span>
          {t('optimizer.solverFailed')}
        </p>
        <h2 className="sp-title">{t('optimizer.couldntFinish')}</h2>
        <p className="sp-sub">{t('optimizer.errorBody')}</p>
        <pre className="sp-error-text">{error}</pre>
      </div>
      <div className="sp-foot">
        <button type="button" onClick={() => void run(schoolId)}>
          {t('common.retry')}
        </button>
        <button type="button" className="outline" onClick={dismiss}>
          {t('common.close')}
        </button>
      </div>
    </div>
  );
}

function ProofBanner({ textKey }: { textKey: ReturnType<typeof proofTextKey> }) {
  const { t } = useI18n();
  return (
    <div className="panel proof-banner" role="status">
      <span className="proof-seal" aria-hidden="true">
        ∎
      </span>
      <div>
        <p className="eyebrow">{t('optimizer.proofEyebrow')}</p>
        <p className="proof-text">{t(textKey)}</p>
      </div>
    </div>
  );
}
