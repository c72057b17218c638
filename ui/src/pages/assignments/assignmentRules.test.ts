import { describe, expect, it } from 'vitest';
import type { BlockPattern, WeeklySubjectRequirementDto } from '../../commands/records';
import { classGroup, elective, req, requirement, schoolDetail, subject } from '../../test/schools';
import {
  assignmentsFocus,
  loadPercent,
  parseWeeklySlots,
  reassignImpacts,
  resetWordTyped,
  spreadWouldBreak,
  teacherAssignmentCounts,
  toggledParticipants,
} from './assignmentRules';
import { newBlockDraft } from './groupUiState';
import { canCreateBlock } from './NewBlockForm';

describe('weekly slots as typed', () => {
  it.each([
    ['3', 3],
    [' 12 ', 12],
    ['1', 1],
    ['0', null],
    ['-2', null],
    ['', null],
    ['abc', null],
  ])('%j reads as %j', (text, expected) => {
    expect(parseWeeklySlots(text)).toBe(expected);
  });
});

describe('raising a spread requirement', () => {
  const spread: BlockPattern = { kind: 'spread' };
  const fixed: BlockPattern = { kind: 'fixedBlocks', blocks: [2, 2, 2], gaps: [] };
  it.each([
    [spread, 5, 6, true],
    [spread, 5, 5, false],
    [spread, 0, 9, false],
    [fixed, 5, 8, false],
  ])('%j over %i class days to %i slots asks first: %s', (pattern, days, slots, expected) => {
    expect(spreadWouldBreak(pattern, days, slots)).toBe(expected);
  });
});

describe('the impacts of changing a teacher', () => {
  const staffed = (coTeacherId: string | null): WeeklySubjectRequirementDto => requirement('math', 3, 't1', coTeacherId);
  it.each([
    ['another teacher, nothing else at stake', staffed(null), 't2', false, []],
    ['the same teacher', staffed('t3'), 't1', true, []],
    ['a requirement without teacher', requirement('math', 3), '', true, []],
    [
      'another teacher with a co-teacher in a simultaneous group',
      staffed('t3'),
      't2',
      true,
      ['assignments.impactCoTeaching', 'assignments.impactSimultaneous'],
    ],
    [
      'unassigning with everything at stake',
      staffed('t3'),
      '',
      true,
      ['assignments.impactCoTeaching', 'assignments.impactSimultaneous', 'assignments.impactUnstaffed'],
    ],
    ['unassigning alone', staffed(null), '', false, ['assignments.impactUnstaffed']],
  ])('%s', (_, current, choice, inSimultaneous, expected) => {
    expect(reassignImpacts(current, choice, inSimultaneous)).toEqual(expected);
  });
});

describe('the teacher reset', () => {
  it('counts teachers and co-teachers of requirements and of elective subjects apart', () => {
    const school = schoolDetail('s', 'S', {
      classGroups: [
        classGroup('g1', '1A', [requirement('a', 1, 't1', 't2'), requirement('b', 1, 't1'), requirement('c', 1)]),
        classGroup('g2', '1B', [requirement('a', 1, null)]),
      ],
      electives: [elective('e', 'E', [{ subjectId: 'a', teacherId: 't1', coTeacherId: 't3' }, { subjectId: 'b' }], ['g1'])],
    });
    expect(teacherAssignmentCounts(school)).toEqual({ classCount: 3, electiveCount: 2 });
  });

  it.each([
    ['UNASSIGN', 'UNASSIGN', true],
    ['  UNASSIGN ', 'UNASSIGN', true],
    ['unassign', 'UNASSIGN', false],
    ['UNASSIGNED', 'UNASSIGN', false],
    ['QUITAR', 'QUITAR', true],
    ['Quitar', 'QUITAR', false],
    ['TRAURE', 'TRAURE', true],
    ['', 'TRAURE', false],
  ])('%j against %j enables it: %s', (typed, word, expected) => {
    expect(resetWordTyped(typed, word)).toBe(expected);
  });
});

describe('the participants of a block', () => {
  const block = elective('b', 'Optativa', [{ subjectId: 'a' }], ['g1', 'g2']);
  it.each([
    ['removing one of two', block, 'g1', { kind: 'set', ids: ['g2'] }],
    ['adding one', block, 'g3', { kind: 'set', ids: ['g1', 'g2', 'g3'] }],
    ['removing the last', elective('b', 'B', [], ['g1']), 'g1', { kind: 'deleteBlock' }],
  ])('%s', (_, current, classGroupId, expected) => {
    expect(toggledParticipants(current, classGroupId)).toEqual(expected);
  });
});

describe('a focus link', () => {
  const school = schoolDetail('s', 'S', {
    subjects: [subject('a', 'A', 'A')],
    classGroups: [classGroup('g1', '1A'), classGroup('g2', '1B')],
    electives: [elective('b', 'Optativa', [], ['g2', 'g1']), elective('lonely', 'L', [], [])],
    simultaneousGroups: [{ id: 'sim', name: 'S', members: [req('g1', 'a'), req('g2', 'a')] }],
  });
  it.each([
    ['a class group', 'g1', { classGroupId: 'g1' }],
    ['a block, through its first participant', 'b', { classGroupId: 'g2', block: school.electives[0] }],
    ['a block without participants', 'lonely', null],
    ['something else', 'sim', null],
    ['nothing', null, null],
  ])('naming %s', (_, focusId, expected) => {
    expect(assignmentsFocus(school, focusId)).toEqual(expected);
  });
});

describe('the forms', () => {
  it.each([
    [{}, false],
    [{ name: 'Optativa', subjectIds: ['a'] }, true],
    [{ name: '  ', subjectIds: ['a'] }, false],
    [{ name: 'Optativa', subjectIds: [] }, false],
    [{ name: 'Optativa', subjectIds: ['a'], participantIds: [] }, false],
    [{ name: 'Optativa', subjectIds: ['a'], slots: 'x' }, false],
  ])('a new block %j may be created: %s', (draft, expected) => {
    expect(canCreateBlock({ ...newBlockDraft('g1'), ...draft })).toBe(expected);
  });

  it('fills the load meter up to the capacity and no further', () => {
    expect(loadPercent(15, 30)).toBe(50);
    expect(loadPercent(40, 30)).toBe(100);
  });
});
