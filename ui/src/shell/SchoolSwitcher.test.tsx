import { fireEvent, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { describe, expect, it } from 'vitest';
import { storageKeys } from '../preferences/storage';
import { installFakeBridge } from '../test/fakeBridge';
import { renderWithProviders } from '../test/renderWithProviders';
import { schoolCommands, schoolDetail } from '../test/schools';
import { isNewName } from './SchoolSwitcher';
import { TopBar } from './TopBar';

const demo = schoolDetail('s-demo', 'Demo School');
const other = schoolDetail('s-other', 'IES Other');

async function renderSwitcher(schools = [demo, other], selected: string | null = null) {
  if (selected) localStorage.setItem(storageKeys.activeSchoolId, selected);
  const store = schoolCommands(schools);
  const bridge = installFakeBridge(store.handlers);
  renderWithProviders(<TopBar />);
  const toggle = screen.getByTestId('school-switcher');
  await waitFor(() => expect(bridge.commandsCalled()).toContain('list_schools'));
  if (selected) await waitFor(() => expect(toggle).not.toHaveTextContent('Select a school'));
  return { store, bridge, toggle };
}

async function openSwitcher(toggle: HTMLElement) {
  await userEvent.click(toggle);
  return screen.getByRole('listbox');
}

const rows = () => screen.getAllByRole('option').map((row) => within(row).getAllByRole('button')[0]!.textContent);

describe('the school switcher', () => {
  it('asks to pick a school, or says there is none yet', async () => {
    const { toggle } = await renderSwitcher();
    await waitFor(() => expect(toggle).toHaveTextContent('Select a school…'));
    expect(toggle).toHaveAttribute('aria-haspopup', 'listbox');
    expect(toggle).toHaveAttribute('aria-expanded', 'false');

    const listbox = await openSwitcher(toggle);
    expect(toggle).toHaveAttribute('aria-expanded', 'true');
    expect(rows()).toEqual(['Demo School', 'IES Other']);
    expect(within(listbox).queryByText('✓')).toBeNull();
  });

  it('says so when there are no schools', async () => {
    const { toggle } = await renderSwitcher([]);
    await waitFor(() => expect(toggle).toHaveTextContent('No schools yet'));
    await openSwitcher(toggle);
    expect(screen.getByText('Create your first school below.')).toBeInTheDocument();
  });

  it('selects a school and closes', async () => {
    const { toggle } = await renderSwitcher();
    await openSwitcher(toggle);
    await userEvent.click(screen.getByRole('button', { name: 'IES Other' }));
    expect(screen.queryByRole('listbox')).toBeNull();
    await waitFor(() => expect(toggle).toHaveTextContent('IES Other'));
    expect(localStorage.getItem(storageKeys.activeSchoolId)).toBe('s-other');

    await openSwitcher(toggle);
    const current = screen.getAllByRole('option').find((row) => row.getAttribute('aria-selected') === 'true');
    expect(current).toHaveTextContent('IES Other');
    expect(current).toHaveTextContent('✓');
  });

  it('creates a school from a trimmed name and selects it', async () => {
    const { toggle } = await renderSwitcher();
    await openSwitcher(toggle);
    await userEvent.click(screen.getByRole('button', { name: '+ New school' }));
    const create = screen.getByRole('button', { name: 'Create' });
    expect(create).toBeDisabled();
    const input = screen.getByPlaceholderText('School name');
    await userEvent.type(input, '   ');
    expect(create).toBeDisabled();
    await userEvent.type(input, 'IES West  ');
    await userEvent.click(create);

    await waitFor(() => expect(screen.queryByRole('listbox')).toBeNull());
    await waitFor(() => expect(toggle).toHaveTextContent('IES West'));
    await openSwitcher(toggle);
    expect(rows()).toContain('IES West');
    expect(screen.queryByPlaceholderText('School name')).toBeNull();
  });

  it('keeps the create form with its text when the shell refuses', async () => {
    const { toggle, bridge } = await renderSwitcher();
    bridge.handlers.create_school = () => {
      throw { kind: 'persistence', detail: 'disk full' };
    };
    await openSwitcher(toggle);
    await userEvent.click(screen.getByRole('button', { name: '+ New school' }));
    await userEvent.type(screen.getByPlaceholderText('School name'), 'IES West{Enter}');
    expect(await screen.findByRole('alert')).toHaveTextContent('disk full');
    expect(screen.getByPlaceholderText('School name')).toHaveValue('IES West');
  });

  it('renames a school only to a name that differs by more than case and spaces', async () => {
    const { toggle } = await renderSwitcher([demo, other], 's-demo');
    await openSwitcher(toggle);
    await userEvent.click(screen.getByRole('button', { name: 'Rename Demo School' }));
    const input = screen.getByRole('textbox', { name: 'Rename Demo School' });
    const save = screen.getByRole('button', { name: 'Save' });
    expect(input).toHaveValue('Demo School');
    expect(save).toBeDisabled();
    await userEvent.clear(input);
    await userEvent.type(input, ' demo SCHOOL ');
    expect(save).toBeDisabled();
    await userEvent.clear(input);
    await userEvent.type(input, 'IES Demo');
    await userEvent.click(save);

    await waitFor(() => expect(toggle).toHaveTextContent('IES Demo'));
    expect(screen.queryByRole('listbox')).toBeNull();
  });

  it('copies a school under "Copy of …" and selects the copy', async () => {
    const { toggle } = await renderSwitcher();
    await openSwitcher(toggle);
    await userEvent.click(screen.getByRole('button', { name: 'Copy IES Other' }));
    const input = screen.getByRole('textbox', { name: 'Copy IES Other' });
    expect(input).toHaveValue('Copy of IES Other');
    await userEvent.click(screen.getByRole('button', { name: 'Copy' }));
    await waitFor(() => expect(toggle).toHaveTextContent('Copy of IES Other'));
  });

  it('opens one form at a time', async () => {
    const { toggle } = await renderSwitcher();
    await openSwitcher(toggle);
    await userEvent.click(screen.getByRole('button', { name: 'Rename Demo School' }));
    await userEvent.click(screen.getByRole('button', { name: 'Copy IES Other' }));
    expect(screen.getAllByRole('textbox')).toHaveLength(1);
    await userEvent.click(screen.getByRole('button', { name: '+ New school' }));
    expect(screen.getAllByRole('textbox')).toHaveLength(1);
    expect(screen.getByPlaceholderText('School name')).toBeInTheDocument();
  });

  it('deletes a school after a danger confirmation', async () => {
    const { toggle, bridge } = await renderSwitcher([demo, other], 's-demo');
    await openSwitcher(toggle);
    await userEvent.click(screen.getByRole('button', { name: 'Delete Demo School' }));
    expect(screen.getByRole('heading', { name: 'Delete Demo School?' })).toBeInTheDocument();
    expect(
      screen.getByText('The school and all its data will be removed from this machine.'),
    ).toBeInTheDocument();
    await userEvent.click(screen.getByRole('button', { name: 'Delete' }));

    await waitFor(() => expect(bridge.commandsCalled()).toContain('delete_school'));
    await waitFor(() => expect(toggle).toHaveTextContent('Select a school…'));
    expect(localStorage.getItem(storageKeys.activeSchoolId)).toBeNull();
  });

  it('deletes nothing when the confirmation is cancelled', async () => {
    const { toggle, bridge } = await renderSwitcher();
    await openSwitcher(toggle);
    await userEvent.click(screen.getByRole('button', { name: 'Delete Demo School' }));
    await userEvent.click(screen.getByRole('button', { name: 'Cancel' }));
    expect(bridge.commandsCalled()).not.toContain('delete_school');
  });

  it.each([
    ['Escape', () => userEvent.keyboard('{Escape}')],
    ['a press outside', () => fireEvent.mouseDown(document.body)],
    ['its button', () => userEvent.click(screen.getByTestId('school-switcher'))],
  ])('closes with its forms on %s', async (_, close) => {
    const { toggle } = await renderSwitcher();
    await openSwitcher(toggle);
    await userEvent.click(screen.getByRole('button', { name: '+ New school' }));
    await close();
    expect(screen.queryByRole('listbox')).toBeNull();
    await openSwitcher(toggle);
    expect(screen.queryByPlaceholderText('School name')).toBeNull();
  });
});

describe('isNewName', () => {
  it.each([
    ['IES Sur', 'IES Norte', true],
    ['ies norte', 'IES Norte', false],
    ['  IES NORTE ', 'IES Norte', false],
    ['   ', 'IES Norte', false],
    ['IES Norte 2', 'IES Norte', true],
  ])('%j after %j: %s', (name, original, expected) => {
    expect(isNewName(name, original)).toBe(expected);
  });
});
