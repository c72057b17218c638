import { fireEvent, screen, waitFor, within } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import type { SchoolDetail } from '../commands/records';
import { schoolDetail, subject } from '../test/schools';
import RoomsPage from './RoomsPage';
import { parseCapacity } from './rooms/RoomCreateDialog';
import { domainError, renderSchoolPage, type SchoolChange } from './common/pageTestKit';

const school = (parts: Partial<SchoolDetail> = {}) =>
  schoolDetail('s-1', 'IES One', {
    subjects: [subject('sub-phy', 'Física', 'FIS'), subject('sub-mus', 'Music', 'MUS'), subject('sub-art', 'Art', 'ART')],
    rooms: [
      { id: 'r-10', name: 'Room 10', capacity: 20, subjectIds: [] },
      { id: 'r-lab', name: 'Lab', capacity: 16, subjectIds: ['sub-phy', 'sub-art'] },
      { id: 'r-2', name: 'Room 2', capacity: 25, subjectIds: ['sub-mus'] },
    ],
    ...parts,
  });

let added = 0;
const commands: Record<string, SchoolChange> = {
  add_room: ({ name, capacity, subjectIds }, s) => ({
    ...s,
    rooms: [...s.rooms, { id: `r-new-${++added}`, name, capacity, subjectIds }],
  }),
  rename_room: ({ roomId, newName }, s) => ({ ...s, rooms: s.rooms.map((r) => (r.id === roomId ? { ...r, name: newName } : r)) }),
  set_room_capacity: ({ roomId, capacity }, s) => {
    if (capacity > 500) throw domainError('InvalidRoomCapacity');
    return { ...s, rooms: s.rooms.map((r) => (r.id === roomId ? { ...r, capacity } : r)) };
  },
  set_room_subjects: ({ roomId, subjectIds }, s) => ({
    ...s,
    rooms: s.rooms.map((r) => (r.id === roomId ? { ...r, subjectIds } : r)),
  }),
  remove_room: ({ roomId }, s) => ({ ...s, rooms: s.rooms.filter((r) => r.id !== roomId) }),
};

const names = () =>
  screen
    .getAllByRole('row')
    .slice(1)
    .map((row) => within(row).getAllByRole('cell')[0]!.textContent);
const rowOf = (name: string) => within(screen.getByText(name).closest('tr')!);

describe('the Rooms page list', () => {
  it('sorts by name, capacity and specialisation', async () => {
    renderSchoolPage(<RoomsPage />, school());
    await screen.findByText('Lab');
    expect(names()).toEqual(['Lab', 'Room 2', 'Room 10']);
    fireEvent.click(screen.getByRole('button', { name: 'Sort by Capacity' }));
    expect(names()).toEqual(['Lab', 'Room 10', 'Room 2']);
    fireEvent.click(screen.getByRole('button', { name: 'Sort by Specialisation' }));
    expect(names()).toEqual(['Room 10', 'Room 2', 'Lab']);
    expect(rowOf('Room 10').getByText('General-purpose')).toBeInTheDocument();
  });

  it('filters by the room name or the name of a subject it is reserved for', async () => {
    renderSchoolPage(<RoomsPage />, school());
    const filter = await screen.findByRole('searchbox');
    fireEvent.change(filter, { target: { value: 'fisica' } });
    expect(names()).toEqual(['Lab']);
    expect(screen.getByText('1 of 3')).toBeInTheDocument();
    fireEvent.change(filter, { target: { value: 'room' } });
    expect(names()).toEqual(['Room 2', 'Room 10']);
    fireEvent.change(filter, { target: { value: 'gym' } });
    expect(screen.getByText('No matching rooms')).toBeInTheDocument();
    fireEvent.click(screen.getByRole('button', { name: 'Clear filter' }));
    expect(names()).toHaveLength(3);
  });

  it('renames, sets the capacity and the subjects, each with its command', async () => {
    const page = renderSchoolPage(<RoomsPage />, school(), commands);
    fireEvent.click(await screen.findByText('16'));
    const capacity = screen.getByDisplayValue('16');
    fireEvent.change(capacity, { target: { value: '0' } });
    fireEvent.keyDown(capacity, { key: 'Enter' });
    expect(page.sent('set_room_capacity')).toEqual([]);
    fireEvent.click(screen.getByText('16'));
    fireEvent.change(screen.getByDisplayValue('16'), { target: { value: '900' } });
    fireEvent.keyDown(screen.getByDisplayValue('900'), { key: 'Enter' });
    await waitFor(() => expect(screen.getByDisplayValue('900')).toHaveAttribute('title', 'capacity failed'));
    fireEvent.change(screen.getByDisplayValue('900'), { target: { value: '18' } });
    fireEvent.keyDown(screen.getByDisplayValue('18'), { key: 'Enter' });
    expect(await screen.findByText('18')).toBeInTheDocument();
    expect(page.sent('set_room_capacity')[1]).toEqual({ schoolId: 's-1', roomId: 'r-lab', capacity: 18 });

    fireEvent.click(rowOf('Lab').getByRole('button', { name: 'Remove Física' }));
    await waitFor(() => expect(page.sent('set_room_subjects')).toEqual([{ schoolId: 's-1', roomId: 'r-lab', subjectIds: ['sub-art'] }]));
    fireEvent.click(rowOf('Room 10').getByRole('button', { name: '+ Add subject' }));
    fireEvent.click(screen.getByRole('option', { name: 'Music' }));
    await waitFor(() => expect(page.sent('set_room_subjects')[1]).toEqual({ schoolId: 's-1', roomId: 'r-10', subjectIds: ['sub-mus'] }));

    fireEvent.click(screen.getByText('Room 2'));
    fireEvent.change(screen.getByDisplayValue('Room 2'), { target: { value: 'Music room' } });
    fireEvent.keyDown(screen.getByDisplayValue('Music room'), { key: 'Enter' });
    expect(await screen.findByText('Music room')).toBeInTheDocument();
    expect(page.sent('rename_room')).toEqual([{ schoolId: 's-1', roomId: 'r-2', newName: 'Music room' }]);
  });

  it('removes a room after a confirmation without impact lines', async () => {
    const page = renderSchoolPage(<RoomsPage />, school(), commands);
    fireEvent.click(await screen.findByRole('button', { name: 'Remove Lab' }));
    const dialog = await screen.findByRole('dialog');
    expect(within(dialog).queryByRole('list')).toBeNull();
    fireEvent.click(within(dialog).getByRole('button', { name: 'Delete' }));
    expect(await screen.findByRole('status')).toHaveTextContent('Room deleted');
    expect(page.sent('remove_room')).toEqual([{ schoolId: 's-1', roomId: 'r-lab' }]);
  });
});

