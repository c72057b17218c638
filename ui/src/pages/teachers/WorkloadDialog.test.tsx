import { fireEvent, screen, waitFor, within } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import type { SchoolDetail } from '../../commands/records';
import { classGroup, elective, requirement, schoolDetail, subject, teacher } from '../../test/schools';
import { renderSchoolPage, type SchoolChange } from '../common/pageTestKit';
import TeachersPage from '../TeachersPage';
import { activity } from './fixtures';

const school = (): SchoolDetail =>
  schoolDetail('s-1', 'IES One', {
    teachers: [{ ...teacher('t-ada', 'Ada'), weeklyOnCall: 1, onCallByTurn: { 'turn-1': 1 } }, teacher('t-bo', 'Bo'), teacher('t-cy', 'Cy')],
    subjects: [subject('sub-mat', 'Maths', 'MAT'), subject('sub-fr', 'French', 'FR'), subject('sub-de', 'German', 'DE')],
    classGroups: [
      classGroup('g-a', '1A', [requirement('sub-mat', 4, 't-ada', 't-bo')]),
      classGroup('g-b', '1B', [requirement('sub-mat', 3, 't-bo', 't-ada')]),
    ],
    electives: [
      elective('e-1', 'Languages', [{ subjectId: 'sub-fr', teacherId: 't-ada' }, { subjectId: 'sub-de', teacherId: 't-cy', coTeacherId: 't-ada' }], ['g-a', 'g-b'], 2),
    ],
    complementaryActivities: [
      activity('a-lib', 'LIB', 2, { name: 'Library', participants: { kind: 'specific', teacherIds: ['t-ada', 't-bo'] }, scheduling: 'together', countsAsTeachingLoad: true }),
      activity('a-meet', 'MEE', 0, { name: 'Meeting' }),
    ],
  });

const unassigned = (s: SchoolDetail, match: (classGroupId: string, subjectId: string) => boolean, field: 'teacherId' | 'coTeacherId') => ({
  ...s,
  classGroups: s.classGroups.map((group) => ({
    ...group,
    weeklySubjectRequirements: group.weeklySubjectRequirements.map((req) =>
      match(group.id, req.subjectId) ? { ...req, [field]: null, ...(field === 'teacherId' ? { coTeacherId: null } : {}) } : req,
    ),
  })),
});
const electiveUnassigned = (s: SchoolDetail, blockId: string, subjectId: string, field: 'teacherId' | 'coTeacherId') => ({
  ...s,
  electives: s.electives.map((block) =>
    block.id !== blockId
      ? block
      : { ...block, subjectAssignments: block.subjectAssignments.map((a) => (a.subjectId === subjectId ? { ...a, [field]: null } : a)) },
  ),
});

const commands: Record<string, SchoolChange> = {
  remove_teacher_from_class_group_subject: ({ classGroupId, subjectId }, s) =>
    unassigned(s, (g, sub) => g === classGroupId && sub === subjectId, 'teacherId'),
  remove_co_teacher_from_class_group: ({ classGroupId, subjectId }, s) =>
    unassigned(s, (g, sub) => g === classGroupId && sub === subjectId, 'coTeacherId'),
  set_elective_block_subject_teacher: ({ blockId, subjectId }, s) => electiveUnassigned(s, blockId, subjectId, 'teacherId'),
  remove_co_teacher_from_elective_subject: ({ blockId, subjectId }, s) => electiveUnassigned(s, blockId, subjectId, 'coTeacherId'),
};

async function openWorkload() {
  const page = renderSchoolPage(<TeachersPage />, school(), commands);
  fireEvent.click(await screen.findByRole('button', { name: /^Open workload details for Ada/ }));
  return { page, dialog: within(await screen.findByRole('dialog')) };
}

const tip = (element: Element) => {
  fireEvent.pointerEnter(element, { clientX: 1, clientY: 1 });
  const text = screen.getByRole('tooltip').textContent;
  fireEvent.pointerLeave(element);
  return text;
};

