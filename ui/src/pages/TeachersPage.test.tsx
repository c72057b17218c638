import { act, fireEvent, screen, waitFor, within } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { SchoolDetail, TeacherDto, ValidationReport } from '../commands/records';
import { classGroup, requirement, schoolDetail, teacher } from '../test/schools';
import { domainError, renderSchoolPage, type SchoolChange } from './common/pageTestKit';
import TeachersPage from './TeachersPage';
import { activity } from './teachers/fixtures';
import { idCardProblem } from './teachers/TeacherAddForm';

const onCall = (record: TeacherDto, onCallByTurn: Record<string, number>): TeacherDto => ({
  ...record,
  onCallByTurn,
  weeklyOnCall: Object.values(onCallByTurn).reduce((sum, count) => sum + count, 0),
});

const school = (parts: Partial<SchoolDetail> = {}) =>
  schoolDetail('s-1', 'IES One', {
    departments: [
      { id: 'd-sci', name: 'Sciences' },
      { id: 'd-art', name: 'Arts' },
    ],
    turns: [
      { id: 'turn-m', name: 'Morning', position: 0 },
      { id: 'turn-a', name: 'Afternoon', position: 1 },
    ],
    teachers: [
      onCall({ ...teacher('t-ada', 'Ada Byron', 'd-sci'), idCard: 'X-200' }, { 'turn-m': 2 }),
      { ...teacher('t-bo', 'Bo Lee', 'd-art'), idCard: 'X-10' },
      { ...teacher('t-cy', 'Cy Núñez'), idCard: 'A-1' },
    ],
    classGroups: [classGroup('g-1', '1A', [requirement('sub-1', 4, 't-ada'), requirement('sub-2', 3, 't-bo')])],
    complementaryActivities: [
      activity('a-lib', 'LIB', 2, { name: 'Library', participants: { kind: 'specific', teacherIds: ['t-ada'] }, countsAsTeachingLoad: true }),
    ],
    ...parts,
  });

const withTeachers = (s: SchoolDetail, change: (record: TeacherDto) => TeacherDto | null, teacherId: string) => ({
  ...s,
  teachers: s.teachers.flatMap((record) => (record.id === teacherId ? (change(record) ?? []) : [record])),
});

const commands: Record<string, SchoolChange> = {
  add_teacher: ({ idCard, fullName }, s) => ({ ...s, teachers: [...s.teachers, { ...teacher(`t-${idCard}`, fullName), idCard }] }),
  rename_teacher: ({ teacherId, newName }, s) => withTeachers(s, (record) => ({ ...record, fullName: newName }), teacherId),
  set_teacher_id_card: ({ teacherId, idCard }, s) => {
    if (s.teachers.some((record) => record.idCard === idCard)) throw domainError('DuplicatedTeacherIdCard');
    return withTeachers(s, (record) => ({ ...record, idCard }), teacherId);
  },
  set_teacher_department: ({ teacherId, departmentId }, s) =>
    withTeachers(s, (record) => ({ ...record, departmentId }), teacherId),
  set_teacher_turn_on_call: ({ teacherId, turnId, count }, s) =>
    withTeachers(s, (record) => onCall(record, { ...record.onCallByTurn, [turnId]: count }), teacherId),
  remove_teacher: ({ teacherId }, s) => withTeachers(s, () => null, teacherId),
};

const rowOf = (name: string) => within(screen.getByText(name).closest('tr')!);
const names = () => screen.getAllByRole('row').slice(1).map((row) => within(row).getAllByRole('cell')[0]!.textContent);

afterEach(() => {
  vi.useRealTimers();
});

describe('the ID card check of the add form', () => {
  const others = [{ ...teacher('t-1', 'Ada'), idCard: 'ab-12' }];
  it.each([
    ['', null],
    ['ab-12', 'domainError.DuplicatedTeacherIdCard'],
    [' ab-12 ', 'domainError.DuplicatedTeacherIdCard'],
    ['AB-12', null],
    ['x'.repeat(32), null],
    ['x'.repeat(33), 'domainError.InvalidTeacherIdCard'],
    ['😀'.repeat(32), null],
  ])('%j gives %s', (idCard, problem) => {
    expect(idCardProblem(idCard, others)).toBe(problem);
  });
});

