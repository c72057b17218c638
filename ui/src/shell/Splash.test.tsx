import { act, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { I18nProvider } from '../i18n/I18nProvider';
import { Splash } from './Splash';

function renderSplash(reducedMotion: boolean) {
  vi.stubGlobal('matchMedia', (query: string) => ({
    matches: reducedMotion && query === '(prefers-reduced-motion: reduce)',
  }));
  render(
    <I18nProvider>
      <Splash />
    </I18nProvider>,
  );
}

const splashState = () => document.documentElement.getAttribute('data-splash');
const splash = () => screen.queryByTestId('splash');
const after = (ms: number) =>
  act(() => {
    vi.advanceTimersByTime(ms);
  });

describe('the splash', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => {
    vi.useRealTimers();
    vi.unstubAllGlobals();
    document.documentElement.removeAttribute('data-splash');
  });

  it('flies away after its intro, and goes at once when the marks cannot be measured', () => {
    renderSplash(false);
    expect(splashState()).toBe('active');
    after(2099);
    expect(splash()).toHaveClass('is-intro');
    after(1);
    expect(splash()).toHaveClass('is-fly');
    expect(splashState()).toBe('done');
    after(220);
    expect(splash()).toBeNull();
  });

  it('flies onto the sidebar mark', () => {
    const sidebarMark = document.createElement('div');
    sidebarMark.innerHTML = '<svg class="brand-mark"></svg>';
    sidebarMark.className = 'sidebar';
    document.body.append(sidebarMark);
    vi.spyOn(Element.prototype, 'getBoundingClientRect').mockImplementation(function (this: Element) {
      const sidebar = this.classList.contains('brand-mark');
      return sidebar
        ? ({ left: 20, top: 52, width: 28 } as DOMRect)
        : ({ left: 500, top: 300, width: 240 } as DOMRect);
    });
    renderSplash(false);
    after(2100);
    expect(document.querySelector<HTMLElement>('.splash-mark')!.style.transform).toBe(
      `translate(-480px, -248px) scale(${28 / 240})`,
    );
    expect(splashState()).toBe('active');
    after(940);
    expect(splashState()).toBe('done');
    after(220);
    expect(splash()).toBeNull();
    sidebarMark.remove();
    vi.restoreAllMocks();
  });

  it('only fades with reduced motion', () => {
    renderSplash(true);
    after(900);
    expect(splashState()).toBe('done');
    expect(splash()).toHaveClass('is-fade');
    after(380);
    expect(splash()).toBeNull();
  });
});
