import { afterEach, describe, expect, it } from 'vitest';
import { catalogs } from '../i18n/catalogs';
import { setModuleLanguage } from '../i18n/translate';
import { errorText } from './errorText';

const lockedText = (groupName: string, language: 'en' | 'es' = 'en') =>
  catalogs[language]['domainError.RequirementLockedBySimultaneousGroup'].replace(
    '{groupName}',
    groupName,
  );

describe('errorText', () => {
  afterEach(() => setModuleLanguage('en'));

  it.each<[string, unknown, string]>([
    [
      'a domain error with a catalog text',
      { kind: 'domain', detail: { code: 'DuplicatedTeacherIdCard' } },
      catalogs.en['domainError.DuplicatedTeacherIdCard'],
    ],
    [
      'a domain error without a catalog text: the bare code',
      { kind: 'domain', detail: { code: 'InvalidOnCallCount' } },
      'InvalidOnCallCount',
    ],
    [
      "a locked requirement: the group's name in the text",
      {
        kind: 'domain',
        detail: { code: 'RequirementLockedBySimultaneousGroup', message: { groupName: 'Science' } },
      },
      lockedText('Science'),
    ],
    ['a domain error without a code', { kind: 'domain', detail: {} }, 'domain: {}'],
    ['a domain error with an empty code', { kind: 'domain', detail: { code: '' } }, 'domain: {"code":""}'],
    ['a persistence error', { kind: 'persistence', detail: 'school not found' }, 'school not found'],
    ['an invalid argument', { kind: 'invalidArgument', detail: 'name is required' }, 'name is required'],
    ['an export error', { kind: 'export', detail: 'x' }, 'export: x'],
    ['a setup error of the optimizer', { kind: 'setup', detail: 'no slots' }, 'setup: no slots'],
    [
      'a service error wrapped by the optimizer',
      { kind: 'service', detail: { kind: 'persistence', detail: 'school not found' } },
      'service: {"kind":"persistence","detail":"school not found"}',
    ],
    ['an object without a kind', { detail: 'x' }, '[object Object]'],
    ['a plain-text error', 'Command list_school not found', 'Command list_school not found'],
    ['an exception', new TypeError('bridge gone'), 'bridge gone'],
    ['null', null, 'null'],
    ['a number', 42, '42'],
  ])('shows %s', (_, error, text) => {
    setModuleLanguage('en');
    expect(errorText(error)).toBe(text);
  });

  it('follows a change of language without a reload', () => {
    const error = {
      kind: 'domain',
      detail: { code: 'RequirementLockedBySimultaneousGroup', message: { groupName: 'Arte' } },
    };
    setModuleLanguage('en');
    expect(errorText(error)).toBe(lockedText('Arte'));
    setModuleLanguage('es');
    expect(errorText(error)).toBe(lockedText('Arte', 'es'));
    expect(lockedText('Arte', 'es')).not.toBe(lockedText('Arte'));
  });
});
