import type { RosterActivity, RosterProgress, RosterRepair } from '../commands/records';

export type SolvePhase = 'idle' | 'solving' | 'success' | 'error';

export interface SolveState {
  phase: SolvePhase;
  // errorText of the last failure.
  error: string | null;
  progress: RosterProgress | null;
  // One entry per improved solution of the current run, in arrival order.
  improvements: { elapsedSecs: number; index: number }[];
  // The last activity messages of the current run, oldest first.
  activities: RosterActivity[];
  stopping: boolean;
  startedAt: number | null;
  // The cap of the next run; null means no cap.
  timeoutSecs: number | null;
  // The cap the current or last run started with.
  runBudgetSecs: number | null;
  // null: no exploration since the last run started.
  alternatives: RosterRepair[][] | null;
  exploring: boolean;
}

export const initialSolveState: SolveState = {
  phase: 'idle',
  error: null,
  progress: null,
  improvements: [],
  activities: [],
  stopping: false,
  startedAt: null,
  timeoutSecs: 30,
  runBudgetSecs: null,
  alternatives: null,
  exploring: false,
};

export const activityLimit = 300;

export type SolveAction =
  | { type: 'started'; at: number }
  | { type: 'progress'; message: RosterProgress }
  | { type: 'activity'; message: RosterActivity }
  | { type: 'succeeded' }
  | { type: 'failed'; error: string }
  | { type: 'stopRequested' }
  | { type: 'dismissed' }
  | { type: 'timeoutChanged'; seconds: number | null }
  | { type: 'exploreStarted' }
  | { type: 'exploreFinished'; alternatives: RosterRepair[][] };

export function solveReducer(state: SolveState, action: SolveAction): SolveState {
  switch (action.type) {
    case 'started':
      return {
        ...state,
        phase: 'solving',
        alternatives: null,
        error: null,
        progress: null,
        improvements: [],
        activities: [],
        stopping: false,
        startedAt: action.at,
        runBudgetSecs: state.timeoutSecs,
      };
    case 'progress': {
      const { message } = action;
      // A message repeating the last solution's index updates the figures
      // without counting another improvement.
      const last = state.improvements.at(-1);
      const improvements =
        last?.index === message.solutionIndex
          ? state.improvements
          : [...state.improvements, { elapsedSecs: message.elapsedSecs, index: message.solutionIndex }];
      return { ...state, progress: message, improvements };
    }
    case 'activity': {
      const activities = [...state.activities, action.message];
      return { ...state, activities: activities.slice(-activityLimit) };
    }
    case 'succeeded':
      return { ...state, phase: 'success' };
    case 'failed':
      return { ...state, phase: 'error', error: action.error };
    case 'stopRequested':
      return { ...state, stopping: true };
    case 'dismissed':
      return state.phase === 'success' || state.phase === 'error' ? { ...state, phase: 'idle' } : state;
    case 'timeoutChanged':
      return { ...state, timeoutSecs: action.seconds };
    case 'exploreStarted':
      return { ...state, exploring: true };
    case 'exploreFinished':
      return { ...state, exploring: false, alternatives: action.alternatives };
  }
}
