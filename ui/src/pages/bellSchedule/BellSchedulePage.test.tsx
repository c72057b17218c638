import { act, fireEvent, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import type { Scope } from '../common/pageTestKit';
import { describe, expect, it } from 'vitest';
import type { SchoolDetail, TimeSlotDto } from '../../commands/records';
import { address } from '../../test/renderWithProviders';
import { schoolDetail, slot, teacher } from '../../test/schools';
import { pageCommands, renderPage } from '../common/pageTestKit';
import BellSchedulePage from './BellSchedulePage';

const timed = (
  id: string,
  day: TimeSlotDto['dayOfWeek'],
  start: string,
  end: string,
  parts: Partial<TimeSlotDto> = {},
): TimeSlotDto => ({ ...slot(id, day, start), endTime: end, ...parts });

function school(parts: Partial<SchoolDetail> = {}): SchoolDetail {
  return schoolDetail('s-1', 'IES Test', {
    bellSchedule: [
      timed('mon-8', 'Monday', '08:00', '08:55', { onCallTeachersRequired: 2 }),
      timed('mon-9', 'Monday', '09:00', '10:00'),
      timed('mon-br', 'Monday', '10:00', '10:30', { kind: 'Break', onCallTeachersRequired: 3 }),
      timed('sat-8', 'Saturday', '08:00', '09:30'),
    ],
    ...parts,
  });
}

const column = (day: string) => within(document.querySelector<HTMLElement>(`.week-column[data-day="${day}"]`)!);
const card = (id: string) => within(document.querySelector<HTMLElement>(`.slot-card[data-slot-id="${id}"]`)!);

describe('the add form', () => {
  it('adds one slot to the chosen day, or the same slot to every weekday, keeping its values', async () => {
    const page = await renderPage(<BellSchedulePage />, school());
    expect(screen.getByText('4 total')).toBeInTheDocument();
    const add = screen.getByRole('button', { name: 'Add slot' });
    await userEvent.click(add);
    await userEvent.click(screen.getByRole('button', { name: 'Monday' }));
    await userEvent.click(screen.getByRole('option', { name: 'Weekdays (Mon–Fri)' }));
    fireEvent.change(document.querySelector('.bell-add-start')!, { target: { value: '11:00' } });
    fireEvent.change(document.querySelector('.bell-add-end')!, { target: { value: '12:00' } });
    await userEvent.click(add);
    await waitFor(() => expect(page.sent('add_time_slot_to_days')).toHaveLength(1));
    expect(page.sent('add_time_slot')).toEqual([
      { dayOfWeek: 'Monday', startTime: '08:00', endTime: '09:00', onCallTeachersRequired: 2, kind: 'Class' },
    ]);
    expect(page.sent('add_time_slot_to_days')).toEqual([
      {
        days: ['Monday', 'Tuesday', 'Wednesday', 'Thursday', 'Friday'],
        startTime: '11:00',
        endTime: '12:00',
        onCallTeachersRequired: 2,
        kind: 'Class',
      },
    ]);
    expect(document.querySelector('.bell-add-start')).toHaveValue('11:00');
  });

  it('resets the on-call count to the chosen kind’s default, and keeps it at 0 or above', async () => {
    await renderPage(<BellSchedulePage />, school());
    const onCall = screen.getByRole('spinbutton', { name: 'On-call teachers required' });
    const kind = screen.getByRole('button', { name: 'Slot type' });
    await userEvent.click(kind);
    await userEvent.click(screen.getByRole('option', { name: 'Break' }));
    expect(onCall).toHaveValue(3);
    fireEvent.change(onCall, { target: { value: '1' } });
    await userEvent.click(kind);
    await userEvent.click(screen.getByRole('option', { name: 'Class' }));
    expect(onCall).toHaveValue(2);
    fireEvent.change(onCall, { target: { value: '-4' } });
    expect(onCall).toHaveValue(0);
  });

  it('adds one slot at a time and sends what the user typed, leaving refusals to the command', async () => {
    let refuse: (error: unknown) => void = () => {};
    const page = await renderPage(<BellSchedulePage />, school(), {
      handlers: { add_time_slot: () => new Promise((_, reject) => (refuse = reject)) },
    });
    fireEvent.change(document.querySelector('.bell-add-end')!, { target: { value: '07:00' } });
    const add = screen.getByRole('button', { name: 'Add slot' });
    await userEvent.click(add);
    expect(add).toBeDisabled();
    await act(async () => refuse({ kind: 'domain', detail: { code: 'InvalidTimeSlotRange' } }));
    expect(await screen.findByText('End time must be after start time.')).toBeInTheDocument();
    expect(add).toBeEnabled();
    expect(page.sent('add_time_slot')[0]).toMatchObject({ startTime: '08:00', endTime: '07:00' });
    expect(document.querySelector('.bell-add-end')).toHaveValue('07:00');
  });
});

describe('the week grid', () => {
  it('shows the weekdays and the weekend days that have slots, with their periods and cards', async () => {
    await renderPage(<BellSchedulePage />, school());
    expect([...document.querySelectorAll('.week-column')].map((element) => element.getAttribute('data-day'))).toEqual([
      'Monday',
      'Tuesday',
      'Wednesday',
      'Thursday',
      'Friday',
      'Saturday',
    ]);
    expect(column('Monday').getByText('2 periods')).toBeInTheDocument();
    expect(column('Saturday').getByText('1 period')).toBeInTheDocument();
    expect(column('Tuesday').getByText('—')).toBeInTheDocument();
    expect(column('Tuesday').queryByRole('button', { name: 'Copy slots to other days' })).toBeNull();
    expect(card('mon-8').getByText(/08:00–08:55/)).toHaveTextContent('08:00–08:55 · 55m');
    expect(card('mon-br').getByText('Break')).toBeInTheDocument();
    expect(card('sat-8').getByText(/08:00–09:30/)).toHaveTextContent('1h 30m');
  });

  it('copies a day to one other day or to all of them, and closes the menu on Escape', async () => {
    const page = await renderPage(<BellSchedulePage />, school());
    const copy = column('Monday').getByRole('button', { name: 'Copy slots to other days' });
    await userEvent.click(copy);
    const menu = within(screen.getByRole('menu'));
    expect(menu.getByText('Copy Monday to…')).toBeInTheDocument();
    expect(menu.getAllByRole('menuitem').map((item) => item.textContent)).toEqual([
      'Tuesday',
      'Wednesday',
      'Thursday',
      'Friday',
      'Saturday',
      'All other days',
    ]);
    await userEvent.click(menu.getByRole('menuitem', { name: 'Saturday' }));
    expect(screen.queryByRole('menu')).toBeNull();
    await userEvent.click(copy);
    await userEvent.click(screen.getByRole('menuitem', { name: 'All other days' }));
    await userEvent.click(copy);
    await userEvent.keyboard('{Escape}');
    expect(screen.queryByRole('menu')).toBeNull();
    await waitFor(() =>
      expect(page.sent('copy_day_time_slots')).toEqual([
        { fromDay: 'Monday', toDays: ['Saturday'] },
        { fromDay: 'Monday', toDays: ['Tuesday', 'Wednesday', 'Thursday', 'Friday', 'Saturday'] },
      ]),
    );
  });

  it('counts quick on-call presses on from each other, then follows the school', async () => {
    const answers: ((value: SchoolDetail) => void)[] = [];
    const page = await renderPage(<BellSchedulePage />, school(), {
      handlers: { set_time_slot_on_call_teachers_required: () => new Promise((resolve) => answers.push(resolve)) },
    });
    const more = card('mon-8').getByRole('button', { name: 'One on-call teacher more' });
    await userEvent.click(more);
    await userEvent.click(more);
    expect(card('mon-8').getByText('4')).toBeInTheDocument();
    await waitFor(() => expect(page.sent('set_time_slot_on_call_teachers_required')).toHaveLength(2));
    expect(page.sent('set_time_slot_on_call_teachers_required').map((args) => args.onCallTeachersRequired)).toEqual([3, 4]);

    const withOnCall = (count: number) =>
      school({
        bellSchedule: school().bellSchedule.map((s) => (s.id === 'mon-8' ? { ...s, onCallTeachersRequired: count } : s)),
      });
    await act(async () => answers[0]!(withOnCall(3)));
    expect(card('mon-8').getByText('3')).toBeInTheDocument();
    await act(async () => answers[1]!(withOnCall(4)));
    expect(card('mon-8').getByText('4')).toBeInTheDocument();
  });

  it('never goes below 0 on-call teachers', async () => {
    const page = await renderPage(<BellSchedulePage />, school());
    expect(card('mon-9').getByRole('button', { name: 'One on-call teacher fewer' })).toBeDisabled();
    expect(pageCommands(page.bridge)).toEqual([]);
  });

  it('removes a slot after a confirmation naming its times and what goes with it', async () => {
    const page = await renderPage(
      <BellSchedulePage />,
      school({ teacherSlotAvoidances: [{ teacherId: 't', timeSlotId: 'mon-9', level: 'Soft' }] }),
    );
    await userEvent.click(card('mon-9').getByRole('button', { name: 'Remove slot' }));
    const dialog = within(await screen.findByRole('dialog'));
    expect(dialog.getByText('Remove 09:00–10:00?')).toBeInTheDocument();
    expect(dialog.getAllByRole('listitem')).toHaveLength(1);
    await userEvent.click(dialog.getByRole('button', { name: 'Delete' }));
    await waitFor(() => expect(page.sent('remove_time_slot')).toEqual([{ timeSlotId: 'mon-9' }]));
    expect(await screen.findByText('Slot removed')).toBeInTheDocument();
  });

  it('shows the empty state without slots', async () => {
    await renderPage(<BellSchedulePage />, school({ bellSchedule: [] }));
    expect(screen.getByText('No time slots yet')).toBeInTheDocument();
    expect(document.querySelector('.week-grid')).toBeNull();
  });
});

const morning = { id: 'morning', name: 'Morning', position: 0 };
const evening = { id: 'evening', name: 'Evening', position: 1 };

function withTurns(parts: Partial<SchoolDetail> = {}): SchoolDetail {
  return school({
    turns: [morning, evening],
    bellSchedule: [
      timed('mon-8', 'Monday', '08:00', '09:00', { turnId: 'morning', onCallTeachersRequired: 1 }),
      timed('tue-8', 'Tuesday', '08:00', '09:00', { turnId: 'morning', onCallTeachersRequired: 2 }),
      timed('mon-9', 'Monday', '09:00', '10:00', { turnId: 'morning' }),
      timed('tue-9', 'Tuesday', '09:00', '10:00'),
    ],
    teachers: [{ ...teacher('t1', 'Ana Puig'), onCallByTurn: { morning: 2, evening: 1 }, weeklyOnCall: 3 }],
    ...parts,
  });
}

async function openTurns(parts: Partial<SchoolDetail> = {}, handlers = {}) {
  const page = await renderPage(<BellSchedulePage />, withTurns(parts), { handlers });
  await userEvent.click(screen.getByRole('button', { name: 'Turns & on-call (2)' }));
  return { page, dialog: within(await screen.findByRole('dialog')) };
}

// Paints the turn grid's cells from the first to the last named, in one drag.
const paintCells = (dialog: Scope, ids: string[]) => {
  const grid = dialog.getAllByRole('table')[0]!;
  // Cells in grid order: Monday 8, Tuesday 8, Monday 9, Tuesday 9.
  const order = ['mon-8', 'tue-8', 'mon-9', 'tue-9'];
  const cells = [...grid.querySelectorAll<HTMLElement>('.slot-grid-cell')];
  const [first, ...rest] = ids.map((id) => cells[order.indexOf(id)]!);
  fireEvent.pointerDown(first!, { button: 0 });
  for (const cell of rest) fireEvent.pointerEnter(cell);
  fireEvent.pointerUp(window);
};

// The confirmation over the turns dialog.
const confirmation = async () =>
  within(
    await waitFor(() => {
      const dialogs = screen.getAllByRole('dialog');
      expect(dialogs).toHaveLength(2);
      return dialogs[1]!;
    }),
  );

describe('the turns dialog', () => {
  it('opens from the page’s action, which names how many turns there are', async () => {
    await renderPage(<BellSchedulePage />, school());
    await userEvent.click(screen.getByRole('button', { name: 'Turns & on-call' }));
    const dialog = within(await screen.findByRole('dialog'));
    expect(dialog.getByText('No turns yet. Add one below, for example Morning or Afternoon.')).toBeInTheDocument();
    // Without turns there is nothing to paint or count.
    expect(dialog.queryByText('Assign slots to turns')).toBeNull();
    expect(dialog.queryByText('On-call per teacher')).toBeNull();
  });

  it('moves turns by swapping neighbours and sending the whole order', async () => {
    const { page, dialog } = await openTurns();
    const ups = dialog.getAllByRole('button', { name: 'Move up' });
    const downs = dialog.getAllByRole('button', { name: 'Move down' });
    expect(ups[0]).toBeDisabled();
    expect(downs[1]).toBeDisabled();
    await userEvent.click(downs[0]!);
    await waitFor(() => expect(page.sent('reorder_turns')).toEqual([{ orderedIds: ['evening', 'morning'] }]));
  });

  it('adds a turn by its trimmed name and empties the field', async () => {
    const { page, dialog } = await openTurns();
    const field = dialog.getByPlaceholderText('Turn name');
    const add = dialog.getByRole('button', { name: 'Add turn' });
    await userEvent.type(field, '   ');
    expect(add).toBeDisabled();
    await userEvent.type(field, 'Night ');
    await userEvent.click(add);
    await waitFor(() => expect(page.sent('add_turn')).toEqual([{ name: 'Night' }]));
    await waitFor(() => expect(field).toHaveValue(''));
  });

  it('removes a turn after saying whose duties go with it', async () => {
    const { page, dialog } = await openTurns();
    await userEvent.click(dialog.getByRole('button', { name: 'Remove turn Morning' }));
    const confirm = await confirmation();
    expect(confirm.getByText('Remove turn?')).toBeInTheDocument();
    expect(confirm.getByText('Remove the turn "Morning"?')).toBeInTheDocument();
    expect(confirm.getAllByRole('listitem').map((item) => item.textContent)).toEqual([
      '→ Its slots become unassigned and their required on-call is reset to 0.',
      '→ 1 teacher(s) hold 2 on-call duties in this turn; they will be cleared.',
    ]);
    await userEvent.click(confirm.getByRole('button', { name: 'Delete' }));
    await waitFor(() => expect(page.sent('remove_turn')).toEqual([{ turnId: 'morning' }]));
    expect(await screen.findByText('Turn removed.')).toBeInTheDocument();
  });

  it('paints slots into the brush’s turn with one command per drag', async () => {
    const { page, dialog } = await openTurns();
    expect(dialog.getByRole('radio', { name: 'Morning' })).toHaveAttribute('aria-checked', 'true');
    expect(dialog.getByText('Painting with Morning')).toBeInTheDocument();
    await userEvent.click(dialog.getByRole('radio', { name: 'Evening' }));
    paintCells(dialog, ['mon-9', 'tue-9']);
    await waitFor(() =>
      expect(page.sent('set_time_slots_turn')).toEqual([{ timeSlotIds: ['mon-9', 'tue-9'], turnId: 'evening' }]),
    );
    await userEvent.click(dialog.getByRole('button', { name: 'Tuesday' }));
    await userEvent.click(dialog.getByRole('button', { name: '09:00–10:00' }));
    await waitFor(() => expect(page.sent('set_time_slots_turn')).toHaveLength(3));
    expect(page.sent('set_time_slots_turn').slice(1)).toEqual([
      { timeSlotIds: ['tue-8', 'tue-9'], turnId: 'evening' },
      { timeSlotIds: ['mon-9', 'tue-9'], turnId: 'evening' },
    ]);
  });

  it('asks once per opening before taking slots that require on-call out of their turn', async () => {
    const { page, dialog } = await openTurns();
    await userEvent.click(dialog.getByRole('radio', { name: 'No turn' }));
    expect(dialog.queryByText(/Painting with/)).toBeNull();

    // Nothing there requires on-call: nothing to ask.
    paintCells(dialog, ['mon-9']);
    await waitFor(() => expect(page.sent('set_time_slots_turn')).toEqual([{ timeSlotIds: ['mon-9'], turnId: null }]));

    paintCells(dialog, ['mon-8', 'tue-8', 'mon-9']);
    let confirm = await confirmation();
    expect(confirm.getByText('Take these slots out of their turn?')).toBeInTheDocument();
    expect(confirm.getByText(/2 of the selected slots currently require on-call/)).toBeInTheDocument();
    await userEvent.click(confirm.getByRole('button', { name: 'Cancel' }));
    await waitFor(() => expect(screen.getAllByRole('dialog')).toHaveLength(1));
    expect(page.sent('set_time_slots_turn')).toHaveLength(1);

    paintCells(dialog, ['mon-8']);
    confirm = await confirmation();
    await userEvent.click(confirm.getByRole('button', { name: 'Remove from turn' }));
    await waitFor(() => expect(page.sent('set_time_slots_turn')).toHaveLength(2));
    paintCells(dialog, ['tue-8']);
    await waitFor(() => expect(page.sent('set_time_slots_turn')).toHaveLength(3));
    expect(page.sent('set_time_slots_turn').slice(1)).toEqual([
      { timeSlotIds: ['mon-8'], turnId: null },
      { timeSlotIds: ['tue-8'], turnId: null },
    ]);

    // A new opening asks again.
    await userEvent.click(dialog.getByRole('button', { name: 'Close dialog' }));
    await waitFor(() => expect(screen.queryByRole('dialog')).toBeNull());
    await userEvent.click(screen.getByRole('button', { name: 'Turns & on-call (2)' }));
    const reopened = within(await screen.findByRole('dialog'));
    await userEvent.click(reopened.getByRole('radio', { name: 'No turn' }));
    paintCells(reopened, ['tue-8']);
    expect((await confirmation()).getByText(/1 of the selected slots/)).toBeInTheDocument();
  });

  it('shows each turn’s cover and each teacher’s duties, flagging what blocked slots cannot hold', async () => {
    const { page, dialog } = await openTurns({
      teacherSlotAvoidances: [
        { teacherId: 't1', timeSlotId: 'mon-8', level: 'Blocked' },
        { teacherId: 't1', timeSlotId: 'tue-8', level: 'Blocked' },
      ],
    });
    const cards = [...document.querySelectorAll('.turn-card')].map((element) => [
      element.querySelector('.turn-card-name')!.textContent,
      element.querySelector('.turn-card-figures')!.textContent,
      element.classList.contains('is-short'),
    ]);
    // Morning needs 3 and has 2; Evening has no slot and 1 duty.
    expect(cards).toEqual([
      ['Morning', '2 / 3', true],
      ['Evening', '1 / 0', false],
    ]);
    const matrix = dialog.getAllByRole('table')[1]!;
    const heads = [...matrix.querySelectorAll('thead th')];
    expect(heads.map((head) => head.classList.contains('is-conflict'))).toEqual([false, true, true, false]);
    const cells = [...matrix.querySelectorAll('tbody td')];
    expect(cells.map((cell) => cell.classList.contains('is-conflict'))).toEqual([true, true, false]);
    expect(cells[2]).toHaveTextContent('3');
    expect(matrix.querySelector('tfoot')).toHaveTextContent('Total213');

    await userEvent.click(within(cells[0] as HTMLElement).getByRole('button', { name: 'Increase' }));
    await waitFor(() =>
      expect(page.sent('set_teacher_turn_on_call')).toEqual([{ teacherId: 't1', turnId: 'morning', count: 3 }]),
    );
    expect(within(cells[0] as HTMLElement).getByRole('textbox', { name: 'Ana Puig on-call in Morning' })).toBeInTheDocument();
  });

  it('opens at the section a link names and drops the link’s parameter', async () => {
    await renderPage(<BellSchedulePage />, withTurns(), { route: '/bell-schedule?focus=turns-matrix' });
    expect(await screen.findByRole('dialog')).toHaveTextContent('On-call per teacher');
    await waitFor(() => expect(address()).toBe('/bell-schedule'));
  });
});
