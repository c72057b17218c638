import type { ElasticSnapshot, RosterActivity, RosterRepair } from '../../commands/records';
import type { I18nValue } from '../../i18n/I18nProvider';
import { dayName, repairText } from './repairs';

type Translate = I18nValue['t'];
type Snapshot = Extract<RosterActivity, { kind: 'elasticSnapshot' }>;

export type Proof = 'ruleMustBend' | 'sessionMustDrop';

export function latestSnapshot(activities: readonly RosterActivity[]): ElasticSnapshot | null {
  return activities.findLast((activity): activity is Snapshot => activity.kind === 'elasticSnapshot') ?? null;
}

// The repairs the solver currently suggests. A snapshot closes the batch of
// repairs reported before it and opens a new one; while the new batch is
// still empty, the closed one stands.
export function repairBatch(activities: readonly RosterActivity[]): RosterRepair[] {
  let previous: RosterRepair[] = [];
  let open: RosterRepair[] | null = null;
  for (const activity of activities) {
    if (activity.kind === 'elasticSnapshot') {
      previous = open ?? [];
      open = [];
    } else if (activity.kind === 'repairSuggested') {
      (open ??= []).push(activity.repair);
    }
  }
  return open && open.length > 0 ? open : previous;
}

// A session that must drop is the stronger finding: it holds whatever bends.
export function proofOf(activities: readonly RosterActivity[]): Proof | null {
  let proof: Proof | null = null;
  for (const activity of activities) {
    if (activity.kind !== 'proofFound') continue;
    if (activity.proof === 'sessionMustDrop') return 'sessionMustDrop';
    proof = 'ruleMustBend';
  }
  return proof;
}

export const proofTextKey = (proof: Proof) =>
  proof === 'sessionMustDrop' ? 'optimizer.proofSessionMustDrop' : 'optimizer.proofRuleMustBend';

export function activityText(t: Translate, activity: RosterActivity): string {
  switch (activity.kind) {
    case 'planProposed':
      return t('optimizer.activityPlanProposed', { iteration: activity.iteration });
    case 'conflictFound':
      return t('optimizer.activityConflictFound', { iteration: activity.iteration });
    case 'patternCut':
      return t('optimizer.activityPatternCut', {
        days: activity.days.map((day) => dayName(t, day)).join(', '),
        count: activity.pinCount,
      });
    case 'pinnedTimedOut':
      return t('optimizer.activityPinnedTimedOut', { iteration: activity.iteration });
    case 'plansExhausted':
      return t(activity.proof ? 'optimizer.activityInfeasibleProof' : 'optimizer.activityInfeasibleExhausted');
    case 'rosterFound':
      return t('optimizer.activityRosterFound', { iteration: activity.iteration });
    case 'repairSuggested':
      return repairText(t, activity.repair);
    case 'proofFound':
      return t(proofTextKey(activity.proof));
    case 'elasticSnapshot':
      return t('optimizer.activitySnapshot', {
        placed: activity.sessionsPlaced,
        total: activity.sessionsTotal,
        relaxed: activity.teacherBlocksTotal - activity.teacherBlocksKept,
      });
  }
}

const shownItems = 6;

// The items a pattern cut ruled out, the first six of them and how many more.
export function patternCutItems(t: Translate, items: readonly string[]): string | null {
  if (items.length === 0) return null;
  const line = items.slice(0, shownItems).join(' · ');
  const more = items.length - shownItems;
  return more > 0 ? `${line} ${t('optimizer.activityMoreItems', { count: more })}` : line;
}
