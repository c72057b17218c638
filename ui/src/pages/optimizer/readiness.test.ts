import { describe, expect, it } from 'vitest';
import type { SchoolDetail, ValidationIssue } from '../../commands/records';
import { classGroup, requirement, schoolDetail, slot } from '../../test/schools';
import { readySchool } from './fixtures/runRecords';
import { blockers, fixLink, groupIssues, preflightHoldMs, preflightSteps, requirementTotal } from './readiness';

const ready = readySchool;

describe('readiness', () => {
  it.each<[string, Partial<SchoolDetail>, string[]]>([
    ['a school with everything', {}, []],
    ['no subject', { subjects: [] }, ['optimizer.blockSubject']],
    ['no teacher', { teachers: [] }, ['optimizer.blockTeacher']],
    ['no class group', { classGroups: [] }, ['optimizer.blockClass', 'optimizer.blockRequirements']],
    ['no room', { rooms: [] }, ['optimizer.blockRoom']],
    ['a bell schedule of breaks only', { bellSchedule: [slot('ts-1', 'Monday', '10:00', 'Break')] }, []],
    ['no time slot', { bellSchedule: [] }, ['optimizer.blockBell']],
    [
      'requirements of 0 slots',
      { classGroups: [classGroup('g-1', '1A', [requirement('sub-1', 0)])] },
      ['optimizer.blockRequirements'],
    ],
  ])('%s', (_, parts, expected) => {
    expect(blockers(ready(parts))).toEqual(expected);
  });

  it('lists every blocker of an empty school in order', () => {
    expect(blockers(schoolDetail('s-1', 'IES'))).toEqual([
      'optimizer.blockSubject',
      'optimizer.blockTeacher',
      'optimizer.blockClass',
      'optimizer.blockRoom',
      'optimizer.blockBell',
      'optimizer.blockRequirements',
    ]);
  });

  it('counts the class groups’ weekly sessions, not the elective blocks’', () => {
    const school = ready({
      classGroups: [
        classGroup('g-1', '1A', [requirement('sub-1', 3), requirement('sub-2', 2)]),
        classGroup('g-2', '1B', [requirement('sub-1', 4)]),
      ],
      electives: [
        {
          id: 'b-1',
          name: 'Languages',
          subjectAssignments: [],
          participatingClassGroupIds: ['g-1'],
          weeklySlotsRequired: 3,
          blockPattern: { kind: 'spread' },
        },
      ],
    });
    expect(requirementTotal(school)).toBe(9);
  });
});

describe('pre-flight steps', () => {
  it('walks eight checks for 2,200 ms, and the daily minimum as a ninth for 2,400 ms while it is on', () => {
    const eight = preflightSteps(ready());
    expect(eight).toEqual([
      'groupOversubscribed',
      'teacherOversubscribed',
      'roomsInsufficient',
      'subjectUnstaffed',
      'simultaneous',
      'onCall',
      'maxWeeklyInSchool',
      'blockLayout',
    ]);
    expect(preflightHoldMs(eight.length)).toBe(2200);

    const school = ready();
    school.rosteringObjectives.minDailyTeachingSlots.enabled = true;
    const nine = preflightSteps(school);
    expect(nine).toEqual([...eight, 'minDailyTeaching']);
    expect(preflightHoldMs(nine.length)).toBe(2400);
  });
});

describe('issues', () => {
  const issue = (code: string, entityId?: string): ValidationIssue => ({ code, entityId, params: {} });

  it('groups issues under their headings in display order, each group in report order', () => {
    const issues = [
      issue('VALIDATION_FOLLOWS_LENGTH_EXCEEDS_DAY', 'f-1'),
      issue('VALIDATION_TEACHER_OVERSUBSCRIBED', 't-2'),
      issue('SOMETHING_NEW'),
      issue('VALIDATION_GROUP_OVERSUBSCRIBED', 'g-1'),
      issue('VALIDATION_TEACHER_OVERSUBSCRIBED', 't-1'),
    ];
    const grouped = groupIssues(issues).map((group) => [group.category, group.issues.map((i) => i.entityId ?? i.code)]);
    expect(grouped).toEqual([
      ['groupOversubscribed', ['g-1']],
      ['teacherOversubscribed', ['t-2', 't-1']],
      ['follows', ['f-1']],
      ['unknown', ['SOMETHING_NEW']],
    ]);
  });

  it.each<[ValidationIssue, string | null]>([
    [issue('VALIDATION_TEACHER_OVERSUBSCRIBED', 't-1'), '/teachers?focus=t-1'],
    [issue('VALIDATION_GROUP_OVERSUBSCRIBED', 'g-1'), '/assignments?focus=g-1'],
    [issue('VALIDATION_ROOMS_INSUFFICIENT', 'sub-1'), '/rooms'],
    [issue('VALIDATION_ON_CALL_SLOTS_WITHOUT_TURN'), '/bell-schedule?focus=turns-assign'],
    [issue('VALIDATION_MAX_WEEKLY_IN_SCHOOL_EXCEEDED', 't-1'), '/tuning'],
    [issue('VALIDATION_FOLLOWS_SIMULTANEOUS_CONFLICT', 'f-1'), '/follows?focus=f-1'],
    [issue('SOMETHING_NEW', 'x'), null],
  ])('%j is fixed at %s', (found, link) => {
    expect(fixLink(found)).toBe(link);
  });
});
