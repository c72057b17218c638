import { act, fireEvent, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { describe, expect, it } from 'vitest';
import type { RosterPin, SchoolDetail } from '../commands/records';
import { storageKeys } from '../preferences/storage';
import { installFakeBridge, type FakeBridge } from '../test/fakeBridge';
import { renderWithProviders } from '../test/renderWithProviders';
import { schoolCommands } from '../test/schools';
import PinsPage from './PinsPage';
import { band, pinsSchool, session } from './pins/pinsTestSchool';

const sameIdentity = (a: RosterPin, b: RosterPin) => JSON.stringify(a) === JSON.stringify(b);

// The page over a stored school whose pin commands change the stored pins,
// as the shell does; `failPins` refuses them instead.
async function showPins(school: SchoolDetail, { failPins = false } = {}) {
  localStorage.setItem(storageKeys.activeSchoolId, school.id);
  const store = schoolCommands([school]);
  const change = (update: (pins: RosterPin[], sent: RosterPin[]) => RosterPin[]) => (args: Record<string, unknown>) => {
    if (failPins) throw { kind: 'domain', detail: { code: 'RosterPinConflict' } };
    const stored = store.schools.get(school.id)!;
    const changed = { ...stored, rosterPins: update(stored.rosterPins, args.pins as RosterPin[]) };
    store.schools.set(school.id, changed);
    return changed;
  };
  const bridge = installFakeBridge({
    ...store.handlers,
    pin_roster_slots: change((pins, sent) => [...pins, ...sent]),
    unpin_roster_slots: change((pins, sent) => pins.filter((pin) => !sent.some((gone) => sameIdentity(pin, gone)))),
  });
  renderWithProviders(<PinsPage />, { route: '/pins' });
  await screen.findByRole('table');
  // The table can be found before React has run the page's effects (the
  // arrow-key listener among them) when the machine is busy.
  await act(async () => {});
  return bridge;
}

const sent = (bridge: FakeBridge, command: string) =>
  bridge.calls.filter((call) => call.command === command).map((call) => call.args);
const cell = (day: number, time: string) => {
  const row = screen.getByRole('rowheader', { name: new RegExp(`^${time}`) }).closest('tr')!;
  return row.querySelectorAll('td')[day]!;
};
const menuItems = () => screen.queryAllByRole('menuitem').map((item) => item.textContent);
const groupSelect = () => screen.getByRole('button', { name: 'Class group' });

describe('PinsPage', () => {
  it('draws the week of the first group with breaks, blocked and empty slots', async () => {
    await showPins(pinsSchool([session('sMat', 'mon1'), band('mon2')]));
    expect(groupSelect()).toHaveTextContent('1A');
    expect(screen.getAllByRole('columnheader').map((header) => header.textContent)).toEqual([
      'Time',
      'Monday',
      'Tuesday',
    ]);
    expect(screen.getAllByRole('rowheader').map((header) => header.textContent)).toEqual([
      '08:00–09:00',
      '09:00–10:00',
      '10:00–10:30',
      '10:30–11:30',
      '11:30–12:30',
    ]);
    expect(cell(0, '10:00')).toHaveClass('is-break');
    expect(cell(0, '10:00')).toHaveTextContent('Break');
    expect(cell(1, '09:00')).toHaveClass('is-blocked');
    expect(cell(1, '09:00')).toHaveTextContent('Blocked');
    expect(cell(1, '10:30')).toHaveClass('is-void');
    const chip = within(cell(0, '08:00')).getByRole('button', { name: /Maths/ });
    expect(chip).toHaveClass('assignment-card');
    expect(chip).toHaveAttribute('title', 'Pinned — click to unpin');
    expect(within(cell(0, '09:00')).getByRole('button', { name: /Options/ })).toHaveClass('assignment-card-elective');
    expect(screen.getByRole('button', { name: /2 pinned/ })).toHaveAttribute('title', 'Remove pins');
  });

  it('pins the run chosen in the menu of a slot and names it in a notice', async () => {
    const bridge = await showPins(pinsSchool());
    expect(screen.queryByRole('button', { name: /pinned/ })).toBeNull();
    fireEvent.click(cell(0, '08:00'), { clientX: 40, clientY: 50 });
    expect(menuItems()).toEqual([
      'Pin Maths here (2-slot block)',
      'Pin Maths here',
      'Pin Biology here',
      'Pin Art here (3-slot block)',
      'Pin Options here (2-slot band)',
    ]);
    await userEvent.click(screen.getByRole('menuitem', { name: 'Pin Art here (3-slot block)' }));
    expect(screen.queryByRole('menu')).toBeNull();
    expect(sent(bridge, 'pin_roster_slots')).toEqual([
      { schoolId: 'school-1', pins: ['mon1', 'mon2', 'mon3'].map((slot) => session('sArt', slot)) },
    ]);
    expect(await screen.findByText('Art pinned')).toBeInTheDocument();
    expect(within(cell(0, '10:30')).getByRole('button', { name: /Art/ })).toBeInTheDocument();
    expect(screen.getByRole('button', { name: /3 pinned/ })).toBeInTheDocument();
  });

  it('opens the same menu on a secondary click, and none where nothing can be pinned', async () => {
    await showPins(pinsSchool(['mon1', 'mon2', 'tue1', 'mon3'].map((slot) => session('sBio', slot))));
    fireEvent.contextMenu(cell(0, '11:30'));
    expect(menuItems()).toEqual(['Pin Maths here']);
    fireEvent.keyDown(document, { key: 'Escape' });
    await userEvent.click(screen.getByRole('button', { name: 'Class group' }));
    await userEvent.click(screen.getByRole('option', { name: '10A' }));
    fireEvent.click(cell(0, '08:00'));
    expect(screen.queryByRole('menu')).toBeNull();
  });

  it('unpins the whole block of a chip, without reaching the slot below it', async () => {
    const bridge = await showPins(pinsSchool(['mon1', 'mon2', 'mon3'].map((slot) => session('sArt', slot))));
    fireEvent.click(within(cell(0, '09:00')).getByRole('button', { name: /Art/ }));
    expect(menuItems()).toEqual(['Unpin the 3-slot block']);
    await userEvent.click(screen.getByRole('menuitem'));
    expect(sent(bridge, 'unpin_roster_slots')).toEqual([
      { schoolId: 'school-1', pins: ['mon1', 'mon2', 'mon3'].map((slot) => session('sArt', slot)) },
    ]);
    await waitFor(() => expect(within(cell(0, '08:00')).queryByRole('button')).toBeNull());
    expect(screen.queryByRole('status')).toBeNull();
  });

  it('clears every pin of the group, its bands included, after a confirmation', async () => {
    const pins = [session('sMat', 'mon1'), band('mon3'), band('mon4'), session('sMat', 'mon1', 'g10A')];
    const bridge = await showPins(pinsSchool(pins));
    await userEvent.click(screen.getByRole('button', { name: /3 pinned/ }));
    const dialog = screen.getByRole('dialog');
    expect(within(dialog).getByText('Remove pins', { selector: 'h2' })).toBeInTheDocument();
    expect(dialog).toHaveTextContent(
      'Remove the 3 pins affecting 1A? The next solve will place those sessions freely again.',
    );
    await userEvent.click(within(dialog).getByRole('button', { name: 'Remove pins' }));
    await waitFor(() => expect(screen.queryByRole('button', { name: /pinned/ })).toBeNull());
    expect(sent(bridge, 'unpin_roster_slots')).toEqual([{ schoolId: 'school-1', pins: pins.slice(0, 3) }]);
  });

  it('shows a refused pin as an error and changes nothing', async () => {
    const bridge = await showPins(pinsSchool(), { failPins: true });
    fireEvent.click(cell(0, '11:30'));
    await userEvent.click(screen.getByRole('menuitem', { name: 'Pin Maths here' }));
    expect(await screen.findByRole('alert')).toBeInTheDocument();
    expect(sent(bridge, 'pin_roster_slots')).toHaveLength(1);
    expect(screen.queryByText('Maths pinned')).toBeNull();
    expect(within(cell(0, '11:30')).queryByRole('button')).toBeNull();
  });

  it('steps through the groups with the arrow keys, wrapping around, but not while typing or in a menu', async () => {
    await showPins(pinsSchool());
    fireEvent.keyDown(document.body, { key: 'ArrowLeft' });
    expect(groupSelect()).toHaveTextContent('10A');
    fireEvent.keyDown(document.body, { key: 'ArrowRight' });
    expect(groupSelect()).toHaveTextContent('1A');
    fireEvent.keyDown(document.body, { key: 'ArrowRight', ctrlKey: true });
    expect(groupSelect()).toHaveTextContent('1A');

    const field = document.createElement('input');
    document.body.append(field);
    fireEvent.keyDown(field, { key: 'ArrowRight' });
    expect(groupSelect()).toHaveTextContent('1A');
    field.remove();

    fireEvent.click(cell(0, '08:00'));
    fireEvent.keyDown(document.body, { key: 'ArrowRight' });
    expect(groupSelect()).toHaveTextContent('1A');
  });

  it('asks for class slots first when the week has none', async () => {
    localStorage.setItem(storageKeys.activeSchoolId, 'school-1');
    installFakeBridge(schoolCommands([pinsSchool([], { bellSchedule: [] })]).handlers);
    renderWithProviders(<PinsPage />, { route: '/pins' });
    expect(await screen.findByText('Add class slots to the bell schedule first.')).toBeInTheDocument();
  });

  it('shows the no-school state without a school', async () => {
    installFakeBridge(schoolCommands([]).handlers);
    renderWithProviders(<PinsPage />, { route: '/pins' });
    expect(await screen.findByText('No school selected')).toBeInTheDocument();
  });
});
