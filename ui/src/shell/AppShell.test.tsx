import { act, fireEvent, screen, waitFor, within } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { storageKeys } from '../preferences/storage';
import { installFakeBridge } from '../test/fakeBridge';
import { address, renderWithProviders } from '../test/renderWithProviders';
import { schoolCommands, schoolDetail } from '../test/schools';
import { AppRoutes } from './AppRoutes';

function renderApp(route: string, { selected = false } = {}) {
  if (selected) localStorage.setItem(storageKeys.activeSchoolId, 's-1');
  const store = schoolCommands([
    schoolDetail('s-1', 'IES One', {
      followsGroups: [],
      departments: [
        { id: 'd-1', name: 'Sciences' },
        { id: 'd-2', name: 'Languages' },
      ],
    }),
  ]);
  installFakeBridge(store.handlers);
  return renderWithProviders(<AppRoutes />, { route });
}

const link = (name: string) => screen.getByRole('link', { name: new RegExp(`^${name}`) });
const badge = (name: string) => link(name).querySelector('.sidebar-link-count')?.textContent ?? null;

describe('the routes', () => {
  it.each([
    ['/', '/overview', 'Overview'],
    ['/electives', '/assignments', 'Assignments'],
    ['/teachers', '/teachers', 'Teachers'],
  ])('%s lands on %s', async (route, landing, title) => {
    renderApp(route);
    await waitFor(() => expect(address()).toBe(landing));
    expect(await screen.findByRole('heading', { name: title })).toBeInTheDocument();
    expect(link(title)).toHaveClass('sidebar-link', 'is-active');
  });
});

describe('the sidebar', () => {
  it('shows no badges without a school', async () => {
    renderApp('/overview');
    await screen.findByRole('heading', { name: 'Overview' });
    expect(document.querySelectorAll('.sidebar-link-count')).toHaveLength(0);
  });

  it("counts the current school's entities, leaving out empty complementaries", async () => {
    renderApp('/overview', { selected: true });
    await waitFor(() => expect(badge('Departments')).toBe('2'));
    expect(badge('Follows')).toBe('0');
    expect(badge('Complementaries')).toBeNull();
    expect(badge('Assignments')).toBeNull();
    expect(badge('Run optimizer')).toBeNull();
    expect(link('Run optimizer')).toHaveClass('is-featured');
  });

  it('lists the entries in navigation order, History and Settings at the bottom', async () => {
    renderApp('/overview');
    await screen.findByRole('heading', { name: 'Overview' });
    const names = within(screen.getByRole('navigation'))
      .getAllByRole('link')
      .map((entry) => entry.querySelector('.sidebar-link-label')!.textContent);
    expect(names).toEqual([
      'Overview', 'Bell schedule', 'Departments', 'Teachers', 'Subjects', 'Rooms', 'Classes',
      'Assignments', 'Complementaries', 'Simultaneous', 'Follows', 'Tuning', 'Pins',
      'Run optimizer', 'Results', 'History', 'Settings',
    ]);
  });

  it('marks the brand block and the top bar as window drag regions', async () => {
    renderApp('/overview');
    await screen.findByRole('heading', { name: 'Overview' });
    const regions = [...document.querySelectorAll('[data-quorvel-drag-region]')].map((e) => e.className);
    expect(regions).toEqual(['sidebar-brand', 'topbar', 'topbar-left', 'topbar-label eyebrow']);
  });
});

describe('the palette shortcut', () => {
  it.each([
    ['Ctrl+K', { ctrlKey: true, key: 'k' }],
    ['Cmd+K', { metaKey: true, key: 'K' }],
  ])('%s opens and closes the palette', async (_, keys) => {
    renderApp('/overview');
    await screen.findByRole('heading', { name: 'Overview' });
    act(() => void fireEvent.keyDown(window, keys));
    expect(screen.getByRole('dialog', { name: 'Command palette' })).toBeInTheDocument();
    act(() => void fireEvent.keyDown(window, keys));
    expect(screen.queryByRole('dialog', { name: 'Command palette' })).toBeNull();
  });
});
