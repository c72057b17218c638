import { waitFor } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { installFakeBridge } from '../test/fakeBridge';
import { storageKeys } from './storage';

// The preferences are read from storage as their modules load.
async function loadPreferences(stored: { theme?: string; textSize?: string } = {}) {
  if (stored.theme !== undefined) localStorage.setItem(storageKeys.theme, stored.theme);
  if (stored.textSize !== undefined) localStorage.setItem(storageKeys.textSize, stored.textSize);
  vi.resetModules();
  return { ...(await import('./theme')), ...(await import('./textSize')) };
}

// A system colour scheme the test can change.
function systemScheme(dark: boolean) {
  const listeners: (() => void)[] = [];
  const query = {
    get matches() {
      return dark;
    },
    addEventListener: (_: string, listener: () => void) => listeners.push(listener),
  };
  vi.stubGlobal('matchMedia', () => query);
  return (next: boolean) => {
    dark = next;
    listeners.forEach((listener) => listener());
  };
}

const root = document.documentElement;

describe('display preferences', () => {
  afterEach(() => {
    vi.unstubAllGlobals();
    root.removeAttribute('data-theme');
    root.removeAttribute('data-text-size');
  });

  it.each([
    [{}, 'system', 'md'],
    [{ theme: 'dark', textSize: 'xl' }, 'dark', 'xl'],
    [{ theme: 'sepia', textSize: 'huge' }, 'system', 'md'],
  ])('read %j as %s and %s', async (stored, theme, textSize) => {
    const { themePreference, textSizePreference } = await loadPreferences(stored);
    expect(themePreference.get()).toBe(theme);
    expect(textSizePreference.get()).toBe(textSize);
  });

  it('apply the stored text size and theme to the document', async () => {
    systemScheme(true);
    const { themePreference, textSizePreference } = await loadPreferences({ textSize: 'lg' });
    textSizePreference.apply();
    themePreference.apply();
    expect(root.dataset.textSize).toBe('lg');
    expect(root.dataset.theme).toBe('dark');
  });

  it('store a new choice and apply it at once', async () => {
    systemScheme(false);
    const { themePreference, textSizePreference } = await loadPreferences();
    themePreference.set('dark');
    textSizePreference.set('sm');
    expect(localStorage.getItem(storageKeys.theme)).toBe('dark');
    expect(localStorage.getItem(storageKeys.textSize)).toBe('sm');
    expect(root.dataset.theme).toBe('dark');
    expect(root.dataset.textSize).toBe('sm');
  });

  it('follow a change of the system only while the choice is "system"', async () => {
    const changeSystem = systemScheme(false);
    const { themePreference, followSystemTheme } = await loadPreferences();
    themePreference.apply();
    followSystemTheme();
    expect(root.dataset.theme).toBe('light');
    changeSystem(true);
    expect(root.dataset.theme).toBe('dark');
    themePreference.set('light');
    changeSystem(false);
    changeSystem(true);
    expect(root.dataset.theme).toBe('light');
  });

  it('theme the native window: its theme, its background and its title', async () => {
    systemScheme(true);
    const bridge = installFakeBridge();
    const { themePreference } = await loadPreferences();
    themePreference.set('light');
    await waitFor(() => expect(bridge.window.setTitle).toHaveBeenCalledWith('Quorvel'));
    expect(bridge.window.setTheme).toHaveBeenLastCalledWith('light');
    expect(bridge.window.setBackgroundColor).toHaveBeenLastCalledWith([246, 244, 239]);

    themePreference.set('system');
    await waitFor(() => expect(bridge.window.setTheme).toHaveBeenLastCalledWith(null));
    await waitFor(() =>
      expect(bridge.window.setBackgroundColor).toHaveBeenLastCalledWith([20, 22, 26]),
    );
  });

  it('keep the page themed when the window refuses', async () => {
    systemScheme(false);
    const bridge = installFakeBridge();
    vi.mocked(bridge.window.setTheme).mockRejectedValue(new Error('refused'));
    const { themePreference } = await loadPreferences();
    themePreference.set('dark');
    await waitFor(() => expect(bridge.window.setTheme).toHaveBeenCalled());
    expect(root.dataset.theme).toBe('dark');
    expect(bridge.window.setBackgroundColor).not.toHaveBeenCalled();
  });

  it('survive storage that refuses to be written', async () => {
    systemScheme(false);
    const { themePreference } = await loadPreferences();
    vi.spyOn(Storage.prototype, 'setItem').mockImplementation(() => {
      throw new DOMException('full', 'QuotaExceededError');
    });
    expect(() => themePreference.set('dark')).not.toThrow();
    expect(root.dataset.theme).toBe('dark');
    vi.restoreAllMocks();
  });
});
