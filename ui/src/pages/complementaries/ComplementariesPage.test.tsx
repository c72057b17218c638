import { screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { beforeAll, describe, expect, it } from 'vitest';
import type { ComplementaryActivityDto } from '../../commands/records';
import { setModuleLanguage, translate } from '../../i18n/translate';
import { schoolDetail, teacher } from '../../test/schools';
import { renderPage, type Scope } from '../common/pageTestKit';
import { activitySearchText, isValidActivityCode, participantsText } from './complementaryRules';
import ComplementariesPage from './ComplementariesPage';
import { canCreateActivity } from './NewActivityDialog';

const teachers = [teacher('t1', 'Ana Puig'), teacher('t2', 'Pau Vidal')];
const teachersById = new Map(teachers.map((one) => [one.id, one]));

const activity = (id: string, parts: Partial<ComplementaryActivityDto> = {}): ComplementaryActivityDto => ({
  id,
  name: 'Family attention',
  code: 'FAM',
  color: '#2f4ea8',
  weeklyHours: 1,
  participants: { kind: 'all' },
  scheduling: 'independent',
  countsAsTeachingLoad: false,
  ...parts,
});

const school = (activities: ComplementaryActivityDto[] = []) =>
  schoolDetail('s-1', 'IES Test', { teachers, complementaryActivities: activities });

describe('the activity rules', () => {
  beforeAll(() => setModuleLanguage('en'));

  it.each([
    ['', true],
    ['   ', true],
    ['FAM', true],
    [' abcd ', true],
    ['ÀÑ', true],
    ['ΑΒΓ', true],
    ['ABCDE', false],
    ['A1', false],
    ['A B', false],
  ])('the code %j is valid: %s', (code, expected) => {
    expect(isValidActivityCode(code)).toBe(expected);
    expect(canCreateActivity({ name: 'Coordination', code, hours: 1 })).toBe(expected);
  });

  it('need a name and an hour a week', () => {
    expect(canCreateActivity({ name: '  ', code: '', hours: 1 })).toBe(false);
    expect(canCreateActivity({ name: 'Coordination', code: '', hours: 0 })).toBe(false);
  });

  it.each([
    [{ kind: 'all' } as const, 'All teachers'],
    [{ kind: 'specific', teacherIds: ['t2'] } as const, 'Pau Vidal'],
    [{ kind: 'specific', teacherIds: ['gone'] } as const, '1 teacher'],
    [{ kind: 'specific', teacherIds: ['t1', 't2'] } as const, '2 teachers'],
    [{ kind: 'specific', teacherIds: [] } as const, '0 teachers'],
  ])('participants %j read %s', (participants, expected) => {
    expect(participantsText(activity('a', { participants: { ...participants } as ComplementaryActivityDto['participants'] }), teachersById, translate)).toBe(expected);
  });

  it('are found by name, code and participants, every teacher taking part in an activity for all', () => {
    expect(activitySearchText(activity('a'), teachers)).toBe('familyattention fam anapuig pauvidal');
    expect(activitySearchText(activity('a', { participants: { kind: 'specific', teacherIds: ['t2'] } }), teachers)).toBe(
      'familyattention fam pauvidal',
    );
  });
});

const row = (id: string): Scope => within(document.querySelector<HTMLElement>(`tr[data-activity-id="${id}"]`)!);

describe('the complementaries page', () => {
  it('creates an activity, refusing a code that is not 1 to 4 letters and sending an empty one as none', async () => {
    const page = await renderPage(<ComplementariesPage />, school([activity('a', { color: '#2F4EA8' })]));
    await userEvent.click(screen.getByRole('button', { name: '+ New complementary activity' }));
    const dialog = within(await screen.findByRole('dialog'));
    const create = dialog.getByRole('button', { name: 'Create' });
    await userEvent.type(dialog.getByPlaceholderText('e.g. Family attention'), ' Coordination ');
    const code = dialog.getByRole('textbox', { name: 'Code' });
    await userEvent.type(code, 'ABCDE');
    expect(dialog.getByRole('alert')).toHaveTextContent('Complementary activity code must be 1 to 4 letters.');
    expect(code).toHaveAttribute('aria-invalid', 'true');
    expect(create).toBeDisabled();
    await userEvent.clear(code);
    expect(create).toBeEnabled();
    // Everyone together: the badge says it may limit solutions.
    await userEvent.click(dialog.getByRole('switch', { name: 'All together' }));
    expect(dialog.getByText('May limit solutions')).toBeInTheDocument();
    await userEvent.click(dialog.getByRole('button', { name: 'Increase' }));
    await userEvent.click(create);
    await waitFor(() =>
      expect(page.sent('create_complementary_activity')).toEqual([
        {
          name: 'Coordination',
          code: null,
          // The first palette colour is taken, whatever its letter case.
          color: '#0891b2',
          weeklyHours: 2,
          allTeachers: true,
          teacherIds: [],
          together: true,
          countsAsTeachingLoad: false,
        },
      ]),
    );
    await waitFor(() => expect(screen.queryByRole('dialog')).toBeNull());
    await userEvent.click(screen.getByRole('button', { name: '+ New complementary activity' }));
    expect(within(await screen.findByRole('dialog')).getByPlaceholderText('e.g. Family attention')).toHaveValue('');
  });

  it('creates an activity for chosen teachers only', async () => {
    const page = await renderPage(<ComplementariesPage />, school());
    expect(screen.getByText('No complementary activities')).toBeInTheDocument();
    await userEvent.click(screen.getByRole('button', { name: '+ New complementary activity' }));
    const dialog = within(await screen.findByRole('dialog'));
    await userEvent.type(dialog.getByPlaceholderText('e.g. Family attention'), 'Tutoring');
    await userEvent.type(dialog.getByRole('textbox', { name: 'Code' }), ' tut ');
    await userEvent.click(dialog.getByRole('switch', { name: 'All teachers' }));
    expect(dialog.getByText('No teachers selected')).toBeInTheDocument();
    await userEvent.click(dialog.getByRole('button', { name: '+ Add teacher' }));
    await userEvent.click(screen.getByRole('option', { name: 'Pau Vidal' }));
    await userEvent.keyboard('{Escape}');
    await userEvent.click(dialog.getByRole('switch', { name: 'Counts as teaching' }));
    await userEvent.click(dialog.getByRole('button', { name: 'Create' }));
    await waitFor(() =>
      expect(page.sent('create_complementary_activity')).toEqual([
        {
          name: 'Tutoring',
          code: 'tut',
          color: '#2f4ea8',
          weeklyHours: 1,
          allTeachers: false,
          teacherIds: ['t2'],
          together: false,
          countsAsTeachingLoad: true,
        },
      ]),
    );
  });

  it('edits an activity from its row', async () => {
    const page = await renderPage(<ComplementariesPage />, school([activity('a', { scheduling: 'together' })]));
    const a = row('a');
    expect(a.getByText('May limit solutions')).toBeInTheDocument();
    await userEvent.click(a.getByRole('switch', { name: 'All together' }));
    await userEvent.click(a.getByRole('switch', { name: 'Counts as teaching' }));
    await userEvent.click(a.getByRole('button', { name: 'Increase' }));
    await waitFor(() => expect(page.sent('set_complementary_activity_weekly_hours')).toEqual([{ activityId: 'a', weeklyHours: 2 }]));
    expect(page.sent('set_complementary_activity_scheduling')).toEqual([{ activityId: 'a', together: false }]);
    expect(page.sent('set_complementary_activity_counts_as_teaching_load')).toEqual([{ activityId: 'a', countsAsTeachingLoad: true }]);
  });

  it('turns an activity for all teachers into one for nobody yet, then adds a teacher', async () => {
    const page = await renderPage(<ComplementariesPage />, school([activity('a')]));
    await userEvent.click(row('a').getByRole('button', { name: 'All teachers' }));
    const dialog = within(await screen.findByRole('dialog'));
    expect(dialog.getByText('Family attention')).toBeInTheDocument();
    page.setSchool(school([activity('a', { participants: { kind: 'specific', teacherIds: [] } })]));
    await userEvent.click(dialog.getByRole('switch', { name: 'All teachers' }));
    await waitFor(() =>
      expect(page.sent('set_complementary_activity_participants')).toEqual([{ activityId: 'a', allTeachers: false, teacherIds: [] }]),
    );
    // The dialog follows the school: the teachers can now be chosen.
    await userEvent.click(await dialog.findByRole('button', { name: '+ Add teacher' }));
    await userEvent.click(screen.getByRole('option', { name: 'Ana Puig' }));
    await waitFor(() => expect(page.sent('set_complementary_activity_participants')).toHaveLength(2));
    expect(page.sent('set_complementary_activity_participants')[1]).toEqual({ activityId: 'a', allTeachers: false, teacherIds: ['t1'] });
  });

  it('filters by teacher and sorts by code at first', async () => {
    await renderPage(
      <ComplementariesPage />,
      school([
        activity('a', { code: 'FAM', name: 'Family attention', participants: { kind: 'specific', teacherIds: ['t1'] } }),
        activity('b', { code: 'COO', name: 'Coordination', participants: { kind: 'specific', teacherIds: ['t2'] } }),
      ]),
    );
    const codes = () => [...document.querySelectorAll('.activities-table .editable-code')].map((cell) => cell.textContent);
    expect(codes()).toEqual(['COO', 'FAM']);
    await userEvent.type(screen.getByPlaceholderText('Filter by name, code or teacher…'), 'pau');
    expect(codes()).toEqual(['COO']);
    expect(screen.getByText('1 of 2')).toBeInTheDocument();
    expect(row('b').getByRole('button', { name: 'Pau Vidal' })).toBeInTheDocument();
  });

  it('deletes an activity after a confirmation', async () => {
    const page = await renderPage(<ComplementariesPage />, school([activity('a')]));
    await userEvent.click(row('a').getByRole('button', { name: 'Remove Family attention' }));
    await userEvent.click(within(await screen.findByRole('dialog')).getByRole('button', { name: 'Delete' }));
    await waitFor(() => expect(page.sent('remove_complementary_activity')).toEqual([{ activityId: 'a' }]));
    expect(await screen.findByText('Complementary activity deleted')).toBeInTheDocument();
  });
});
