import { act, fireEvent, screen, waitFor, within } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { SchoolDetail, SubjectDto } from '../commands/records';
import { useSchool } from '../school/SchoolProvider';
import { schoolDetail, subject } from '../test/schools';
import { SUBJECT_PALETTE } from '../widgets';
import { domainError, renderSchoolPage, type SchoolChange } from './common/pageTestKit';
import SubjectsPage from './SubjectsPage';
import { isValidSubjectCode } from './subjects/subjectGroups';

const inDepartment = (record: SubjectDto, departmentId: string | null) => ({ ...record, departmentId });

const school = (parts: Partial<SchoolDetail> = {}) =>
  schoolDetail('s-1', 'IES One', {
    departments: [
      { id: 'd-sci', name: 'Sciences' },
      { id: 'd-art', name: 'Arts' },
      { id: 'd-mus', name: 'Music' },
    ],
    subjects: [
      inDepartment(subject('sub-phy', 'Physics', 'PHY'), 'd-sci'),
      inDepartment(subject('sub-bio', 'Biology', 'BIO'), 'd-sci'),
      inDepartment(subject('sub-che', 'Chemistry', 'ACH'), 'd-sci'),
      inDepartment(subject('sub-dra', 'Drawing', 'DRA'), 'd-art'),
      subject('sub-rel', 'Religion', 'REL'),
    ],
    rooms: [
      { id: 'r-lab', name: 'Lab', capacity: 20, subjectIds: ['sub-phy'] },
      { id: 'r-gym', name: 'Gym', capacity: 40, subjectIds: [] },
    ],
    ...parts,
  });

let created = 0;
const commands: Record<string, SchoolChange> = {
  create_subject: ({ name, code, color, departmentId }, s) => ({
    ...s,
    subjects: [...s.subjects, { id: `sub-new-${++created}`, name, code: code ?? name.slice(0, 3).toUpperCase(), color, departmentId }],
  }),
  set_subject_color: ({ subjectId, color }, s) => ({
    ...s,
    subjects: s.subjects.map((x) => (x.id === subjectId ? { ...x, color } : x)),
  }),
  set_subject_code: ({ subjectId, code }, s) => {
    if (code === null || !/^[a-z]{1,4}$/i.test(code)) throw domainError('InvalidSubjectCode');
    return { ...s, subjects: s.subjects.map((x) => (x.id === subjectId ? { ...x, code: code.toUpperCase() } : x)) };
  },
  rename_subject: ({ subjectId, newName }, s) => ({
    ...s,
    subjects: s.subjects.map((x) => (x.id === subjectId ? { ...x, name: newName } : x)),
  }),
  set_subject_department: ({ subjectId, departmentId }, s) => ({
    ...s,
    subjects: s.subjects.map((x) => (x.id === subjectId ? { ...x, departmentId } : x)),
  }),
  set_room_subjects: ({ roomId, subjectIds }, s) => ({
    ...s,
    rooms: s.rooms.map((room) => (room.id === roomId ? { ...room, subjectIds } : room)),
  }),
  remove_subject: ({ subjectId }, s) => ({ ...s, subjects: s.subjects.filter((x) => x.id !== subjectId) }),
};

const groupBar = (title: string) => screen.getByRole('button', { name: new RegExp(`^${title}`) });
const groupOf = (title: string) => groupBar(title).closest('section')!;
const groups = () =>
  [...document.querySelectorAll('.collapsible-bar')].map((bar) => [
    bar.querySelector('.collapsible-title')!.textContent,
    bar.querySelector('.collapsible-meta')!.textContent,
    bar.getAttribute('aria-expanded'),
  ]);
const codesIn = (title: string) =>
  within(groupOf(title))
    .getAllByRole('row')
    .slice(1)
    .map((row) => row.querySelector('.subject-code')!.textContent);

afterEach(() => {
  vi.useRealTimers();
});

describe('subject codes of the creation dialog', () => {
  it.each([
    ['', true],
    ['   ', true],
    ['m', true],
    [' Math ', true],
    ['ÑÁÉÍ', true],
    ['ΦΥΣ', true],
    ['MATHS', false],
    ['M1', false],
    ['M T', false],
    ['M-T', false],
  ])('%j is valid: %s', (code, valid) => {
    expect(isValidSubjectCode(code)).toBe(valid);
  });
});

