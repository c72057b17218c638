import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { afterEach, describe, expect, it, vi } from 'vitest';

// The entry document themes the page before its first paint with one inline
// script; the shell's content policy allows exactly that script by its hash.
const entry = readFileSync(join(import.meta.dirname, '../../index.html'), 'utf8');
const inlineScripts = [...entry.matchAll(/<script>([\s\S]*?)<\/script>/g)].map((match) => match[1]!);

function runPrePaint({
  stored,
  systemDark,
}: {
  stored: string | null | 'unavailable';
  systemDark: boolean | 'unavailable';
}): string | null {
  document.documentElement.removeAttribute('data-theme');
  const storage = {
    getItem: () => {
      if (stored === 'unavailable') throw new DOMException('denied', 'SecurityError');
      return stored;
    },
  };
  const matchMedia = (query: string) => {
    if (systemDark === 'unavailable') throw new TypeError('no media queries');
    return { matches: query === '(prefers-color-scheme: dark)' && systemDark };
  };
  vi.stubGlobal('localStorage', storage);
  vi.stubGlobal('matchMedia', matchMedia);
  const step = new Function(inlineScripts[0]!) as () => void;
  step();
  return document.documentElement.getAttribute('data-theme');
}

describe('the pre-paint theme step', () => {
  afterEach(() => {
    vi.unstubAllGlobals();
    document.documentElement.removeAttribute('data-theme');
  });

  it('is the only inline script, in the head', () => {
    expect(inlineScripts).toHaveLength(1);
    expect(entry.indexOf('<script>')).toBeLessThan(entry.indexOf('</head>'));
  });

  it.each<[string | null | 'unavailable', boolean | 'unavailable', string | null]>([
    ['dark', false, 'dark'],
    ['light', true, 'light'],
    ['system', true, 'dark'],
    ['system', false, 'light'],
    [null, true, 'dark'],
    [null, false, 'light'],
    ['sepia', true, 'dark'],
    [null, 'unavailable', 'light'],
    ['unavailable', true, null],
  ])('stored %j with a dark system %j gives %j', (stored, systemDark, theme) => {
    expect(runPrePaint({ stored, systemDark })).toBe(theme);
  });
});
