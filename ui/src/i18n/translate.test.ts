import { describe, expect, it } from 'vitest';
import { catalogs } from './catalogs';
import { fillPlaceholders, hasText, initialLanguage, textFrom } from './translate';

describe('t', () => {
  it.each<[string, string, Record<string, unknown> | undefined, string]>([
    ['no params: placeholders stay', 'Copy of {name}', undefined, 'Copy of {name}'],
    ['a named param', 'Copy of {name}', { name: 'IES Sur' }, 'Copy of IES Sur'],
    ['params lacking the name', 'Copy of {name}', { other: 'x' }, 'Copy of {name}'],
    ['every occurrence', '{n} of {n}', { n: 3 }, '3 of 3'],
    ['numbers as text', '{count} students', { count: 0 }, '0 students'],
    ['two names', 'Remove {name} from {context}?', { name: 'A', context: 'B' }, 'Remove A from B?'],
    ['braces that are not a placeholder', '{ a } {b-c} {}', { a: 1, 'b-c': 2 }, '{ a } {b-c} {}'],
    ['a value holding a placeholder is not filled again', '{a}{b}', { a: '{b}', b: 'x' }, '{b}x'],
  ])('%s', (_, text, params, expected) => {
    expect(fillPlaceholders(text, params)).toBe(expected);
  });

  it('takes the text of the language, else the English text', () => {
    expect(textFrom(catalogs.es, 'common.cancel')).toBe(catalogs.es['common.cancel']);
    expect(textFrom({}, 'topbar.copyNameDefault', { name: 'X' })).toBe('Copy of X');
    expect(textFrom({ 'common.cancel': 'Annulla' }, 'common.cancel')).toBe('Annulla');
  });

  it('shows a key no catalog holds as the key', () => {
    expect(textFrom(catalogs.es, 'domainError.Nothing' as never)).toBe('domainError.Nothing');
  });

  it('knows which keys English holds', () => {
    expect(hasText('domainError.DuplicatedTeacher')).toBe(true);
    expect(hasText('domainError.InvalidOnCallCount')).toBe(false);
    expect(hasText('toString')).toBe(false);
  });
});

describe('the language at start', () => {
  it.each<[string, string | null, string[], string]>([
    ['a stored language', 'ca', ['en-GB'], 'ca'],
    ['a stored value that is no language', 'fr', ['en-GB'], 'en'],
    ['the browser set to ca-ES', null, ['ca-ES'], 'ca'],
    ['the first matching browser language', null, ['fr-FR', 'EN-us', 'es'], 'en'],
    ['a browser set to fr', null, ['fr'], 'es'],
    ['no browser information', null, [], 'es'],
  ])('%s', (_, stored, browser, expected) => {
    expect(initialLanguage(stored, browser)).toBe(expected);
  });
});
