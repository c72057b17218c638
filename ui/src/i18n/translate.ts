import { catalogs, languages, type Language, type TextKey } from './catalogs';
import { placeholderPattern } from './placeholders';
import { readChoice, storageKeys } from '../preferences/storage';

export type TextParams = Readonly<Record<string, unknown>>;

export const dateLocales: Record<Language, string> = { es: 'es-ES', ca: 'ca-ES', en: 'en-GB' };

// Each language under its own name, in display order.
export const languageOptions: readonly { value: Language; label: string }[] = [
  { value: 'es', label: 'Español' },
  { value: 'ca', label: 'Valencià' },
  { value: 'en', label: 'English' },
];

// Puts each named parameter into its "{name}" placeholders; a placeholder
// without a parameter stays as it is.
export function fillPlaceholders(text: string, params?: TextParams): string {
  if (!params) return text;
  return text.replace(placeholderPattern, (placeholder, name: string) =>
    Object.hasOwn(params, name) ? String(params[name]) : placeholder,
  );
}

// The key's text in the given catalog, else in English, else the key itself.
export function textFrom(
  catalog: Partial<Record<string, string>>,
  key: TextKey,
  params?: TextParams,
): string {
  const text = catalog[key] ?? (catalogs.en as Partial<Record<string, string>>)[key] ?? key;
  return fillPlaceholders(text, params);
}

// The stored language, else the first of the browser's languages that is one
// of ours, else Spanish.
export function initialLanguage(
  stored: string | null,
  browserLanguages: readonly string[],
): Language {
  if (languages.includes(stored as Language)) return stored as Language;
  for (const tag of browserLanguages) {
    const lowered = tag.toLowerCase();
    const match = languages.find((code) => lowered.startsWith(code));
    if (match) return match;
  }
  return 'es';
}

function browserLanguages(): readonly string[] {
  if (typeof navigator === 'undefined') return [];
  if (navigator.languages && navigator.languages.length > 0) return navigator.languages;
  return navigator.language ? [navigator.language] : [];
}

// The module-wide language mirrors the provider's, so that code outside
// components (translate, errorText) speaks the same language.
let currentLanguage: Language = initialLanguage(
  readChoice(storageKeys.language, languages),
  browserLanguages(),
);
document.documentElement.lang = currentLanguage;

export function moduleLanguage(): Language {
  return currentLanguage;
}

export function setModuleLanguage(language: Language): void {
  currentLanguage = language;
  document.documentElement.lang = language;
}

export function translate(key: TextKey, params?: TextParams): string {
  return textFrom(catalogs[currentLanguage], key, params);
}

export function hasText(key: string): key is TextKey {
  return Object.hasOwn(catalogs.en, key);
}
