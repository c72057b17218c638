// Fixed-blocks patterns: `blocks` are the lengths of the blocks in slots,
// `gaps[i]` the free days required between block i and block i + 1.

export interface FixedBlocks {
  blocks: number[];
  gaps: number[];
}

// Marks a required free day in the text form of a pattern.
export const GAP_GLYPH = '◌';

// Blocks of two while two slots remain, then a single one.
function pairsSplit(slots: number): number[] {
  const blocks: number[] = [];
  let left = slots;
  while (left >= 2) {
    blocks.push(2);
    left -= 2;
  }
  if (left === 1) blocks.push(1);
  return blocks;
}

// The shape a requirement gets when it turns to fixed blocks: pairs, or one
// block of every slot when the pairs would need more days than have classes.
export function defaultBlocks(slots: number, classDays: number): number[] {
  const pairs = pairsSplit(slots);
  if (classDays > 0 && pairs.length > classDays) return [slots];
  return pairs;
}

// One gap between each two neighbouring blocks; missing gaps are 0.
export function normalizeGaps(blocks: readonly number[], gaps: readonly number[]): number[] {
  return Array.from({ length: Math.max(0, blocks.length - 1) }, (_, i) => gaps[i] ?? 0);
}

// Block i becomes blocks of `at` and of the rest, without a gap between them.
export function splitBlock(
  blocks: readonly number[],
  gaps: readonly number[],
  i: number,
  at: number,
): FixedBlocks {
  const block = blocks[i] ?? 0;
  const nextBlocks = [...blocks.slice(0, i), at, block - at, ...blocks.slice(i + 1)];
  const normal = normalizeGaps(blocks, gaps);
  return { blocks: nextBlocks, gaps: [...normal.slice(0, i), 0, ...normal.slice(i)] };
}

// Blocks i and i + 1 become one; the gap between them goes.
export function joinBlocks(blocks: readonly number[], gaps: readonly number[], i: number): FixedBlocks {
  const joined = (blocks[i] ?? 0) + (blocks[i + 1] ?? 0);
  const normal = normalizeGaps(blocks, gaps);
  return {
    blocks: [...blocks.slice(0, i), joined, ...blocks.slice(i + 2)],
    gaps: [...normal.slice(0, i), ...normal.slice(i + 1)],
  };
}

export function addGap(gaps: readonly number[], i: number): number[] {
  return gaps.map((gap, index) => (index === i ? gap + 1 : gap));
}

export function clearGap(gaps: readonly number[], i: number): number[] {
  return gaps.map((gap, index) => (index === i ? 0 : gap));
}

export function totalGaps(gaps: readonly number[]): number {
  return gaps.reduce((sum, gap) => sum + gap, 0);
}

// Days the pattern occupies: one per block and one per required free day.
export function daysNeeded(blocks: readonly number[], gaps: readonly number[]): number {
  return blocks.length + totalGaps(gaps);
}

// "2+◌+2" for blocks 2, 2 with one free day between; "3+◌×2+2" with two.
export function formatBlockPattern(blocks: readonly number[], gaps: readonly number[]): string {
  const parts: string[] = [];
  blocks.forEach((block, i) => {
    parts.push(String(block));
    if (i === blocks.length - 1) return;
    const gap = gaps[i] ?? 0;
    if (gap === 1) parts.push(GAP_GLYPH);
    else if (gap > 1) parts.push(`${GAP_GLYPH}×${gap}`);
  });
  return parts.join('+');
}
