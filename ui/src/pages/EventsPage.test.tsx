import { screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useLocation } from 'react-router';
import { describe, expect, it } from 'vitest';
import type { HistoryEntryDto } from '../commands/records';
import { storageKeys } from '../preferences/storage';
import { installFakeBridge, type CommandHandler, type FakeBridge } from '../test/fakeBridge';
import { address, renderWithProviders } from '../test/renderWithProviders';
import { roster, schoolCommands, schoolDetail } from '../test/schools';
import EventsPage from './EventsPage';
import { historyEntry } from './events/historyTestEntries';

let lastState: unknown = null;
function NavigationState() {
  lastState = useLocation().state;
  return null;
}

const olderThan = (entries: HistoryEntryDto[], beforeVersion: unknown, limit: unknown) =>
  entries.filter((entry) => beforeVersion == null || entry.version < (beforeVersion as number)).slice(0, limit as number);

// The page over a school whose history is `entries` (newest first), answered
// as the shell pages it: older than the cursor, at most `limit`.
async function showHistory(entries: HistoryEntryDto[], handlers: Record<string, CommandHandler> = {}) {
  localStorage.setItem(storageKeys.activeSchoolId, 'school-1');
  const store = schoolCommands([schoolDetail('school-1', 'Riverside')]);
  const bridge = installFakeBridge({
    ...store.handlers,
    describe_school_history: ({ beforeVersion, limit }) =>
      olderThan(entries, beforeVersion, limit),
    ...handlers,
  });
  renderWithProviders(
    <>
      <EventsPage />
      <NavigationState />
    </>,
    { route: '/events' },
  );
  await waitFor(() => expect(screen.getByRole('button', { name: 'Reload' })).toBeEnabled());
  return bridge;
}

const historyCalls = (bridge: FakeBridge) =>
  bridge.calls.filter((call) => call.command === 'describe_school_history').map((call) => call.args);
const shownVersions = () =>
  [...document.querySelectorAll('.feed > li[data-version]')].map((item) => Number(item.getAttribute('data-version')));
// Changes of two kinds in turn, so that none aggregate.
const alternating = (count: number) =>
  Array.from({ length: count }, (_, index) => {
    const version = count - index;
    return historyEntry(version, { type: version % 2 ? 'subjectColorChanged' : 'subjectCodeChanged' });
  });

