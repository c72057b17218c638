import { fireEvent, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { describe, expect, it, vi } from 'vitest';
import { renderInEnglish } from '../test/renderWithProviders';
import { AssignmentCard, ComplementaryCard, ElectiveCard, OnCallCard, OnCallStackCard } from './Cards';
import { useCursorTooltip } from './CursorTooltip';

const card = () => screen.getByRole('button');
const lines = () => [...card().querySelectorAll('.card-line')].map((line) => line.textContent);

describe('roster cards', () => {
  it.each([
    [
      'everything shown, with a co-teacher',
      { showCard: true, showTeacher: true, showRoom: true, coTeacherName: 'Bea' },
      ['Maths', '1A', 'Ana + Bea·\u00a0\u00a0Lab 2'],
      'Maths\n1A\nAna + Bea\nLab 2',
    ],
    [
      'the teacher view: no teacher line',
      { showCard: true, showTeacher: false, showRoom: true },
      ['Maths', '1A', '·\u00a0\u00a0Lab 2'],
      'Maths\n1A\nLab 2',
    ],
    ['only the subject', { showCard: false, showTeacher: false, showRoom: false }, ['Maths'], 'Maths'],
  ])('an assignment card with %s', async (_, shown, expectedLines, title) => {
    const onOpen = vi.fn();
    renderInEnglish(
      <AssignmentCard
        subjectName="Maths"
        subjectColor="#059669"
        teacherName="Ana"
        className="1A"
        roomName="Lab 2"
        pinned={false}
        onOpen={onOpen}
        {...shown}
      />,
    );
    expect(lines()).toEqual(expectedLines);
    expect(card()).toHaveAttribute('title', title);
    expect(card().style.getPropertyValue('--card-color')).toBe('#059669');
    await userEvent.click(card());
    expect(onOpen).toHaveBeenCalledTimes(1);
  });

  it('marks a pinned lesson with the pin badge', () => {
    renderInEnglish(
      <AssignmentCard subjectName="Maths" showCard={false} showTeacher={false} showRoom={false} pinned onOpen={() => {}} />,
    );
    expect(screen.getByRole('img', { name: 'Pinned — the solver keeps it here' })).toBeInTheDocument();
    expect(card().style.getPropertyValue('--card-color')).toBe('var(--color-accent)');
  });

  it('an elective card leaves empty lines out of its tooltip and defaults to the warning colour', () => {
    renderInEnglish(<ElectiveCard title="Languages" subtitle="" hint="3 options" pinned={false} onOpen={() => {}} />);
    expect(card()).toHaveAttribute('title', 'Elective\nLanguages\n3 options');
    expect(card().style.getPropertyValue('--card-color')).toBe('var(--color-warn)');
  });

  it.each([
    [['Ana', 'Bea'], 'Ana, Bea'],
    [[], '—'],
  ])('an on-call card for %j names %j', (names, text) => {
    renderInEnglish(<OnCallCard teacherNames={names} onOpen={() => {}} />);
    expect(lines()).toEqual([text]);
    expect(card()).toHaveAttribute('title', `On call · ${text}`);
  });

  it('an on-call card can hide the names', () => {
    renderInEnglish(<OnCallCard teacherNames={['Ana']} showTeachers={false} onOpen={() => {}} />);
    expect(lines()).toEqual([]);
  });

  it('a stacked on-call card shows two names and how many more, all of them in its tooltip', () => {
    function Stack({ names }: { names: string[] }) {
      const { bind, tooltip } = useCursorTooltip();
      return (
        <>
          <OnCallStackCard teacherNames={names} bind={bind} onOpen={() => {}} />
          {tooltip}
        </>
      );
    }
    renderInEnglish(<Stack names={['Ana', 'Bea', 'Carles', 'Dolors']} />);
    expect(lines()).toEqual(['Ana, Bea +2']);
    fireEvent.pointerEnter(card(), { clientX: 10, clientY: 10 });
    expect(screen.getByRole('tooltip').textContent).toBe('On call\nAna\nBea\nCarles\nDolors');
  });

  it('a complementary card shows its code, name and teachers', () => {
    renderInEnglish(
      <ComplementaryCard name="Library" code="BIB" teacherNames={['Ana', 'Bea']} showTeachers onOpen={() => {}} />,
    );
    expect(lines()).toEqual(['BIBLibrary', 'Ana, Bea']);
    expect(card()).toHaveAttribute('title', 'Complementary activity\nLibrary\nAna, Bea');
    expect(card().style.getPropertyValue('--card-color')).toBe('var(--color-ink-4)');
  });
});