describe('the Subjects page groups', () => {
  it('lists the subjects without department first, then the departments by name, all collapsed', async () => {
    renderSchoolPage(<SubjectsPage />, school());
    await screen.findByText('No department');
    expect(groups()).toEqual([
      ['No department', '1 subject', 'false'],
      ['Arts', '1 subject', 'false'],
      ['Music', '0 subjects', 'false'],
      ['Sciences', '3 subjects', 'false'],
    ]);
    fireEvent.click(groupBar('Music'));
    expect(within(groupOf('Music')).getByText('No subjects in this department')).toBeInTheDocument();
    fireEvent.click(groupBar('Sciences'));
    expect(codesIn('Sciences')).toEqual(['ACH', 'BIO', 'PHY']);
  });

  it('hides the group without department while every subject has one', async () => {
    renderSchoolPage(<SubjectsPage />, school({ subjects: school().subjects.slice(0, 4) }));
    await screen.findByText('Arts');
    expect(screen.queryByText('No department')).toBeNull();
  });

  it('opens and closes every group at once, offered only when the school has departments', async () => {
    renderSchoolPage(<SubjectsPage />, school());
    fireEvent.click(await screen.findByRole('button', { name: 'Expand all' }));
    expect(groups().map(([, , expanded]) => expanded)).toEqual(['true', 'true', 'true', 'true']);
    fireEvent.click(groupBar('Arts'));
    fireEvent.click(screen.getByRole('button', { name: 'Collapse all' }));
    expect(groups().map(([, , expanded]) => expanded)).toEqual(['false', 'false', 'false', 'false']);
  });

  it('without departments shows no expand-all toggle', async () => {
    renderSchoolPage(<SubjectsPage />, school({ departments: [] }));
    await screen.findByText('No department');
    expect(screen.queryByRole('button', { name: 'Expand all' })).toBeNull();
  });

  it('while filtering opens exactly the groups with matches and restores them after', async () => {
    renderSchoolPage(<SubjectsPage />, school());
    await screen.findByText('No department');
    fireEvent.click(groupBar('Arts'));
    fireEvent.change(screen.getByRole('searchbox'), { target: { value: 'bío' } });
    expect(groups()).toEqual([
      ['No department', '0 of 1', 'false'],
      ['Arts', '0 of 1', 'false'],
      ['Music', '0 of 0', 'false'],
      ['Sciences', '1 of 3', 'true'],
    ]);
    expect(screen.getByText('1 of 5')).toBeInTheDocument();
    expect(screen.queryByRole('button', { name: 'Expand all' })).toBeNull();
    fireEvent.click(groupBar('Sciences'));
    expect(groupBar('Sciences')).toHaveAttribute('aria-expanded', 'true');
    // The code matches too.
    fireEvent.change(screen.getByRole('searchbox'), { target: { value: 'dra' } });
    expect(groups().map(([title, , expanded]) => [title, expanded])).toContainEqual(['Arts', 'true']);
    fireEvent.change(screen.getByRole('searchbox'), { target: { value: '' } });
    expect(groups().map(([, , expanded]) => expanded)).toEqual(['false', 'true', 'false', 'false']);
  });

  it('sorts inside each group; a third click gives the record order back', async () => {
    renderSchoolPage(<SubjectsPage />, school());
    await screen.findByText('Sciences');
    fireEvent.click(groupBar('Sciences'));
    const header = (name: string) => within(groupOf('Sciences')).getByRole('button', { name: new RegExp(name) });
    fireEvent.click(header('Sort by Name'));
    expect(codesIn('Sciences')).toEqual(['BIO', 'ACH', 'PHY']);
    fireEvent.click(header('Sorted by Name'));
    expect(codesIn('Sciences')).toEqual(['PHY', 'ACH', 'BIO']);
    fireEvent.click(header('Sorted by Name'));
    expect(codesIn('Sciences')).toEqual(['PHY', 'BIO', 'ACH']);
  });

  it('starts collapsed again when another school becomes current', async () => {
    function Switcher() {
      const { selectSchool } = useSchool();
      return (
        <button type="button" onClick={() => void selectSchool('s-2')}>
          switch
        </button>
      );
    }
    const other = schoolDetail('s-2', 'IES Two', { departments: [{ id: 'd-x', name: 'Latin' }] });
    const page = renderSchoolPage(
      <>
        <SubjectsPage />
        <Switcher />
      </>,
      school(),
    );
    page.bridge.handlers.get_school = ({ id }) => (id === 's-2' ? { ...other, subjects: [subject('sub-x', 'Latin', 'LAT')] } : school());
    fireEvent.click(await screen.findByRole('button', { name: 'Expand all' }));
    fireEvent.click(screen.getByRole('button', { name: 'switch' }));
    await screen.findByText('Latin', { selector: '.collapsible-title' });
    expect(groups().map(([, , expanded]) => expanded)).toEqual(['false', 'false']);
  });
});

