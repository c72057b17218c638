import { describe, expect, it } from 'vitest';
import type { I18nValue } from '../i18n/I18nProvider';
import { setModuleLanguage, translate } from '../i18n/translate';
import { blockMember, classGroup, elective, req, requirement, schoolDetail, subject, teacher } from '../test/schools';
import {
  classGroupDeleteImpact,
  departmentDeleteImpact,
  electiveBlockDeleteImpact,
  electiveSubjectDeleteImpact,
  requirementDeleteImpact,
  simultaneousMemberDeleteImpact,
  subjectDeleteImpact,
  teacherDeleteImpact,
  timeSlotDeleteImpact,
} from './deleteImpact';

// Lines as "key=count", so that each test reads what was counted.
const t = ((key: string, params?: Record<string, unknown>) =>
  params?.count === undefined ? key.replace('deleteImpact.', '') : `${key.replace('deleteImpact.', '')}=${params.count}`) as I18nValue['t'];

const school = schoolDetail('s', 'IES', {
  subjects: [
    { ...subject('math', 'Maths', 'MAT'), departmentId: 'd-1' },
    { ...subject('art', 'Art', 'ART'), departmentId: 'd-1' },
    subject('music', 'Music', 'MUS'),
    subject('drama', 'Drama', 'DRA'),
  ],
  teachers: [teacher('t-1', 'Ana', 'd-1'), teacher('t-2', 'Bea'), teacher('t-3', 'Carles')],
  classGroups: [
    classGroup('g-1', '1A', [requirement('math', 4, 't-1', 't-2'), requirement('art', 2, 't-1')]),
    classGroup('g-2', '1B', [requirement('math', 4, 't-3')]),
  ],
  electives: [
    // Only music, only 1A: emptied by removing music or 1A.
    elective('e-solo', 'Solo', [{ subjectId: 'music' }], ['g-1']),
    elective(
      'e-mixed',
      'Mixed',
      [
        { subjectId: 'music', teacherId: 't-1' },
        { subjectId: 'drama', coTeacherId: 't-2' },
      ],
      ['g-1', 'g-2'],
    ),
  ],
  simultaneousGroups: [
    { id: 'sim-a', name: 'Pair', members: [blockMember('e-solo'), req('g-2', 'math')] },
    { id: 'sim-b', name: 'Trio', members: [req('g-1', 'art'), req('g-2', 'math'), blockMember('e-mixed')] },
  ],
  followsGroups: [
    { id: 'f-1', name: 'Maths then art', before: req('g-1', 'math'), after: req('g-1', 'art'), allowBreak: false },
    { id: 'f-2', name: 'Solo then maths', before: blockMember('e-solo'), after: req('g-1', 'math'), allowBreak: true },
  ],
  teacherSlotAvoidances: [
    { teacherId: 't-1', timeSlotId: 'slot-1', level: 'Soft' },
    { teacherId: 't-1', timeSlotId: 'slot-2', level: 'Blocked' },
    { teacherId: 't-2', timeSlotId: 'slot-1', level: 'Strong' },
  ],
  classGroupSlotBlocks: [{ classGroupId: 'g-1', timeSlotId: 'slot-1' }],
});

describe('delete impact', () => {
  it.each([
    ['the only subject of a block in a pair', subjectDeleteImpact(school, 'music', t), [
      'subjectElectives=2',
      'electivesDeleted=1',
      'simultaneousDeleted=1',
      'followsDeleted=1',
    ]],
    ['a subject of requirements', subjectDeleteImpact(school, 'math', t), [
      'subjectRequirements=2',
      'simultaneousDeleted=1',
      'followsDeleted=2',
    ]],
    ['an unused subject', subjectDeleteImpact(school, 'nowhere', t), []],
    ['a teacher and co-teacher', teacherDeleteImpact(school, 't-1', t), ['teacherAssignments=3', 'teacherAvoidances=2']],
    ['a co-teacher', teacherDeleteImpact(school, 't-2', t), ['teacherAssignments=2', 'teacherAvoidances=1']],
    ['a teacher who no longer exists', teacherDeleteImpact(school, 't-9', t), []],
    ['a department', departmentDeleteImpact(school, 'd-1', t), ['departmentSubjects=2', 'departmentTeachers=1']],
    ['an empty department', departmentDeleteImpact(school, 'd-2', t), []],
    ['the only participant of a block', classGroupDeleteImpact(school, 'g-1', t), [
      'classRequirements=2',
      'subjectElectives=2',
      'electivesDeleted=1',
      'simultaneousDeleted=1',
      'followsDeleted=2',
    ]],
    ['one participant of several', classGroupDeleteImpact(school, 'g-2', t), [
      'classRequirements=1',
      'subjectElectives=1',
      'simultaneousDeleted=1',
    ]],
    ['a class group that no longer exists', classGroupDeleteImpact(school, 'g-9', t), []],
    ['a time slot', timeSlotDeleteImpact(school, 'slot-1', t), ['timeSlotAvoidances=2', 'timeSlotBlocks=1']],
    ['a block in a pair and a link', electiveBlockDeleteImpact(school, 'e-solo', t), [
      'simultaneousDeleted=1',
      'followsDeleted=1',
    ]],
    ['a block in a trio', electiveBlockDeleteImpact(school, 'e-mixed', t), []],
    ['a requirement in a trio and a link', requirementDeleteImpact(school, 'g-1', 'art', t), ['followsDeleted=1']],
    ['a subject of a block that keeps others', electiveSubjectDeleteImpact(school, school.electives[1]!, 'music', t), []],
    ['the last subject of a block', electiveSubjectDeleteImpact(school, school.electives[0]!, 'music', t), [
      'electiveBlockCleared',
      'simultaneousDeleted=1',
      'followsDeleted=1',
    ]],
    ['a member of a pair', simultaneousMemberDeleteImpact(school.simultaneousGroups[0]!, t), [
      'simultaneousGroupCleared',
    ]],
    ['a member of a trio', simultaneousMemberDeleteImpact(school.simultaneousGroups[1]!, t), []],
  ])('of %s', (_, lines, expected) => {
    expect(lines).toEqual(expected);
  });

  it('words its lines through the catalogs', () => {
    setModuleLanguage('en');
    expect(subjectDeleteImpact(school, 'music', translate)).toEqual([
      'Elective blocks affected: 2',
      'Elective blocks that will be deleted: 1',
      'Simultaneous groups that will be deleted: 1',
      'Follows links that will be deleted: 1',
    ]);
  });
});
