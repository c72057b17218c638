import { screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { describe, expect, it } from 'vitest';
import type { FollowsGroupDto } from '../../commands/records';
import { blockMember, classGroup, elective, req, requirement, schoolDetail, subject } from '../../test/schools';
import { renderPage, type Scope } from '../common/pageTestKit';
import FollowsPage from './FollowsPage';

function school(links: FollowsGroupDto[] = []) {
  return schoolDetail('s-1', 'IES Test', {
    subjects: [subject('th', 'Theory', 'TH'), subject('lab', 'Lab', 'LAB'), subject('ex', 'Exercises', 'EX')],
    classGroups: [
      classGroup('g1', '1A', [requirement('th', 2), requirement('lab', 2), requirement('ex', 1)]),
      classGroup('g2', '1B', [requirement('th', 2)]),
    ],
    electives: [elective('b1', 'Optativa', [{ subjectId: 'lab' }], ['g2'])],
    followsGroups: links,
  });
}

const link: FollowsGroupDto = { id: 'f-1', name: 'Theory then Lab', before: req('g1', 'th'), after: req('g1', 'lab'), allowBreak: false };
const panel = (): Scope => within(document.querySelector<HTMLElement>('.link-panel')!);
const options = () => screen.getAllByRole('option').map((option) => option.textContent);

describe('the follows page', () => {
  it('creates a link whose sides offer only what shares a class group with the other', async () => {
    const page = await renderPage(<FollowsPage />, school());
    expect(screen.getByText('No follows links')).toBeInTheDocument();
    await userEvent.click(screen.getByRole('button', { name: 'New link' }));
    const create = screen.getByRole('button', { name: 'Create link' });
    await userEvent.type(screen.getByPlaceholderText('Link name (e.g. Theory then Lab)'), 'Theory then Optativa');
    await userEvent.click(screen.getByRole('button', { name: 'Assignment that comes first' }));
    expect(options()).toEqual(['⧉ Optativa', '1A — Exercises', '1A — Lab', '1A — Theory', '1B — Theory']);
    await userEvent.click(screen.getByRole('option', { name: '⧉ Optativa' }));
    expect(create).toBeDisabled();
    await userEvent.click(screen.getByRole('button', { name: 'Assignment that must follow' }));
    expect(options()).toEqual(['1B — Theory']);
    await userEvent.click(screen.getByRole('option', { name: '1B — Theory' }));
    expect(screen.getByText('The two lessons run back-to-back, with nothing in between.')).toBeInTheDocument();
    await userEvent.click(screen.getByRole('switch', { name: 'Allow a break in between' }));
    expect(screen.getByText('A break may fall between the two lessons.')).toBeInTheDocument();
    await userEvent.click(create);
    await waitFor(() =>
      expect(page.sent('add_follows_group')).toEqual([
        { name: 'Theory then Optativa', before: blockMember('b1'), after: req('g2', 'th'), allowBreak: true },
      ]),
    );
    await waitFor(() => expect(screen.queryByRole('button', { name: 'Create link' })).toBeNull());
  });

  it('changes one side of a link, keeping the other, and its break', async () => {
    const page = await renderPage(<FollowsPage />, school([link]));
    const after = panel().getByRole('button', { name: 'Assignment that must follow' });
    expect(after).toHaveAttribute('title', '1A — Lab');
    await userEvent.click(after);
    expect(options()).toEqual(['1A — Exercises', '1A — Lab']);
    await userEvent.click(screen.getByRole('option', { name: '1A — Exercises' }));
    await userEvent.click(panel().getByRole('switch', { name: 'Allow a break in between' }));
    await waitFor(() => expect(page.sent('set_follows_group_allow_break')).toEqual([{ groupId: 'f-1', allowBreak: true }]));
    expect(page.sent('set_follows_group_members')).toEqual([{ groupId: 'f-1', before: req('g1', 'th'), after: req('g1', 'ex') }]);
  });

  it('deletes a link after a confirmation', async () => {
    const page = await renderPage(<FollowsPage />, school([link]));
    await userEvent.click(panel().getByRole('button', { name: 'Delete' }));
    await userEvent.click(within(await screen.findByRole('dialog')).getByRole('button', { name: 'Delete' }));
    await waitFor(() => expect(page.sent('remove_follows_group')).toEqual([{ groupId: 'f-1' }]));
    expect(await screen.findByText('Link deleted')).toBeInTheDocument();
  });
});
