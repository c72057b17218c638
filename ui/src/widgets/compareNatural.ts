// Names, codes and ID columns sort the way people read them: "2" before
// "10", letter case and accents ignored. The collator follows the platform's
// locale, not the interface language, so that a list keeps its order when the
// user switches languages.
const collator = new Intl.Collator(undefined, { numeric: true, sensitivity: 'base' });

export function compareNatural(a: string, b: string): number {
  return collator.compare(a, b);
}
