import { act, screen, waitFor } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import type { RosterSolution } from '../commands/records';
import { storageKeys } from '../preferences/storage';
import { useSchool } from '../school/SchoolProvider';
import { installFakeBridge } from '../test/fakeBridge';
import { pendingSolve } from '../test/pendingSolve';
import { probe } from '../test/probe';
import { goTo, renderWithProviders } from '../test/renderWithProviders';
import { roster, schoolCommands, schoolDetail } from '../test/schools';
import { useSolve } from './SolveProvider';

async function start(route: string) {
  localStorage.setItem(storageKeys.activeSchoolId, 's-1');
  const store = schoolCommands([schoolDetail('s-1', 'IES One'), schoolDetail('s-2', 'IES Two')]);
  const solve = pendingSolve();
  const bridge = installFakeBridge({
    ...store.handlers,
    run_optimizer: solve.handler,
    stop_optimizer: () => null,
    explore_roster_alternatives: () => [[{ kind: 'raiseWeeklyCap', teacher: 'Ana', extra: 1 }]],
  });
  const solveProbe = probe(useSolve);
  const schoolProbe = probe(useSchool);
  renderWithProviders(
    <>
      <solveProbe.Probe />
      <schoolProbe.Probe />
    </>,
    { route },
  );
  await waitFor(() => expect(schoolProbe.value().current?.id).toBe('s-1'));
  return { bridge, solve, run: solveProbe.value, school: schoolProbe.value };
}

describe('SolveProvider', () => {
  it('starts one run for two calls in a row and streams its messages', async () => {
    const { solve, run } = await start('/optimizer');
    await act(async () => {
      void run().run('s-1');
      void run().run('s-1');
    });
    expect(solve.calls).toBe(1);
    expect(run().phase).toBe('solving');
    act(() => {
      solve.channels.onProgress!.onmessage!({ solutionIndex: 1, elapsedSecs: 0.4 });
      solve.channels.onActivity!.onmessage!({ kind: 'rosterFound', iteration: 1, elapsedSecs: 0.4 });
    });
    expect(run().improvements).toEqual([{ elapsedSecs: 0.4, index: 1 }]);
    expect(run().activities).toHaveLength(1);
  });

  it('sends no time cap when the cap is cleared', async () => {
    const { bridge, run } = await start('/optimizer');
    act(() => run().setTimeoutSecs(null));
    await act(async () => void run().run('s-1'));
    expect(bridge.calls.find((call) => call.command === 'run_optimizer')!.args.maxSeconds).toBeNull();
    expect(run().runBudgetSecs).toBeNull();
  });

  it('hands the roster to the school and raises no toast on the optimizer page', async () => {
    const { solve, run, school } = await start('/optimizer');
    await act(async () => void run().run('s-1'));
    const found = roster('Optimal');
    await act(async () => solve.finish(found));
    expect(run().phase).toBe('success');
    expect(school().roster).toEqual(found);
    expect(screen.queryByRole('status')).toBeNull();
  });

  it.each<[string, RosterSolution, string, string]>([
    ['a roster', roster('Optimal'), 'status', 'Roster ready'],
    ['an incomplete roster', roster('Incomplete'), 'alert', 'Roster nearly complete'],
    ['no roster', roster('Unknown', 0), 'alert', 'No roster found'],
  ])('announces %s with one toast elsewhere', async (_, found, role, text) => {
    const { solve, run } = await start('/optimizer');
    await act(async () => void run().run('s-1'));
    goTo('/teachers');
    await act(async () => solve.finish(found));
    expect(screen.getAllByRole(role)).toHaveLength(1);
    expect(screen.getByRole(role)).toHaveTextContent(text);
  });

  it('keeps the failure and announces it elsewhere', async () => {
    const { solve, run } = await start('/teachers');
    await act(async () => void run().run('s-1'));
    await act(async () => solve.finish({ error: { kind: 'setup', detail: 'no class slots' } }));
    expect(run().phase).toBe('error');
    expect(run().error).toBe('setup: no class slots');
    expect(screen.getByRole('alert')).toHaveTextContent('The solve failed');
    act(() => run().dismiss());
    expect(run().phase).toBe('idle');
    expect(run().error).toBe('setup: no class slots');
  });

  it('does not show a roster on a school the user has switched to', async () => {
    const { solve, run, school } = await start('/optimizer');
    await act(async () => void run().run('s-1'));
    await act(() => school().selectSchool('s-2'));
    await act(async () => solve.finish(roster()));
    expect(school().roster).toBeNull();
  });

  it('explores only when no run or exploration is under way', async () => {
    const { bridge, solve, run } = await start('/optimizer');
    await act(async () => void run().run('s-1'));
    await act(() => run().explore('s-1', 120));
    expect(bridge.commandsCalled()).not.toContain('explore_roster_alternatives');

    await act(async () => solve.finish(roster()));
    await act(async () => {
      void run().explore('s-1', 120);
      void run().explore('s-1', 120);
    });
    await waitFor(() => expect(run().exploring).toBe(false));
    expect(bridge.commandsCalled().filter((c) => c === 'explore_roster_alternatives')).toHaveLength(1);
    expect(run().alternatives).toHaveLength(1);
  });

  it('shows a failed exploration as no alternatives, without a toast', async () => {
    const { bridge, run } = await start('/teachers');
    bridge.handlers.explore_roster_alternatives = () => {
      throw { kind: 'setup', detail: 'x' };
    };
    await act(() => run().explore('s-1', 120));
    expect(run().alternatives).toEqual([]);
    expect(screen.queryByRole('alert')).toBeNull();
  });

  it('marks a stop and ignores a failed stop request', async () => {
    const { bridge, run } = await start('/optimizer');
    bridge.handlers.stop_optimizer = () => {
      throw 'no run';
    };
    await act(async () => void run().run('s-1'));
    await act(async () => run().stop());
    expect(run().stopping).toBe(true);
    expect(run().phase).toBe('solving');
  });
});
