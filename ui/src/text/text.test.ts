import { describe, expect, it } from 'vitest';
import { foldSearchText } from './foldSearchText';
import { formatDuration } from './formatDuration';

describe('foldSearchText', () => {
  it.each([
    ['1º ESO-Ñ', '1eson'],
    ['Matemàtiques 2ªB', 'matematiques2b'],
    ['matematiques 2b', 'matematiques2b'],
    ['  Educación   Física ', 'educacionfisica'],
    ['Çà-et-là!', 'caetla'],
    ['Ⅻ ½ ٣', 'ⅻ½٣'],
    ['Ωμέγα', 'ωμεγα'],
    ['', ''],
    ['—·—', ''],
  ])('folds %j to %j', (text, folded) => {
    expect(foldSearchText(text)).toBe(folded);
  });

  it('keeps giving the same answers after its memo has been emptied', () => {
    for (let i = 0; i < 5000; i += 1) foldSearchText(`Grupo ${i}º`);
    expect(foldSearchText('Grupo 1º')).toBe('grupo1');
    expect(foldSearchText('Grupo 4999º')).toBe('grupo4999');
  });
});

describe('formatDuration', () => {
  it.each<[number, number, string]>([
    [0, 0, '0 s'],
    [-5, 0, '0 s'],
    [-5, 1, '0.0 s'],
    [59.99, 0, '59 s'],
    [59.99, 1, '60.0 s'],
    [4.25, 2, '4.25 s'],
    [60, 0, '1 min'],
    [60.9, 1, '1 min'],
    [125, 0, '2 min 5 s'],
    [3599, 0, '59 min 59 s'],
    [3600, 0, '1 h'],
    [3690, 0, '1 h 1 min'],
    [86399, 0, '23 h 59 min'],
    [86400, 0, '1 d'],
    [86400 + 3601, 0, '1 d 1 h'],
    [10 * 86400 + 59, 0, '10 d'],
  ])('writes %d s with %d decimals as %j', (seconds, decimals, text) => {
    expect(formatDuration(seconds, decimals)).toBe(text);
  });
});
