import { act, fireEvent, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { RosterActivity, RosterRepair, RosterSolution } from '../../commands/records';
import { playChime } from '../../shell/solveBell/chime';
import { address, goTo } from '../../test/renderWithProviders';
import { roster } from '../../test/schools';
import { checkedOptimizer, runButton } from './fixtures/openOptimizer';
import { readySchool, snapshot } from './fixtures/runRecords';

vi.mock('../../shell/solveBell/chime', () => ({ playChime: vi.fn() }));

beforeEach(() => vi.mocked(playChime).mockClear());
afterEach(() => vi.useRealTimers());

const unblock: RosterRepair = {
  kind: 'unblockTeacherSlot',
  teacher: 'Ana Gil',
  day: 0,
  start: '09:00',
  teacherId: 't-1',
};
const unpin: RosterRepair = {
  kind: 'unpinSlot',
  label: '1A · Maths',
  day: 1,
  start: '08:00',
  classGroupId: null,
  subjectId: null,
  electiveBlockId: null,
};
const suggest = (repair: RosterRepair): RosterActivity => ({ kind: 'repairSuggested', elapsedSecs: 2, repair });

const card = () => screen.getByTestId('progress-card');
const button = (name: string | RegExp) => screen.getByRole('button', { name });

// Opens the page on a ready school and starts a run.
async function startRun(handlers = {}) {
  const page = await checkedOptimizer(readySchool(), { handlers });
  await userEvent.click(runButton());
  await screen.findByTestId('progress-card');
  return page;
}

// Ends a run with the given roster, after a snapshot and the given repairs.
async function endRun(found: RosterSolution, repairs: RosterRepair[] = [], handlers = {}) {
  const page = await startRun(handlers);
  page.activity(snapshot({ sessionsPlaced: 2, sessionsTotal: 3 }), ...repairs.map(suggest));
  await page.finish(found);
  return page;
}

describe('a run in progress', () => {
  it('builds, then shapes the schedule, with the clock against the cap', async () => {
    const page = await startRun();
    expect(card()).toHaveTextContent('Building the schedule…');
    expect(card()).toHaveTextContent('0 s / 30 s');
    expect(screen.getByTestId('solution-count')).toHaveTextContent('#0');
    expect(screen.queryByText('Generate the weekly roster')).toBeNull();

    page.progress({ solutionIndex: 3, elapsedSecs: 1 });
    expect(card()).toHaveTextContent('Shaping the schedule');
    expect(card()).toHaveTextContent('A complete schedule exists; the solver keeps improving it.');
    expect(screen.getByTestId('solution-count')).toHaveTextContent('#3');
  });

  it('shows the live scoreboard, proof and unmet changes, without applying anything', async () => {
    const page = await startRun();
    page.activity(
      { kind: 'proofFound', elapsedSecs: 1, proof: 'ruleMustBend' },
      snapshot({ sessionsPlaced: 40, sessionsTotal: 42, pinsKept: 2, pinsTotal: 2 }),
      suggest(unblock),
    );
    expect(screen.getByText('Proven, not guessed').closest('[role="status"]')).toHaveTextContent(
      'No schedule can satisfy every rule of this school — at least one has to bend.',
    );
    const rows = screen.getAllByText(/Sessions placed|Pins honored|On-call/).map((label) => label.closest('li')!);
    expect(rows.map((row) => [row.textContent, row.className])).toEqual([
      ['Sessions placed40/42', 'score-row is-short'],
      ['Pins honored2/2', 'score-row is-ok'],
    ]);
    expect(screen.getByText('Currently unmet — still improving')).toBeInTheDocument();
    const repair = screen.getByText('Unblock Ana Gil — Monday 09:00').closest('li');
    expect(repair).toHaveClass('opt-repair-unblockTeacherSlot');
    expect(screen.queryByRole('button', { name: 'Apply' })).toBeNull();
  });

  it('stops on request and keeps saying so until the run ends', async () => {
    const page = await startRun();
    await userEvent.click(button('Stop & keep best'));
    expect(button('Stopping…')).toBeDisabled();
    expect(page.calls('stop_optimizer')).toHaveLength(1);
    await page.finish(roster('Feasible', 2));
    expect(card()).toHaveTextContent('Your schedule is ready');
  });

  it('celebrates new solutions with at most one gold wave per 480 ms', async () => {
    const page = await startRun();
    vi.useFakeTimers({ toFake: ['Date', 'setTimeout', 'clearTimeout'] });
    const waves = () => card().querySelectorAll('.sp-goldwave');
    page.progress({ solutionIndex: 1, elapsedSecs: 1 });
    expect(waves()).toHaveLength(1);
    page.progress({ solutionIndex: 2, elapsedSecs: 1 });
    page.progress({ solutionIndex: 3, elapsedSecs: 1 });
    expect(waves()).toHaveLength(1);
    act(() => {
      vi.advanceTimersByTime(480);
    });
    expect(waves()).toHaveLength(2);
    fireEvent.animationEnd(waves()[0]!);
    expect(waves()).toHaveLength(1);
  });

  it('keeps running elsewhere and shows its live state on return', async () => {
    const page = await startRun();
    goTo('/teachers');
    page.progress({ solutionIndex: 2, elapsedSecs: 1 });
    goTo('/optimizer');
    expect(card()).toHaveTextContent('Shaping the schedule');
    expect(page.calls('run_optimizer')).toHaveLength(1);
  });
});

describe('the end of a run', () => {
  it.each([
    ['Infeasible', 'No possible schedule with these conditions'],
    ['Unknown', 'Not enough time to build the schedule'],
  ] as const)('an empty "%s" roster ends on "%s", closed back to the solver panel', async (status, title) => {
    await endRun(roster(status, 0));
    expect(card()).toHaveTextContent(title);
    expect(card()).toHaveTextContent('!');
    await userEvent.click(button('Close'));
    expect(screen.getByText('Generate the weekly roster')).toBeInTheDocument();
  });

  it('rings for a ready roster, shows its details and opens it in the results', async () => {
    await endRun(roster('Optimal', 3));
    expect(card()).toHaveTextContent('Your schedule is ready');
    expect(card()).toHaveTextContent('Complete and conflict-free');
    expect(card()).toHaveTextContent('3 sessions · 2 teachers · 1 groups');
    expect(playChime).toHaveBeenCalledTimes(1);

    await userEvent.click(button('View details ▸'));
    expect(within(card()).getByText('Status').nextSibling).toHaveTextContent('Optimal');
    expect(within(card()).getByText('Compute time')).toBeInTheDocument();
    expect(button('View details ▾')).toHaveAttribute('aria-expanded', 'true');

    await userEvent.click(button('View results'));
    expect(address()).toBe('/results');
    goTo('/optimizer');
    expect(screen.getByText('Generate the weekly roster')).toBeInTheDocument();
    expect(screen.getByText('Sessions placed')).toBeInTheDocument();
  });

  it('does not ring again for a finished run found on return', async () => {
    await endRun(roster('Optimal', 3));
    goTo('/teachers');
    goTo('/optimizer');
    expect(card()).toHaveTextContent('Your schedule is ready');
    expect(playChime).toHaveBeenCalledTimes(1);
  });

  it('saves an incomplete roster quietly and offers its repairs and other fixes', async () => {
    await endRun(roster('Incomplete', 2), [unblock]);
    expect(card()).toHaveTextContent('Your timetable is saved — nearly complete');
    expect(card()).toHaveTextContent('2 sessions · 2 teachers · 1 groups');
    expect(playChime).not.toHaveBeenCalled();
    expect(screen.getByText('Suggested changes')).toBeInTheDocument();
    expect(screen.getByText('Other ways to fix it')).toBeInTheDocument();
    await userEvent.click(button('Close dialog'));
    expect(screen.getByText('Generate the weekly roster')).toBeInTheDocument();
  });

  it('shows a failed run with its error, and retries it', async () => {
    const page = await startRun();
    await page.finish({ error: { kind: 'setup', detail: 'no class slots' } });
    const failure = screen.getByTestId('error-card');
    expect(failure).toHaveTextContent('Solver failed');
    expect(failure).toHaveTextContent("Couldn't finish the run");
    expect(failure.querySelector('pre')).toHaveTextContent('setup: no class slots');
    await userEvent.click(button('Retry'));
    expect(page.calls('run_optimizer')).toHaveLength(2);
    expect(await screen.findByText('Building the schedule…')).toBeInTheDocument();
  });
});

describe('suggested repairs', () => {
  it('applies a repair exactly as received, once, and says so', async () => {
    const school = readySchool();
    const page = await endRun(roster('Incomplete', 2), [unblock, unpin], {
      apply_roster_repair: () => ({ ...school, teacherSlotAvoidances: [] }),
    });
    expect(screen.getByText('2 change(s) would make the timetable schedulable', { exact: false })).toBeInTheDocument();
    const unpinItem = screen.getByText(/The pin on 1A · Maths at Tuesday 08:00/).closest('li')!;
    expect(within(unpinItem).queryByRole('button')).toBeNull();

    await userEvent.click(button('Apply'));
    await waitFor(() => expect(button('Applied')).toBeDisabled());
    expect(page.calls('apply_roster_repair')).toEqual([
      { command: 'apply_roster_repair', args: { schoolId: 's-1', repair: unblock } },
    ]);
    const toast = screen.getByRole('status');
    expect(toast).toHaveTextContent('Repair applied — run the optimizer again to see the effect');
  });

  it('leaves a repair the school refused unapplied', async () => {
    const page = await endRun(roster('Incomplete', 2), [unblock], {
      apply_roster_repair: () => {
        throw { kind: 'domain', detail: { code: 'TeacherNotFound' } };
      },
    });
    await userEvent.click(button('Apply'));
    await screen.findByRole('alert');
    expect(button('Apply')).toBeEnabled();
    expect(page.calls('apply_roster_repair')).toHaveLength(1);
  });

  it('starts a new run with nothing applied', async () => {
    const school = readySchool();
    const page = await endRun(roster('Incomplete', 2), [unblock], {
      apply_roster_repair: () => ({ ...school, teacherSlotAvoidances: [] }),
    });
    await userEvent.click(button('Apply'));
    await screen.findByRole('button', { name: 'Applied' });
    await userEvent.click(button('Close dialog'));
    await waitFor(() => expect(runButton()).toBeEnabled());
    await userEvent.click(runButton());
    page.activity(snapshot(), suggest(unblock));
    await page.finish(roster('Incomplete', 2));
    expect(button('Apply')).toBeEnabled();
  });
});

describe('other fixes', () => {
  const sets = (count: number) =>
    Array.from({ length: count }, (_, index): RosterRepair[] => [
      { kind: 'raiseWeeklyCap', teacher: `Teacher ${index}`, extra: 1 },
    ]);

  it('explores for two minutes and lists every set but the one already shown', async () => {
    let answer!: (value: RosterRepair[][]) => void;
    const page = await endRun(roster('Incomplete', 2), [unblock], {
      explore_roster_alternatives: () => new Promise((resolve) => (answer = resolve)),
    });
    expect(screen.getByText(/look for other sets of changes/)).toBeInTheDocument();
    await userEvent.click(button('Explore other fixes'));
    expect(button('Exploring…')).toBeDisabled();
    expect(page.calls('explore_roster_alternatives')[0]!.args).toEqual({ schoolId: 's-1', maxSeconds: 120 });

    await act(async () => answer(sets(3)));
    expect(screen.getByText('Option 1').closest('section')).toHaveTextContent('Allow Teacher 1 1 more');
    expect(screen.getByText('Option 2').closest('section')).toHaveTextContent('Allow Teacher 2 1 more');
    expect(screen.queryByText(/Teacher 0/)).toBeNull();
    expect(screen.queryByRole('button', { name: 'Apply', description: /Teacher 1/ })).toBeNull();
    expect(screen.getAllByRole('button', { name: 'Apply' })).toHaveLength(1);
  });

  it.each([
    ['only the first set', () => sets(1)],
    ['nothing', () => []],
    [
      'a failure',
      () => {
        throw { kind: 'setup', detail: 'x' };
      },
    ],
  ])('says no different correction was found when the search answers %s', async (_, explore) => {
    await endRun(roster('Incomplete', 2), [unblock], { explore_roster_alternatives: explore });
    await userEvent.click(button('Explore other fixes'));
    expect(
      await screen.findByText('No genuinely different correction was found within the time limit.'),
    ).toBeInTheDocument();
  });

  it('is not offered for a complete roster', async () => {
    await endRun(roster('Optimal', 3));
    expect(screen.queryByText('Other ways to fix it')).toBeNull();
  });
});

describe('the activity log', () => {
  it('opens on request and lists every message with its time', async () => {
    const page = await startRun();
    const items = Array.from({ length: 8 }, (_, index) => `item ${index + 1}`);
    page.activity(
      { kind: 'planProposed', iteration: 1, elapsedSecs: 0.4 },
      { kind: 'patternCut', iteration: 1, elapsedSecs: 1.2, pinCount: 5, days: [0, 2], items },
      { kind: 'rosterFound', iteration: 2, elapsedSecs: 65 },
    );
    const toggle = button(/Activity log \(3\)/);
    expect(toggle).toHaveAttribute('aria-expanded', 'false');
    expect(screen.queryByText('Weekly plan proposal #1')).toBeNull();

    await userEvent.click(toggle);
    const entries = screen.getAllByRole('listitem').filter((item) => item.classList.contains('opt-activity'));
    expect(entries.map((entry) => [entry.className, entry.textContent])).toEqual([
      ['opt-activity opt-activity-planProposed', '0 sWeekly plan proposal #1'],
      [
        'opt-activity opt-activity-patternCut',
        '1 sConflict on Monday, Wednesday: 5 placements ruled out' +
          'item 1 · item 2 · item 3 · item 4 · item 5 · item 6 +2 more',
      ],
      ['opt-activity opt-activity-rosterFound', '1 min 5 sRoster found on proposal #2'],
    ]);
  });
});
