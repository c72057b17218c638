import { fireEvent, screen, waitFor, within } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import type { RosterSolution, SchoolDetail } from '../commands/records';
import { address } from '../test/renderWithProviders';
import { classGroup, requirement, roster, schoolDetail, slot, subject, teacher } from '../test/schools';
import OverviewPage from './OverviewPage';
import { readinessItems, readinessSummary } from './overview/readiness';
import { renderSchoolPage } from './common/pageTestKit';

// Every step of the setup done once.
const complete = (parts: Partial<SchoolDetail> = {}) =>
  schoolDetail('s-1', 'IES One', {
    bellSchedule: [slot('ts-1', 'Monday', '08:00')],
    departments: [{ id: 'd-1', name: 'Sciences' }],
    teachers: [teacher('t-1', 'Ada')],
    subjects: [subject('sub-1', 'Physics', 'PHY')],
    rooms: [{ id: 'r-1', name: 'Lab', capacity: 20, subjectIds: [] }],
    classGroups: [classGroup('g-1', '1A', [requirement('sub-1', 3)])],
    ...parts,
  });

describe('the readiness checklist', () => {
  it('counts each step, the assignments in weekly slots', () => {
    const school = complete({
      classGroups: [
        classGroup('g-1', '1A', [requirement('sub-1', 3), requirement('sub-2', 2)]),
        classGroup('g-2', '1B', [requirement('sub-1', 4)]),
      ],
    });
    expect(readinessItems(school).map((item) => [item.route, item.count])).toEqual([
      ['/bell-schedule', 1],
      ['/departments', 1],
      ['/teachers', 1],
      ['/subjects', 1],
      ['/rooms', 1],
      ['/classes', 2],
      ['/assignments', 9],
    ]);
  });

  it.each([
    ['every step', complete(), { ready: 7, total: 7, progress: 100 }],
    ['a requirement of 0 slots', complete({ classGroups: [classGroup('g-1', '1A', [requirement('sub-1', 0)])] }), { ready: 6, total: 7, progress: 86 }],
    ['an empty school', schoolDetail('s-1', 'Empty'), { ready: 0, total: 7, progress: 0 }],
    ['only a bell schedule', schoolDetail('s-1', 'B', { bellSchedule: [slot('ts-1', 'Monday', '08:00')] }), { ready: 1, total: 7, progress: 14 }],
  ])('with %s', (_, school, summary) => {
    expect(readinessSummary(readinessItems(school))).toEqual(summary);
  });
});

describe('the Overview page', () => {
  const items = () => within(screen.getByRole('list')).getAllByRole('button');

  it('marks the satisfied steps and tells the steps left', async () => {
    renderSchoolPage(<OverviewPage />, complete({ rooms: [], teachers: [] }));
    expect(await screen.findByText('5 of 7 ready')).toBeInTheDocument();
    expect(screen.getByRole('progressbar')).toHaveAttribute('aria-valuenow', '71');
    expect(items().map((item) => [item.textContent, item.classList.contains('is-ready')])).toEqual([
      ['Bell schedule1→', true],
      ['Departments1→', true],
      ['Teachers0→', false],
      ['Subjects1→', true],
      ['Rooms0→', false],
      ['Classes1→', true],
      ['Assignments3→', true],
    ]);
    expect(screen.getByText('Not ready yet')).toBeInTheDocument();
    expect(screen.getByRole('heading', { name: '2 steps left before you can optimize' })).toBeInTheDocument();
    expect(screen.getByRole('button', { name: 'Open optimizer' })).toBeEnabled();
    expect(screen.queryByRole('button', { name: 'View latest roster' })).toBeNull();
  });

  it('with one step left says so in the singular, the bar at 86 %', async () => {
    renderSchoolPage(<OverviewPage />, complete({ rooms: [] }));
    expect(await screen.findByRole('heading', { name: '1 step left before you can optimize' })).toBeInTheDocument();
    expect(screen.getByRole('progressbar')).toHaveAttribute('aria-valuenow', '86');
  });

  it('once everything is set up invites to run the optimizer', async () => {
    renderSchoolPage(<OverviewPage />, complete());
    expect(await screen.findByText('Ready when you are')).toBeInTheDocument();
    expect(screen.getByRole('heading', { name: 'Generate the weekly roster' })).toBeInTheDocument();
    expect(screen.getByText('Ready when you are').closest('section')).toHaveClass('is-ready');
    fireEvent.click(screen.getByRole('button', { name: 'Run optimizer' }));
    await waitFor(() => expect(address()).toBe('/optimizer'));
  });

  it('leads each step to its page', async () => {
    renderSchoolPage(<OverviewPage />, complete());
    fireEvent.click(await screen.findByRole('button', { name: /^Rooms/ }));
    await waitFor(() => expect(address()).toBe('/rooms'));
  });

  it.each<[RosterSolution['metadata']['status'], string]>([
    ['Optimal', 'overview-roster-optimal'],
    ['Feasible', 'overview-roster-feasible'],
    ['Infeasible', 'overview-roster-infeasible'],
    ['Unknown', 'overview-roster-unknown'],
    ['Incomplete', 'overview-roster-incomplete'],
  ])('shows a %s roster with its figures', async (status, edge) => {
    const latest = roster(status, 3);
    latest.metadata.elapsedSecs = 12.345;
    renderSchoolPage(<OverviewPage />, complete(), {}, { roster: latest });
    const panel = (await screen.findByRole('heading', { name: 'Latest roster' })).closest('section')!;
    expect(panel).toHaveClass(edge);
    expect(within(panel).getByText('Sessions placed').nextSibling).toHaveTextContent('3');
    expect(within(panel).getByText('Wall time').nextSibling).toHaveTextContent('12.35 s');
    fireEvent.click(screen.getByRole('button', { name: 'View latest roster' }));
    await waitFor(() => expect(address()).toBe('/results'));
  });

  it('asks for a school while none is selected', async () => {
    renderSchoolPage(<OverviewPage />, complete(), {}, { selected: false });
    expect(await screen.findByText('No school selected')).toBeInTheDocument();
  });
});
