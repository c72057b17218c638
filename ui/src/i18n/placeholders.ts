// A placeholder is a name of letters, digits and underscores between braces;
// anything else in braces is ordinary text.
export const placeholderPattern = /\{(\w+)\}/g;

export function placeholderNames(text: string): string[] {
  const names = new Set<string>();
  for (const match of text.matchAll(placeholderPattern)) {
    names.add(match[1]!);
  }
  return [...names].sort();
}
