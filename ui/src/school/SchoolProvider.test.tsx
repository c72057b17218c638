import { act, screen, waitFor } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { storageKeys } from '../preferences/storage';
import { installFakeBridge } from '../test/fakeBridge';
import { probe } from '../test/probe';
import { renderWithProviders } from '../test/renderWithProviders';
import { roster, schoolCommands, schoolDetail } from '../test/schools';
import { useSchool } from './SchoolProvider';

const north = schoolDetail('s-north', 'IES North');
const south = schoolDetail('s-south', 'IES South');

async function start(stored: string | null = null, rosters = {}) {
  if (stored) localStorage.setItem(storageKeys.activeSchoolId, stored);
  const store = schoolCommands([north, south], rosters);
  const bridge = installFakeBridge(store.handlers);
  const school = probe(useSchool);
  renderWithProviders(<school.Probe />);
  await waitFor(() => expect(school.value().loading).toBe(false));
  return { bridge, store, school: school.value };
}

describe('SchoolProvider at start', () => {
  it('lists the schools and selects none when none was remembered', async () => {
    const { school, bridge } = await start();
    expect(school().schools.map((s) => s.name)).toEqual(['IES North', 'IES South']);
    expect(school().current).toBeNull();
    expect(bridge.commandsCalled()).toEqual(['list_schools']);
  });

  it('selects the remembered school with its saved roster', async () => {
    const saved = roster();
    const { school } = await start('s-south', { 's-south': saved });
    expect(school().current?.name).toBe('IES South');
    expect(school().roster).toEqual(saved);
  });

  it('forgets a remembered school that no longer exists', async () => {
    const { school } = await start('s-gone');
    expect(school().current).toBeNull();
    expect(localStorage.getItem(storageKeys.activeSchoolId)).toBeNull();
    expect(await screen.findByRole('alert')).toHaveTextContent('school not found');
  });
});

describe('SchoolProvider operations', () => {
  it('remembers a selected school and shows no roster of another school', async () => {
    const { school } = await start('s-north', { 's-north': roster() });
    await act(() => school().selectSchool('s-south'));
    expect(school().current?.id).toBe('s-south');
    expect(school().roster).toBeNull();
    expect(localStorage.getItem(storageKeys.activeSchoolId)).toBe('s-south');
  });

  it('creates a school, lists it and selects it', async () => {
    const { school } = await start();
    await act(() => school().createSchool('IES West'));
    expect(school().schools.map((s) => s.name)).toContain('IES West');
    expect(school().current?.name).toBe('IES West');
    expect(screen.getByRole('status')).toHaveTextContent('Created IES West');
  });

  it('passes a failed create on to the caller after showing it', async () => {
    const { school } = await start();
    let failure: unknown;
    await act(() => school().createSchool('  ').catch((error: unknown) => (failure = error)));
    expect(failure).toEqual({ kind: 'invalidArgument', detail: 'name is required' });
    expect(screen.getByRole('alert')).toHaveTextContent('name is required');
  });

  it('copies a school and selects the copy', async () => {
    const { school } = await start('s-north');
    await act(() => school().copySchool('s-north', 'Copy of IES North'));
    expect(school().current?.name).toBe('Copy of IES North');
    expect(school().schools).toHaveLength(3);
    expect(screen.getByRole('status')).toHaveTextContent('Copied Copy of IES North');
  });

  it('renames a school that is not current in the list only', async () => {
    const { school } = await start('s-north');
    await act(() => school().renameSchool('s-south', 'IES Sur'));
    expect(school().schools.map((s) => s.name)).toEqual(['IES North', 'IES Sur']);
    expect(school().current?.name).toBe('IES North');
  });

  it('renames the current school in place', async () => {
    const { school } = await start('s-north');
    await act(() => school().renameSchool('s-north', 'IES Norte'));
    expect(school().current?.name).toBe('IES Norte');
  });

  it('deleting the current school leaves none selected and forgets it', async () => {
    const { school } = await start('s-north', { 's-north': roster() });
    await act(() => school().deleteSchool('s-north'));
    expect(school().current).toBeNull();
    expect(school().roster).toBeNull();
    expect(localStorage.getItem(storageKeys.activeSchoolId)).toBeNull();
    expect(school().schools.map((s) => s.id)).toEqual(['s-south']);
    expect(screen.getByRole('status')).toHaveTextContent('Deleted IES North');
  });

  it('names a deleted school missing from the list generically', async () => {
    const { school, store } = await start();
    store.schools.set('s-hidden', schoolDetail('s-hidden', 'Hidden'));
    await act(() => school().deleteSchool('s-hidden'));
    expect(screen.getByRole('status')).toHaveTextContent('School deleted');
  });

  it('mutateSchool makes the answer current, or shows the failure and answers false', async () => {
    const { school } = await start('s-north');
    const changed = schoolDetail('s-north', 'IES North', {
      departments: [{ id: 'd-1', name: 'Science' }],
    });
    await expect(act(() => school().mutateSchool(async () => changed))).resolves.toBe(true);
    expect(school().current).toEqual(changed);

    const failing = async () => {
      throw { kind: 'domain', detail: { code: 'DuplicatedDepartmentName' } };
    };
    await expect(act(() => school().mutateSchool(failing))).resolves.toBe(false);
    expect(school().current).toEqual(changed);
    expect(screen.getByRole('alert')).toHaveTextContent(/department/i);
  });

  it('mutateSchool keeps the shown school when the answer is for one the user has left', async () => {
    const { school } = await start('s-north');
    let answer!: (detail: ReturnType<typeof schoolDetail>) => void;
    const pending = school().mutateSchool(() => new Promise((resolve) => (answer = resolve)));
    await act(() => school().selectSchool('s-south'));
    await act(async () => {
      answer(schoolDetail('s-north', 'IES North'));
      await pending;
    });
    expect(school().current?.id).toBe('s-south');
  });
});