describe('the workload dialog', () => {
  it('sums the week and explains each figure', async () => {
    const { dialog } = await openWorkload();
    expect(dialog.getByRole('heading', { name: 'Ada' })).toBeInTheDocument();
    expect(dialog.getByText('14 weekly slots')).toBeInTheDocument();
    const chips = [...dialog.getByRole('group', { name: 'Workload summary' }).querySelectorAll('.workload-chip')];
    expect(chips.map((chip) => chip.textContent)).toEqual([
      'Total14',
      'Classes11',
      'On-call1',
      'Comp. teaching2',
      'Comp. other0',
      'teach13',
    ]);
    expect(tip(chips[1]!)).toBe('Classes: 11 slots\nIndividual classes: 7\nElectives: 4');
    expect(tip(chips[5]!)).toBe('Teaching slots: 13 — classes, electives and teaching complementaries');
  });

  it('lists class items, then elective items, with role and coordination', async () => {
    const { dialog } = await openWorkload();
    const items = dialog.getAllByRole('listitem');
    expect(items.map((item) => item.querySelector('.workload-item-main')!.textContent)).toEqual([
      'MATMathsClass1A4 / weekPrimary1 coordinator',
      'MATMathsClass1B3 / weekCo-teacher1 coordinator',
      'FRFrenchElectiveLanguages2 / weekPrimary1 coordinatorGroups1A, 1B',
      'DEGermanElectiveLanguages2 / weekCo-teacher1 coordinatorGroups1A, 1B',
      'LIBLibraryTeaching2 teachers2 / weekSchedulingAll togetherLoad typeTeachingParticipants2 teachers1 coordinator',
      'MEEMeetingNon-teachingAll teachers0 / weekSchedulingIndependentLoad typeNon-teachingParticipantsAll teachers',
    ]);
    expect(within(items[3]!).getByRole('note')).toHaveAccessibleName('Coordinate with:\n- Cy - Elective co-teaching: DE');
    expect(within(items[0]!).getByRole('button', { name: 'Unassign Ada from Maths' })).toBeInTheDocument();
    expect(within(items[4]!).queryByRole('button')).toBeNull();
  });

  it.each([
    [0, 'remove_teacher_from_class_group_subject', { classGroupId: 'g-a', subjectId: 'sub-mat' }, 10],
    [1, 'remove_co_teacher_from_class_group', { classGroupId: 'g-b', subjectId: 'sub-mat' }, 11],
    [2, 'set_elective_block_subject_teacher', { blockId: 'e-1', subjectId: 'sub-fr', teacherId: null }, 12],
    [3, 'remove_co_teacher_from_elective_subject', { blockId: 'e-1', subjectId: 'sub-de' }, 12],
  ])('unassigns item %i with %s after a confirmation, and stays open', async (index, command, args, total) => {
    const { page, dialog } = await openWorkload();
    fireEvent.click(within(dialog.getAllByRole('listitem')[index]!).getByRole('button'));
    const confirm = (await screen.findByText('Unassign this teacher?')).closest('dialog')!;
    fireEvent.click(within(confirm).getByRole('button', { name: 'Unassign teacher' }));
    expect(await screen.findByRole('status')).toHaveTextContent('Teacher unassigned');
    expect(page.sent(command)).toEqual([{ schoolId: 's-1', ...args }]);
    await waitFor(() => expect(dialog.getByText(`${total} weekly slots`)).toBeInTheDocument());
  });

  it('says what an unassignment does, and sends nothing when cancelled', async () => {
    const { page, dialog } = await openWorkload();
    fireEvent.click(dialog.getAllByRole('button', { name: 'Unassign Ada from Maths' })[0]!);
    const confirm = await screen.findByText('Unassign this teacher?');
    const box = within(confirm.closest('dialog')!);
    expect(box.getByText(/^This removes Ada as primary teacher for Maths\./)).toBeInTheDocument();
    expect(box.getAllByRole('listitem').map((item) => item.textContent)).toEqual([
      '→ Class: 1A',
      '→ Role: Primary',
      '→ Load: 4 / week',
    ]);
    fireEvent.click(box.getByRole('button', { name: 'Cancel' }));
    await waitFor(() => expect(screen.queryByText('Unassign this teacher?')).toBeNull());
    expect(page.bridge.commandsCalled().filter((name) => name.startsWith('remove') || name.startsWith('set_'))).toEqual([]);
  });
});
