import { act, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import type { ReactNode } from 'react';
import { MemoryRouter, useLocation } from 'react-router';
import { describe, expect, it, vi } from 'vitest';
import { AppProviders } from '../AppProviders';
import type { RosterListEntry, RosterSolution, ValidationIssue } from '../commands/records';
import { setModuleLanguage } from '../i18n/translate';
import { storageKeys } from '../preferences/storage';
import { useSchool } from '../school/SchoolProvider';
import { installFakeBridge, type CommandHandler } from '../test/fakeBridge';
import { schoolCommands } from '../test/schools';
import { listEntry, resultsRoster, resultsSchool } from './results/resultsFixture';
import ResultsPage from './ResultsPage';

function Address() {
  const location = useLocation();
  return <div data-testid="address">{location.pathname}</div>;
}

// Mounts the page once the school (and, when asked, its roster) is loaded,
// as it is when the user navigates here.
function WhenLoaded({ roster, children }: { roster: boolean; children: ReactNode }) {
  const school = useSchool();
  if (!school.current || (roster && !school.roster)) return null;
  return <>{children}</>;
}

interface Setup {
  roster?: RosterSolution | null;
  entries?: RosterListEntry[];
  openRoster?: boolean;
  handlers?: Record<string, CommandHandler>;
}

function renderResults({
  roster = resultsRoster(),
  entries = [listEntry(3, { editCount: 2 })],
  openRoster = false,
  handlers = {},
}: Setup = {}) {
  localStorage.setItem(storageKeys.activeSchoolId, 'school-1');
  const school = resultsSchool();
  const store = schoolCommands([school], roster ? { 'school-1': roster } : {});
  const bridge = installFakeBridge({
    ...store.handlers,
    list_roster_results: () => entries,
    preview_school_version: () => school,
    ...handlers,
  });
  setModuleLanguage('en');
  render(
    <MemoryRouter initialEntries={[{ pathname: '/results', state: openRoster ? { openRoster: true } : null }]}>
      <AppProviders>
        <WhenLoaded roster={roster !== null}>
          <ResultsPage />
        </WhenLoaded>
        <Address />
      </AppProviders>
    </MemoryRouter>,
  );
  return bridge;
}

const openGrid = async (setup: Setup = {}) => {
  const bridge = renderResults({ ...setup, openRoster: true });
  await screen.findByRole('table');
  return bridge;
};
const callsOf = (bridge: ReturnType<typeof installFakeBridge>, command: string) =>
  bridge.calls.filter((call) => call.command === command);
const cardOf = (text: string) => screen.getByText(text).closest('.results-item') as HTMLElement;
const menuItems = () => screen.queryAllByRole('menuitem').map((item) => item.textContent);

describe('the stored rosters', () => {
  it('offers the optimizer when the school has none', async () => {
    renderResults({ roster: null, entries: [] });
    expect(await screen.findByText('No roster yet')).toBeInTheDocument();
    fireEvent.click(screen.getByRole('button', { name: 'Open the optimizer' }));
    expect(screen.getByTestId('address')).toHaveTextContent('/optimizer');
  });

  it('shows a failed load as the empty list', async () => {
    renderResults({
      handlers: {
        list_roster_results: () => {
          throw { kind: 'persistence', detail: 'disk' };
        },
      },
    });
    vi.spyOn(console, 'error').mockImplementation(() => {});
    expect(await screen.findByText('No roster yet')).toBeInTheDocument();
  });

  it('describes each version, marking the active one', async () => {
    renderResults({
      entries: [
        listEntry(3, { editCount: 2 }),
        listEntry(2, { status: 'Weird' as RosterListEntry['status'], sessionsTotal: 0, solvedAt: 'not a date' }),
      ],
    });
    const rows = await screen.findAllByRole('listitem');
    expect(rows[0]).toHaveClass('is-active');
    const active = within(rows[0]!);
    expect(active.getByText('#3')).toBeInTheDocument();
    expect(active.getByText('Active')).toHaveAttribute('title', expect.stringContaining('starting point'));
    expect(active.getByText('Optimal').closest('.roster-status')).toHaveClass('roster-status-optimal');
    expect(active.getByText('12/12 sessions')).toBeInTheDocument();
    expect(active.getByText('2.3 s')).toBeInTheDocument();
    expect(active.getByText('2 manual edits')).toBeInTheDocument();
    const other = within(rows[1]!);
    expect(rows[1]).not.toHaveClass('is-active');
    expect(other.getByText('Weird').closest('.roster-status')).toHaveClass('roster-status-weird');
    expect(other.queryByText(/sessions$/)).toBeNull();
    expect(other.queryByText(/manual edits/)).toBeNull();
    expect(other.getByText('—')).toBeInTheDocument();
  });

  it('opens a version into the grid', async () => {
    const edited = resultsRoster({ version: 2 });
    const bridge = renderResults({ entries: [listEntry(3), listEntry(2)], handlers: { open_roster_version: () => edited } });
    fireEvent.click(await screen.findByRole('button', { name: /^#2/ }));
    expect(await screen.findByRole('table')).toBeInTheDocument();
    expect(callsOf(bridge, 'open_roster_version')[0]!.args).toEqual({ schoolId: 'school-1', version: 2 });
    expect(screen.getByRole('heading', { name: 'View #2' })).toBeInTheDocument();
    fireEvent.click(screen.getByRole('button', { name: 'All rosters' }));
    expect(await screen.findByText('Stored rosters')).toBeInTheDocument();
  });

  it('warns about a version no longer stored and reloads the list', async () => {
    const bridge = renderResults({ handlers: { open_roster_version: () => null } });
    fireEvent.click(await screen.findByRole('button', { name: /^#3/ }));
    expect(await screen.findByText('That roster is no longer stored.')).toBeInTheDocument();
    await waitFor(() => expect(callsOf(bridge, 'list_roster_results')).toHaveLength(2));
    expect(screen.queryByRole('table')).toBeNull();
  });

  it('deletes the active version after a confirmation, clearing the roster', async () => {
    const bridge = renderResults({ handlers: { delete_roster_version: () => null } });
    fireEvent.click(await screen.findByRole('button', { name: 'Delete roster #3' }));
    expect(await screen.findByText(/Its manual edits go with it/)).toHaveTextContent('Delete roster #3?');
    fireEvent.click(screen.getByRole('button', { name: 'Delete' }));
    expect(await screen.findByText('Roster #3 deleted')).toBeInTheDocument();
    expect(callsOf(bridge, 'delete_roster_version')[0]!.args).toEqual({ schoolId: 'school-1', version: 3 });
    await waitFor(() => expect(callsOf(bridge, 'list_roster_results')).toHaveLength(2));
    expect(screen.queryByText('Active')).toBeNull();
    expect(screen.queryByRole('table')).toBeNull();
  });

  it('sends nothing when the deletion is cancelled', async () => {
    const bridge = renderResults();
    fireEvent.click(await screen.findByRole('button', { name: 'Delete roster #3' }));
    fireEvent.click(await screen.findByRole('button', { name: 'Cancel' }));
    await waitFor(() => expect(screen.queryByText(/Its manual edits go with it/)).toBeNull());
    expect(callsOf(bridge, 'delete_roster_version')).toHaveLength(0);
  });
});

describe('the grid', () => {
  it('opens directly when the optimizer sends the user here with a roster', async () => {
    await openGrid();
    expect(screen.getByRole('heading', { name: 'View #3' })).toBeInTheDocument();
    expect(screen.getAllByRole('columnheader').map((header) => header.textContent)).toEqual([
      'Time',
      'Monday',
      'Tuesday',
      'Wednesday',
      'Thursday',
      'Friday',
    ]);
  });

  it('shows the list without a roster, even when asked for the grid', async () => {
    renderResults({ roster: null, entries: [], openRoster: true });
    expect(await screen.findByText('No roster yet')).toBeInTheDocument();
  });

  it('draws each mode with the names the mode does not already say', async () => {
    await openGrid();
    // By class, 1A first: the pinned Maths lesson, teacher and room shown.
    const maths = cardOf('Maths');
    expect(within(maths).getByText('Ana Ruiz')).toBeInTheDocument();
    expect(within(maths).getByRole('img', { name: /Pinned/ })).toBeInTheDocument();
    expect(within(cardOf('Arts block')).getByText('2 options')).toBeInTheDocument();
    // An empty break row is one hatched cell in class mode.
    expect(document.querySelectorAll('.results-break-row')).toHaveLength(2);

    fireEvent.click(screen.getByRole('button', { name: 'By teacher' }));
    // Ana: her Maths, her co-taught English, the break duty, the library.
    expect(within(cardOf('English')).getByText('1B')).toBeInTheDocument();
    expect(within(cardOf('English')).queryByText(/Ana Ruiz/)).toBeNull();
    expect(document.querySelectorAll('.results-break-row')).toHaveLength(0);
    expect(document.querySelectorAll('.results-cell-break')).toHaveLength(10);
    expect(within(cardOf('Library')).getByText('LIB')).toBeInTheDocument();
    expect(within(cardOf('Library')).getByText('Dan Vidal')).toBeInTheDocument();

    fireEvent.click(screen.getByRole('button', { name: 'By room' }));
    expect(screen.getByRole('button', { name: 'View', expanded: false })).toHaveTextContent('Lab');
    expect(within(cardOf('Arts block')).getByText('Art')).toBeInTheDocument();
    expect(within(cardOf('Arts block')).getByText('Cai Mas')).toBeInTheDocument();

    fireEvent.click(screen.getByRole('button', { name: 'On-call' }));
    expect(screen.queryByRole('button', { name: 'View', expanded: false })).toBeNull();
    expect(cardOf('Ana Ruiz, Ben Ortiz')).toHaveTextContent('+1');
  });

  it('opens the details of a session', async () => {
    await openGrid();
    fireEvent.click(screen.getByText('Maths'));
    const dialog = await screen.findByRole('dialog');
    expect(within(dialog).getByText('Session')).toBeInTheDocument();
    expect(within(dialog).getByRole('heading', { name: 'Maths' })).toBeInTheDocument();
    expect(within(dialog).getByText('Monday · 08:00–09:00')).toBeInTheDocument();
    expect(within(dialog).getByText('1A · 25 students')).toBeInTheDocument();
    expect(within(dialog).getByText('Room 101 · cap. 30')).toBeInTheDocument();
    expect(within(dialog).queryByText('Co-teacher')).toBeNull();
    fireEvent.click(within(dialog).getByRole('button', { name: 'Close dialog' }));
    await waitFor(() => expect(screen.queryByRole('dialog')).toBeNull());
  });

  it('lists a block with its classes and subjects', async () => {
    await openGrid();
    fireEvent.click(screen.getByText('Arts block'));
    const dialog = await screen.findByRole('dialog');
    expect(within(dialog).getByText('Elective block')).toBeInTheDocument();
    expect(within(dialog).getAllByRole('row').map((row) => row.textContent)).toEqual([
      'SubjectTeacherRoom',
      'ArtCai MasLab',
      'MusicDan VidalRoom 102',
    ]);
  });

  it('steps through the entities with the arrow keys, wrapping around', async () => {
    await openGrid();
    const select = () => screen.getByRole('button', { name: 'View', expanded: false });
    expect(select()).toHaveTextContent('1A');
    // The keys are listened to once the entities are known, which may come
    // after the table: a press before that changes nothing, and is made again.
    await waitFor(() => {
      fireEvent.keyDown(window, { key: 'ArrowRight' });
      expect(select()).toHaveTextContent('1B');
    });
    fireEvent.keyDown(window, { key: 'ArrowRight' });
    expect(select()).toHaveTextContent('1A');
    fireEvent.keyDown(window, { key: 'ArrowLeft' });
    expect(select()).toHaveTextContent('1B');
    fireEvent.keyDown(window, { key: 'ArrowLeft', ctrlKey: true });
    expect(select()).toHaveTextContent('1B');
  });

  it('charts the workload of every teacher, the busiest first', async () => {
    await openGrid();
    const rows = [...document.querySelectorAll('.workload-row')];
    expect(rows.map((row) => row.querySelector('.workload-name')!.textContent)).toEqual([
      'Ana Ruiz',
      'Ben Ortiz',
      'Cai Mas',
      'Dan Vidal',
    ]);
    expect(rows[0]).toHaveClass('is-top');
    expect(rows[0]!.querySelector('.workload-initials')).toHaveTextContent('AR');
    expect(rows[0]!.querySelectorAll('.workload-part')).toHaveLength(3);
    expect(rows[0]!.querySelector('.workload-total')).toHaveTextContent('4');
    fireEvent.click(screen.getByRole('button', { name: 'By name' }));
    expect(document.querySelector('.workload-row .workload-name')).toHaveTextContent('Ana Ruiz');
  });
});

describe('manual edits', () => {
  const editHandlers = (warnings: ValidationIssue[] = []) => ({
    preview_roster_edit: vi.fn(() => warnings),
    apply_roster_edit: vi.fn(() => ({ solution: resultsRoster(), warnings })),
  });

  it('swaps rooms without asking when the preview has no warning', async () => {
    const handlers = editHandlers();
    const bridge = await openGrid({ handlers });
    fireEvent.contextMenu(cardOf('Maths'), { clientX: 40, clientY: 50 });
    expect(menuItems()).toEqual(['Swap room…', 'Move to a free room…']);
    fireEvent.click(screen.getByRole('menuitem', { name: 'Swap room…' }));
    fireEvent.click(await screen.findByRole('button', { name: 'Room 102 - 1B - English' }));
    expect(await screen.findByText('Roster updated')).toBeInTheDocument();
    const slot = { dayOfWeek: 'Monday', start: '08:00:00.0', end: '09:00:00.0' };
    expect(callsOf(bridge, 'apply_roster_edit')[0]!.args).toEqual({
      schoolId: 'school-1',
      version: 3,
      edit: {
        kind: 'swapRooms',
        a: { kind: 'assignment', classGroupId: 'c-1a', subjectId: 's-math', slot },
        b: { kind: 'assignment', classGroupId: 'c-1b', subjectId: 's-eng', slot },
      },
    });
    expect(screen.queryByText("This change breaks the roster's constraints")).toBeNull();
    await waitFor(() => expect(callsOf(bridge, 'list_roster_results')).toHaveLength(2));
  });

  it('asks once with every warning before applying a move', async () => {
    const handlers = editHandlers([
      { code: 'ROSTER_EDIT_ROOM_TOO_SMALL', entityId: 'r-9', params: { capacity: 28, classGroupId: 'c-1a', students: 30 } },
      { code: 'ROSTER_EDIT_ROOM_RESERVED', entityId: 'r-9', params: {} },
    ]);
    const bridge = await openGrid({ handlers });
    fireEvent.contextMenu(cardOf('Maths'));
    fireEvent.click(screen.getByRole('menuitem', { name: 'Move to a free room…' }));
    const dialog = await screen.findByRole('dialog');
    expect(within(dialog).getAllByRole('button').map((button) => button.textContent)).toEqual(['×', 'Lab', 'Room 9']);
    fireEvent.click(within(dialog).getByRole('button', { name: 'Room 9' }));
    expect(await screen.findByText("This change breaks the roster's constraints")).toBeInTheDocument();
    expect(screen.getByText('Room 9 seats 28, but 1A has 30 students')).toBeInTheDocument();
    expect(screen.getByText('Room 9 is reserved for other subjects')).toBeInTheDocument();
    expect(handlers.apply_roster_edit).not.toHaveBeenCalled();
    fireEvent.click(screen.getByRole('button', { name: 'Apply anyway' }));
    expect(await screen.findByText('Roster updated')).toBeInTheDocument();
    expect(callsOf(bridge, 'apply_roster_edit')[0]!.args.edit).toMatchObject({ kind: 'moveToRoom', roomId: 'r-9' });
    expect(handlers.preview_roster_edit).toHaveBeenCalledTimes(1);
  });

  it('applies nothing when the warnings are declined', async () => {
    const handlers = editHandlers([{ code: 'ROSTER_EDIT_ROOM_OCCUPIED', entityId: 'r-9', params: {} }]);
    await openGrid({ handlers });
    fireEvent.contextMenu(cardOf('Maths'));
    fireEvent.click(screen.getByRole('menuitem', { name: 'Move to a free room…' }));
    fireEvent.click(await screen.findByRole('button', { name: 'Room 9' }));
    fireEvent.click(await screen.findByRole('button', { name: 'Cancel' }));
    await waitFor(() => expect(screen.queryByText("This change breaks the roster's constraints")).toBeNull());
    expect(handlers.apply_roster_edit).not.toHaveBeenCalled();
  });

  it('shows a refused edit as an error', async () => {
    await openGrid({
      handlers: {
        preview_roster_edit: () => {
          throw { kind: 'invalidArgument', detail: 'no session found for the given reference' };
        },
      },
    });
    fireEvent.contextMenu(cardOf('Maths'));
    fireEvent.click(screen.getByRole('menuitem', { name: 'Swap room…' }));
    fireEvent.click(await screen.findByRole('button', { name: 'Room 102 - 1B - English' }));
    expect(await screen.findByText('no session found for the given reference')).toBeInTheDocument();
  });

  it('asks which subject of a block is meant before a swap', async () => {
    await openGrid({ handlers: editHandlers() });
    fireEvent.contextMenu(cardOf('Arts block'));
    fireEvent.click(screen.getByRole('menuitem', { name: 'Swap room…' }));
    const dialog = await screen.findByRole('dialog');
    expect(within(dialog).getByText('Choose which elective subject swaps its room.')).toBeInTheDocument();
    fireEvent.click(within(dialog).getByRole('button', { name: 'Art' }));
    expect(within(dialog).getByRole('button', { name: 'Room 102 - 1A, 1B - Music (Arts block)' })).toBeInTheDocument();
  });

  it('offers no menu for a roster without a version', async () => {
    await openGrid({ roster: resultsRoster({ version: null }) });
    fireEvent.contextMenu(cardOf('Maths'));
    expect(menuItems()).toEqual([]);
  });

  it('offers on-call and activities on an empty cell of a teacher, no activity in a break', async () => {
    const handlers = editHandlers();
    const bridge = await openGrid({ handlers });
    fireEvent.click(screen.getByRole('button', { name: 'By teacher' }));
    const rows = screen.getAllByRole('row');
    const wednesdayAt8 = within(rows[1]!).getAllByRole('cell')[2]!;
    fireEvent.contextMenu(wednesdayAt8);
    expect(menuItems()).toEqual(['Assign on-call', 'Assign complementary…']);
    fireEvent.click(screen.getByRole('menuitem', { name: 'Assign on-call' }));
    await screen.findByText('Roster updated');
    expect(callsOf(bridge, 'preview_roster_edit')[0]!.args.edit).toEqual({
      kind: 'assignOnCall',
      slot: { dayOfWeek: 'Wednesday', start: '08:00:00.0', end: '09:00:00.0' },
      teacherId: 't-ana',
    });
    // The break without sessions names the bell schedule's times.
    const lateBreak = within(rows[4]!).getAllByRole('cell')[0]!;
    fireEvent.contextMenu(lateBreak);
    expect(menuItems()).toEqual(['Assign on-call']);
  });

  it('assigns a complementary activity to the selected teacher', async () => {
    const bridge = await openGrid({ handlers: editHandlers() });
    fireEvent.click(screen.getByRole('button', { name: 'By teacher' }));
    fireEvent.contextMenu(within(screen.getAllByRole('row')[1]!).getAllByRole('cell')[2]!);
    fireEvent.click(screen.getByRole('menuitem', { name: 'Assign complementary…' }));
    const dialog = await screen.findByRole('dialog');
    expect(within(dialog).getByText('The session is created for Ana Ruiz only.')).toBeInTheDocument();
    const confirm = within(dialog).getByRole('button', { name: 'Confirm' });
    expect(confirm).toBeDisabled();
    fireEvent.click(within(dialog).getByRole('button', { name: 'Assign complementary activity' }));
    fireEvent.click(await screen.findByRole('option', { name: 'LIB · Library' }));
    fireEvent.click(confirm);
    await screen.findByText('Roster updated');
    expect(callsOf(bridge, 'apply_roster_edit')[0]!.args.edit).toEqual({
      kind: 'assignComplementary',
      slot: { dayOfWeek: 'Wednesday', start: '08:00:00.0', end: '09:00:00.0' },
      teacherId: 't-ana',
      activityId: 'a-lib',
    });
  });

  it('unassigns one teacher of an on-call duty, or the selected teacher of an activity', async () => {
    const bridge = await openGrid({ handlers: editHandlers() });
    fireEvent.click(screen.getByRole('button', { name: 'On-call' }));
    fireEvent.contextMenu(cardOf('Ana Ruiz, Ben Ortiz'));
    expect(menuItems()).toEqual(['Unassign Ana Ruiz', 'Unassign Ben Ortiz', 'Unassign Cai Mas']);
    fireEvent.click(screen.getByRole('menuitem', { name: 'Unassign Cai Mas' }));
    await screen.findByText('Roster updated');
    expect(callsOf(bridge, 'preview_roster_edit')[0]!.args.edit).toEqual({
      kind: 'unassignOnCall',
      slot: { dayOfWeek: 'Monday', start: '10:00:00.0', end: '10:30:00.0' },
      teacherId: 't-cai',
    });

    fireEvent.click(screen.getByRole('button', { name: 'By teacher' }));
    fireEvent.contextMenu(cardOf('Library'));
    fireEvent.click(screen.getByRole('menuitem', { name: 'Remove complementary' }));
    await waitFor(() => expect(callsOf(bridge, 'preview_roster_edit')).toHaveLength(2));
    expect(callsOf(bridge, 'preview_roster_edit')[1]!.args.edit).toMatchObject({
      kind: 'unassignComplementary',
      teacherId: 't-ana',
      activityId: 'a-lib',
    });
  });
});

describe('the export', () => {
  const summary = { outputDir: '/tmp/out/2025-03-04 Lincoln', classCount: 5, teacherCount: 7, roomCount: 4, onCallCount: 1 };

  it('sends nothing when the folder dialog is cancelled', async () => {
    const bridge = await openGrid({ handlers: { export_roster_pdfs: () => summary } });
    fireEvent.click(screen.getByRole('button', { name: 'Export PDFs' }));
    await waitFor(() => expect(bridge.dialog.open).toHaveBeenCalledWith({ directory: true, title: 'Export PDFs' }));
    await act(async () => {});
    expect(callsOf(bridge, 'export_roster_pdfs')).toHaveLength(0);
  });

  it('exports into the chosen folder, counts the documents and shows the folder', async () => {
    const bridge = await openGrid({ handlers: { export_roster_pdfs: () => summary, reveal_path: () => null } });
    vi.mocked(bridge.dialog.open).mockResolvedValue('/tmp/out');
    fireEvent.click(screen.getByRole('button', { name: 'Export PDFs' }));
    expect(await screen.findByText('Exported 17 schedule PDFs')).toBeInTheDocument();
    const [call] = callsOf(bridge, 'export_roster_pdfs');
    expect(call!.args).toMatchObject({ schoolId: 'school-1', outputDir: '/tmp/out' });
    expect(call!.args.labels).toMatchObject({
      monday: 'Monday',
      breakLabel: 'Break',
      onCall: 'On call',
      optionsMany: '{count} options',
    });
    await waitFor(() => expect(callsOf(bridge, 'reveal_path')).toHaveLength(1));
    expect(callsOf(bridge, 'reveal_path')[0]!.args).toEqual({ path: summary.outputDir });
    expect(screen.getByRole('button', { name: 'Export PDFs' })).toBeEnabled();
  });

  it('shows a waiting card for a long export and no folder after a failure', async () => {
    let fail: (error: unknown) => void = () => {};
    const bridge = await openGrid({
      handlers: { export_roster_pdfs: () => new Promise((_, reject) => (fail = reject)) },
    });
    vi.spyOn(console, 'error').mockImplementation(() => {});
    vi.mocked(bridge.dialog.open).mockResolvedValue('/tmp/out');
    fireEvent.click(screen.getByRole('button', { name: 'Export PDFs' }));
    expect(await screen.findByRole('button', { name: 'Exporting…' })).toBeDisabled();
    expect(await screen.findByText('Exporting schedules…')).toBeInTheDocument();
    fail({ kind: 'invalidArgument', detail: 'no roster to export' });
    expect(await screen.findByText('Could not export schedules')).toBeInTheDocument();
    await waitFor(() => expect(screen.queryByText('Exporting schedules…')).toBeNull());
    expect(callsOf(bridge, 'reveal_path')).toHaveLength(0);
  });
});
