import { describe, expect, it } from 'vitest';
import {
  addGap,
  clearGap,
  daysNeeded,
  defaultBlocks,
  formatBlockPattern,
  joinBlocks,
  normalizeGaps,
  splitBlock,
  totalGaps,
} from './blockPattern';

describe('defaultBlocks', () => {
  it.each<[number, number, number[]]>([
    [5, 5, [2, 2, 1]],
    [4, 0, [2, 2]],
    [7, 3, [7]],
    [6, 3, [2, 2, 2]],
    [1, 5, [1]],
    [0, 5, []],
    [3, -1, [2, 1]],
  ])('lays %d slots over %d class days as %j', (slots, classDays, blocks) => {
    expect(defaultBlocks(slots, classDays)).toEqual(blocks);
  });
});

describe('normalizeGaps', () => {
  it.each<[number[], number[], number[]]>([
    [[2, 2, 1], [], [0, 0]],
    [[2, 2, 1], [1], [1, 0]],
    [[2, 2], [1, 3, 4], [1]],
    [[3], [2], []],
    [[], [2], []],
  ])('gives blocks %j with gaps %j the gaps %j', (blocks, gaps, normal) => {
    expect(normalizeGaps(blocks, gaps)).toEqual(normal);
  });
});

describe('editing fixed blocks', () => {
  it.each([
    ['splits a block without a gap between its parts', splitBlock([3, 2], [1], 0, 1), { blocks: [1, 2, 2], gaps: [0, 1] }],
    ['splits the last block', splitBlock([2, 3], [2], 1, 2), { blocks: [2, 2, 1], gaps: [2, 0] }],
    ['splits with missing gaps', splitBlock([2, 2], [], 1, 1), { blocks: [2, 1, 1], gaps: [0, 0] }],
    ['joins two blocks and drops their gap', joinBlocks([1, 2, 2], [1, 2], 0), { blocks: [3, 2], gaps: [2] }],
    ['joins the last two blocks', joinBlocks([1, 2, 2], [1, 2], 1), { blocks: [1, 4], gaps: [1] }],
  ])('%s', (_, edited, expected) => {
    expect(edited).toEqual(expected);
  });

  it('adds, clears and counts free days', () => {
    expect(addGap([0, 1], 1)).toEqual([0, 2]);
    expect(addGap([0, 1], 0)).toEqual([1, 1]);
    expect(clearGap([2, 1], 0)).toEqual([0, 1]);
    expect(totalGaps([])).toBe(0);
    expect(totalGaps([2, 1])).toBe(3);
    expect(daysNeeded([2, 2, 1], [0, 2])).toBe(5);
    expect(daysNeeded([], [])).toBe(0);
  });
});

describe('formatBlockPattern', () => {
  it.each<[number[], number[], string]>([
    [[2, 2], [1], '2+◌+2'],
    [[3, 2], [2], '3+◌×2+2'],
    [[2, 1], [], '2+1'],
    [[1, 1, 1], [0, 2], '1+1+◌×2+1'],
    [[4], [], '4'],
    [[], [], ''],
  ])('writes blocks %j with gaps %j as %j', (blocks, gaps, text) => {
    expect(formatBlockPattern(blocks, gaps)).toBe(text);
  });
});
