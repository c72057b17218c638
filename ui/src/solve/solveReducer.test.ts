import { describe, expect, it } from 'vitest';
import type { RosterActivity, RosterProgress } from '../commands/records';
import { initialSolveState, solveReducer, type SolveAction, type SolveState } from './solveReducer';

const progress = (solutionIndex: number, elapsedSecs: number): RosterProgress => ({
  solutionIndex,
  objectiveValue: 10 - solutionIndex,
  bestObjectiveBound: 0,
  elapsedSecs,
  idealObjective: 0,
  worstObjective: 20,
});
const activity = (iteration: number): RosterActivity => ({ kind: 'planProposed', iteration, elapsedSecs: 0 });

const run = (state: SolveState, ...actions: SolveAction[]) => actions.reduce(solveReducer, state);

describe('solveReducer', () => {
  it('starts a run afresh with the cap of the next run', () => {
    const finished: SolveState = {
      ...initialSolveState,
      phase: 'error',
      error: 'setup: x',
      progress: progress(3, 1),
      improvements: [{ elapsedSecs: 1, index: 3 }],
      activities: [activity(1)],
      stopping: true,
      timeoutSecs: null,
      runBudgetSecs: 30,
      alternatives: [[]],
    };
    expect(solveReducer(finished, { type: 'started', at: 1000 })).toEqual({
      ...initialSolveState,
      phase: 'solving',
      startedAt: 1000,
      timeoutSecs: null,
      runBudgetSecs: null,
    });
  });

  it('counts an improvement once per solution index', () => {
    const state = run(
      initialSolveState,
      { type: 'progress', message: progress(1, 0.5) },
      { type: 'progress', message: progress(2, 1.5) },
      { type: 'progress', message: progress(2, 1.9) },
    );
    expect(state.improvements).toEqual([
      { elapsedSecs: 0.5, index: 1 },
      { elapsedSecs: 1.5, index: 2 },
    ]);
    expect(state.progress).toEqual(progress(2, 1.9));
  });

  it('keeps the last 300 activity messages', () => {
    const actions = Array.from({ length: 301 }, (_, i): SolveAction => ({ type: 'activity', message: activity(i) }));
    const state = run(initialSolveState, ...actions);
    expect(state.activities).toHaveLength(300);
    expect(state.activities[0]).toEqual(activity(1));
    expect(state.activities.at(-1)).toEqual(activity(300));
  });

  it.each<[SolveState['phase'], SolveState['phase']]>([
    ['success', 'idle'],
    ['error', 'idle'],
    ['solving', 'solving'],
    ['idle', 'idle'],
  ])('dismiss turns %s into %s and keeps the error', (phase, after) => {
    const state = solveReducer({ ...initialSolveState, phase, error: 'e' }, { type: 'dismissed' });
    expect(state.phase).toBe(after);
    expect(state.error).toBe('e');
  });

  it.each<[string, SolveAction[], Partial<SolveState>]>([
    ['a finished run', [{ type: 'started', at: 1 }, { type: 'succeeded' }], { phase: 'success' }],
    [
      'a failed run',
      [{ type: 'started', at: 1 }, { type: 'failed', error: 'setup: no slots' }],
      { phase: 'error', error: 'setup: no slots' },
    ],
    ['a stop request', [{ type: 'started', at: 1 }, { type: 'stopRequested' }], { stopping: true }],
    [
      'a new cap applies to the next run only',
      [{ type: 'started', at: 1 }, { type: 'timeoutChanged', seconds: 90 }],
      { timeoutSecs: 90, runBudgetSecs: 30 },
    ],
    ['an exploration under way', [{ type: 'exploreStarted' }], { exploring: true, alternatives: null }],
    [
      'an exploration ended',
      [{ type: 'exploreStarted' }, { type: 'exploreFinished', alternatives: [] }],
      { exploring: false, alternatives: [] },
    ],
  ])('%s', (_, actions, expected) => {
    expect(run(initialSolveState, ...actions)).toMatchObject(expected);
  });
});
