import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { textScale, textSizes, windowBackground, type EffectiveTheme } from './appearance';

const here = import.meta.dirname;
const tokensCss = readFileSync(join(here, 'tokens.css'), 'utf8');

function rootStyle(): CSSStyleDeclaration {
  return getComputedStyle(document.documentElement);
}

function token(name: string): string {
  return rootStyle().getPropertyValue(name).trim();
}

function declaredTokens(selector: string): string[] {
  const sheet = document.querySelector('style')!.sheet!;
  const rule = [...sheet.cssRules].find(
    (candidate) => candidate instanceof CSSStyleRule && candidate.selectorText === selector,
  ) as CSSStyleRule;
  return [...rule.style].filter((name) => name.startsWith('--'));
}

// A font-size token is "calc(<base>px * var(--text-scale))"; its size is the
// base times the scale in force on the document element.
function fontSizePx(name: string): number {
  const match = /^calc\((\d+(?:\.\d+)?)px\s*\*\s*var\(--text-scale\)\)$/.exec(token(name));
  expect(match, `${name} = ${token(name)}`).not.toBeNull();
  return Number(match![1]) * Number(token('--text-scale'));
}

function hex([red, green, blue]: readonly [number, number, number]): string {
  return '#' + [red, green, blue].map((part) => part.toString(16).padStart(2, '0')).join('');
}

describe('theme tokens', () => {
  beforeEach(() => {
    const style = document.createElement('style');
    style.textContent = tokensCss;
    document.head.append(style);
  });

  afterEach(() => {
    document.head.replaceChildren();
    document.documentElement.removeAttribute('data-theme');
    document.documentElement.removeAttribute('data-text-size');
  });

  it('give the dark theme a value for every colour token of the light theme', () => {
    const themed = (name: string) => /^--(color|bm|shadow|sb)-/.test(name);
    const light = declaredTokens(':root').filter(themed);
    const dark = declaredTokens(":root[data-theme='dark']").filter(themed);
    expect(light.length).toBeGreaterThan(30);
    expect(dark.sort()).toEqual(light.sort());
  });

  it.each(['light', 'dark'] as EffectiveTheme[])(
    'paint the %s page in the colour of the native window',
    (theme) => {
      if (theme === 'dark') document.documentElement.setAttribute('data-theme', 'dark');
      expect(token('--color-bg')).toBe(hex(windowBackground[theme]));
      expect(rootStyle().getPropertyValue('color-scheme').trim()).toBe(theme);
    },
  );

  it('start the entry document on the window colour of each theme', () => {
    const entry = readFileSync(join(here, '../../index.html'), 'utf8');
    const backgrounds = [...entry.matchAll(/background:\s*(#[0-9a-f]{6})/gi)].map((m) => m[1]);
    expect(backgrounds).toEqual([hex(windowBackground.light), hex(windowBackground.dark)]);
  });

  it('map each text size to its scale, and only the default without the attribute', () => {
    expect(Number(token('--text-scale'))).toBe(1);
    for (const size of textSizes) {
      document.documentElement.setAttribute('data-text-size', size);
      expect(Number(token('--text-scale')), size).toBe(textScale[size]);
    }
  });

  it('scale every text size by 1.3 from "md" to "xl" and leave spacing and layout alone', () => {
    const names = declaredTokens(':root');
    const fontSizes = names.filter((name) => name.startsWith('--fs-'));
    const fixedSizes = names.filter((name) => /^--(sp-|r-|sidebar-w|topbar-h)/.test(name));
    expect(fontSizes).toHaveLength(9);
    expect(fixedSizes).toHaveLength(12);

    document.documentElement.setAttribute('data-text-size', 'md');
    const medium = fontSizes.map(fontSizePx);
    const fixedAtMedium = fixedSizes.map(token);

    document.documentElement.setAttribute('data-text-size', 'xl');
    fontSizes.forEach((name, i) => expect(fontSizePx(name), name).toBeCloseTo(medium[i]! * 1.3));
    expect(fixedSizes.map(token)).toEqual(fixedAtMedium);
  });
});

describe('bundled fonts', () => {
  const require = createRequire(import.meta.url);
  const fontImports = [...readFileSync(join(here, 'fonts.ts'), 'utf8').matchAll(/^import '(.+)';$/gm)]
    .map((match) => match[1]!);
  const faces = fontImports.flatMap((specifier) =>
    [...readFileSync(require.resolve(specifier), 'utf8').matchAll(/@font-face\s*{([^}]*)}/g)].map(
      (match) => match[1]!,
    ),
  );

  function weightsOf(family: string): number[] {
    const weights = faces
      .filter((face) => face.includes(`font-family: '${family}'`))
      .map((face) => Number(/font-weight:\s*(\d+)/.exec(face)![1]));
    return [...new Set(weights)].sort();
  }

  it('offer IBM Plex Sans from 300 to 700 and IBM Plex Mono from 300 to 600', () => {
    expect(weightsOf('IBM Plex Sans')).toEqual([300, 400, 500, 600, 700]);
    expect(weightsOf('IBM Plex Mono')).toEqual([300, 400, 500, 600]);
  });

  it('load every font file from the bundle, never from the network', () => {
    const urls = faces.flatMap((face) => [...face.matchAll(/url\(([^)]+)\)/g)].map((m) => m[1]!));
    expect(urls.length).toBeGreaterThan(0);
    for (const url of urls) {
      expect(url, url).toMatch(/^(\.\/|'@fontsource\/[\w-]+\/)files\/[\w.-]+\.woff2?'?$/);
    }
  });

  it('draw the elective mark "⧉" with a face of its own, and nothing else with that face', () => {
    const symbols = faces.filter((face) => face.includes("font-family: 'Noto Sans Math'"));
    expect(symbols).toHaveLength(1);
    const [face] = symbols as [string];
    expect(/unicode-range:\s*([^;]+);/.exec(face)?.[1]).toBe('U+29C9');
    // The window test reads the served file's character map.
    expect(() => require.resolve(/url\('([^']+)'\)/.exec(face)![1]!)).not.toThrow();
    for (const stack of ['--font-sans', '--font-mono']) {
      expect(new RegExp(`${stack}: '[^']+', 'Noto Sans Math',`).test(tokensCss), stack).toBe(true);
    }
  });
});
