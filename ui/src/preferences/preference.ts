import { useSyncExternalStore } from 'react';
import { readChoice, writeSetting, type StorageKey } from './storage';

// A display preference kept in storage: read at start, written on every
// change, applied to the document by its own apply step. Components follow
// it through the returned hook.
export interface Preference<T extends string> {
  get(): T;
  set(value: T): void;
  // Applies the current value again (at start, and when the system changes).
  apply(): void;
  use(): [T, (value: T) => void];
}

export function createPreference<T extends string>(
  key: StorageKey,
  choices: readonly T[],
  fallback: T,
  applyValue: (value: T) => void,
): Preference<T> {
  let value = readChoice(key, choices) ?? fallback;
  const listeners = new Set<() => void>();
  const subscribe = (listener: () => void) => {
    listeners.add(listener);
    return () => listeners.delete(listener);
  };
  const preference: Preference<T> = {
    get: () => value,
    set(next) {
      writeSetting(key, next);
      value = next;
      applyValue(next);
      for (const listener of listeners) listener();
    },
    apply: () => applyValue(value),
    use: () => [useSyncExternalStore(subscribe, preference.get), preference.set],
  };
  return preference;
}
