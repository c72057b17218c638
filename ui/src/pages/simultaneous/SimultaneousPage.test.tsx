import { screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { describe, expect, it } from 'vitest';
import type { BlockPattern, SchoolDetail, SimultaneousGroupDto } from '../../commands/records';
import { classGroup, req, requirement, schoolDetail, slot, subject } from '../../test/schools';
import { pageCommands, renderPage, type Scope } from '../common/pageTestKit';
import SimultaneousPage from './SimultaneousPage';

const fixed = (blocks: number[], gaps: number[] = []): BlockPattern => ({ kind: 'fixedBlocks', blocks, gaps });
const shaped = (subjectId: string, slots: number, blockPattern: BlockPattern) => ({
  ...requirement(subjectId, slots),
  blockPattern,
});

function school(groups: SimultaneousGroupDto[] = [], patterns: [BlockPattern, BlockPattern] = [fixed([2, 1]), fixed([1, 2])]) {
  return schoolDetail('s-1', 'IES Test', {
    subjects: [subject('pe', 'PE', 'PE'), subject('mat', 'Maths', 'MAT')],
    classGroups: [
      classGroup('g1', '1A', [shaped('pe', 3, patterns[0]), requirement('mat', 4)]),
      classGroup('g2', '1B', [shaped('pe', 3, patterns[1])]),
      classGroup('g3', '1C', [requirement('pe', 3)]),
    ],
    bellSchedule: ['Monday', 'Tuesday', 'Wednesday', 'Thursday', 'Friday'].map((day) =>
      slot(day, day as 'Monday', '08:00'),
    ),
    simultaneousGroups: groups,
  } satisfies Partial<SchoolDetail>);
}

const pePair: SimultaneousGroupDto = { id: 'sim-1', name: 'PE block', members: [req('g1', 'pe'), req('g2', 'pe')] };
const panel = (): Scope => within(document.querySelector<HTMLElement>('.link-panel')!);
const confirmation = async () => within(await screen.findByRole('dialog'));

describe('the simultaneous page', () => {
  it('starts empty and creates a group of two compatible members', async () => {
    const page = await renderPage(<SimultaneousPage />, school());
    expect(screen.getByText('No simultaneous groups')).toBeInTheDocument();
    await userEvent.click(screen.getByRole('button', { name: 'New group' }));
    const name = screen.getByPlaceholderText('Group name (e.g. PE block)');
    expect(name).toHaveFocus();
    const create = screen.getByRole('button', { name: 'Create group' });
    await userEvent.type(name, '  PE block ');
    await userEvent.click(screen.getByRole('button', { name: '+ Add member' }));
    await userEvent.click(screen.getByRole('option', { name: '1A — PE' }));
    expect(screen.getByText('Add at least one more member to create the group.')).toBeInTheDocument();
    expect(create).toBeDisabled();
    // The open list was copied as it opened: a member no longer compatible
    // is not taken.
    await userEvent.click(screen.getByRole('option', { name: '1A — Maths' }));
    await userEvent.keyboard('{Escape}');
    // Opened again, only what has 3 slots and no class group in common remains.
    await userEvent.click(screen.getByRole('button', { name: '+ Add member' }));
    expect(screen.getAllByRole('option').map((option) => option.textContent)).toEqual(['1B — PE', '1C — PE']);
    await userEvent.click(screen.getByRole('option', { name: '1C — PE' }));
    await userEvent.keyboard('{Escape}');
    await userEvent.click(create);
    await waitFor(() =>
      expect(page.sent('add_simultaneous_group')).toEqual([{ name: 'PE block', members: [req('g1', 'pe'), req('g3', 'pe')] }]),
    );
    await waitFor(() => expect(screen.queryByPlaceholderText('Group name (e.g. PE block)')).toBeNull());
  });

  it('deletes a group that would keep a single member', async () => {
    const page = await renderPage(<SimultaneousPage />, school([pePair]));
    await userEvent.click(panel().getByRole('button', { name: 'Remove 1B — PE from group' }));
    const dialog = await confirmation();
    expect(dialog.getByText('Remove 1B — PE from PE block?')).toBeInTheDocument();
    expect(dialog.getByText(/drop below 2 members and be deleted/)).toBeInTheDocument();
    await userEvent.click(dialog.getByRole('button', { name: 'Remove' }));
    await waitFor(() => expect(page.sent('remove_simultaneous_group')).toEqual([{ groupId: 'sim-1' }]));
    expect(await screen.findByText('Group deleted')).toBeInTheDocument();
    expect(page.sent('set_simultaneous_group_members')).toEqual([]);
  });

  it('adds and removes members of a larger group', async () => {
    const trio = { ...pePair, members: [...pePair.members, req('g3', 'pe')] };
    const page = await renderPage(<SimultaneousPage />, school([trio]));
    // Every candidate is taken or incompatible: nothing to add.
    expect(panel().queryByRole('button', { name: '+ Add member' })).toBeNull();
    await userEvent.click(panel().getByRole('button', { name: 'Remove 1A — PE from group' }));
    const dialog = await confirmation();
    expect(dialog.queryAllByRole('listitem')).toEqual([]);
    await userEvent.click(dialog.getByRole('button', { name: 'Remove' }));
    await waitFor(() =>
      expect(page.sent('set_simultaneous_group_members')).toEqual([{ groupId: 'sim-1', members: [req('g2', 'pe'), req('g3', 'pe')] }]),
    );
    expect(await screen.findByText('Member removed')).toBeInTheDocument();
  });

  it('adds a compatible member to a group', async () => {
    const page = await renderPage(<SimultaneousPage />, school([pePair]));
    await userEvent.click(panel().getByRole('button', { name: '+ Add member' }));
    expect(screen.getAllByRole('option').map((option) => option.textContent)).toEqual(['1C — PE']);
    await userEvent.click(screen.getByRole('option', { name: '1C — PE' }));
    await waitFor(() =>
      expect(page.sent('set_simultaneous_group_members')).toEqual([{ groupId: 'sim-1', members: [...pePair.members, req('g3', 'pe')] }]),
    );
  });

  it('edits the shared shape of aligned members directly', async () => {
    const page = await renderPage(<SimultaneousPage />, school([pePair]));
    expect(panel().getAllByText(/^(2\+1|1\+2)$/).map((chip) => chip.textContent)).toEqual(['2+1', '1+2']);
    expect(panel().getByText('Weekly shape')).toBeInTheDocument();
    expect(panel().queryByRole('button', { name: 'Align all members' })).toBeNull();
    await userEvent.click(panel().getByRole('button', { name: 'Shape' }));
    await userEvent.click(screen.getByRole('option', { name: 'Spread' }));
    await waitFor(() =>
      expect(page.sent('set_simultaneous_group_pattern')).toEqual([{ groupId: 'sim-1', blockPattern: { kind: 'spread' } }]),
    );
  });

  it('chooses a shape locally for misaligned members, then aligns them all', async () => {
    const page = await renderPage(<SimultaneousPage />, school([pePair], [fixed([2, 1], [1]), fixed([1, 2])]));
    expect(panel().getByRole('alert')).toHaveTextContent('The members have different weekly shapes.');
    await userEvent.click(panel().getByRole('button', { name: 'Shape' }));
    await userEvent.click(screen.getByRole('option', { name: 'Spread' }));
    expect(pageCommands(page.bridge)).toEqual([]);
    await userEvent.click(panel().getByRole('button', { name: 'Align all members' }));
    await waitFor(() =>
      expect(page.sent('set_simultaneous_group_pattern')).toEqual([{ groupId: 'sim-1', blockPattern: { kind: 'spread' } }]),
    );
  });

  it('renames a group, showing the stored name again after a refusal', async () => {
    const page = await renderPage(<SimultaneousPage />, school([pePair]), {
      handlers: {
        rename_simultaneous_group: () => {
          throw { kind: 'domain', detail: { code: 'DuplicatedSimultaneousGroupName' } };
        },
      },
    });
    await userEvent.click(panel().getByText('PE block'));
    const input = panel().getByDisplayValue('PE block');
    await userEvent.clear(input);
    await userEvent.type(input, 'Other{Enter}');
    await waitFor(() => expect(panel().getByText('PE block')).toBeInTheDocument());
    expect(page.sent('rename_simultaneous_group')).toEqual([{ groupId: 'sim-1', newName: 'Other' }]);
  });

  it('deletes a group after a confirmation', async () => {
    const page = await renderPage(<SimultaneousPage />, school([pePair]));
    await userEvent.click(panel().getByRole('button', { name: 'Delete' }));
    await userEvent.click((await confirmation()).getByRole('button', { name: 'Delete' }));
    await waitFor(() => expect(page.sent('remove_simultaneous_group')).toEqual([{ groupId: 'sim-1' }]));
  });
});