describe('EventsPage', () => {
  it('pages through 26 changes 25 at a time', async () => {
    const bridge = await showHistory(alternating(26));
    expect(shownVersions()).toHaveLength(25);
    expect(screen.getByText('Page 1')).toBeInTheDocument();
    expect(screen.getByRole('button', { name: 'Newer' })).toBeDisabled();

    await userEvent.click(screen.getByRole('button', { name: 'Older' }));
    await waitFor(() => expect(screen.getByText('Page 2')).toBeInTheDocument());
    expect(shownVersions()).toEqual([1]);
    expect(screen.getByRole('button', { name: 'Older' })).toBeDisabled();

    await userEvent.click(screen.getByRole('button', { name: 'Newer' }));
    await waitFor(() => expect(screen.getByText('Page 1')).toBeInTheDocument());
    expect(shownVersions()).toHaveLength(25);
    expect(historyCalls(bridge)).toEqual([
      { schoolId: 'school-1', beforeVersion: null, limit: 26 },
      { schoolId: 'school-1', beforeVersion: 2, limit: 26 },
      { schoolId: 'school-1', beforeVersion: null, limit: 26 },
    ]);
  });

  it('aggregates consecutive changes of one kind under the newest one', async () => {
    const added = historyEntry(1, { type: 'subjectAdded', kind: 'created' });
    await showHistory([historyEntry(4), historyEntry(3), historyEntry(2), added]);
    const aggregated = document.querySelector('.feed-agg')!;
    expect(aggregated.querySelector('.feed-count')).toHaveTextContent('3');
    expect(within(aggregated as HTMLElement).getByText('#2–#4')).toBeInTheDocument();
    const summary = aggregated.querySelector('summary')!;
    expect(summary).toHaveTextContent('Changed the colour of Maths');
    await userEvent.click(summary);
    expect(aggregated.querySelector('details')).toHaveAttribute('open');
    const compact = [...aggregated.querySelectorAll('.feed-item.is-compact')];
    expect(compact.map((item) => item.getAttribute('data-version'))).toEqual(['4', '3', '2']);
    expect(compact[0]!.querySelector('.feed-icon')).toBeNull();
    expect(shownVersions()).toEqual([4, 1]);
  });

  it('restores a version after a confirmation, adding a version, and loads the first page again', async () => {
    const entries = [historyEntry(2), historyEntry(1, { type: 'subjectAdded', kind: 'created' })];
    const bridge = await showHistory(entries, {
      revert_school_to: ({ targetVersion }) => {
        const after = { kind: 'number' as const, value: targetVersion as number };
        entries.unshift(historyEntry(3, { kind: 'restored', type: 'stateRestored', after }));
        return schoolDetail('school-1', 'Riverside');
      },
    });
    const item = document.querySelector('.feed-item[data-version="1"]') as HTMLElement;
    const restore = within(item).getByRole('button', { name: 'Restore' });
    expect(restore).toHaveAttribute('title', 'Restore to version 1');
    await userEvent.click(restore);

    const dialog = screen.getByRole('dialog');
    expect(dialog).toHaveTextContent('Restore this version?');
    expect(dialog).toHaveTextContent('Restore the school to how it was at version 1.');
    expect(dialog).toHaveTextContent('This adds a new version on top');
    await userEvent.click(within(dialog).getByRole('button', { name: 'Restore' }));

    expect(await screen.findByText('Restored to version 1')).toBeInTheDocument();
    await waitFor(() => expect(shownVersions()).toEqual([3, 2, 1]));
    expect(bridge.calls.find((call) => call.command === 'revert_school_to')!.args).toEqual({
      schoolId: 'school-1',
      targetVersion: 1,
    });
    const restored = document.querySelector('.feed-item[data-version="3"]')!;
    expect(restored).toHaveClass('feed-item-restore');
    expect(restored).toHaveTextContent('Restore pointRestored the school to version #1');
    expect(historyCalls(bridge).at(-1)!.beforeVersion).toBeNull();
  });

  it('opens the roster of an entry and goes to the results', async () => {
    const solved = roster('Feasible');
    const bridge = await showHistory(
      [historyEntry(5, { roster: { version: 5, status: 'Feasible', sessionsPlaced: 40, sessionsTotal: 42 } })],
      { open_roster_version: () => solved },
    );
    const chip = screen.getByRole('button', { name: 'Open roster' });
    expect(chip).toHaveClass('hist-roster', 'hist-roster-feasible');
    expect(chip).toHaveTextContent('Feasible 40/42');
    expect(document.querySelector('.feed-icon')).toHaveClass('tone-accent');
    await userEvent.click(chip);
    await waitFor(() => expect(address()).toBe('/results'));
    expect(lastState).toEqual({ openRoster: true });
    expect(screen.getByText('Opened the roster from version 5')).toBeInTheDocument();
    expect(bridge.calls.find((call) => call.command === 'open_roster_version')!.args).toEqual({
      schoolId: 'school-1',
      version: 5,
    });
  });

  it('stays on the page when the roster of an entry is no longer stored', async () => {
    const summary = { version: 5, status: 'Optimal' as const, sessionsPlaced: 0, sessionsTotal: 0 };
    await showHistory([historyEntry(5, { roster: summary })], { open_roster_version: () => null });
    expect(screen.getByRole('button', { name: 'Open roster' })).toHaveTextContent(/^Optimal$/);
    await userEvent.click(screen.getByRole('button', { name: 'Open roster' }));
    expect(await screen.findByText('That roster is no longer stored.')).toBeInTheDocument();
    expect(address()).toBe('/events');
  });

  it('keeps the entries shown when a page fails to load, with the failure above them', async () => {
    let fail = false;
    const entries = alternating(30);
    await showHistory(entries, {
      describe_school_history: ({ beforeVersion, limit }) => {
        if (fail) throw { kind: 'persistence', detail: 'history unreadable' };
        return olderThan(entries, beforeVersion, limit);
      },
    });
    fail = true;
    await userEvent.click(screen.getByRole('button', { name: 'Older' }));
    expect(await screen.findByText('history unreadable', { selector: '.events-error' })).toBeInTheDocument();
    expect(shownVersions()).toHaveLength(25);
    expect(screen.getByText('Page 1')).toBeInTheDocument();
    expect(screen.getByRole('button', { name: 'Reload' })).toBeEnabled();
  });

  it('shows each recorded event under Developer details', async () => {
    await showHistory([historyEntry(1)]);
    expect(document.querySelector('.feed-detail')).toBeNull();
    await userEvent.click(screen.getByRole('checkbox', { name: 'Developer details' }));
    expect(document.querySelector('.feed-detail')!.textContent).toBe(
      JSON.stringify({ type: 'subjectColorChanged', version: 1 }, null, 2),
    );
  });

  it('says so when nothing is recorded', async () => {
    await showHistory([]);
    expect(screen.getByText('No events recorded yet.')).toBeInTheDocument();
    expect(screen.queryByRole('button', { name: 'Older' })).toBeNull();
  });

  it('asks for a school when none is selected', async () => {
    installFakeBridge(schoolCommands([]).handlers);
    renderWithProviders(<EventsPage />, { route: '/events' });
    expect(await screen.findByText('No school selected')).toBeInTheDocument();
  });
});
