import { act, fireEvent, render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useEffect, useState } from 'react';
import { MemoryRouter, Route, Routes, useNavigate } from 'react-router';
import { describe, expect, it } from 'vitest';
import { PageStage } from './PageStage';

// Each page counts clicks in its own state and says whether its effects run.
const mountedEffects = new Set<string>();
function CountingPage({ name }: { name: string }) {
  const [count, setCount] = useState(0);
  useEffect(() => {
    mountedEffects.add(name);
    return () => void mountedEffects.delete(name);
  }, [name]);
  return (
    <button type="button" onClick={() => setCount(count + 1)}>
      {name} {count}
    </button>
  );
}

let go: (to: string) => void = () => {};
function Stage() {
  const navigate = useNavigate();
  go = (to) => navigate(to);
  return (
    <main className="app-content">
      <PageStage />
    </main>
  );
}

const pages = ['overview', 'teachers', 'subjects', 'tuning', 'results'];

function renderStage(start = '/overview') {
  mountedEffects.clear();
  render(
    <MemoryRouter initialEntries={[start]}>
      <Routes>
        <Route element={<Stage />}>
          {pages.map((page) => (
            <Route key={page} path={page} element={<CountingPage name={page} />} />
          ))}
        </Route>
      </Routes>
    </MemoryRouter>,
  );
  const content = document.querySelector<HTMLElement>('.app-content')!;
  // jsdom has no layout; the content area remembers what it is scrolled to.
  let scrollTop = 0;
  Object.defineProperty(content, 'scrollTop', {
    get: () => scrollTop,
    set: (value: number) => (scrollTop = value),
  });
  return { content, stage: () => document.querySelector('.page-stage')! };
}

const layerKeys = () => [...document.querySelectorAll('.page-layer')].map((layer) => layer.getAttribute('data-page'));
const navigate = (to: string) => act(() => go(to));
const endSlide = () => {
  const outgoing = document.querySelector('.page-layer.is-outgoing');
  if (outgoing) fireEvent.animationEnd(outgoing);
};

describe('the page stage', () => {
  it.each([
    ['/results', '/teachers', 'dir-up'],
    ['/overview', '/tuning', 'dir-down'],
  ])('slides from %s to %s with %s', (from, to, direction) => {
    const { stage } = renderStage(from);
    navigate(to);
    expect(stage()).toHaveClass('page-stage', 'is-transitioning', direction);
    expect(document.querySelector('.is-outgoing')).toHaveAttribute('data-page', from);
    expect(document.querySelector('.is-incoming')).toHaveAttribute('data-page', to);
    endSlide();
    expect(stage()).not.toHaveClass('is-transitioning');
  });

  it('does not slide to a focus target', () => {
    const { stage } = renderStage('/results');
    navigate('/teachers?focus=t-1');
    expect(stage()).not.toHaveClass('is-transitioning');
    expect(layerKeys()).toEqual(['/teachers']);
  });

  it('keeps a setup page mounted with its state, its effects suspended while hidden', async () => {
    renderStage('/teachers');
    await userEvent.click(screen.getByRole('button', { name: 'teachers 0' }));
    navigate('/results');
    endSlide();
    expect(layerKeys()).toEqual(['/teachers', '/results']);
    expect(mountedEffects.has('teachers')).toBe(false);
    navigate('/teachers');
    expect(screen.getByRole('button', { name: 'teachers 1' })).toBeInTheDocument();
    expect(mountedEffects.has('teachers')).toBe(true);
  });

  it('drops any other page once it has slid away', async () => {
    renderStage('/results');
    await userEvent.click(screen.getByRole('button', { name: 'results 0' }));
    navigate('/teachers');
    endSlide();
    expect(layerKeys()).toEqual(['/teachers']);
    navigate('/results');
    expect(screen.getByRole('button', { name: 'results 0' })).toBeInTheDocument();
  });

  it('ignores the end of an animation inside the outgoing page', () => {
    renderStage('/results');
    navigate('/teachers');
    fireEvent.animationEnd(screen.getByRole('button', { name: 'results 0', hidden: true }));
    expect(layerKeys()).toEqual(['/results', '/teachers']);
  });

  it('brings a setup page back where it was scrolled, any other page at the top', () => {
    const { content } = renderStage('/teachers');
    content.scrollTop = 300;
    navigate('/results');
    expect(content.scrollTop).toBe(0);
    content.scrollTop = 120;
    navigate('/teachers');
    expect(content.scrollTop).toBe(300);
    navigate('/results');
    expect(content.scrollTop).toBe(0);
  });
});
