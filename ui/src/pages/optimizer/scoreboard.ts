import type { ElasticSnapshot } from '../../commands/records';
import type { TextKey } from '../../i18n/catalogs';

export interface ScoreRow {
  label: TextKey;
  met: number;
  total: number;
}

type Field = keyof ElasticSnapshot;

const measures: readonly [TextKey, Field, Field][] = [
  ['optimizer.scoreSessions', 'sessionsPlaced', 'sessionsTotal'],
  ['optimizer.scoreTeacherBlocks', 'teacherBlocksKept', 'teacherBlocksTotal'],
  ['optimizer.scoreAvoidances', 'avoidancesKept', 'avoidancesTotal'],
  ['optimizer.scoreWeeklyCap', 'weeklyCapMet', 'weeklyCapTotal'],
  ['optimizer.scoreDailyMinimum', 'dailyMinimumMet', 'dailyMinimumTotal'],
  ['optimizer.scoreOnCall', 'onCallCovered', 'onCallTotal'],
  ['optimizer.scoreActivities', 'activityHoursMet', 'activityHoursTotal'],
  ['optimizer.scoreRooms', 'roomSlotsOk', 'roomSlotsTotal'],
  ['optimizer.scorePins', 'pinsKept', 'pinsTotal'],
];

// One row per measure the school has at all; a measure with nothing to meet
// says nothing.
export function scoreRows(snapshot: ElasticSnapshot): ScoreRow[] {
  return measures
    .map(([label, met, total]) => ({ label, met: snapshot[met], total: snapshot[total] }))
    .filter((row) => row.total > 0);
}

export const scoreFill = (row: ScoreRow) => `${Math.min(100, (row.met / row.total) * 100)}%`;
