import {
  createContext,
  useCallback,
  useContext,
  useEffect,
  useMemo,
  useReducer,
  useRef,
  type ReactNode,
} from 'react';
import { useLocation } from 'react-router';
import { commandClient } from '../commands/commandClient';
import type { RosterSolution, Uuid } from '../commands/records';
import { errorText } from '../errors/errorText';
import { translate } from '../i18n/translate';
import { useSchool } from '../school/SchoolProvider';
import { useToast } from '../toast/ToastProvider';
import { initialSolveState, solveReducer, type SolveState } from './solveReducer';

export interface SolveValue extends SolveState {
  setTimeoutSecs(seconds: number | null): void;
  run(schoolId: Uuid): Promise<void>;
  explore(schoolId: Uuid, maxSeconds: number): Promise<void>;
  stop(): void;
  dismiss(): void;
}

const SolveContext = createContext<SolveValue | null>(null);

// The optimizer run lives above the routes, so a solve keeps running and
// reporting while the user works on other pages. One run at a time; an
// exploration may not start during a run.
export function SolveProvider({ children }: { children: ReactNode }) {
  const [state, dispatch] = useReducer(solveReducer, initialSolveState);
  const { current, setRoster } = useSchool();
  const toast = useToast();
  const { pathname } = useLocation();

  // Read between awaits: set before the first await, so a second run in the
  // same moment is refused.
  const running = useRef(false);
  const exploring = useRef(false);
  const timeoutSecs = useRef(state.timeoutSecs);
  const where = useRef({ pathname, schoolId: current?.id });
  useEffect(() => {
    where.current = { pathname, schoolId: current?.id };
  }, [pathname, current?.id]);

  const onOptimizerPage = () => where.current.pathname.startsWith('/optimizer');

  const announce = useCallback(
    (roster: RosterSolution) => {
      if (roster.metadata.status === 'Incomplete') toast.warn(translate('optimizer.toastIncomplete'));
      else if (roster.assignments.length > 0) toast.success(translate('optimizer.toastReady'));
      else toast.warn(translate('optimizer.toastNoRoster'));
    },
    [toast],
  );

  const run = useCallback(
    async (schoolId: Uuid) => {
      if (running.current) return;
      running.current = true;
      dispatch({ type: 'started', at: Date.now() });
      try {
        const roster = await commandClient.runOptimizer(
          schoolId,
          timeoutSecs.current,
          (message) => dispatch({ type: 'progress', message }),
          (message) => dispatch({ type: 'activity', message }),
        );
        // The roster belongs to the school it was solved for; it is shown only
        // if that school is still the current one.
        if (where.current.schoolId === schoolId) setRoster(roster);
        dispatch({ type: 'succeeded' });
        if (!onOptimizerPage()) announce(roster);
      } catch (error) {
        dispatch({ type: 'failed', error: errorText(error) });
        if (!onOptimizerPage()) toast.error(translate('optimizer.toastFailed'));
      } finally {
        running.current = false;
      }
    },
    [announce, setRoster, toast],
  );

  const explore = useCallback(async (schoolId: Uuid, maxSeconds: number) => {
    if (running.current || exploring.current) return;
    exploring.current = true;
    dispatch({ type: 'exploreStarted' });
    try {
      const alternatives = await commandClient.exploreRosterAlternatives(schoolId, maxSeconds);
      dispatch({ type: 'exploreFinished', alternatives });
    } catch {
      dispatch({ type: 'exploreFinished', alternatives: [] });
    } finally {
      exploring.current = false;
    }
  }, []);

  const stop = useCallback(() => {
    dispatch({ type: 'stopRequested' });
    // The run itself ends when run_optimizer answers.
    commandClient.stopOptimizer().catch(() => {});
  }, []);

  const dismiss = useCallback(() => dispatch({ type: 'dismissed' }), []);

  const setTimeoutSecs = useCallback((seconds: number | null) => {
    timeoutSecs.current = seconds;
    dispatch({ type: 'timeoutChanged', seconds });
  }, []);

  const value = useMemo<SolveValue>(
    () => ({ ...state, setTimeoutSecs, run, explore, stop, dismiss }),
    [state, setTimeoutSecs, run, explore, stop, dismiss],
  );
  return <SolveContext.Provider value={value}>{children}</SolveContext.Provider>;
}

export function useSolve(): SolveValue {
  const value = useContext(SolveContext);
  if (!value) throw new Error('useSolve requires a SolveProvider');
  return value;
}
