import type { RosteringObjectives, SolverBalance } from '../../commands/records';
import type { TextKey } from '../../i18n/catalogs';

// The goals the optimizer weighs, unlike the two hard rules.
export const GOALS = [
  { key: 'compactTeacherDays', title: 'tuning.compactTitle', rule: 'tuning.compactRule' },
  { key: 'compactGroupDays', title: 'tuning.compactGroupsTitle', rule: 'tuning.compactGroupsRule' },
  { key: 'balanceTeacherLoad', title: 'tuning.loadTitle', rule: 'tuning.loadRule' },
] as const satisfies readonly { key: keyof RosteringObjectives; title: TextKey; rule: TextKey }[];

export type GoalKey = (typeof GOALS)[number]['key'];

export function activeGoals(objectives: RosteringObjectives): number {
  return GOALS.filter((goal) => objectives[goal.key].enabled).length;
}

export const BALANCE_WEIGHTS = [
  { key: 'curriculum', title: 'tuning.balanceCurriculumTitle', description: 'tuning.balanceCurriculumDesc' },
  { key: 'availabilityBlocks', title: 'tuning.balanceBlocksTitle', description: 'tuning.balanceBlocksDesc' },
  { key: 'capsAndMinimums', title: 'tuning.balanceCapsTitle', description: 'tuning.balanceCapsDesc' },
  { key: 'duties', title: 'tuning.balanceDutiesTitle', description: 'tuning.balanceDutiesDesc' },
  { key: 'preferences', title: 'tuning.balancePreferencesTitle', description: 'tuning.balancePreferencesDesc' },
] as const satisfies readonly { key: keyof SolverBalance; title: TextKey; description: TextKey }[];

export const BALANCE_MAX = 4;

export const balanceLevelKey = (level: number) => `tuning.balanceLevel${level}` as TextKey;

// The limits of the two hard rules' figures.
export const MIN_DAILY_RANGE = { min: 1, max: 8 } as const;
export const MAX_WEEKLY_MIN = 1;
