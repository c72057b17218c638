import { act, render, screen } from '@testing-library/react';
import { useState } from 'react';
import { MemoryRouter, useLocation, useNavigate } from 'react-router';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { probe } from '../test/probe';
import { schoolDetail, subject } from '../test/schools';
import { FOCUS_FLASH_CLASS, FOCUS_FLASH_MS, useFocusTarget } from './useFocusTarget';
import { useSchoolLookups } from './useSchoolLookups';

// No school is current: the lookups come from the school handed in.
vi.mock('./SchoolProvider', () => ({ useSchool: () => ({ current: null }) }));

const scrollIntoView = Element.prototype.scrollIntoView;
afterEach(() => {
  vi.useRealTimers();
  Element.prototype.scrollIntoView = scrollIntoView;
});

describe('useSchoolLookups', () => {
  it('maps ids to the records of the given school, and builds the maps again only for a new record', () => {
    const first = schoolDetail('s', 'IES', {
      subjects: [subject('sub-1', 'Maths', 'MAT')],
      classGroups: [{ id: 'g-1', name: '1A', numberOfStudents: 20, preferredRoomId: null, weeklySubjectRequirements: [] }],
    });
    let school = first;
    const { Probe, value } = probe(() => useSchoolLookups(school));
    const view = render(<Probe />);
    const lookups = value();
    expect(lookups.subjectsById.get('sub-1')?.name).toBe('Maths');
    expect(lookups.classesById.get('g-1')?.name).toBe('1A');
    expect(lookups.teachersById.size).toBe(0);
    view.rerender(<Probe />);
    expect(value()).toBe(lookups);
    school = { ...first, subjects: [] };
    view.rerender(<Probe />);
    expect(value()).not.toBe(lookups);
    expect(value().subjectsById.size).toBe(0);
  });
});

function Teachers({ ids }: { ids: string[] }) {
  const { focusId, focusRef } = useFocusTarget();
  const location = useLocation();
  const navigate = useNavigate();
  const [, rerender] = useState(0);
  return (
    <>
      <p data-testid="address">{location.pathname + location.search}</p>
      <button type="button" onClick={() => navigate('/teachers?focus=t-2&tab=load')}>
        go
      </button>
      <button type="button" onClick={() => rerender((n) => n + 1)}>
        render
      </button>
      {ids.map((id) => (
        <div key={id} data-testid={id} ref={id === focusId ? focusRef : undefined}>
          {id}
        </div>
      ))}
    </>
  );
}

describe('useFocusTarget', () => {
  it('scrolls the focused element into the middle, flashes it for 2 s and drops the parameter', async () => {
    vi.useFakeTimers();
    const scrolled = vi.fn();
    Element.prototype.scrollIntoView = scrolled;
    render(
      <MemoryRouter initialEntries={['/teachers?focus=t-1&tab=load']}>
        <Teachers ids={['t-1', 't-2']} />
      </MemoryRouter>,
    );
    await act(async () => {});
    const target = screen.getByTestId('t-1');
    expect(scrolled).toHaveBeenCalledWith({ block: 'center' });
    expect(scrolled.mock.contexts[0]).toBe(target);
    expect(target).toHaveClass(FOCUS_FLASH_CLASS);
    expect(screen.getByTestId('address')).toHaveTextContent(/^\/teachers\?tab=load$/);
    act(() => {
      vi.advanceTimersByTime(FOCUS_FLASH_MS);
    });
    expect(target).not.toHaveClass(FOCUS_FLASH_CLASS);

    // A later link to another record flashes that one.
    act(() => screen.getByRole('button', { name: 'go' }).click());
    await act(async () => {});
    expect(screen.getByTestId('t-2')).toHaveClass(FOCUS_FLASH_CLASS);
    expect(scrolled).toHaveBeenCalledTimes(2);
  });

  it('handles an id once while the page is mounted', async () => {
    const scrolled = vi.fn();
    Element.prototype.scrollIntoView = scrolled;
    render(
      <MemoryRouter initialEntries={['/teachers?focus=t-2']}>
        <Teachers ids={['t-1', 't-2']} />
      </MemoryRouter>,
    );
    await act(async () => {});
    act(() => screen.getByRole('button', { name: 'render' }).click());
    act(() => screen.getByRole('button', { name: 'go' }).click());
    await act(async () => {});
    expect(scrolled).toHaveBeenCalledTimes(1);
  });
});
