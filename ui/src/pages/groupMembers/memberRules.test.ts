import { describe, expect, it } from 'vitest';
import type { BlockPattern, SchoolDetail } from '../../commands/records';
import { blockMember, classGroup, elective, req, requirement, schoolDetail, subject } from '../../test/schools';
import { followsCandidates } from '../follows/followsRules';
import { compatibleCandidates, groupShape, shapeSignature } from '../simultaneous/simultaneousRules';
import { memberCandidates, memberFacts } from './members';

function school(parts: Partial<SchoolDetail> = {}): SchoolDetail {
  return schoolDetail('s', 'S', {
    subjects: [subject('pe', 'PE', 'PE'), subject('mat', 'Maths', 'MAT'), subject('art', 'Art', 'ART')],
    classGroups: [
      classGroup('g1', '1A', [requirement('pe', 3), requirement('mat', 4)]),
      classGroup('g2', '1B', [requirement('pe', 3), requirement('art', 2)]),
      classGroup('g3', '1C', [requirement('pe', 3)]),
    ],
    electives: [elective('b1', 'Optativa', [{ subjectId: 'art' }], ['g2', 'g3'], 3)],
    ...parts,
  });
}

const labels = (facts: { label: string }[]) => facts.map((candidate) => candidate.label);

describe('group members', () => {
  it('are every requirement in school order, then every block', () => {
    expect(labels(memberCandidates(school()))).toEqual([
      '1A — PE',
      '1A — Maths',
      '1B — PE',
      '1B — Art',
      '1C — PE',
      '⧉ Optativa',
    ]);
  });

  it('name what cannot be found "?"', () => {
    expect(memberFacts(school(), req('gone', 'pe')).label).toBe('? — PE');
    expect(memberFacts(school(), req('g1', 'gone')).label).toBe('1A — ?');
    expect(memberFacts(school(), blockMember('gone'))).toMatchObject({ label: '⧉ ?', weeklySlots: undefined, classGroupIds: [] });
  });
});

describe('the shape signature', () => {
  const fixed = (blocks: number[], gaps: number[] = []): BlockPattern => ({ kind: 'fixedBlocks', blocks, gaps });
  it.each([
    [{ kind: 'spread' } as BlockPattern, 'spread'],
    [fixed([2, 1]), '1+2'],
    [fixed([1, 2]), '1+2'],
    [fixed([2, 2], [1]), '2+2|gap1'],
    [fixed([2, 2], [0]), '2+2'],
    [fixed([1, 1, 1], [0, 2]), '1+1+1|gap2'],
  ])('of %j is %s', (pattern, expected) => {
    expect(shapeSignature(pattern)).toBe(expected);
  });

  it('aligns 2+1 with 1+2, not 2+2 with a free day with 2+2 without', () => {
    const shaped = (pattern: BlockPattern) => ({ ...memberFacts(school(), req('g1', 'pe')), pattern });
    expect(groupShape([shaped(fixed([2, 1])), shaped(fixed([1, 2]))]).aligned).toBe(true);
    expect(groupShape([shaped(fixed([2, 2], [1])), shaped(fixed([2, 2]))]).aligned).toBe(false);
  });
});

describe('simultaneous candidates', () => {
  it('after a first member of 3 slots are those of 3 slots sharing no class group', () => {
    expect(labels(compatibleCandidates(school(), [req('g1', 'pe')]))).toEqual(['1B — PE', '1C — PE', '⧉ Optativa']);
    expect(labels(compatibleCandidates(school(), [req('g1', 'pe'), blockMember('b1')]))).toEqual([]);
    expect(labels(compatibleCandidates(school(), [req('g2', 'pe')]))).toEqual(['1A — PE', '1C — PE']);
  });

  it('leave out members of any group', () => {
    const grouped = school({ simultaneousGroups: [{ id: 'x', name: 'X', members: [req('g1', 'pe'), req('g2', 'pe')] }] });
    expect(labels(compatibleCandidates(grouped, []))).toEqual(['1A — Maths', '1B — Art', '1C — PE', '⧉ Optativa']);
    expect(labels(compatibleCandidates(grouped, [req('g1', 'pe'), req('g2', 'pe')]))).toEqual(['1C — PE']);
  });
});

describe('follows candidates', () => {
  it('beside a block are the requirements and blocks sharing one of its class groups', () => {
    expect(labels(followsCandidates(school(), blockMember('b1')))).toEqual(['1B — PE', '1B — Art', '1C — PE']);
  });

  it('beside a requirement are the others of its class group and its blocks, linked or not', () => {
    const linked = school({ followsGroups: [{ id: 'f', name: 'F', before: req('g2', 'pe'), after: req('g2', 'art'), allowBreak: false }] });
    expect(labels(followsCandidates(linked, req('g2', 'pe')))).toEqual(['1B — Art', '⧉ Optativa']);
  });

  it('are every member beside nothing, or beside a member without class group', () => {
    expect(followsCandidates(school(), null)).toHaveLength(6);
    expect(followsCandidates(school(), blockMember('gone'))).toHaveLength(6);
  });
});
