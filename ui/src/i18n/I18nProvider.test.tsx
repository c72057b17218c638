import { act, render, screen } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { errorText } from '../errors/errorText';
import { storageKeys } from '../preferences/storage';
import { probe } from '../test/probe';
import { I18nProvider, useI18n } from './I18nProvider';
import { setModuleLanguage } from './translate';

function Greeting() {
  const { t } = useI18n();
  return <p>{t('common.cancel')}</p>;
}

describe('I18nProvider', () => {
  it('switches every text, the document language and the stored choice', () => {
    setModuleLanguage('en');
    const i18n = probe(useI18n);
    render(
      <I18nProvider>
        <i18n.Probe />
        <Greeting />
      </I18nProvider>,
    );
    expect(screen.getByText('Cancel')).toBeInTheDocument();
    expect(i18n.value().dateLocale).toBe('en-GB');

    act(() => i18n.value().setLanguage('es'));
    expect(screen.getByText('Cancelar')).toBeInTheDocument();
    expect(document.documentElement.lang).toBe('es');
    expect(localStorage.getItem(storageKeys.language)).toBe('es');
    expect(i18n.value().dateLocale).toBe('es-ES');
    // Code outside components follows the same language.
    expect(errorText({ kind: 'domain', detail: { code: 'TeacherNotFound' } })).toBe(
      i18n.value().t('domainError.TeacherNotFound'),
    );
    expect(i18n.value().t('domainError.TeacherNotFound')).not.toBe('Teacher not found.');

    act(() => i18n.value().setLanguage('ca'));
    expect(i18n.value().dateLocale).toBe('ca-ES');
    setModuleLanguage('en');
  });
});