describe('the Subjects page rows', () => {
  const openSciences = async () => {
    await screen.findByText('Sciences');
    fireEvent.click(groupBar('Sciences'));
    return within(screen.getByText('Physics').closest('tr')!);
  };

  it('change colour, code, name, department and rooms, each with its command', async () => {
    const page = renderSchoolPage(<SubjectsPage />, school(), commands);
    const row = await openSciences();
    expect(row.getByText('Physics').closest('tr')).toHaveAttribute('data-subject-id', 'sub-phy');

    fireEvent.click(row.getByRole('button', { name: 'Change color for Physics' }));
    fireEvent.click(screen.getByRole('button', { name: SUBJECT_PALETTE[2] }));
    await waitFor(() => expect(page.sent('set_subject_color')).toEqual([{ schoolId: 's-1', subjectId: 'sub-phy', color: SUBJECT_PALETTE[2] }]));

    fireEvent.click(row.getByText('PHY'));
    const code = row.getByDisplayValue('PHY');
    fireEvent.change(code, { target: { value: ' fis ' } });
    fireEvent.keyDown(code, { key: 'Enter' });
    await waitFor(() => expect(row.getByText('FIS')).toBeInTheDocument());
    expect(page.sent('set_subject_code')).toEqual([{ schoolId: 's-1', subjectId: 'sub-phy', code: 'fis' }]);

    fireEvent.click(row.getByText('Physics'));
    const name = row.getByDisplayValue('Physics');
    fireEvent.change(name, { target: { value: 'Physics II' } });
    fireEvent.keyDown(name, { key: 'Enter' });
    const renamed = (await screen.findByText('Physics II')).closest('tr')!;
    expect(page.sent('rename_subject')).toEqual([{ schoolId: 's-1', subjectId: 'sub-phy', newName: 'Physics II' }]);

    fireEvent.click(within(renamed).getByRole('button', { name: '+ Add room' }));
    fireEvent.click(screen.getByRole('option', { name: 'Gym' }));
    await waitFor(() => expect(page.sent('set_room_subjects')).toEqual([{ schoolId: 's-1', roomId: 'r-gym', subjectIds: ['sub-phy'] }]));
    fireEvent.click(within(renamed).getByRole('button', { name: 'Remove Lab' }));
    await waitFor(() => expect(page.sent('set_room_subjects')[1]).toEqual({ schoolId: 's-1', roomId: 'r-lab', subjectIds: [] }));

    fireEvent.click(within(renamed).getByRole('button', { name: 'Department' }));
    fireEvent.click(screen.getByRole('option', { name: '— None —' }));
    await waitFor(() => expect(page.sent('set_subject_department')).toEqual([{ schoolId: 's-1', subjectId: 'sub-phy', departmentId: null }]));
    // Without department the subject moved to its own group.
    await waitFor(() => expect(groups()[0]).toEqual(['No department', '2 subjects', 'false']));
    expect(groups()[3]).toEqual(['Sciences', '2 subjects', 'true']);
  });

  it('keeps the code editor open with a fixed message when the code is refused', async () => {
    renderSchoolPage(<SubjectsPage />, school(), commands);
    const row = await openSciences();
    fireEvent.click(row.getByText('PHY'));
    const code = row.getByDisplayValue('PHY');
    fireEvent.change(code, { target: { value: 'PHYSX' } });
    fireEvent.keyDown(code, { key: 'Enter' });
    await waitFor(() => expect(code).toHaveAttribute('title', 'code update failed'));
    expect(await screen.findByRole('alert')).toHaveTextContent('Subject code must be 1 to 4 letters.');
  });

  it('removes a subject after a confirmation listing what it takes along', async () => {
    const page = renderSchoolPage(
      <SubjectsPage />,
      school({
        classGroups: [
          {
            id: 'g-1',
            name: '1A',
            numberOfStudents: 20,
            preferredRoomId: null,
            weeklySubjectRequirements: [
              { subjectId: 'sub-phy', weeklySlotsRequired: 2, blockPattern: { kind: 'spread' }, teacherId: null, coTeacherId: null },
            ],
          },
        ],
      }),
      commands,
    );
    const row = await openSciences();
    fireEvent.click(row.getByRole('button', { name: 'Remove Physics' }));
    const dialog = await screen.findByRole('dialog');
    expect(within(dialog).getByRole('listitem')).toHaveTextContent('Class-group requirements affected: 1');
    fireEvent.click(within(dialog).getByRole('button', { name: 'Delete' }));
    expect(await screen.findByRole('status')).toHaveTextContent('Subject deleted');
    expect(page.sent('remove_subject')).toEqual([{ schoolId: 's-1', subjectId: 'sub-phy' }]);
  });
});

