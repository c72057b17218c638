import { fireEvent, screen, waitFor, within } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import type { AvoidanceLevel, SchoolDetail, TeacherSlotAvoidanceDto } from '../../commands/records';
import { schoolDetail, teacher } from '../../test/schools';
import { renderSchoolPage, type SchoolChange } from '../common/pageTestKit';
import TeachersPage from '../TeachersPage';
import { timeSlot } from './fixtures';

// Monday to Wednesday at 08:00 and 09:00; a Saturday slot of its own time.
const bellSchedule = [
  ...['Monday', 'Tuesday', 'Wednesday'].flatMap((day) => [
    timeSlot(`${day.slice(0, 3).toLowerCase()}-8`, day as 'Monday', '08:00', '09:00'),
    timeSlot(`${day.slice(0, 3).toLowerCase()}-9`, day as 'Monday', '09:00', '10:00'),
  ]),
  timeSlot('sat-11', 'Saturday', '11:00', '12:00'),
];

const school = (avoidances: Record<string, AvoidanceLevel> = {}, parts: Partial<SchoolDetail> = {}) =>
  schoolDetail('s-1', 'IES One', {
    teachers: [teacher('t-ada', 'Ada')],
    bellSchedule,
    teacherSlotAvoidances: Object.entries(avoidances).map(([timeSlotId, level]) => ({ teacherId: 't-ada', timeSlotId, level })),
    ...parts,
  });

const withLevels = (s: SchoolDetail, ids: string[], level: AvoidanceLevel | null): SchoolDetail => {
  const kept = s.teacherSlotAvoidances.filter((a) => !ids.includes(a.timeSlotId));
  const added: TeacherSlotAvoidanceDto[] = level === null ? [] : ids.map((timeSlotId) => ({ teacherId: 't-ada', timeSlotId, level }));
  return { ...s, teacherSlotAvoidances: [...kept, ...added] };
};

// The answers can be held back, to look at the grid while a command runs.
let hold: Promise<void> | null = null;
const held = (change: SchoolChange): SchoolChange => (args, s) => {
  const next = change(args, s);
  return (hold ? hold.then(() => next) : next) as unknown as SchoolDetail;
};
const commands: Record<string, SchoolChange> = {
  set_teacher_slot_avoidance: held(({ timeSlotId, level }, s) => withLevels(s, [timeSlotId], level)),
  clear_teacher_slot_avoidance: held(({ timeSlotId }, s) => withLevels(s, [timeSlotId], null)),
  set_teacher_slot_avoidances: held(({ timeSlotIds, level }, s) => withLevels(s, timeSlotIds, level ?? null)),
};

async function openGrid(avoidances: Record<string, AvoidanceLevel> = {}, parts: Partial<SchoolDetail> = {}) {
  const page = renderSchoolPage(<TeachersPage />, school(avoidances, parts), commands);
  fireEvent.click(await screen.findByRole('button', { name: /^(Set|\d+ slots?)$/ }));
  const dialog = within(await screen.findByRole('dialog'));
  return { page, dialog };
}

const cell = (id: string) => document.querySelector<HTMLElement>(`[data-slot-id="${id}"]`)!;
const shown = (...ids: string[]) => ids.map((id) => cell(id).textContent);
const press = (element: Element, init: PointerEventInit = {}) => fireEvent.pointerDown(element, { button: 0, ...init });
const release = () => fireEvent.pointerUp(window);
// Every command of the grid, by name, with the arguments that matter.
const gridCommands = (page: Awaited<ReturnType<typeof openGrid>>['page']) =>
  page.bridge.calls
    .filter((call) => call.command.includes('slot_avoidance'))
    .map(({ command, args }) => [command, args.timeSlotIds ?? args.timeSlotId, args.level ?? null]);

