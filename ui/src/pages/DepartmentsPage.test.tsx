import { fireEvent, screen, waitFor, within } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import type { SchoolDetail } from '../commands/records';
import { schoolDetail, subject, teacher } from '../test/schools';
import DepartmentsPage from './DepartmentsPage';
import { domainError, renderSchoolPage, type SchoolChange } from './common/pageTestKit';

const school = (parts: Partial<SchoolDetail> = {}) =>
  schoolDetail('s-1', 'IES One', {
    departments: [
      { id: 'd-sci', name: 'Sciences' },
      { id: 'd-art', name: 'Arts' },
      { id: 'd-lang', name: 'Languages 10' },
      { id: 'd-lang2', name: 'Languages 2' },
    ],
    subjects: [
      { ...subject('sub-1', 'Physics', 'PHY'), departmentId: 'd-sci' },
      { ...subject('sub-2', 'Chemistry', 'CHE'), departmentId: 'd-sci' },
      { ...subject('sub-3', 'Drawing', 'DRA'), departmentId: 'd-art' },
    ],
    teachers: [teacher('t-1', 'Ada', 'd-art'), teacher('t-2', 'Bo', 'd-art'), teacher('t-3', 'Cy', 'd-lang')],
    ...parts,
  });

const commands: Record<string, SchoolChange> = {
  add_department: ({ name }, s) => ({ ...s, departments: [...s.departments, { id: `d-${name}`, name }] }),
  rename_department: ({ departmentId, newName }, s) => ({
    ...s,
    departments: s.departments.map((d) => (d.id === departmentId ? { ...d, name: newName } : d)),
  }),
  remove_department: ({ departmentId }, s) => ({ ...s, departments: s.departments.filter((d) => d.id !== departmentId) }),
};

const rowNames = () =>
  screen
    .getAllByRole('row')
    .slice(1)
    .map((row) => within(row).getAllByRole('cell').slice(0, 3).map((cell) => cell.textContent));

describe('the Departments page', () => {
  it('lists the departments by name with their subjects and teachers', async () => {
    renderSchoolPage(<DepartmentsPage />, school());
    await screen.findByText('Sciences');
    expect(rowNames()).toEqual([
      ['Arts', '1', '2'],
      ['Languages 2', '0', '0'],
      ['Languages 10', '0', '1'],
      ['Sciences', '2', '0'],
    ]);
    expect(screen.getByText('4 of 4')).toBeInTheDocument();
    fireEvent.click(screen.getByRole('button', { name: 'Sort by Subjects' }));
    fireEvent.click(screen.getByRole('button', { name: 'Sorted by Subjects, ascending' }));
    expect(rowNames().map(([name]) => name)).toEqual(['Sciences', 'Arts', 'Languages 10', 'Languages 2']);
  });

  it('adds a department under its trimmed name and empties the field', async () => {
    const page = renderSchoolPage(<DepartmentsPage />, school(), commands);
    const field = await screen.findByRole('textbox', { name: 'Add department' });
    const add = screen.getByRole('button', { name: 'Add' });
    fireEvent.change(field, { target: { value: '   ' } });
    expect(add).toBeDisabled();
    fireEvent.change(field, { target: { value: '  Music ' } });
    fireEvent.click(add);
    expect(await screen.findByText('Music')).toBeInTheDocument();
    expect(page.sent('add_department')).toEqual([{ schoolId: 's-1', name: 'Music' }]);
    expect(field).toHaveValue('');
  });

  it('keeps the typed name when the school refuses it, and says why', async () => {
    renderSchoolPage(<DepartmentsPage />, school(), {
      add_department: () => {
        throw domainError('DuplicatedDepartmentName');
      },
    });
    const field = await screen.findByRole('textbox', { name: 'Add department' });
    fireEvent.change(field, { target: { value: 'Arts' } });
    fireEvent.click(screen.getByRole('button', { name: 'Add' }));
    expect(await screen.findByRole('alert')).toHaveTextContent('Another department already has that name.');
    expect(field).toHaveValue('Arts');
  });

  it('with no departments offers to add one in the field', async () => {
    renderSchoolPage(<DepartmentsPage />, school({ departments: [] }));
    expect(await screen.findByText('No departments yet')).toBeInTheDocument();
    fireEvent.click(screen.getAllByRole('button', { name: 'Add department' })[0]!);
    expect(screen.getByRole('textbox', { name: 'Add department' })).toHaveFocus();
  });

  it('filters by folded name; a filter of spaces filters nothing', async () => {
    renderSchoolPage(<DepartmentsPage />, school());
    const filter = await screen.findByRole('searchbox');
    fireEvent.change(filter, { target: { value: '   ' } });
    expect(rowNames()).toHaveLength(4);
    expect(screen.queryByText('No matching departments')).toBeNull();
    fireEvent.change(filter, { target: { value: 'SCIÉN' } });
    expect(rowNames()).toEqual([['Sciences', '2', '0']]);
    expect(screen.getByText('1 of 4')).toBeInTheDocument();
    fireEvent.change(filter, { target: { value: 'history' } });
    expect(screen.getByText('No matching departments')).toBeInTheDocument();
    fireEvent.click(screen.getByRole('button', { name: 'Clear filter' }));
    expect(filter).toHaveValue('');
    expect(rowNames()).toHaveLength(4);
  });

  it('renames in place, and keeps the editor open with a fixed message when refused', async () => {
    const page = renderSchoolPage(<DepartmentsPage />, school(), {
      ...commands,
      rename_department: (args, s) => {
        if (args.newName === 'Arts') throw domainError('DuplicatedDepartmentName');
        return commands.rename_department!(args, s);
      },
    });
    fireEvent.click(await screen.findByText('Sciences'));
    let editor = screen.getByDisplayValue('Sciences');
    fireEvent.change(editor, { target: { value: 'Arts' } });
    fireEvent.keyDown(editor, { key: 'Enter' });
    await waitFor(() => expect(editor).toHaveAttribute('title', 'rename failed'));
    fireEvent.change(editor, { target: { value: ' Natural sciences ' } });
    fireEvent.keyDown(editor, { key: 'Enter' });
    expect(await screen.findByText('Natural sciences')).toBeInTheDocument();
    expect(page.sent('rename_department').map((args) => args.newName)).toEqual(['Arts', 'Natural sciences']);
    expect(page.sent('rename_department')[1]).toEqual({ schoolId: 's-1', departmentId: 'd-sci', newName: 'Natural sciences' });
  });

  it('removes a department after a confirmation that lists what it unlinks', async () => {
    const page = renderSchoolPage(<DepartmentsPage />, school(), commands);
    fireEvent.click(await screen.findByRole('button', { name: 'Remove Arts' }));
    const dialog = await screen.findByRole('dialog');
    expect(within(dialog).getByRole('heading')).toHaveTextContent('Remove Arts?');
    expect(within(dialog).getAllByRole('listitem').map((item) => item.textContent)).toEqual([
      '→ Subjects that will be unlinked: 1',
      '→ Teachers that will be unlinked: 2',
    ]);
    fireEvent.click(within(dialog).getByRole('button', { name: 'Cancel' }));
    expect(page.sent('remove_department')).toEqual([]);

    fireEvent.click(screen.getByRole('button', { name: 'Remove Arts' }));
    fireEvent.click(within(await screen.findByRole('dialog')).getByRole('button', { name: 'Delete' }));
    expect(await screen.findByRole('status')).toHaveTextContent('Department deleted');
    expect(page.sent('remove_department')).toEqual([{ schoolId: 's-1', departmentId: 'd-art' }]);
    expect(screen.queryByText('Arts')).toBeNull();
  });
});