describe('the subject creation dialog', () => {
  const openDialog = async () => {
    fireEvent.click(await screen.findByRole('button', { name: '+ New subject' }));
    return within(await screen.findByRole('dialog'));
  };

  it('refuses a code that is not one to four letters, and sends an empty one as null', async () => {
    const page = renderSchoolPage(<SubjectsPage />, school(), commands);
    const dialog = await openDialog();
    const create = dialog.getByRole('button', { name: 'Create' });
    expect(create).toBeDisabled();
    fireEvent.change(dialog.getByPlaceholderText('e.g. Mathematics'), { target: { value: ' Geology ' } });
    expect(create).toBeEnabled();
    const code = dialog.getByPlaceholderText('Code (optional)');
    fireEvent.change(code, { target: { value: 'GEO1' } });
    expect(create).toBeDisabled();
    expect(code).toHaveAttribute('aria-invalid', 'true');
    expect(dialog.getByText('Subject code must be 1 to 4 letters.')).toBeInTheDocument();
    fireEvent.change(code, { target: { value: '  ' } });
    expect(dialog.queryByText('Subject code must be 1 to 4 letters.')).toBeNull();
    fireEvent.click(create);
    await waitFor(() => expect(screen.queryByRole('dialog')).toBeNull());
    // The school uses the first palette colour; the dialog offered the next.
    expect(page.sent('create_subject')).toEqual([
      { schoolId: 's-1', name: 'Geology', code: null, color: SUBJECT_PALETTE[1], departmentId: null },
    ]);
  });

  it('offers the departments only when the school has some', async () => {
    renderSchoolPage(<SubjectsPage />, school({ departments: [], subjects: [] }), commands);
    const dialog = await openDialog();
    expect(dialog.queryByRole('button', { name: 'Department' })).toBeNull();
  });

  it('opens the new subject\'s group and flashes its row', async () => {
    vi.useFakeTimers({ shouldAdvanceTime: true });
    const scrolled = vi.fn();
    Element.prototype.scrollIntoView = scrolled;
    const page = renderSchoolPage(<SubjectsPage />, school(), commands);
    const dialog = await openDialog();
    fireEvent.change(dialog.getByPlaceholderText('e.g. Mathematics'), { target: { value: 'Sculpture' } });
    fireEvent.change(dialog.getByPlaceholderText('Code (optional)'), { target: { value: 'scu' } });
    fireEvent.click(dialog.getByRole('button', { name: 'Department' }));
    fireEvent.click(screen.getByRole('option', { name: 'Arts' }));
    fireEvent.click(dialog.getByRole('button', { name: 'Create' }));
    await waitFor(() => expect(groupBar('Arts')).toHaveAttribute('aria-expanded', 'true'));
    expect(page.sent('create_subject')[0]).toMatchObject({ code: 'scu', departmentId: 'd-art' });
    const row = screen.getByText('Sculpture').closest('tr')!;
    expect(row).not.toHaveClass('is-row-flash');
    act(() => {
      vi.advanceTimersByTime(300);
    });
    expect(row).toHaveClass('is-row-flash');
    expect(scrolled).toHaveBeenCalledWith({ behavior: 'smooth', block: 'center' });
    expect(scrolled.mock.contexts[0]).toBe(row);
    act(() => {
      vi.advanceTimersByTime(3000);
    });
    expect(row).not.toHaveClass('is-row-flash');
    // The other groups stay as they were.
    expect(groupBar('Sciences')).toHaveAttribute('aria-expanded', 'false');
    Reflect.deleteProperty(Element.prototype, 'scrollIntoView');
  });

  it('keeps the dialog and its fields when the school refuses the subject', async () => {
    renderSchoolPage(<SubjectsPage />, school(), {
      create_subject: () => {
        throw domainError('DuplicatedSubjectName');
      },
    });
    const dialog = await openDialog();
    fireEvent.change(dialog.getByPlaceholderText('e.g. Mathematics'), { target: { value: 'Physics' } });
    fireEvent.click(dialog.getByRole('button', { name: 'Create' }));
    expect(await screen.findByRole('alert')).toHaveTextContent('Another subject already has that name.');
    expect(screen.getByRole('dialog')).toBeInTheDocument();
    expect(dialog.getByPlaceholderText('e.g. Mathematics')).toHaveValue('Physics');
  });

  it('with no subjects shows the empty state whose action opens the dialog too', async () => {
    renderSchoolPage(<SubjectsPage />, school({ subjects: [] }));
    expect(await screen.findByText('No subjects yet')).toBeInTheDocument();
    expect(screen.queryByRole('searchbox')).toBeNull();
    fireEvent.click(screen.getByRole('button', { name: 'Add subject' }));
    expect(await screen.findByRole('dialog')).toBeInTheDocument();
  });
});
