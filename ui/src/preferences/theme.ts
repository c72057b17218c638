import { nativeBridge } from '../bridge/bridge';
import type { TextKey } from '../i18n/catalogs';
import { windowBackground, type EffectiveTheme } from '../theme/appearance';
import { createPreference } from './preference';
import { storageKeys } from './storage';

export const themeChoices = ['light', 'system', 'dark'] as const;
export type ThemeChoice = (typeof themeChoices)[number];

export const themeOptions: readonly { value: ThemeChoice; label: TextKey; hint: TextKey }[] = [
  { value: 'light', label: 'theme.light', hint: 'theme.lightHint' },
  { value: 'system', label: 'theme.system', hint: 'theme.systemHint' },
  { value: 'dark', label: 'theme.dark', hint: 'theme.darkHint' },
];

const darkQuery = '(prefers-color-scheme: dark)';

export function effectiveTheme(choice: ThemeChoice): EffectiveTheme {
  if (choice !== 'system') return choice;
  try {
    return window.matchMedia(darkQuery).matches ? 'dark' : 'light';
  } catch {
    return 'light';
  }
}

function markDocument(choice: ThemeChoice): void {
  document.documentElement.setAttribute('data-theme', effectiveTheme(choice));
}

// The native window follows the choice: its own theme (none for "system", so
// that it follows the system), the page's background colour behind the page,
// and its title written back so the title bar repaints. Failures are
// ignored: the page is themed either way.
async function themeNativeWindow(choice: ThemeChoice): Promise<void> {
  const nativeWindow = nativeBridge()?.window;
  if (!nativeWindow) return;
  try {
    await nativeWindow.setTheme(choice === 'system' ? null : choice);
    await nativeWindow.setBackgroundColor(windowBackground[effectiveTheme(choice)]);
    await nativeWindow.setTitle(await nativeWindow.title());
    // The window's own theme may have changed what the page is told.
    if (choice === 'system') markDocument(choice);
  } catch {
    // The page keeps its theme.
  }
}

export function applyTheme(choice: ThemeChoice): void {
  markDocument(choice);
  void themeNativeWindow(choice);
}

export const themePreference = createPreference(storageKeys.theme, themeChoices, 'system', applyTheme);

// While the choice is "system", a change of the system's preference applies
// it again.
export function followSystemTheme(): void {
  try {
    window.matchMedia(darkQuery).addEventListener('change', () => {
      if (themePreference.get() === 'system') themePreference.apply();
    });
  } catch {
    // No media queries: the theme stays as applied.
  }
}

export const useTheme = themePreference.use;
