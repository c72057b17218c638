import { describe, expect, it } from 'vitest';
import { SUBJECT_PALETTE, nextSubjectColor, normalizeColor } from './subjectColors';

describe('nextSubjectColor', () => {
  const upper = SUBJECT_PALETTE.map((color) => color.toUpperCase());
  it.each<[string, string[], string]>([
    ['the first palette colour for a school without subjects', [], '#2f4ea8'],
    ['the first palette colour not in use', ['#2f4ea8', '#059669'], '#0891b2'],
    ['ignores letter case of the colours in use', ['#2F4EA8'], '#0891b2'],
    ['the first golden-angle colour once the palette is used', upper, '#b23434'],
    ['the next golden-angle colour when that is used too', [...upper, '#B23434'], '#34b258'],
    ['the third golden-angle colour', [...SUBJECT_PALETTE, '#b23434', '#34b258'], '#7d34b2'],
    ['skips a used fallback and keeps the palette order', [...SUBJECT_PALETTE, '#34b258'], '#b23434'],
  ])('gives %s', (_, used, color) => {
    expect(nextSubjectColor(used)).toBe(color);
  });
});

describe('normalizeColor', () => {
  it.each([
    [' #A1B2C3 ', '#a1b2c3'],
    ['#abcdef', '#abcdef'],
    ['#abc', null],
    ['a1b2c3', null],
    ['#a1b2c3d', null],
    ['#g1b2c3', null],
    ['', null],
  ])('reads %j as %j', (text, color) => {
    expect(normalizeColor(text)).toBe(color);
  });
});
