import { act, render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { I18nProvider } from '../i18n/I18nProvider';
import { setModuleLanguage } from '../i18n/translate';
import { probe } from '../test/probe';
import { ToastProvider, useToast } from './ToastProvider';

function renderToasts() {
  setModuleLanguage('en');
  const toast = probe(useToast);
  const view = render(
    <I18nProvider>
      <ToastProvider>
        <toast.Probe />
      </ToastProvider>
    </I18nProvider>,
  );
  return { toast: toast.value, view };
}

const shown = () => [...document.querySelectorAll('.toast-message')].map((node) => node.textContent);

describe('toasts', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it('numbers toasts from t-1 and lives for its kind', () => {
    const { toast } = renderToasts();
    let ids: string[] = [];
    act(() => {
      ids = [toast().success('saved'), toast().error('failed')];
    });
    expect(ids).toEqual(['t-1', 't-2']);
    expect(screen.getByRole('status')).toHaveClass('toast', 'toast-success');
    expect(screen.getByRole('alert')).toHaveClass('toast', 'toast-error');
    act(() => {
      vi.advanceTimersByTime(3500);
    });
    expect(shown()).toEqual(['failed']);
    act(() => {
      vi.advanceTimersByTime(3500);
    });
    expect(shown()).toEqual([]);
  });

  it('keeps a toast without a life until dismissed, and draws it no life bar', async () => {
    vi.useRealTimers();
    const { toast } = renderToasts();
    act(() => void toast().warn('stays', 0));
    act(() => void toast().info('goes', 1000));
    const [goes, stays] = [...document.querySelectorAll<HTMLElement>('.toast')];
    expect(stays!.querySelector('.toast-life')).toBeNull();
    expect(goes!.style.getPropertyValue('--toast-life-ms')).toBe('1000ms');
    await userEvent.click(screen.getAllByRole('button', { name: 'Dismiss notification' })[1]!);
    expect(shown()).toEqual(['goes']);
  });

  it('shows the newest five, newest first', () => {
    const { toast } = renderToasts();
    act(() => {
      for (let n = 1; n <= 6; n += 1) toast().info(`toast ${n}`, 0);
    });
    expect(shown()).toEqual(['toast 6', 'toast 5', 'toast 4', 'toast 3', 'toast 2']);
  });

  it('puts the stack on the body as a labelled region', () => {
    const { view } = renderToasts();
    const region = document.querySelector('.toast-stack')!;
    expect(region).toHaveAttribute('role', 'region');
    expect(region).toHaveAttribute('aria-label', 'Notifications');
    expect(region.parentElement).toBe(document.body);
    expect(view.container.contains(region)).toBe(false);
  });
});