describe('the Teachers page', () => {
  it('adds a teacher only with a name and a valid ID, and empties the form', async () => {
    const page = renderSchoolPage(<TeachersPage />, school(), commands);
    const name = await screen.findByRole('textbox', { name: 'Full name' });
    const idCard = screen.getByRole('textbox', { name: 'ID card' });
    const add = screen.getByRole('button', { name: 'Add' });
    fireEvent.change(name, { target: { value: ' Di Ros ' } });
    expect(add).toBeDisabled();
    fireEvent.change(idCard, { target: { value: 'X-10' } });
    expect(screen.getByText('Another teacher already has this ID.')).toBeInTheDocument();
    expect(idCard).toHaveAttribute('aria-invalid', 'true');
    expect(add).toBeDisabled();
    fireEvent.change(idCard, { target: { value: 'x'.repeat(33) } });
    expect(screen.getByText('Teacher ID must be between 1 and 32 characters.')).toBeInTheDocument();
    fireEvent.change(idCard, { target: { value: ' x-10 ' } });
    expect(add).toBeEnabled();
    fireEvent.click(add);
    expect(await screen.findByText('Di Ros')).toBeInTheDocument();
    expect(page.sent('add_teacher')).toEqual([{ schoolId: 's-1', idCard: 'x-10', fullName: 'Di Ros' }]);
    expect(name).toHaveValue('');
    expect(idCard).toHaveValue('');
  });

  it('with no teachers offers to add one', async () => {
    renderSchoolPage(<TeachersPage />, school({ teachers: [] }));
    expect(await screen.findByText('No teachers yet')).toBeInTheDocument();
    fireEvent.click(screen.getAllByRole('button', { name: 'Add teacher' })[0]!);
    expect(screen.getByRole('textbox', { name: 'Full name' })).toHaveFocus();
  });

  it('sorts by name, ID, department (none first) and load; filters by name, ID or department', async () => {
    renderSchoolPage(<TeachersPage />, school());
    await screen.findByText('Ada Byron');
    expect(names()).toEqual(['Ada Byron', 'Bo Lee', 'Cy Núñez']);
    fireEvent.click(screen.getByRole('button', { name: 'Sort by ID card' }));
    expect(names()).toEqual(['Cy Núñez', 'Bo Lee', 'Ada Byron']);
    fireEvent.click(screen.getByRole('button', { name: 'Sort by Department' }));
    expect(names()).toEqual(['Cy Núñez', 'Bo Lee', 'Ada Byron']);
    fireEvent.click(screen.getByRole('button', { name: 'Sort by Load' }));
    expect(names()).toEqual(['Cy Núñez', 'Bo Lee', 'Ada Byron']);
    fireEvent.click(screen.getByRole('button', { name: 'Sorted by Load, ascending' }));
    expect(names()).toEqual(['Ada Byron', 'Bo Lee', 'Cy Núñez']);

    const filter = screen.getByRole('searchbox');
    fireEvent.change(filter, { target: { value: 'nunez' } });
    expect(names()).toEqual(['Cy Núñez']);
    fireEvent.change(filter, { target: { value: 'arts' } });
    expect(names()).toEqual(['Bo Lee']);
    fireEvent.change(filter, { target: { value: 'x-2' } });
    expect(names()).toEqual(['Ada Byron']);
    expect(screen.getByText('1 of 3')).toBeInTheDocument();
    fireEvent.change(filter, { target: { value: 'zzz' } });
    expect(screen.getByText('No matching teachers')).toBeInTheDocument();
  });

  it('shows the load as a sum with its tooltips, or the lessons alone', async () => {
    renderSchoolPage(<TeachersPage />, school());
    await screen.findByText('Ada Byron');
    const ada = rowOf('Ada Byron');
    const total = ada.getByRole('button', { name: 'Open workload details for Ada Byron: 8 weekly slots' });
    expect(total.closest('.load-cell')!.textContent).toBe('8=4+2+2');
    const tips = [...total.closest('.load-cell')!.querySelectorAll('.load-tag')].map((tag) => {
      fireEvent.pointerEnter(tag, { clientX: 5, clientY: 5 });
      const text = screen.getByRole('tooltip').textContent;
      fireEvent.pointerLeave(tag);
      return text;
    });
    expect(tips).toEqual([
      'Total weekly slots: 8',
      'Class lessons: 4 — count as teaching slots',
      'On-call slots this week: 2 — do not count as teaching slots',
      'Library: 2 — complementary, counts as teaching slots',
    ]);
    expect(total.closest('.load-cell')!.querySelector('.load-complementary')).toHaveClass('is-teaching');

    const cy = rowOf('Cy Núñez').getByRole('button', { name: 'Open workload details for Cy Núñez: 0 weekly slots' });
    expect(cy).toHaveTextContent('0');
    expect(cy).toHaveClass('is-faint');
    fireEvent.click(cy);
    expect(await screen.findByRole('dialog')).toHaveTextContent('Teacher workload');
  });

  it('steps the on-call duties per turn, one command per change', async () => {
    const page = renderSchoolPage(<TeachersPage />, school(), commands);
    await screen.findByText('Ada Byron');
    const morning = rowOf('Ada Byron').getByRole('textbox', { name: 'Ada Byron on-call in Morning' });
    expect(morning).toHaveValue('2');
    expect(rowOf('Ada Byron').getByRole('textbox', { name: 'Ada Byron on-call in Afternoon' })).toHaveValue('0');
    // Each step waits for the school the previous one answered.
    fireEvent.click(within(morning.parentElement!).getByRole('button', { name: 'Increase' }));
    await screen.findByRole('button', { name: /^Open workload details for Ada Byron: 9/ });
    expect(morning).toHaveValue('3');
    fireEvent.click(within(morning.parentElement!).getByRole('button', { name: 'Decrease' }));
    await screen.findByRole('button', { name: /^Open workload details for Ada Byron: 8/ });
    expect(morning).toHaveValue('2');
    expect(page.sent('set_teacher_turn_on_call')).toEqual([
      { schoolId: 's-1', teacherId: 't-ada', turnId: 'turn-m', count: 3 },
      { schoolId: 's-1', teacherId: 't-ada', turnId: 'turn-m', count: 2 },
    ]);
  });

  it('without turns asks for them in every on-call cell', async () => {
    renderSchoolPage(<TeachersPage />, school({ turns: [] }));
    await screen.findByText('Ada Byron');
    expect(screen.getAllByText('Define turns in the bell schedule first.')).toHaveLength(3);
  });

  it('renames, changes the ID and the department; refused edits keep the editor open', async () => {
    const page = renderSchoolPage(<TeachersPage />, school(), commands);
    fireEvent.click(await screen.findByText('X-10'));
    const id = screen.getByDisplayValue('X-10');
    fireEvent.change(id, { target: { value: 'A-1' } });
    fireEvent.keyDown(id, { key: 'Enter' });
    await waitFor(() => expect(id).toHaveAttribute('title', 'id card failed'));
    expect(await screen.findByRole('alert')).toHaveTextContent('Another teacher already has this ID.');
    fireEvent.keyDown(id, { key: 'Escape' });

    fireEvent.click(screen.getByText('Bo Lee'));
    fireEvent.change(screen.getByDisplayValue('Bo Lee'), { target: { value: 'Bo Lee Park' } });
    fireEvent.keyDown(screen.getByDisplayValue('Bo Lee Park'), { key: 'Enter' });
    expect(await screen.findByText('Bo Lee Park')).toBeInTheDocument();

    fireEvent.click(rowOf('Bo Lee Park').getByRole('button', { name: 'Department' }));
    fireEvent.click(screen.getByRole('option', { name: 'Sciences' }));
    await waitFor(() => expect(page.sent('set_teacher_department')).toEqual([{ schoolId: 's-1', teacherId: 't-bo', departmentId: 'd-sci' }]));
    expect(page.sent('rename_teacher')).toEqual([{ schoolId: 's-1', teacherId: 't-bo', newName: 'Bo Lee Park' }]);
  });

  it('removes a teacher after a confirmation listing what goes along', async () => {
    const page = renderSchoolPage(
      <TeachersPage />,
      school({ teacherSlotAvoidances: [{ teacherId: 't-ada', timeSlotId: 'ts-1', level: 'Soft' }] }),
      commands,
    );
    fireEvent.click(await screen.findByRole('button', { name: 'Remove Ada Byron' }));
    const dialog = await screen.findByRole('dialog');
    expect(within(dialog).getAllByRole('listitem').map((item) => item.textContent)).toEqual([
      '→ Assignments this teacher will be removed from: 1',
      '→ Slot preferences that will be cleared: 1',
    ]);
    fireEvent.click(within(dialog).getByRole('button', { name: 'Delete' }));
    expect(await screen.findByRole('status')).toHaveTextContent('Teacher removed');
    expect(page.sent('remove_teacher')).toEqual([{ schoolId: 's-1', teacherId: 't-ada' }]);
  });

  it('summarises the avoidances with a dot per level present', async () => {
    renderSchoolPage(
      <TeachersPage />,
      school({
        teacherSlotAvoidances: [
          { teacherId: 't-ada', timeSlotId: 'ts-1', level: 'Soft' },
          { teacherId: 't-ada', timeSlotId: 'ts-2', level: 'Blocked' },
          { teacherId: 't-bo', timeSlotId: 'ts-1', level: 'Strong' },
        ],
      }),
    );
    await screen.findByText('Ada Byron');
    const summary = (name: string) => screen.getByText(name).closest('tr')!.querySelector('.avoid-summary')!;
    expect(summary('Ada Byron')).toHaveTextContent('2 slots');
    expect([...summary('Ada Byron').querySelectorAll('.avoid-dot')].map((dot) => dot.className)).toEqual([
      'avoid-dot is-blocked',
      'avoid-dot is-soft',
    ]);
    expect(summary('Bo Lee')).toHaveTextContent('1 slot');
    expect(summary('Cy Núñez')).toHaveTextContent('Set');
  });

  it('scrolls to and flashes the teacher a link names', async () => {
    Element.prototype.scrollIntoView = vi.fn();
    renderSchoolPage(<TeachersPage />, school(), {}, { route: '/teachers?focus=t-bo' });
    await waitFor(() => expect(screen.getByText('Bo Lee').closest('tr')).toHaveClass('is-focus-flash'));
    Reflect.deleteProperty(Element.prototype, 'scrollIntoView');
  });
});

