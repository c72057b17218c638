import { describe, expect, it } from 'vitest';
import type { SchoolDetail } from '../../commands/records';
import { classGroup, elective, requirement, schoolDetail, subject, teacher } from '../../test/schools';
import { activity } from './fixtures';
import { teacherWorkload } from './workload';

const school = (parts: Partial<SchoolDetail> = {}) =>
  schoolDetail('s-1', 'IES One', {
    teachers: [
      { ...teacher('t-ada', 'Ada'), weeklyOnCall: 2 },
      teacher('t-bo', 'Bo'),
      teacher('t-cy', 'Cy'),
      teacher('t-di', 'Di'),
    ],
    subjects: [
      { ...subject('sub-mat', 'Maths', 'MAT'), color: '#d94b3a' },
      subject('sub-phy', 'Physics', 'PHY'),
      subject('sub-fr', 'French', 'FR'),
      subject('sub-de', 'German', 'DE'),
    ],
    classGroups: [
      classGroup('g-b', '1B', [requirement('sub-mat', 4, 't-ada', 't-bo'), requirement('sub-phy', 3, 't-bo', 't-ada')]),
      classGroup('g-a', '1A', [requirement('sub-mat', 4, 't-ada'), requirement('sub-gone', 1, 't-ada', 't-gone')]),
    ],
    electives: [
      elective(
        'e-1',
        'Languages',
        [
          { subjectId: 'sub-fr', teacherId: 't-ada', coTeacherId: 't-cy' },
          { subjectId: 'sub-de', teacherId: 't-di', coTeacherId: 't-ada' },
        ],
        ['g-b', 'g-missing', 'g-a'],
        3,
      ),
    ],
    ...parts,
  });

describe('a teacher\'s workload', () => {
  it('lists class items by class and subject with the role and the co-teaching link', () => {
    const { classItems } = teacherWorkload(school(), 't-ada');
    expect(classItems.map((item) => [item.className, item.subjectName, item.code, item.role, item.weekly])).toEqual([
      ['1A', '?', '?', 'primary', 1],
      ['1A', 'Maths', 'MAT', 'primary', 4],
      ['1B', 'Maths', 'MAT', 'primary', 4],
      ['1B', 'Physics', 'PHY', 'co', 3],
    ]);
    expect(classItems[0]!.color).toBe('#2f4ea8');
    // A co-teacher missing from the school is no link.
    expect(classItems[0]!.links).toEqual([]);
    expect(classItems[2]!.links).toEqual([
      { teacherId: 't-bo', teacherName: 'Bo', reason: 'classCoTeaching', context: '1B · MAT' },
    ]);
    expect(classItems[3]!.links.map((link) => link.teacherName)).toEqual(['Bo']);
  });

  it('lists elective items with their groups and the teachers of the whole block', () => {
    const { electiveItems } = teacherWorkload(school(), 't-ada');
    expect(electiveItems.map((item) => [item.blockName, item.subjectName, item.role, item.weekly, item.classNames])).toEqual([
      ['Languages', 'French', 'primary', 3, ['1A', '1B']],
      ['Languages', 'German', 'co', 3, ['1A', '1B']],
    ]);
    expect(electiveItems[0]!.links.map((link) => [link.teacherName, link.reason, link.context])).toEqual([
      ['Cy', 'electiveCoTeaching', 'FR'],
      ['Di', 'electiveBlock', 'DE'],
    ]);
    expect(electiveItems[1]!.links.map((link) => [link.teacherName, link.reason, link.context])).toEqual([
      ['Cy', 'electiveBlock', 'FR'],
      ['Di', 'electiveCoTeaching', 'DE'],
    ]);
  });

  it('lists every activity the teacher takes part in, also one without hours', () => {
    const { complementaryItems, complementarySlots } = teacherWorkload(
      school({
        complementaryActivities: [
          activity('a-lib', 'LIB', 2, {
            participants: { kind: 'specific', teacherIds: ['t-ada', 't-di', 't-bo', 't-ada', 't-gone'] },
            scheduling: 'together',
            countsAsTeachingLoad: true,
          }),
          activity('a-all', 'ALL', 0),
          activity('a-other', 'OTH', 1, { participants: { kind: 'specific', teacherIds: ['t-bo'] } }),
        ],
      }),
      't-ada',
    );
    expect(complementaryItems.map((item) => [item.code, item.weeklyHours, item.allTeachers, item.participants])).toEqual([
      ['ALL', 0, true, 4],
      ['LIB', 2, false, 5],
    ]);
    expect(complementaryItems[0]!.links).toEqual([]);
    expect(complementaryItems[1]!.links.map((link) => [link.teacherName, link.reason])).toEqual([
      ['Bo', 'complementaryTogether'],
      ['Di', 'complementaryTogether'],
    ]);
    expect(complementarySlots).toBe(2);
  });

  it('sums the slots', () => {
    const load = teacherWorkload(
      school({
        complementaryActivities: [
          activity('a-1', 'LIB', 2, { countsAsTeachingLoad: true }),
          activity('a-2', 'MEE', 1),
        ],
      }),
      't-ada',
    );
    expect(load).toMatchObject({
      classSlots: 1 + 4 + 4 + 3,
      electiveSlots: 6,
      lessonSlots: 18,
      onCallSlots: 2,
      complementarySlots: 3,
      teachingComplementarySlots: 2,
      otherComplementarySlots: 1,
      teachingSlots: 20,
      totalSlots: 23,
    });
  });
});
