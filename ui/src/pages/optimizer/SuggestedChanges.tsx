import { useState } from 'react';
import { commandClient } from '../../commands/commandClient';
import type { RosterRepair, Uuid } from '../../commands/records';
import { useI18n } from '../../i18n/I18nProvider';
import { TitledPanel } from './TitledPanel';
import { useSchool } from '../../school/SchoolProvider';
import { useSolve } from '../../solve/SolveProvider';
import { useToast } from '../../toast/ToastProvider';
import { canApplyRepair, repairKey, repairText } from './repairs';

export interface SuggestedChangesProps {
  schoolId: Uuid;
  repairs: readonly RosterRepair[];
  // While solving the list is what is unmet so far, and nothing is applied.
  live: boolean;
  applied: ReadonlySet<string>;
  onApplied(key: string): void;
}

// The changes that would let every session be placed, each applied to the
// school in one click where the school can take it.
export function SuggestedChanges({ schoolId, repairs, live, applied, onApplied }: SuggestedChangesProps) {
  const { t } = useI18n();
  const toast = useToast();
  const { mutateSchool } = useSchool();
  const [applying, setApplying] = useState<ReadonlySet<string>>(new Set());

  const apply = async (repair: RosterRepair, key: string) => {
    setApplying((keys) => new Set(keys).add(key));
    // The repair goes back exactly as the solver sent it.
    const done = await mutateSchool(() => commandClient.applyRosterRepair(schoolId, repair));
    setApplying((keys) => {
      const next = new Set(keys);
      next.delete(key);
      return next;
    });
    if (!done) return;
    onApplied(key);
    toast.success(t('optimizer.repairApplied'));
  };

  return (
    <TitledPanel
      className="suggested-changes"
      title={t(live ? 'optimizer.repairsTitleLive' : 'optimizer.repairsTitle')}
    >
      <div className="repairs-body">
        <p className="repairs-explainer">{t('optimizer.repairsExplainer', { count: repairs.length })}</p>
        <ol className="repair-list">
          {repairs.map((repair, index) => {
            const key = repairKey(repair);
            const done = applied.has(key);
            return (
              <li key={`${index}:${key}`} className={`opt-repair opt-repair-${repair.kind}`}>
                <span className="repair-text">{repairText(t, repair)}</span>
                {!live && canApplyRepair(repair) && (
                  <button
                    type="button"
                    className="outline size-sm"
                    disabled={done || applying.has(key)}
                    onClick={() => void apply(repair, key)}
                  >
                    {t(done ? 'optimizer.repairAppliedLabel' : 'optimizer.repairApply')}
                  </button>
                )}
              </li>
            );
          })}
        </ol>
      </div>
    </TitledPanel>
  );
}

// Other sets of changes that would also do, looked for on request.
export function Alternatives({ schoolId }: { schoolId: Uuid }) {
  const { t } = useI18n();
  const { alternatives, exploring, explore } = useSolve();
  // The first set is the correction already suggested above.
  const others = alternatives?.slice(1) ?? [];
  return (
    <TitledPanel className="alternatives" title={t('optimizer.alternativesTitle')}>
      <div className="alternatives-body">
        {alternatives === null ? (
          <>
            <p className="muted">{t('optimizer.alternativesExplainer')}</p>
            <button type="button" className="outline" disabled={exploring} onClick={() => void explore(schoolId, 120)}>
              {t(exploring ? 'optimizer.alternativesExploring' : 'optimizer.alternativesButton')}
            </button>
          </>
        ) : others.length === 0 ? (
          <p className="muted">{t('optimizer.alternativesNone')}</p>
        ) : (
          others.map((set, index) => (
            <section key={index} className="alternative">
              <h3 className="alternative-title">{t('optimizer.alternativeOption', { n: index + 1 })}</h3>
              <ul className="alternative-list">
                {set.map((repair, position) => (
                  <li key={`${position}:${repairKey(repair)}`} className={`opt-repair-${repair.kind}`}>
                    {repairText(t, repair)}
                  </li>
                ))}
              </ul>
            </section>
          ))
        )}
      </div>
    </TitledPanel>
  );
}
