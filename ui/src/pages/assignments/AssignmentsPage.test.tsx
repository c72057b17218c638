import { act, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { describe, expect, it } from 'vitest';
import type { SchoolDetail, TimeSlotDto } from '../../commands/records';
import type { Language } from '../../i18n/catalogs';
import { useI18n } from '../../i18n/I18nProvider';
import { address } from '../../test/renderWithProviders';
import { probe } from '../../test/probe';
import { classGroup, elective, req, requirement, schoolDetail, slot, subject, teacher } from '../../test/schools';
import { pageCommands, renderPage, type Scope } from '../common/pageTestKit';
import AssignmentsPage from './AssignmentsPage';

const weekdays = ['Monday', 'Tuesday', 'Wednesday', 'Thursday', 'Friday'] as const;
const week = (perDay: number): TimeSlotDto[] =>
  weekdays.flatMap((day) => Array.from({ length: perDay }, (_, i) => slot(`${day}-${i}`, day, `0${8 + i}:00`)));

function school(parts: Partial<SchoolDetail> = {}): SchoolDetail {
  return schoolDetail('s-1', 'IES Test', {
    subjects: [subject('math', 'Mathematics', 'MAT'), subject('eng', 'English', 'ENG'), subject('art', 'Art', 'ART')],
    teachers: [teacher('t1', 'Ana Puig'), teacher('t2', 'Pau Vidal'), teacher('t3', 'Rita Soler')],
    classGroups: [
      classGroup('g-1a', '1A', [requirement('math', 4, 't1', 't3'), requirement('eng', 3)]),
      classGroup('g-1b', '1B', [requirement('math', 4, 't2')]),
    ],
    electives: [elective('b-1', 'Optativa', [{ subjectId: 'art', teacherId: 't2' }], ['g-1a'], 2)],
    simultaneousGroups: [{ id: 'sim', name: 'Maths', members: [req('g-1a', 'math'), req('g-1b', 'math')] }],
    bellSchedule: week(6),
    ...parts,
  });
}

const panelElement = (name: string): HTMLElement =>
  [...document.querySelectorAll<HTMLElement>('.collapsible-group')].find(
    (group) => group.querySelector('.collapsible-title')!.textContent === name,
  )!;
const panel = (name: string): Scope => within(panelElement(name));

const row = (scope: Scope, subjectId: string): Scope =>
  within(scope.getAllByRole('row').find((tableRow) => tableRow.getAttribute('data-subject-id') === subjectId)!);

async function expand(name: string) {
  await userEvent.click(panelElement(name).querySelector('.collapsible-bar')!);
  return panel(name);
}

// The toggle of a block's row inside a class group.
const blockToggle = (name: string, blockName: string) =>
  [...panelElement(name).querySelectorAll<HTMLElement>('.block-toggle')].find((toggle) =>
    toggle.textContent!.endsWith(blockName),
  )!;

const confirmation = async () => within(await screen.findByRole('dialog'));

describe('the page', () => {
  it.each([
    ['no class group', { classGroups: [] }, ['Go to classes'], '/classes'],
    ['no subject', { subjects: [] }, ['Go to subjects'], '/subjects'],
    ['neither', { classGroups: [], subjects: [] }, ['Go to classes', 'Go to subjects'], '/classes'],
  ])('asks for classes and subjects first with %s', async (_, parts, buttons, target) => {
    await renderPage(<AssignmentsPage />, school(parts));
    expect(screen.getByText('Add classes and subjects first')).toBeInTheDocument();
    const actions = screen.getAllByRole('button', { name: /^Go to/ });
    expect(actions.map((button) => button.textContent)).toEqual(buttons);
    await userEvent.click(actions[0]!);
    expect(address()).toBe(target);
  });

  it('shows each group’s load and expands or collapses all, but not for a single group', async () => {
    await renderPage(<AssignmentsPage />, school({ bellSchedule: week(1) }));
    // 1A: 4 + 3 + the block's 2 against 5 class slots.
    expect(panel('1A').getByText('9 / 5 slots').closest('.load-meter')).toHaveClass('is-over');
    expect(panel('1B').getByText('4 / 5 slots').closest('.load-meter')).not.toHaveClass('is-over');
    await userEvent.click(screen.getByRole('button', { name: 'Expand all' }));
    expect(screen.getAllByRole('button', { expanded: true }).filter((b) => b.classList.contains('collapsible-bar'))).toHaveLength(2);
    await userEvent.click(screen.getByRole('button', { name: 'Collapse all' }));
    await userEvent.type(screen.getByPlaceholderText('Filter by class, subject or teacher…'), 'rita');
    expect(screen.queryByRole('button', { name: /Expand all|Collapse all/ })).toBeNull();
  });

  it('filters by teachers and elective subjects too, and offers to clear a filter that hides everything', async () => {
    await renderPage(<AssignmentsPage />, school());
    const filter = screen.getByPlaceholderText('Filter by class, subject or teacher…');
    const titles = () => [...document.querySelectorAll('.collapsible-title')].map((title) => title.textContent);
    await userEvent.type(filter, 'rita');
    expect(titles()).toEqual(['1A']);
    await userEvent.clear(filter);
    await userEvent.type(filter, 'art');
    expect(titles()).toEqual(['1A']);
    await userEvent.clear(filter);
    await userEvent.type(filter, 'zzz');
    expect(titles()).toEqual([]);
    await userEvent.click(screen.getByRole('button', { name: 'Clear filter' }));
    expect(titles()).toEqual(['1A', '1B']);
  });

  it('opens a block named by a focus link filtered to its name, its participants expanded', async () => {
    await renderPage(<AssignmentsPage />, school(), { route: '/assignments?focus=b-1' });
    expect(screen.getByPlaceholderText('Filter by class, subject or teacher…')).toHaveValue('Optativa');
    const bars = [...document.querySelectorAll('.collapsible-bar')];
    expect(bars.map((bar) => [bar.querySelector('.collapsible-title')!.textContent, bar.getAttribute('aria-expanded')])).toEqual([
      ['1A', 'true'],
    ]);
    await waitFor(() => expect(address()).toBe('/assignments'));
  });
});

describe('a requirement', () => {
  it('refuses fewer than one weekly slot in place and sends nothing', async () => {
    const page = await renderPage(<AssignmentsPage />, school());
    const english = row(await expand('1A'), 'eng');
    await userEvent.click(english.getByText('3'));
    const input = english.getByDisplayValue('3');
    await userEvent.clear(input);
    await userEvent.type(input, '0{Enter}');
    expect(input).toHaveAttribute('title', 'Weekly slots must be 1 or more.');
    expect(input).toHaveAttribute('aria-invalid', 'true');
    expect(pageCommands(page.bridge)).toEqual([]);
  });

  it('asks before raising a spread requirement beyond the class days', async () => {
    const page = await renderPage(<AssignmentsPage />, school());
    const english = row(await expand('1A'), 'eng');
    const edit = async (slots: string) => {
      await userEvent.click(english.getByText('3'));
      const input = english.getByDisplayValue('3');
      await userEvent.clear(input);
      await userEvent.type(input, `${slots}{Enter}`);
    };
    await edit('6');
    let dialog = await confirmation();
    expect(dialog.getByText('Switch to fixed blocks?')).toBeInTheDocument();
    expect(dialog.getByText("6 weekly hours can't be spread across 5 school days. Switch English to fixed blocks?")).toBeInTheDocument();
    await userEvent.click(dialog.getByRole('button', { name: 'Cancel' }));
    await waitFor(() => expect(english.getByText('3')).toBeInTheDocument());
    expect(page.sent('assign_weekly_subject_requirement')).toEqual([]);

    await edit('6');
    dialog = await confirmation();
    await userEvent.click(dialog.getByRole('button', { name: 'Switch to fixed blocks' }));
    await waitFor(() =>
      expect(page.sent('assign_weekly_subject_requirement')).toEqual([{ classGroupId: 'g-1a', subjectId: 'eng', weeklySlots: 6 }]),
    );
    await edit('4');
    await waitFor(() => expect(page.sent('assign_weekly_subject_requirement')).toHaveLength(2));
  });

  it('switches its shape to fixed blocks of the default layout', async () => {
    const page = await renderPage(<AssignmentsPage />, school());
    const maths = row(await expand('1A'), 'math');
    await userEvent.click(maths.getByRole('button', { name: 'Shape' }));
    await userEvent.click(screen.getByRole('option', { name: 'Fixed blocks' }));
    await waitFor(() =>
      expect(page.sent('set_subject_requirement_block_pattern')).toEqual([
        { classGroupId: 'g-1a', subjectId: 'math', blockPattern: { kind: 'fixedBlocks', blocks: [2, 2], gaps: [] } },
      ]),
    );
  });

  it('lists what a change of teacher touches before making it', async () => {
    const page = await renderPage(<AssignmentsPage />, school());
    const maths = row(await expand('1A'), 'math');
    await userEvent.click(maths.getByRole('button', { name: 'Teacher' }));
    await userEvent.click(screen.getByRole('option', { name: '— Unassigned —' }));
    let dialog = await confirmation();
    expect(dialog.getByText('Change the assigned teacher?')).toBeInTheDocument();
    expect(
      dialog.getByText(
        'The timetable is set up and this affects: the co-teaching of this subject, a simultaneous-class group, it leaves the subject unstaffed.',
      ),
    ).toBeInTheDocument();
    await userEvent.click(dialog.getByRole('button', { name: 'Cancel' }));
    await waitFor(() => expect(screen.queryByRole('dialog')).toBeNull());

    await userEvent.click(maths.getByRole('button', { name: 'Teacher' }));
    await userEvent.click(screen.getByRole('option', { name: 'Pau Vidal' }));
    dialog = await confirmation();
    await userEvent.click(dialog.getByRole('button', { name: 'Change anyway' }));
    await waitFor(() =>
      expect(page.sent('assign_teacher_to_class_group')).toEqual([{ classGroupId: 'g-1a', subjectId: 'math', teacherId: 't2' }]),
    );
    expect(page.sent('remove_teacher_from_class_group_subject')).toEqual([]);
  });

  it('assigns a first teacher without asking, and unassigning nobody sends nothing', async () => {
    const page = await renderPage(<AssignmentsPage />, school());
    const english = row(await expand('1A'), 'eng');
    expect(english.getByRole('button', { name: 'Co-teacher' })).toBeDisabled();
    await userEvent.click(english.getByRole('button', { name: 'Teacher' }));
    await userEvent.click(screen.getByRole('option', { name: '— Unassigned —' }));
    await userEvent.click(english.getByRole('button', { name: 'Teacher' }));
    await userEvent.click(screen.getByRole('option', { name: 'Rita Soler' }));
    await waitFor(() => expect(pageCommands(page.bridge)).toEqual(['assign_teacher_to_class_group']));
    expect(screen.queryByRole('dialog')).toBeNull();
  });

  it('offers every teacher but its own as co-teacher, and clears it with the none option', async () => {
    const page = await renderPage(<AssignmentsPage />, school());
    const maths = row(await expand('1A'), 'math');
    await userEvent.click(maths.getByRole('button', { name: 'Co-teacher' }));
    expect(screen.getAllByRole('option').map((option) => option.textContent)).toEqual(['— None —', 'Pau Vidal', 'Rita Soler']);
    await userEvent.click(screen.getByRole('option', { name: '— None —' }));
    await waitFor(() =>
      expect(page.sent('remove_co_teacher_from_class_group')).toEqual([{ classGroupId: 'g-1a', subjectId: 'math' }]),
    );
  });

  it('is removed after a confirmation that names what goes with it', async () => {
    const page = await renderPage(<AssignmentsPage />, school());
    await userEvent.click((await expand('1A')).getByRole('button', { name: 'Remove Mathematics from 1A' }));
    const dialog = await confirmation();
    expect(dialog.getByText('Remove Mathematics from 1A?')).toBeInTheDocument();
    expect(dialog.getAllByRole('listitem')).toHaveLength(1);
    await userEvent.click(dialog.getByRole('button', { name: 'Remove' }));
    await waitFor(() => expect(page.sent('remove_weekly_subject_requirement')).toEqual([{ classGroupId: 'g-1a', subjectId: 'math' }]));
    expect(await screen.findByText('Assignment removed')).toBeInTheDocument();
  });

  it('is added from the subjects not yet required, keeping the count for the next', async () => {
    const page = await renderPage(<AssignmentsPage />, school());
    const group = await expand('1B');
    const add = group.getByRole('button', { name: 'Add' });
    expect(add).toBeDisabled();
    await userEvent.click(group.getByRole('button', { name: 'Subject…' }));
    expect(screen.getAllByRole('option').map((option) => option.textContent)).toEqual(['Art', 'English']);
    await userEvent.click(screen.getByRole('option', { name: 'English' }));
    const slots = group.getByRole('spinbutton', { name: 'Weekly slots' });
    await userEvent.clear(slots);
    await userEvent.type(slots, '5');
    await userEvent.click(add);
    await waitFor(() =>
      expect(page.sent('assign_weekly_subject_requirement')).toEqual([{ classGroupId: 'g-1b', subjectId: 'eng', weeklySlots: 5 }]),
    );
    await waitFor(() => expect(add).toBeDisabled());
    expect(slots).toHaveValue(5);
  });

  it('copies a group’s assignments to another after a confirmation', async () => {
    const page = await renderPage(<AssignmentsPage />, school());
    await userEvent.click(panel('1A').getByRole('button', { name: 'Copy assignments to…' }));
    await userEvent.click(screen.getByRole('option', { name: '1B' }));
    const dialog = await confirmation();
    expect(dialog.getByText("Copy 1A's assignments?")).toBeInTheDocument();
    await userEvent.click(dialog.getByRole('button', { name: 'Copy' }));
    await waitFor(() =>
      expect(page.sent('copy_class_group_assignments')).toEqual([{ fromClassGroupId: 'g-1a', toClassGroupIds: ['g-1b'] }]),
    );
  });
});

describe('an elective block', () => {
  it('is created from a class group with its subjects and participants, without teachers', async () => {
    const page = await renderPage(<AssignmentsPage />, school());
    const group = await expand('1B');
    await userEvent.click(group.getByRole('button', { name: '+ New elective block' }));
    const create = group.getByRole('button', { name: 'Create' });
    expect(create).toBeDisabled();
    await userEvent.type(group.getByPlaceholderText('Block name (e.g. Optativa 1)'), ' Optativa 2 ');
    await userEvent.click(group.getByRole('button', { name: '+ Add subject' }));
    await userEvent.click(screen.getByRole('option', { name: 'Art' }));
    await userEvent.click(screen.getByRole('option', { name: 'English' }));
    await userEvent.keyboard('{Escape}');
    await userEvent.click(group.getByRole('button', { name: '+ Add class group' }));
    await userEvent.click(screen.getByRole('option', { name: '1A' }));
    await userEvent.keyboard('{Escape}');
    await userEvent.click(create);
    await waitFor(() =>
      expect(page.sent('add_elective_block')).toEqual([
        {
          name: 'Optativa 2',
          subjectAssignments: [
            { subjectId: 'art', teacherId: null, coTeacherId: null },
            { subjectId: 'eng', teacherId: null, coTeacherId: null },
          ],
          participatingClassGroupIds: ['g-1b', 'g-1a'],
          weeklySlotsRequired: 2,
        },
      ]),
    );
    await waitFor(() => expect(group.queryByPlaceholderText('Block name (e.g. Optativa 1)')).toBeNull());
  });

  it('is joined from another class group, whose row of it then opens', async () => {
    const joined = school({
      electives: [elective('b-1', 'Optativa', [{ subjectId: 'art', teacherId: 't2' }], ['g-1a', 'g-1b'], 2)],
    });
    const page = await renderPage(<AssignmentsPage />, school());
    const group = await expand('1B');
    await userEvent.click(group.getByRole('button', { name: 'Join existing block…' }));
    page.setSchool(joined);
    await userEvent.click(screen.getByRole('option', { name: 'Optativa' }));
    await waitFor(() =>
      expect(page.sent('set_elective_block_participants')).toEqual([{ blockId: 'b-1', participatingClassGroupIds: ['g-1a', 'g-1b'] }]),
    );
    expect(await group.findByText('1 option · also in 1A')).toBeInTheDocument();
    expect(blockToggle('1B', 'Optativa')).toHaveAttribute('aria-expanded', 'true');
    expect(group.getByText('Participating class groups')).toBeInTheDocument();
  });

  it('is deleted when its only class group leaves it, and only left otherwise', async () => {
    const page = await renderPage(<AssignmentsPage />, school());
    await userEvent.click((await expand('1A')).getByRole('button', { name: 'Remove Optativa from 1A' }));
    const dialog = await confirmation();
    expect(dialog.getAllByRole('listitem')[0]).toHaveTextContent('This elective block will be left empty and deleted.');
    await userEvent.click(dialog.getByRole('button', { name: 'Remove' }));
    await waitFor(() => expect(page.sent('remove_elective_block')).toEqual([{ blockId: 'b-1' }]));
    expect(await screen.findByText('Elective block deleted')).toBeInTheDocument();
    expect(page.sent('set_elective_block_participants')).toEqual([]);
  });

  it('loses one class group of several without asking about the block', async () => {
    const shared = school({ electives: [elective('b-1', 'Optativa', [{ subjectId: 'art' }], ['g-1a', 'g-1b'], 2)] });
    const page = await renderPage(<AssignmentsPage />, shared);
    await userEvent.click((await expand('1A')).getByRole('button', { name: 'Remove Optativa from 1A' }));
    const dialog = await confirmation();
    expect(dialog.queryAllByRole('listitem')).toEqual([]);
    await userEvent.click(dialog.getByRole('button', { name: 'Remove' }));
    await waitFor(() =>
      expect(page.sent('set_elective_block_participants')).toEqual([{ blockId: 'b-1', participatingClassGroupIds: ['g-1b'] }]),
    );
    expect(await screen.findByText('Elective block removed from class')).toBeInTheDocument();
  });

  it('is edited in its opened row: teachers, subjects and participants, the last one deleting it', async () => {
    const page = await renderPage(<AssignmentsPage />, school());
    await expand('1A');
    await userEvent.click(blockToggle('1A', 'Optativa'));
    const editor = within(document.querySelector<HTMLElement>('.block-editor')!);
    const art = row(editor, 'art');
    await userEvent.click(art.getByRole('button', { name: 'Teacher' }));
    await userEvent.click(screen.getByRole('option', { name: '— Unassigned —' }));
    await userEvent.click(editor.getByRole('button', { name: 'Add subject to block' }));
    await userEvent.click(screen.getByRole('option', { name: 'English' }));
    await userEvent.click(editor.getByRole('button', { name: 'Add' }));
    await userEvent.click(editor.getByRole('button', { name: 'Remove 1A' }));
    const dialog = await confirmation();
    expect(dialog.getByText('Delete block Optativa?')).toBeInTheDocument();
    expect(dialog.getByText('Removing the last participant deletes the entire block.')).toBeInTheDocument();
    await userEvent.click(dialog.getByRole('button', { name: 'Delete block' }));
    await waitFor(() => expect(page.sent('remove_elective_block')).toEqual([{ blockId: 'b-1' }]));
    expect(page.sent('set_elective_block_subject_teacher')).toEqual([{ blockId: 'b-1', subjectId: 'art', teacherId: null }]);
    expect(page.sent('set_elective_block_subjects')).toEqual([
      {
        blockId: 'b-1',
        subjectAssignments: [
          { subjectId: 'art', teacherId: 't2', coTeacherId: null },
          { subjectId: 'eng', teacherId: null, coTeacherId: null },
        ],
      },
    ]);
  });

  it('is deleted with its last subject', async () => {
    const page = await renderPage(<AssignmentsPage />, school());
    await expand('1A');
    await userEvent.click(blockToggle('1A', 'Optativa'));
    await userEvent.click(screen.getByRole('button', { name: 'Remove Art from block' }));
    const dialog = await confirmation();
    expect(dialog.getByText('Remove Art from Optativa?')).toBeInTheDocument();
    await userEvent.click(dialog.getByRole('button', { name: 'Remove' }));
    await waitFor(() => expect(page.sent('remove_elective_block')).toEqual([{ blockId: 'b-1' }]));
    expect(page.sent('set_elective_block_subjects')).toEqual([]);
  });
});

describe('the teacher reset', () => {
  const words: [Language, string, string][] = [
    ['en', 'UNASSIGN', 'Unassign teachers'],
    ['es', 'QUITAR', 'Quitar docentes'],
    ['ca', 'TRAURE', 'Traure docents'],
  ];

  it.each(words)('in %s is enabled by typing %s exactly', async (language, word) => {
    const i18n = probe(useI18n);
    const page = await renderPage(
      <>
        <AssignmentsPage />
        <i18n.Probe />
      </>,
      school(),
    );
    act(() => i18n.value().setLanguage(language));
    const t = i18n.value().t;
    await userEvent.click(screen.getByRole('button', { name: t('assignments.clearAll') }));
    const dialog = await confirmation();
    // Three class teachers (1A's teacher and co-teacher, 1B's teacher) and one elective teacher.
    expect(dialog.getByRole('group', { name: t('assignments.clearAllImpact') })).toHaveTextContent(
      `3 ${t('assignments.clearAllClassAssignments')}1 ${t('assignments.clearAllElectiveBlocks')}`,
    );
    const field = dialog.getByRole('textbox', { name: t('assignments.clearAllInputLabel') });
    expect(field).toHaveAttribute('placeholder', t('assignments.clearAllInputPlaceholder', { word }));
    const confirm = dialog.getByRole('button', { name: t('assignments.clearAllConfirm') });
    await userEvent.type(field, word.toLowerCase());
    expect(confirm).toBeDisabled();
    await userEvent.clear(field);
    await userEvent.type(field, `${word} `);
    expect(confirm).toBeEnabled();
    await userEvent.click(confirm);
    await waitFor(() => expect(page.sent('clear_class_assignments')).toEqual([{}]));
    expect(await screen.findByText(t('assignments.clearAllToast'))).toBeInTheDocument();
    await waitFor(() => expect(screen.queryByRole('dialog')).toBeNull());
  });

  it('forgets the typed word when closed', async () => {
    const page = await renderPage(<AssignmentsPage />, school());
    await userEvent.click(screen.getByRole('button', { name: 'Unassign teachers' }));
    let dialog = await confirmation();
    await userEvent.type(dialog.getByRole('textbox', { name: 'Confirmation word' }), 'UNASSIGN');
    await userEvent.click(dialog.getByRole('button', { name: 'Cancel' }));
    await waitFor(() => expect(screen.queryByRole('dialog')).toBeNull());
    await userEvent.click(screen.getByRole('button', { name: 'Unassign teachers' }));
    dialog = await confirmation();
    expect(dialog.getByRole('textbox', { name: 'Confirmation word' })).toHaveValue('');
    expect(pageCommands(page.bridge)).toEqual([]);
  });

  it('is not offered while no teacher is assigned anywhere', async () => {
    const bare = school({
      classGroups: [classGroup('g-1a', '1A', [requirement('math', 2)])],
      electives: [],
      simultaneousGroups: [],
    });
    await renderPage(<AssignmentsPage />, bare);
    expect(screen.queryByRole('button', { name: 'Unassign teachers' })).toBeNull();
  });
});
