import { screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { Route, Routes } from 'react-router';
import { describe, expect, it } from 'vitest';
import type { RosteringObjectives } from '../../commands/records';
import { goTo } from '../../test/renderWithProviders';
import { schoolDetail } from '../../test/schools';
import { renderPage } from '../common/pageTestKit';
import TuningPage from './TuningPage';

const stored = schoolDetail('s-1', 'IES Test').rosteringObjectives;
const withObjectives = (parts: Partial<RosteringObjectives>) =>
  schoolDetail('s-1', 'IES Test', { rosteringObjectives: { ...stored, ...parts } });

const stepper = (label: string) => within(screen.getByRole('textbox', { name: label }).closest('.stepper') as HTMLElement);

describe('the tuning page', () => {
  it('counts the active goals, never the hard rules', async () => {
    await renderPage(<TuningPage />, withObjectives({ minDailyTeachingSlots: { enabled: true, minimum: 2 } }));
    expect(screen.getByText('3 of 3 objectives active')).toBeInTheDocument();
    await userEvent.click(screen.getByRole('switch', { name: 'Enable Compact class-group days' }));
    expect(screen.getByText('2 of 3 objectives active')).toBeInTheDocument();
    expect(screen.getByRole('switch', { name: 'Enable Compact class-group days' }).closest('.objective-row')).toHaveClass('is-off');
  });

  it('sends the whole record with every change', async () => {
    const page = await renderPage(<TuningPage />, withObjectives({}));
    await userEvent.click(screen.getByRole('switch', { name: 'Enable Maximum in-school slots per week' }));
    await userEvent.click(stepper('Maximum slots per week').getByRole('button', { name: 'Increase' }));
    await userEvent.click(screen.getByRole('switch', { name: 'Ignore break gaps unless on-call' }));
    await userEvent.click(stepper('Duties').getByRole('button', { name: 'Increase' }));
    await waitFor(() => expect(page.sent('set_rostering_objectives')).toHaveLength(4));
    const sent = page.sent('set_rostering_objectives').map((args) => args.objectives);
    expect(sent[0]).toEqual({ ...stored, maxWeeklyInSchoolSlots: { enabled: true, maximum: 25, ignoreBreakGaps: false } });
    expect(sent[3]).toEqual({
      ...stored,
      maxWeeklyInSchoolSlots: { enabled: true, maximum: 26, ignoreBreakGaps: true },
      solverBalance: { ...stored.solverBalance, duties: 3 },
    });
    expect(screen.getByText('Firm')).toBeInTheDocument();
  });

  it('keeps the figures of an objective that is off usable', async () => {
    const page = await renderPage(<TuningPage />, withObjectives({}));
    await userEvent.click(stepper('Minimum slots per working day').getByRole('button', { name: 'Increase' }));
    await waitFor(() =>
      expect(page.sent('set_rostering_objectives')).toEqual([
        { objectives: { ...stored, minDailyTeachingSlots: { enabled: false, minimum: 3 } } },
      ]),
    );
  });

  it.each([
    ['Minimum slots per working day', { minDailyTeachingSlots: { enabled: true, minimum: 8 } }, 'Increase'],
    ['Minimum slots per working day', { minDailyTeachingSlots: { enabled: true, minimum: 1 } }, 'Decrease'],
    ['Maximum slots per week', { maxWeeklyInSchoolSlots: { enabled: true, maximum: 1, ignoreBreakGaps: false } }, 'Decrease'],
    ['Preferences', { solverBalance: { ...stored.solverBalance, preferences: 4 } }, 'Increase'],
    ['Curriculum completeness', { solverBalance: { ...stored.solverBalance, curriculum: 0 } }, 'Decrease'],
  ] as const)('stops %s at its limit', async (label, parts, button) => {
    await renderPage(<TuningPage />, withObjectives(parts));
    expect(stepper(label).getByRole('button', { name: button })).toBeDisabled();
  });

  it('names each weight’s level', async () => {
    await renderPage(
      <TuningPage />,
      withObjectives({ solverBalance: { curriculum: 4, availabilityBlocks: 0, capsAndMinimums: 1, duties: 2, preferences: 3 } }),
    );
    expect([...document.querySelectorAll('.balance-level')].map((level) => level.textContent)).toEqual([
      'Near-inviolable',
      'Barely matters',
      'Flexible',
      'Balanced',
      'Firm',
    ]);
  });
});

describe('the tuning page as a route', () => {
  it('shows a refused choice until the page is shown again, then the school’s objectives', async () => {
    await renderPage(
      <Routes>
        <Route path="/tuning" element={<TuningPage />} />
        <Route path="*" element={<h1>Elsewhere</h1>} />
      </Routes>,
      withObjectives({}),
      {
        route: '/tuning',
        handlers: {
          set_rostering_objectives: () => {
            throw { kind: 'persistence', detail: 'disk full' };
          },
        },
      },
    );
    await userEvent.click(screen.getByRole('switch', { name: 'Enable Compact teacher days' }));
    expect(await screen.findByText('disk full')).toBeInTheDocument();
    expect(screen.getByRole('switch', { name: 'Enable Compact teacher days' })).toHaveAttribute('aria-checked', 'false');
    await goTo('/overview');
    await goTo('/tuning');
    expect(await screen.findByRole('switch', { name: 'Enable Compact teacher days' })).toHaveAttribute('aria-checked', 'true');
  });
});