describe('the avoidance grid', () => {
  it('lays out the weekdays by time, with a row of no usable cell for Saturday\'s time', async () => {
    const { dialog } = await openGrid();
    expect(dialog.getByText('Slots to avoid')).toBeInTheDocument();
    const rows = dialog.getAllByRole('row').map((row) => row.textContent);
    expect(rows).toEqual([
      'TimeMondayTuesdayWednesdayThursdayFridayWeek',
      '08:00–09:00———↔',
      '09:00–10:00———↔',
      '11:00–12:00↔',
    ]);
    // Days without slots are no buttons.
    expect(dialog.queryByRole('button', { name: 'Thursday' })).toBeNull();
    expect(dialog.getByRole('button', { name: 'Monday' })).toHaveAttribute('title', 'Cycle every slot of this day');
  });

  it.each<[AvoidanceLevel | undefined, string, AvoidanceLevel | null]>([
    [undefined, 'set_teacher_slot_avoidance', 'Soft'],
    ['Soft', 'set_teacher_slot_avoidance', 'Strong'],
    ['Strong', 'set_teacher_slot_avoidance', 'Blocked'],
    ['Blocked', 'clear_teacher_slot_avoidance', null],
  ])('a click on a %s cell sends %s %s', async (level, command, next) => {
    const { page } = await openGrid(level ? { 'mon-8': level } : {});
    press(cell('mon-8'));
    release();
    await waitFor(() => expect(gridCommands(page)).toEqual([[command, 'mon-8', next]]));
  });

  it('dragging from a Strong cell over three free cells blocks all four with one command', async () => {
    let release_: () => void = () => {};
    hold = new Promise((resolve) => (release_ = resolve));
    const { page } = await openGrid({ 'mon-8': 'Strong' });
    press(cell('mon-8'));
    for (const id of ['tue-8', 'wed-8', 'wed-9']) fireEvent.pointerEnter(cell(id));
    // The paint shows at once.
    expect(shown('mon-8', 'tue-8', 'wed-8', 'wed-9', 'mon-9')).toEqual(['Block', 'Block', 'Block', 'Block', '—']);
    release();
    await waitFor(() => expect(gridCommands(page)).toEqual([['set_teacher_slot_avoidances', ['mon-8', 'tue-8', 'wed-8', 'wed-9'], 'Blocked']]));
    // Still drawn while the command runs, then the school's levels.
    expect(shown('wed-9')).toEqual(['Block']);
    release_();
    hold = null;
    await waitFor(() => expect(cell('wed-9')).toHaveClass('is-blocked'));
    expect(shown('mon-8', 'tue-8', 'wed-8', 'wed-9', 'mon-9')).toEqual(['Block', 'Block', 'Block', 'Block', '—']);
  });

  it('a paint that fails disappears, the grid showing the school\'s levels', async () => {
    const page = renderSchoolPage(<TeachersPage />, school(), {
      set_teacher_slot_avoidances: () => {
        throw { kind: 'persistence', detail: 'disk full' };
      },
    });
    fireEvent.click(await screen.findByRole('button', { name: 'Set' }));
    await screen.findByRole('dialog');
    press(cell('mon-8'));
    fireEvent.pointerEnter(cell('tue-8'));
    release();
    expect(await screen.findByRole('alert')).toHaveTextContent('disk full');
    await waitFor(() => expect(shown('mon-8', 'tue-8')).toEqual(['—', '—']));
    expect(page.sent('set_teacher_slot_avoidances')).toHaveLength(1);
  });

  it.each<[string, Record<string, AvoidanceLevel>, AvoidanceLevel | null]>([
    ['all blocked', { 'mon-8': 'Blocked', 'mon-9': 'Blocked' }, null],
    ['mixed', { 'mon-8': 'Blocked', 'mon-9': 'Soft' }, 'Soft'],
    ['all soft', { 'mon-8': 'Soft', 'mon-9': 'Soft' }, 'Strong'],
  ])('a day button moves a day with %s slots to %s', async (_, levels, next) => {
    const { page, dialog } = await openGrid(levels);
    press(dialog.getByRole('button', { name: 'Monday' }));
    release();
    await waitFor(() => expect(gridCommands(page)).toEqual([['set_teacher_slot_avoidances', ['mon-8', 'mon-9'], next]]));
  });

  it('dragging across day buttons paints their slots; a row button takes its time of every weekday', async () => {
    const { page, dialog } = await openGrid();
    press(dialog.getByRole('button', { name: 'Monday' }));
    fireEvent.pointerEnter(dialog.getByRole('button', { name: 'Tuesday' }));
    release();
    await waitFor(() =>
      expect(gridCommands(page)).toEqual([['set_teacher_slot_avoidances', ['mon-8', 'mon-9', 'tue-8', 'tue-9'], 'Soft']]),
    );
    await waitFor(() => expect(cell('tue-9')).toHaveClass('is-soft'));
    press(dialog.getByRole('button', { name: 'Cycle this time on every weekday: 09:00–10:00' }));
    release();
    await waitFor(() => expect(gridCommands(page)[1]).toEqual(['set_teacher_slot_avoidances', ['mon-9', 'tue-9', 'wed-9'], 'Soft']));
  });

  it('Shift with a press fills the rectangle from the anchor with the anchor\'s level', async () => {
    const { page } = await openGrid({ 'mon-8': 'Soft' });
    press(cell('mon-8'));
    release();
    await waitFor(() => expect(cell('mon-8')).toHaveClass('is-strong'));
    press(cell('wed-9'), { shiftKey: true });
    release();
    await waitFor(() =>
      expect(gridCommands(page)[1]).toEqual([
        'set_teacher_slot_avoidances',
        ['mon-8', 'tue-8', 'wed-8', 'mon-9', 'tue-9', 'wed-9'],
        'Strong',
      ]),
    );
    expect(gridCommands(page)).toHaveLength(2);
  });

  it('works from the keyboard: Enter steps a cell, Shift+Space fills, Enter on a day applies it', async () => {
    const { page, dialog } = await openGrid();
    fireEvent.keyDown(cell('tue-8'), { key: 'Enter' });
    await waitFor(() => expect(cell('tue-8')).toHaveClass('is-soft'));
    fireEvent.keyDown(cell('wed-9'), { key: ' ', shiftKey: true });
    await waitFor(() => expect(cell('wed-9')).toHaveClass('is-soft'));
    fireEvent.keyDown(dialog.getByRole('button', { name: 'Wednesday' }), { key: 'Enter' });
    await waitFor(() => expect(cell('wed-8')).toHaveClass('is-strong'));
    expect(gridCommands(page)).toEqual([
      ['set_teacher_slot_avoidance', 'tue-8', 'Soft'],
      ['set_teacher_slot_avoidances', ['tue-8', 'wed-8', 'tue-9', 'wed-9'], 'Soft'],
      ['set_teacher_slot_avoidances', ['wed-8', 'wed-9'], 'Strong'],
    ]);
  });

  it('asks for a bell schedule first when there is none', async () => {
    const { dialog } = await openGrid({}, { bellSchedule: [] });
    expect(dialog.getByText('No time slots yet')).toBeInTheDocument();
    expect(dialog.getByText('Set up the bell schedule first.')).toBeInTheDocument();
  });
});
