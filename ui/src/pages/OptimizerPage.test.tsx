import { act, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { ValidationIssue } from '../commands/records';
import { installFakeBridge } from '../test/fakeBridge';
import { address, goTo, renderWithProviders } from '../test/renderWithProviders';
import { roster } from '../test/schools';
import { readySchool } from './optimizer/fixtures/runRecords';
import { checkedOptimizer, openOptimizer, runButton } from './optimizer/fixtures/openOptimizer';
import OptimizerPage from './OptimizerPage';

const preflight = () => screen.queryByTestId('preflight-panel');
const pill = (name: string) => screen.getByRole('button', { name });

afterEach(() => {
  vi.useRealTimers();
});

describe('the optimizer page before a run', () => {
  it('asks for a school while none is selected', async () => {
    installFakeBridge({ list_schools: () => [] });
    renderWithProviders(<OptimizerPage />, { route: '/optimizer' });
    expect(await screen.findByText('No school selected')).toBeInTheDocument();
  });

  it('does not check a school that cannot be solved, and says what is missing', async () => {
    const page = await openOptimizer(readySchool({ classGroups: [] }));
    expect(runButton()).toBeDisabled();
    const blockers = screen.getAllByRole('listitem').map((item) => item.textContent);
    expect(blockers).toEqual([
      'Add at least one class group.',
      'Set weekly subject requirements on the Assignments page.',
    ]);
    expect(preflight()).toBeNull();
    expect(page.calls('validate_roster')).toHaveLength(0);
  });

  it.each([
    [false, 8, 2200],
    [true, 9, 2400],
  ])('with the daily minimum %s shows %i steps for %i ms, however soon the check answers', async (on, steps, hold) => {
    vi.useFakeTimers({ toFake: ['Date', 'setTimeout', 'clearTimeout'] });
    const school = readySchool();
    school.rosteringObjectives.minDailyTeachingSlots.enabled = on;
    const page = await openOptimizer(school);

    expect(within(preflight()!).getAllByRole('listitem')).toHaveLength(steps);
    expect(preflight()).toHaveTextContent('Checking');
    expect(runButton()).toBeDisabled();
    expect(runButton()).toHaveAttribute('title', 'Running pre-flight checks…');
    expect(page.calls('validate_roster')).toEqual([{ command: 'validate_roster', args: { schoolId: 's-1' } }]);

    await act(() => vi.advanceTimersByTimeAsync(hold - 1));
    expect(preflight()).toHaveTextContent('Checking');
    await act(() => vi.advanceTimersByTimeAsync(1));
    expect(preflight()).toHaveTextContent('Ready to solve');
    expect(preflight()).toHaveClass('is-passed');
    expect(runButton()).toBeEnabled();
    expect(runButton()).not.toHaveAttribute('title');
  });

  it('shows an unchanged school’s report at once when shown again, and checks a changed one', async () => {
    const school = readySchool({
      rosterPins: [{ kind: 'session', classGroupId: 'g-1', subjectId: 'sub-1', timeSlotId: 'ts-1' }],
    });
    const page = await checkedOptimizer(school, {
      handlers: { clear_roster_pins: () => ({ ...school, rosterPins: [] }) },
    });
    await screen.findByText('Ready to solve');
    goTo('/teachers');
    goTo('/optimizer');
    expect(preflight()).toHaveTextContent('Ready to solve');
    expect(page.calls('validate_roster')).toHaveLength(1);

    await userEvent.click(screen.getByRole('button', { name: 'Clear all pins' }));
    await waitFor(() => expect(preflight()).toHaveTextContent('Checking'));
    expect(page.calls('validate_roster')).toHaveLength(2);
    await screen.findByText('Ready to solve');
  });

  it('lists the issues by group, keeps the run possible, and leads each fix to its page', async () => {
    const issues: ValidationIssue[] = [
      { code: 'VALIDATION_ROOMS_INSUFFICIENT', entityId: 'sub-1', params: { required: 5, available: 2 } },
      { code: 'VALIDATION_TEACHER_OVERSUBSCRIBED', entityId: 't-1', params: { required: 30, capacity: 25 } },
      { code: 'SOMETHING_NEW', params: {} },
    ];
    await checkedOptimizer(readySchool(), { handlers: { validate_roster: () => ({ errors: issues }) } });
    const panel = await screen.findByTestId('issues-panel', undefined);
    expect(preflight()).toBeNull();
    expect(panel).toHaveTextContent('3 issues to resolve');
    expect(panel).toHaveTextContent("Resolve these before solving — the schedule can't exist as set up.");
    const groups = within(panel).getAllByRole('heading', { level: 3 }).map((heading) => heading.textContent);
    expect(groups).toEqual(['Overloaded teachers', 'Room shortages', 'Other issues']);
    expect(panel).toHaveTextContent('Ana Gil is assigned 30 weekly slots but can teach at most 25.');
    expect(panel).toHaveTextContent('Maths needs 5 room-sessions a week but its specialised rooms only provide 2.');

    expect(runButton()).toBeEnabled();
    expect(runButton()).toHaveAttribute('title', 'Resolve the pre-flight issues first.');

    const fixes = () => screen.getAllByRole('button', { name: 'Fix →' });
    expect(fixes()).toHaveLength(2);
    await userEvent.click(fixes()[0]!);
    expect(address()).toBe('/teachers?focus=t-1');
    goTo('/optimizer');
    await userEvent.click(fixes()[1]!);
    expect(address()).toBe('/rooms');
  });

  it('says "1 issue" for one', async () => {
    const issue = { code: 'VALIDATION_ROOM_POOL_OVERSUBSCRIBED', params: { students: 30, required: 5, available: 2 } };
    await checkedOptimizer(readySchool(), { handlers: { validate_roster: () => ({ errors: [issue] }) } });
    expect(await screen.findByTestId('issues-panel', undefined)).toHaveTextContent(
      '1 issue to resolve',
    );
  });

  it('lets a school be solved when the check itself fails', async () => {
    await checkedOptimizer(readySchool(), {
      handlers: {
        validate_roster: () => {
          throw { kind: 'persistence', detail: 'disk' };
        },
      },
    });
    expect(await screen.findByText('Ready to solve', undefined)).toBeInTheDocument();
    expect(screen.queryByRole('alert')).toBeNull();
  });
});

describe('the solver panel', () => {
  it('takes a finite cap at once and asks before running without one', async () => {
    await openOptimizer(readySchool());
    expect(pill('30 s')).toHaveClass('is-active');
    await userEvent.click(pill('2 m'));
    expect(pill('2 m')).toHaveClass('is-active');

    await userEvent.click(pill('No cap'));
    const dialog = await screen.findByRole('dialog');
    expect(dialog).toHaveTextContent('Run without a time cap?');
    await userEvent.click(within(dialog).getByRole('button', { name: 'Cancel' }));
    expect(pill('2 m')).toHaveClass('is-active');
    expect(pill('No cap')).not.toHaveClass('is-active');

    await userEvent.click(pill('No cap'));
    await userEvent.click(within(await screen.findByRole('dialog')).getByRole('button', { name: 'Run without a cap' }));
    await waitFor(() => expect(pill('No cap')).toHaveClass('is-active'));
  });

  it('counts the pins and clears them in one click', async () => {
    const pins = [
      { kind: 'session' as const, classGroupId: 'g-1', subjectId: 'sub-1', timeSlotId: 'ts-1' },
      { kind: 'session' as const, classGroupId: 'g-1', subjectId: 'sub-1', timeSlotId: 'ts-2' },
    ];
    const school = readySchool({ rosterPins: pins });
    const page = await openOptimizer(school, {
      handlers: { clear_roster_pins: () => ({ ...school, rosterPins: [] }) },
    });
    expect(screen.getByText('2 pinned session(s) — the solver will keep them in place')).toBeInTheDocument();
    await userEvent.click(screen.getByRole('button', { name: 'Clear all pins' }));
    await waitFor(() => expect(screen.queryByText(/pinned session/)).toBeNull());
    expect(page.calls('clear_roster_pins')).toEqual([{ command: 'clear_roster_pins', args: { schoolId: 's-1' } }]);
  });

  it('shows the last roster and opens it in the results', async () => {
    const saved = roster('Feasible', 4);
    saved.metadata.elapsedSecs = 3.456;
    await openOptimizer(readySchool(), { savedRoster: saved });
    const summary = await screen.findByText('Sessions placed');
    expect(summary.closest('dl')).toHaveClass('optimizer-status-feasible');
    expect(summary.closest('dl')).toHaveTextContent('Sessions placed4Wall time3.46 s');
    await userEvent.click(screen.getByRole('button', { name: 'Open results' }));
    expect(address()).toBe('/results');
  });

  it('starts a run with the chosen cap', async () => {
    const page = await checkedOptimizer(readySchool());
    await screen.findByText('Ready to solve', undefined);
    await userEvent.click(pill('5 s'));
    await userEvent.click(runButton());
    expect(page.calls('run_optimizer')[0]!.args).toMatchObject({ schoolId: 's-1', maxSeconds: 5 });
    expect(await screen.findByText('Building the schedule…')).toBeInTheDocument();
  });
});
