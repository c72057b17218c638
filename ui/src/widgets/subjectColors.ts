// The twelve subject colours, in the order the domain hands them out.
export const SUBJECT_PALETTE = [
  '#2f4ea8',
  '#0891b2',
  '#059669',
  '#6b9e3e',
  '#c46d2b',
  '#d94b3a',
  '#8b5cf6',
  '#d946a6',
  '#7c3aed',
  '#ea580c',
  '#8a6a1f',
  '#64748b',
] as const;

// Once the palette is used up, hues step by the golden angle so that each
// new colour lands far from the ones before it.
const GOLDEN_ANGLE = 137.508;
const FALLBACK_SATURATION = 0.55;
const FALLBACK_LIGHTNESS = 0.45;

const HEX_COLOR = /^#[0-9a-fA-F]{6}$/;

// The colour as the system stores it ("#rrggbb", lower case), or null when
// the text is not one.
export function normalizeColor(text: string): string | null {
  const trimmed = text.trim();
  return HEX_COLOR.test(trimmed) ? trimmed.toLowerCase() : null;
}

function hslToHex(hue: number, saturation: number, lightness: number): string {
  const chroma = (1 - Math.abs(2 * lightness - 1)) * saturation;
  const second = chroma * (1 - Math.abs(((hue / 60) % 2) - 1));
  const offset = lightness - chroma / 2;
  const sector = Math.floor(hue / 60);
  const [r, g, b] = [
    [chroma, second, 0],
    [second, chroma, 0],
    [0, chroma, second],
    [0, second, chroma],
    [second, 0, chroma],
    [chroma, 0, second],
  ][sector % 6]!;
  const channel = (value: number) =>
    Math.round((value + offset) * 255)
      .toString(16)
      .padStart(2, '0');
  return `#${channel(r!)}${channel(g!)}${channel(b!)}`;
}

// The first palette colour not in use; after the palette, the first unused
// colour along the golden-angle hues.
export function nextSubjectColor(used: Iterable<string>): string {
  const taken = new Set([...used].map((color) => color.toLowerCase()));
  const free = SUBJECT_PALETTE.find((color) => !taken.has(color));
  if (free) return free;
  for (let k = 0; ; k += 1) {
    const color = hslToHex((k * GOLDEN_ANGLE) % 360, FALLBACK_SATURATION, FALLBACK_LIGHTNESS);
    if (!taken.has(color)) return color;
  }
}
