import { fireEvent, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { describe, expect, it, vi } from 'vitest';
import type { RosterSolution, SchoolDetail } from '../commands/records';
import { storageKeys } from '../preferences/storage';
import { installFakeBridge } from '../test/fakeBridge';
import { address, renderWithProviders } from '../test/renderWithProviders';
import { roster, schoolCommands, schoolDetail } from '../test/schools';
import { CommandPalette } from './CommandPalette';

const school = schoolDetail('s-1', 'IES One', {
  departments: [{ id: 'd-1', name: 'Sciences' }],
  subjects: Array.from({ length: 8 }, (_, i) => ({
    id: `sub-${i}`,
    name: `Matemàtiques ${i + 1}`,
    code: `MAT${i}`,
    color: '#336699',
    departmentId: i === 0 ? 'd-1' : null,
  })),
  teachers: [
    {
      id: 't-1',
      idCard: '12345678A',
      fullName: 'Núria Soler',
      departmentId: 'd-1',
      weeklyOnCall: 0,
      onCallByTurn: {},
    },
  ],
  classGroups: [
    { id: 'g-1', name: '1º ESO A', numberOfStudents: 25, preferredRoomId: null, weeklySubjectRequirements: [] },
  ],
  rooms: [{ id: 'r-1', name: 'Aula 12', capacity: 30, subjectIds: [] }],
});

async function renderPalette({
  selected = true,
  saved,
}: { selected?: boolean; saved?: RosterSolution } = {}) {
  if (selected) localStorage.setItem(storageKeys.activeSchoolId, 's-1');
  const store = schoolCommands([school as SchoolDetail], saved ? { 's-1': saved } : {});
  installFakeBridge(store.handlers);
  const onClose = vi.fn();
  renderWithProviders(<CommandPalette open onClose={onClose} />, { route: '/overview' });
  if (selected) await waitFor(() => expect(screen.getByRole('group', { name: 'Subjects' })).toBeInTheDocument());
  const input = screen.getByTestId('palette-input');
  await waitFor(() => expect(input).toHaveFocus());
  return { onClose, input };
}

const sections = () => screen.queryAllByRole('group').map((group) => group.getAttribute('aria-label'));
const labels = (section: string) =>
  within(screen.getByRole('group', { name: section }))
    .getAllByRole('option')
    .map((row) => row.querySelector('.cmdk-label')!.textContent);
const selectedLabel = () =>
  screen.getAllByRole('option').find((row) => row.getAttribute('aria-selected') === 'true')!
    .querySelector('.cmdk-label')!.textContent;

describe('the command palette', () => {
  it('offers only the actions and pages without a school', async () => {
    await renderPalette({ selected: false });
    expect(sections()).toEqual(['Actions', 'Pages']);
    expect(labels('Actions')).toEqual(['Run optimizer']);
    expect(labels('Pages')).toEqual(['Overview', 'Bell schedule', 'Departments', 'Subjects', 'Classes', 'Teachers']);
  });

  it('offers the results only when a roster is present', async () => {
    await renderPalette({ saved: roster() });
    expect(labels('Actions')).toEqual(['Run optimizer', 'Open roster results']);
  });

  it("lists the school's records, at most six per section, with their hints", async () => {
    await renderPalette();
    expect(sections()).toEqual(['Actions', 'Pages', 'Subjects', 'Teachers', 'Classes', 'Rooms']);
    expect(labels('Subjects')).toHaveLength(6);
    const hints = [...document.querySelectorAll('.cmdk-hint')].map((hint) => hint.textContent);
    expect(hints).toEqual(
      expect.arrayContaining(['MAT0 · Sciences', 'MAT1', '12345678A · Sciences', '25 students', 'cap. 30']),
    );
  });

  it('matches folded text, the section name included', async () => {
    const { input } = await renderPalette();
    await userEvent.type(input, 'rooms');
    expect(sections()).toEqual(['Pages', 'Rooms']);
    expect(labels('Rooms')).toEqual(['Aula 12']);

    await userEvent.clear(input);
    await userEvent.type(input, 'matematiques 7');
    expect(labels('Subjects')).toEqual(['Matemàtiques 7']);

    await userEvent.clear(input);
    await userEvent.type(input, '1 eso-a');
    expect(labels('Classes')).toEqual(['1º ESO A']);

    await userEvent.clear(input);
    await userEvent.type(input, 'zzz');
    expect(screen.getByText('No matches.')).toBeInTheDocument();
  });

  it('moves the selection with the arrows, stopping at both ends', async () => {
    const { input } = await renderPalette({ selected: false });
    expect(selectedLabel()).toBe('Run optimizer');
    await userEvent.keyboard('{ArrowUp}');
    expect(selectedLabel()).toBe('Run optimizer');
    await userEvent.keyboard('{ArrowDown}{ArrowDown}');
    expect(selectedLabel()).toBe('Bell schedule');
    for (let i = 0; i < 20; i += 1) await userEvent.keyboard('{ArrowDown}');
    expect(selectedLabel()).toBe('Teachers');
    // Typing returns the selection to the first row.
    await userEvent.type(input, 's');
    expect(selectedLabel()).toBe(screen.getAllByRole('option')[0]!.querySelector('.cmdk-label')!.textContent);
  });

  it('opens the selected item on Enter and closes', async () => {
    const { onClose } = await renderPalette();
    await userEvent.keyboard('{ArrowDown}{ArrowDown}{Enter}');
    expect(address()).toBe('/bell-schedule');
    expect(onClose).toHaveBeenCalled();
  });

  it('opens a record on its page, without a focus target', async () => {
    const { input } = await renderPalette();
    await userEvent.type(input, 'nuria');
    await userEvent.keyboard('{Enter}');
    expect(address()).toBe('/teachers');
  });

  it('selects a row on hover and opens it on click', async () => {
    await renderPalette();
    const row = screen.getByText('Aula 12').closest('[role="option"]')!;
    await userEvent.hover(row);
    expect(row).toHaveAttribute('aria-selected', 'true');
    await userEvent.click(row);
    expect(address()).toBe('/rooms');
  });

  it('closes on Escape and on a press on the backdrop', async () => {
    const { onClose } = await renderPalette({ selected: false });
    await userEvent.keyboard('{Escape}');
    expect(onClose).toHaveBeenCalledTimes(1);
    fireEvent.mouseDown(screen.getByRole('dialog', { name: 'Command palette' }));
    expect(onClose).toHaveBeenCalledTimes(1);
    fireEvent.mouseDown(document.querySelector('.cmdk-overlay')!);
    expect(onClose).toHaveBeenCalledTimes(2);
  });
});
