// The search form of a text: lower case, without accents, ordinal marks,
// spaces or punctuation, so that "1º ESO-Ñ" and "1 eso n" both fold to
// "1eson". Every search box compares folded texts.

const memo = new Map<string, string>();
const memoLimit = 4096;

export function foldSearchText(text: string): string {
  const known = memo.get(text);
  if (known !== undefined) return known;
  const folded = text
    .toLowerCase()
    .normalize('NFD')
    .replace(/\p{Diacritic}/gu, '')
    .replace(/[ªº]/g, '')
    .replace(/[^\p{L}\p{N}]+/gu, '');
  if (memo.size >= memoLimit) memo.clear();
  memo.set(text, folded);
  return folded;
}
