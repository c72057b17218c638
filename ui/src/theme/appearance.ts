// The values the document element's data-theme and data-text-size take, as
// tokens.css reads them.

export const effectiveThemes = ['light', 'dark'] as const;
export type EffectiveTheme = (typeof effectiveThemes)[number];

// The native window's background per theme: the same colour as --color-bg,
// so that nothing flashes between the window and the page.
export const windowBackground: Record<EffectiveTheme, readonly [number, number, number]> = {
  light: [246, 244, 239],
  dark: [20, 22, 26],
};

export const textSizes = ['sm', 'md', 'lg', 'xl'] as const;
export type TextSize = (typeof textSizes)[number];

// What --text-scale becomes for each text size.
export const textScale: Record<TextSize, number> = {
  sm: 0.9,
  md: 1,
  lg: 1.15,
  xl: 1.3,
};