describe('the daily teaching minimum', () => {
  const enabled = (minimum = 3) => {
    const record = school();
    return { ...record, rosteringObjectives: { ...record.rosteringObjectives, minDailyTeachingSlots: { enabled: true, minimum } } };
  };
  const warning = (teacherId: string) => ({
    code: 'VALIDATION_MIN_DAILY_TEACHING_UNREACHABLE',
    entityId: teacherId,
    params: { days: 5, minimum: 3, coverableDays: 2, available: 6 },
  });

  it('is neither shown nor checked while the objective is off', async () => {
    const page = renderSchoolPage(<TeachersPage />, school());
    await screen.findByText('Ada Byron');
    await new Promise((resolve) => setTimeout(resolve, 300));
    expect(document.querySelector('.teaching-chip')).toBeNull();
    expect(page.sent('validate_roster')).toEqual([]);
  });

  it('shows each teacher\'s teaching slots and marks those the check warns about', async () => {
    vi.useFakeTimers({ shouldAdvanceTime: true });
    const page = renderSchoolPage(<TeachersPage />, enabled(), {}, {
      extra: {
        validate_roster: (): ValidationReport => ({
          errors: [{ code: 'VALIDATION_TEACHER_OVERSUBSCRIBED', entityId: 't-bo', params: {} }, warning('t-ada')],
        }),
      },
    });
    await screen.findByText('Ada Byron');
    const chip = (name: string) => rowOf(name).getByRole('note');
    expect(chip('Bo Lee')).toHaveAccessibleName('Teaching slots: 3');
    await act(() => vi.advanceTimersByTimeAsync(250));
    await waitFor(() => expect(chip('Ada Byron')).toHaveClass('has-warning'));
    expect(chip('Ada Byron')).toHaveTextContent('teach!6');
    expect(chip('Bo Lee')).not.toHaveClass('has-warning');
    fireEvent.pointerEnter(chip('Ada Byron'), { clientX: 1, clientY: 1 });
    expect(screen.getByRole('tooltip')).toHaveTextContent('Ada Byron can reach the 3-slot daily teaching minimum on at most 2 of 5');
    fireEvent.pointerLeave(chip('Ada Byron'));
    fireEvent.pointerEnter(chip('Bo Lee'), { clientX: 1, clientY: 1 });
    expect(screen.getByRole('tooltip')).toHaveTextContent('Teaching slots: 3 · daily minimum 3');
    expect(page.sent('validate_roster')).toEqual([{ schoolId: 's-1' }]);
  });

  it('drops an answer overtaken by a newer change, and shows nothing when the check fails', async () => {
    vi.useFakeTimers({ shouldAdvanceTime: true });
    const answers: ((report: ValidationReport) => void)[] = [];
    const page = renderSchoolPage(<TeachersPage />, enabled(), commands, {
      extra: { validate_roster: () => new Promise<ValidationReport>((resolve) => answers.push(resolve)) },
    });
    await screen.findByText('Ada Byron');
    await act(() => vi.advanceTimersByTimeAsync(250));
    await waitFor(() => expect(answers).toHaveLength(1));
    // A change starts a new wait; the first answer then comes too late.
    const boMorning = rowOf('Bo Lee').getByRole('textbox', { name: 'Bo Lee on-call in Morning' });
    fireEvent.click(within(boMorning.parentElement!).getByRole('button', { name: 'Increase' }));
    await screen.findByRole('button', { name: 'Open workload details for Bo Lee: 4 weekly slots' });
    await act(async () => answers[0]!({ errors: [warning('t-ada')] }));
    expect(rowOf('Ada Byron').getByRole('note')).not.toHaveClass('has-warning');
    await act(() => vi.advanceTimersByTimeAsync(250));
    await waitFor(() => expect(answers).toHaveLength(2));
    await act(async () => answers[1]!({ errors: [warning('t-bo')] }));
    await waitFor(() => expect(rowOf('Bo Lee').getByRole('note')).toHaveClass('has-warning'));

    page.bridge.handlers.validate_roster = () => {
      throw { kind: 'persistence', detail: 'school not found' };
    };
    fireEvent.click(within(boMorning.parentElement!).getByRole('button', { name: 'Decrease' }));
    await act(() => vi.advanceTimersByTimeAsync(250));
    await waitFor(() => expect(rowOf('Bo Lee').getByRole('note')).not.toHaveClass('has-warning'));
    expect(screen.queryByRole('alert')).toBeNull();
  });
});
