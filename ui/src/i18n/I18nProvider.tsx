import { createContext, useCallback, useContext, useMemo, useState, type ReactNode } from 'react';
import { catalogs, type Language, type TextKey } from './catalogs';
import {
  dateLocales,
  moduleLanguage,
  setModuleLanguage,
  textFrom,
  type TextParams,
} from './translate';
import { storageKeys, writeSetting } from '../preferences/storage';

export interface I18nValue {
  language: Language;
  setLanguage(language: Language): void;
  t(key: TextKey, params?: TextParams): string;
  dateLocale: string;
}

const I18nContext = createContext<I18nValue | null>(null);

export function I18nProvider({ children }: { children: ReactNode }) {
  const [language, setLanguageState] = useState<Language>(moduleLanguage);

  const setLanguage = useCallback((next: Language) => {
    writeSetting(storageKeys.language, next);
    setModuleLanguage(next);
    setLanguageState(next);
  }, []);

  // A new function per language, so that every text is produced again.
  const t = useCallback(
    (key: TextKey, params?: TextParams) => textFrom(catalogs[language], key, params),
    [language],
  );

  const value = useMemo(
    () => ({ language, setLanguage, t, dateLocale: dateLocales[language] }),
    [language, setLanguage, t],
  );
  return <I18nContext.Provider value={value}>{children}</I18nContext.Provider>;
}

export function useI18n(): I18nValue {
  const value = useContext(I18nContext);
  if (!value) throw new Error('useI18n must be used inside <I18nProvider>');
  return value;
}
