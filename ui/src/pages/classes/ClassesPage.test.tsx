import { act, fireEvent, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import type { Scope } from '../common/pageTestKit';
import { describe, expect, it } from 'vitest';
import type { SchoolDetail } from '../../commands/records';
import { classGroup, elective, requirement, schoolDetail, slot, subject } from '../../test/schools';
import { renderPage } from '../common/pageTestKit';
import { canCreateClass } from './classFigures';
import ClassesPage from './ClassesPage';

const timed = (id: string, day: Parameters<typeof slot>[1], start: string, end: string, kind: 'Class' | 'Break' = 'Class') => ({
  ...slot(id, day, start, kind),
  endTime: end,
});

function school(parts: Partial<SchoolDetail> = {}): SchoolDetail {
  return schoolDetail('s-1', 'IES Test', {
    subjects: [subject('math', 'Mathematics', 'MAT'), subject('eng', 'English', 'ENG'), subject('art', 'Art', 'ART')],
    classGroups: [
      classGroup('g-1a', '1A', [requirement('math', 4), requirement('eng', 3)]),
      classGroup('g-1b', '1B'),
    ],
    electives: [elective('b-1', 'Optativa', [{ subjectId: 'art' }, { subjectId: 'math' }], ['g-1a'], 2)],
    bellSchedule: [
      timed('mon-8', 'Monday', '08:00', '09:00'),
      timed('mon-9', 'Monday', '09:00', '10:00'),
      timed('mon-br', 'Monday', '10:00', '10:30', 'Break'),
      timed('tue-8', 'Tuesday', '08:00', '09:00'),
      timed('tue-9', 'Tuesday', '09:00', '10:00'),
    ],
    classGroupSlotBlocks: [{ classGroupId: 'g-1a', timeSlotId: 'mon-9' }],
    rooms: [
      { id: 'r-lab', name: 'Lab', capacity: 20, subjectIds: ['math'] },
      { id: 'r-2', name: 'Room 2', capacity: 28, subjectIds: [] },
      { id: 'r-1', name: 'Room 1', capacity: 30, subjectIds: [] },
    ],
    ...parts,
  });
}

const row = (name: string) => screen.getByText(name, { selector: '.editable' }).closest('tr')!;

describe('the class list', () => {
  it('shows each group with its requirements, electives, total and available slots', async () => {
    await renderPage(<ClassesPage />, school());
    const first = within(row('1A'));
    expect(first.getByText('MAT').closest('.class-subject-tag')).toHaveTextContent('MAT·4');
    expect(first.getByText('ART/MAT').closest('.elective-chip')).toHaveAttribute('title', 'Elective: Optativa · 2 slots/week');
    expect(first.getByText('Σ 9')).toBeInTheDocument();
    // Four class slots (the break does not count), one of them blocked.
    const available = first.getByRole('button', { name: /3\/4/ });
    expect(available).toHaveAttribute('title', '3 of 4 time slots available — click to block slots');
    expect(available.querySelector('.warning-dot')).not.toBeNull();

    const second = within(row('1B'));
    expect(second.getByText('Configure on the Assignments page')).toBeInTheDocument();
    expect(second.getByRole('button', { name: '4/4' }).querySelector('.warning-dot')).toBeNull();
  });

  it('offers "Set" while the school has no class slot', async () => {
    await renderPage(<ClassesPage />, school({ bellSchedule: [], classGroupSlotBlocks: [] }));
    expect(within(row('1A')).getByRole('button', { name: 'Set' })).toHaveAttribute(
      'title',
      'Choose the slots this class group cannot use',
    );
  });

  it('removes a requirement from its tag at once, without asking', async () => {
    const page = await renderPage(<ClassesPage />, school());
    await userEvent.click(screen.getByRole('button', { name: 'Remove English from 1A' }));
    await waitFor(() => expect(page.sent('remove_weekly_subject_requirement')).toEqual([{ classGroupId: 'g-1a', subjectId: 'eng' }]));
    expect(screen.queryByRole('dialog')).toBeNull();
  });

  it('filters by class name or by the name or code of a required subject, not by elective subjects', async () => {
    await renderPage(<ClassesPage />, school());
    const filter = screen.getByPlaceholderText('Filter by class or subject…');
    const names = () => [...document.querySelectorAll('.classes-table .class-name-cell')].map((cell) => cell.textContent);
    for (const [query, expected] of [
      ['1b', ['1B']],
      ['eng', ['1A']],
      ['mathemat', ['1A']],
      ['art', []],
    ] as const) {
      await userEvent.clear(filter);
      await userEvent.type(filter, query);
      expect(names()).toEqual(expected);
    }
    expect(screen.getByText('No matching class groups')).toBeInTheDocument();
    expect(screen.getByText('0 of 2')).toBeInTheDocument();
    await userEvent.click(screen.getByRole('button', { name: 'Clear filter' }));
    expect(names()).toEqual(['1A', '1B']);
  });

  it('offers only general-purpose rooms as preferred room, and none as null', async () => {
    const page = await renderPage(<ClassesPage />, school());
    const select = within(row('1A')).getByRole('button', { name: 'Preferred room' });
    await userEvent.click(select);
    expect(screen.getAllByRole('option').map((option) => option.textContent)).toEqual([
      '— None —',
      'Room 1 (30)',
      'Room 2 (28)',
    ]);
    await userEvent.click(screen.getByRole('option', { name: 'Room 2 (28)' }));
    await userEvent.click(select);
    await userEvent.click(screen.getByRole('option', { name: '— None —' }));
    await waitFor(() =>
      expect(page.sent('set_class_group_preferred_room')).toEqual([
        { classGroupId: 'g-1a', roomId: 'r-2' },
        { classGroupId: 'g-1a', roomId: null },
      ]),
    );
  });

  it.each([
    ['name', '1A', 'rename_class_group', '1Z', 'rename failed'],
    ['students', '25', 'set_class_group_size', '30', 'size failed'],
  ])('keeps the %s editor open when the command refuses', async (_, shown, command, typed, message) => {
    const page = await renderPage(<ClassesPage />, school(), {
      handlers: {
        [command]: () => {
          throw { kind: 'domain', detail: { code: 'DuplicatedClassGroupName' } };
        },
      },
    });
    await userEvent.click(within(row('1A')).getAllByText(shown)[0]!);
    const input = screen.getByDisplayValue(shown);
    await userEvent.clear(input);
    await userEvent.type(input, `${typed}{Enter}`);
    await waitFor(() => expect(input).toHaveAttribute('title', message));
    expect(page.sent(command)).toHaveLength(1);
  });

  it('asks before deleting a group, listing what goes with it', async () => {
    const page = await renderPage(<ClassesPage />, school());
    await userEvent.click(screen.getByRole('button', { name: 'Remove 1A' }));
    const dialog = await screen.findByRole('dialog');
    expect(dialog).toHaveTextContent('Remove 1A?');
    expect(within(dialog).getAllByRole('listitem')).toHaveLength(3);
    await userEvent.click(within(dialog).getByRole('button', { name: 'Delete' }));
    await waitFor(() => expect(page.sent('remove_class_group')).toEqual([{ classGroupId: 'g-1a' }]));
    expect(await screen.findByText('Class deleted')).toBeInTheDocument();
  });
});

describe('the creation dialog', () => {
  it.each([
    ['1C', '25', true],
    ['  ', '25', false],
    ['1C', '0', false],
    ['1C', '', false],
    ['1C', 'abc', false],
    ['1C', '120', true],
  ])('with name %j and students %j may submit: %s', (name, students, expected) => {
    expect(canCreateClass(name, students)).toBe(expected);
  });

  it('sends the trimmed name with the students and starts again empty', async () => {
    const page = await renderPage(<ClassesPage />, school());
    await userEvent.click(screen.getByRole('button', { name: '+ New class' }));
    const name = screen.getByPlaceholderText('Class name (e.g. 1A)');
    expect(name).toHaveFocus();
    expect(screen.getByPlaceholderText('Number of students')).toHaveValue(25);
    await userEvent.type(name, '  2B  ');
    await userEvent.click(screen.getByRole('button', { name: 'Create' }));
    await waitFor(() => expect(page.sent('add_class_group')).toEqual([{ name: '2B', numberOfStudents: 25 }]));
    await userEvent.click(screen.getByRole('button', { name: '+ New class' }));
    expect(screen.getByPlaceholderText('Class name (e.g. 1A)')).toHaveValue('');
  });
});

describe('the slot-block dialog', () => {
  async function openBlocks(handlers = {}) {
    const page = await renderPage(<ClassesPage />, school(), { handlers });
    await userEvent.click(within(row('1A')).getByRole('button', { name: /3\/4/ }));
    const dialog = await screen.findByRole('dialog');
    return { page, dialog: within(dialog) };
  }
  const cell = (dialog: Scope, rowIndex: number, column: number) =>
    dialog.getAllByRole('row')[rowIndex + 1]!.querySelectorAll('td')[column]!.querySelector('button')!;
  const shown = (dialog: Scope) =>
    dialog.getAllByRole('row').slice(1).map((tableRow) =>
      [...tableRow.querySelectorAll('.slot-grid-cell')].map((button) => (button.classList.contains('is-blocked') ? 'X' : '.')).join(''),
    );

  it('shows the class slots only, blocked ones marked', async () => {
    const { dialog } = await openBlocks();
    expect(dialog.getByText('1A')).toBeInTheDocument();
    expect(dialog.getAllByRole('row').slice(1).map((tableRow) => tableRow.querySelector('th')!.textContent)).toEqual([
      '08:00–09:00',
      '09:00–10:00',
    ]);
    expect(shown(dialog)).toEqual(['..', 'X.']);
    expect(cell(dialog, 1, 0)).toHaveAttribute('title', 'Blocked — click to free');
    expect(dialog.getAllByRole('button', { name: 'Block' })).toHaveLength(2);
  });

  it('paints a drag as one command and keeps it drawn until the command completes', async () => {
    let answer: (value: unknown) => void = () => {};
    const pending = new Promise((resolve) => (answer = resolve));
    const { page, dialog } = await openBlocks({ set_class_group_slot_blocks: () => pending.then(() => school()) });
    fireEvent.pointerDown(cell(dialog, 0, 0), { button: 0 });
    fireEvent.pointerEnter(cell(dialog, 0, 1));
    // Entering a row button does not extend a paint begun on a cell.
    fireEvent.pointerEnter(dialog.getAllByRole('button', { name: 'Block' })[0]!);
    expect(shown(dialog)).toEqual(['XX', 'X.']);
    fireEvent.pointerUp(document.body);
    await waitFor(() =>
      expect(page.sent('set_class_group_slot_blocks')).toEqual([
        { classGroupId: 'g-1a', timeSlotIds: ['mon-8', 'tue-8'], blocked: true },
      ]),
    );
    expect(shown(dialog)).toEqual(['XX', 'X.']);
    await act(async () => answer(null));
    await waitFor(() => expect(shown(dialog)).toEqual(['..', 'X.']));
  });

  it.each([
    ['a blocked cell frees it', (d: Scope) => cell(d, 1, 0), ['mon-9'], false],
    ['a free cell blocks it', (d: Scope) => cell(d, 0, 1), ['tue-8'], true],
    ['a partly blocked day blocks all of it', (d: Scope) => d.getByRole('button', { name: 'Monday' }), ['mon-8', 'mon-9'], true],
    ['a partly blocked row blocks all of it', (d: Scope) => d.getAllByRole('button', { name: 'Block' })[1]!, ['mon-9', 'tue-9'], true],
  ])('a press on %s', async (_, target, ids, blocked) => {
    const { page, dialog } = await openBlocks();
    fireEvent.pointerDown(target(dialog), { button: 0 });
    fireEvent.pointerUp(window);
    await waitFor(() =>
      expect(page.sent('set_class_group_slot_blocks')).toEqual([{ classGroupId: 'g-1a', timeSlotIds: ids, blocked }]),
    );
  });

  it('frees a day or a row whose every slot is blocked, and says so', async () => {
    const everyMonday = school({
      classGroupSlotBlocks: [
        { classGroupId: 'g-1a', timeSlotId: 'mon-8' },
        { classGroupId: 'g-1a', timeSlotId: 'mon-9' },
        { classGroupId: 'g-1a', timeSlotId: 'tue-9' },
      ],
    });
    const page = await renderPage(<ClassesPage />, everyMonday);
    await userEvent.click(within(row('1A')).getByRole('button', { name: /1\/4/ }));
    const dialog = within(await screen.findByRole('dialog'));
    const monday = dialog.getByRole('button', { name: 'Monday' });
    expect(monday).toHaveAttribute('title', 'Free every slot of this day');
    expect(dialog.getByRole('button', { name: 'Tuesday' })).toHaveAttribute('title', 'Block every slot of this day');
    expect(dialog.getAllByRole('button', { name: /^(Block|Free)$/ }).map((button) => button.textContent)).toEqual(['Block', 'Free']);
    fireEvent.keyDown(monday, { key: 'Enter' });
    // The paint is drawn until its command completes: the row is free meanwhile.
    expect(dialog.queryByRole('button', { name: 'Free' })).toBeNull();
    await waitFor(() => expect(dialog.getByRole('button', { name: 'Free' })).toBeInTheDocument());
    fireEvent.keyDown(dialog.getByRole('button', { name: 'Free' }), { key: ' ' });
    await waitFor(() =>
      expect(page.sent('set_class_group_slot_blocks')).toEqual([
        { classGroupId: 'g-1a', timeSlotIds: ['mon-8', 'mon-9'], blocked: false },
        { classGroupId: 'g-1a', timeSlotIds: ['mon-9', 'tue-9'], blocked: false },
      ]),
    );
  });

  it('extends from the anchor with Shift, by press or by key, with the anchor’s target', async () => {
    const { page, dialog } = await openBlocks();
    // Enter makes a cell the anchor and toggles it alone.
    fireEvent.keyDown(cell(dialog, 0, 0), { key: 'Enter' });
    fireEvent.pointerDown(cell(dialog, 1, 1), { button: 0, shiftKey: true });
    fireEvent.keyDown(cell(dialog, 1, 0), { key: 'Enter', shiftKey: true });
    await waitFor(() =>
      expect(page.sent('set_class_group_slot_blocks')).toEqual([
        { classGroupId: 'g-1a', timeSlotIds: ['mon-8'], blocked: true },
        { classGroupId: 'g-1a', timeSlotIds: ['mon-8', 'tue-8', 'mon-9', 'tue-9'], blocked: true },
        { classGroupId: 'g-1a', timeSlotIds: ['mon-8', 'mon-9'], blocked: true },
      ]),
    );
  });
});
