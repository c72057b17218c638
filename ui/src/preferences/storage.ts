// The interface's settings in the webview's local storage. Storage can be
// unavailable or full; a setting that cannot be read counts as absent and a
// failed write is ignored.

export const storageKeys = {
  theme: 'quorvel.theme',
  textSize: 'quorvel.textSize',
  language: 'quorvel.language',
  activeSchoolId: 'quorvel.activeSchoolId',
} as const;

export type StorageKey = (typeof storageKeys)[keyof typeof storageKeys];

export function readSetting(key: StorageKey): string | null {
  try {
    return localStorage.getItem(key);
  } catch {
    return null;
  }
}

export function writeSetting(key: StorageKey, value: string): void {
  try {
    localStorage.setItem(key, value);
  } catch {
    // The choice still applies for this session.
  }
}

export function removeSetting(key: StorageKey): void {
  try {
    localStorage.removeItem(key);
  } catch {
    // Nothing to forget then.
  }
}

// A stored value outside its list counts as absent.
export function readChoice<T extends string>(key: StorageKey, choices: readonly T[]): T | null {
  const value = readSetting(key);
  return choices.includes(value as T) ? (value as T) : null;
}