describe('the room creation dialog', () => {
  it.each([
    ['30', 30],
    ['1', 1],
    ['12 seats', 12],
    ['0', null],
    ['-4', null],
    ['', null],
    ['abc', null],
  ])('reads the capacity %j as %s', (text, capacity) => {
    expect(parseCapacity(text)).toBe(capacity);
  });

  const openDialog = async () => {
    fireEvent.click(await screen.findByRole('button', { name: '+ New room' }));
    return within(await screen.findByRole('dialog'));
  };

  it('with "Create another" keeps capacity and subjects for the next rooms', async () => {
    const page = renderSchoolPage(<RoomsPage />, school(), commands);
    const dialog = await openDialog();
    const name = dialog.getByPlaceholderText('Room name (e.g. Lab 2)');
    const capacity = dialog.getByPlaceholderText('Seats');
    const create = dialog.getByRole('button', { name: 'Create' });
    expect(capacity).toHaveValue(30);
    fireEvent.change(capacity, { target: { value: '24' } });
    fireEvent.click(dialog.getByRole('button', { name: '+ Add subject' }));
    fireEvent.click(screen.getByRole('option', { name: 'Art' }));
    fireEvent.click(dialog.getByRole('switch', { name: 'Create another' }));
    for (const room of ['Studio 1', 'Studio 2', 'Studio 3']) {
      fireEvent.change(name, { target: { value: room } });
      fireEvent.click(create);
      await waitFor(() => expect(name).toHaveValue(''));
      expect(name).toHaveFocus();
    }
    expect(page.sent('add_room')).toEqual(
      ['Studio 1', 'Studio 2', 'Studio 3'].map((room) => ({ schoolId: 's-1', name: room, capacity: 24, subjectIds: ['sub-art'] })),
    );
    expect(capacity).toHaveValue(24);

    fireEvent.click(dialog.getByRole('switch', { name: 'Create another' }));
    fireEvent.change(name, { target: { value: 'Studio 4' } });
    fireEvent.click(create);
    await waitFor(() => expect(screen.queryByRole('dialog')).toBeNull());
    fireEvent.click(screen.getByRole('button', { name: '+ New room' }));
    const again = within(await screen.findByRole('dialog'));
    expect(again.getByPlaceholderText('Seats')).toHaveValue(30);
    expect(again.getByText('General-purpose')).toBeInTheDocument();
  });

  it('remembers "Create another" across mounts of the page', async () => {
    const first = renderSchoolPage(<RoomsPage />, school(), commands);
    fireEvent.click((await openDialog()).getByRole('switch', { name: 'Create another' }));
    first.view.unmount();
    renderSchoolPage(<RoomsPage />, school(), commands);
    expect((await openDialog()).getByRole('switch', { name: 'Create another' })).toHaveAttribute('aria-checked', 'true');
    fireEvent.click(screen.getByRole('switch', { name: 'Create another' }));
  });

  it('is submitted only with a name and a capacity above 0', async () => {
    renderSchoolPage(<RoomsPage />, school({ subjects: [] }), commands);
    const dialog = await openDialog();
    const create = dialog.getByRole('button', { name: 'Create' });
    expect(dialog.queryByText('Specialised for (optional)')).toBeNull();
    fireEvent.change(dialog.getByPlaceholderText('Room name (e.g. Lab 2)'), { target: { value: '  ' } });
    expect(create).toBeDisabled();
    fireEvent.change(dialog.getByPlaceholderText('Room name (e.g. Lab 2)'), { target: { value: 'Hall' } });
    expect(create).toBeEnabled();
    fireEvent.change(dialog.getByPlaceholderText('Seats'), { target: { value: '0' } });
    expect(create).toBeDisabled();
  });

  it('keeps everything as it was when the school refuses the room', async () => {
    renderSchoolPage(<RoomsPage />, school(), {
      add_room: () => {
        throw domainError('DuplicatedRoomName');
      },
    });
    const dialog = await openDialog();
    fireEvent.change(dialog.getByPlaceholderText('Room name (e.g. Lab 2)'), { target: { value: 'Lab' } });
    fireEvent.click(dialog.getByRole('button', { name: 'Create' }));
    expect(await screen.findByRole('alert')).toHaveTextContent('Room name is already in use.');
    expect(dialog.getByPlaceholderText('Room name (e.g. Lab 2)')).toHaveValue('Lab');
  });

  it('with no rooms shows the empty state whose action opens the dialog', async () => {
    renderSchoolPage(<RoomsPage />, school({ rooms: [] }));
    expect(await screen.findByText('No rooms yet')).toBeInTheDocument();
    fireEvent.click(screen.getByRole('button', { name: 'Add room' }));
    expect(await screen.findByRole('dialog')).toBeInTheDocument();
  });
});
