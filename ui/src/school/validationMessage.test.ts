import { describe, expect, it } from 'vitest';
import type { ValidationIssue } from '../commands/records';
import { catalogs } from '../i18n/catalogs';
import type { I18nValue } from '../i18n/I18nProvider';
import { setModuleLanguage, translate } from '../i18n/translate';
import { blockMember, classGroup, elective, req, schoolDetail, subject, teacher } from '../test/schools';
import {
  CATEGORY_CHECK_KEYS,
  CATEGORY_LABEL_KEYS,
  CATEGORY_ORDER,
  issueCategory,
  issueFix,
  validationText,
} from './validationMessage';

const school = schoolDetail('s', 'IES', {
  turns: [{ id: 'turn-1', name: 'Morning', position: 0 }],
  subjects: [subject('sub-1', 'Physics', 'PHY')],
  teachers: [teacher('t-1', 'Ana Puig'), teacher('t-2', 'Bea Roig')],
  classGroups: [classGroup('g-1', '2º BAT A')],
  electives: [elective('e-1', 'Sciences', [{ subjectId: 'sub-1' }], ['g-1'])],
  simultaneousGroups: [{ id: 'sim-1', name: 'Languages', members: [blockMember('e-1'), req('g-1', 'sub-1')] }],
  followsGroups: [
    { id: 'fol-1', name: 'Theory then lab', before: req('g-1', 'sub-1'), after: blockMember('e-1'), allowBreak: false },
  ],
});

// Records the key and the parameters each text is asked with.
const asked: { key: string; params: Record<string, unknown> }[] = [];
const t = ((key: string, params: Record<string, unknown> = {}) => {
  asked.push({ key, params });
  return key;
}) as I18nValue['t'];

function wording(issue: ValidationIssue) {
  asked.length = 0;
  validationText(t, school, issue);
  const { key, params } = asked.at(-1)!;
  return { key, params };
}

const issue = (code: string, entityId: string | undefined, params: Record<string, number | string> = {}) => ({
  code,
  ...(entityId === undefined ? {} : { entityId }),
  params,
});

describe('validation issues', () => {
  it.each([
    // code, entity, params → category, fix, text key, names
    ['VALIDATION_GROUP_OVERSUBSCRIBED', 'g-1', { required: 30, available: 25 }, 'groupOversubscribed', { route: '/assignments', focus: 'g-1' }, 'validation.groupOversubscribed', { group: '2º BAT A', required: 30, available: 25 }],
    ['VALIDATION_TEACHER_OVERSUBSCRIBED', 't-1', { required: 30, capacity: 25 }, 'teacherOversubscribed', { route: '/teachers', focus: 't-1' }, 'validation.teacherOversubscribed', { teacher: 'Ana Puig', capacity: 25 }],
    ['VALIDATION_ROOMS_INSUFFICIENT', 'sub-1', { required: 8, available: 4 }, 'roomsInsufficient', { route: '/rooms' }, 'validation.roomsInsufficient', { subject: 'Physics', required: 8 }],
    ['VALIDATION_DEDICATED_ROOM_TOO_SMALL', 'g-1', { subjectId: 'sub-1', students: 30, capacity: 20 }, 'roomsInsufficient', { route: '/rooms' }, 'validation.dedicatedRoomTooSmall', { group: '2º BAT A', subject: 'Physics', students: 30, capacity: 20 }],
    ['VALIDATION_ROOM_POOL_OVERSUBSCRIBED', undefined, { students: 30, required: 40, available: 35 }, 'roomsInsufficient', { route: '/rooms' }, 'validation.roomPoolOversubscribed', { students: 30, required: 40, available: 35 }],
    ['VALIDATION_SUBJECT_UNSTAFFED', 'g-1', { subjectId: 'sub-1' }, 'subjectUnstaffed', { route: '/assignments', focus: 'g-1' }, 'validation.subjectUnstaffed', { subject: 'Physics', group: '2º BAT A' }],
    ['VALIDATION_ELECTIVE_UNSTAFFED', 'e-1', { subjectId: 'sub-1' }, 'subjectUnstaffed', { route: '/assignments', focus: 'e-1' }, 'validation.electiveUnstaffed', { subject: 'Physics', block: 'Sciences' }],
    ['VALIDATION_SIMULTANEOUS_PATTERN_MISMATCH', 'sim-1', {}, 'simultaneous', { route: '/simultaneous', focus: 'sim-1' }, 'validation.simultaneousPatternMismatch', { group: 'Languages' }],
    ['VALIDATION_SIMULTANEOUS_TEACHER_CLASH', 'sim-1', { teacherId: 't-2' }, 'simultaneous', { route: '/simultaneous', focus: 'sim-1' }, 'validation.simultaneousTeacherClash', { group: 'Languages', teacher: 'Bea Roig' }],
    ['VALIDATION_ON_CALL_UNDERSUPPLIED', 'turn-1', { required: 9, available: 6, slots: 3, turnSlots: 3 }, 'onCall', { route: '/bell-schedule', focus: 'turns-matrix' }, 'validation.onCallUndersupplied', { turn: 'Morning', required: 9 }],
    ['VALIDATION_ON_CALL_UNDERSUPPLIED', 'turn-1', { required: 9, available: 6 }, 'onCall', { route: '/bell-schedule', focus: 'turns-matrix' }, 'validation.onCallUndersupplied', { turn: 'Morning' }],
    ['VALIDATION_ON_CALL_UNDERSUPPLIED', 'turn-1', { required: 3, available: 2, slots: 1, turnSlots: 5 }, 'onCall', { route: '/bell-schedule', focus: 'turns-matrix' }, 'validation.onCallConcurrent', { turn: 'Morning', required: 3 }],
    ['VALIDATION_ON_CALL_UNDERSUPPLIED', 'turn-1', { required: 6, available: 4, slots: 2, turnSlots: 5 }, 'onCall', { route: '/bell-schedule', focus: 'turns-matrix' }, 'validation.onCallPeak', { turn: 'Morning', slots: 2 }],
    ['VALIDATION_ON_CALL_SLOTS_WITHOUT_TURN', undefined, { slots: 2, required: 4 }, 'onCall', { route: '/bell-schedule', focus: 'turns-assign' }, 'validation.onCallSlotsWithoutTurn', { slots: 2, required: 4 }],
    ['VALIDATION_ON_CALL_EXCEEDS_TURN_SLOTS', 't-1', { turnId: 'turn-1', assigned: 3, slots: 0 }, 'onCall', { route: '/bell-schedule', focus: 'turns-matrix' }, 'validation.onCallTurnWithoutSlots', { teacher: 'Ana Puig', turn: 'Morning', assigned: 3 }],
    ['VALIDATION_ON_CALL_EXCEEDS_TURN_SLOTS', 't-1', { turnId: 'turn-1', assigned: 3, slots: 2 }, 'onCall', { route: '/bell-schedule', focus: 'turns-matrix' }, 'validation.onCallExceedsTurnSlots', { teacher: 'Ana Puig', slots: 2 }],
    ['VALIDATION_ON_CALL_BLOCKED_IN_TURN', 't-2', { turnId: 'turn-1', assigned: 3, available: 1, blocked: 4 }, 'onCall', { route: '/bell-schedule', focus: 'turns-matrix' }, 'validation.onCallBlockedInTurn', { teacher: 'Bea Roig', turn: 'Morning', blocked: 4 }],
    ['VALIDATION_MIN_DAILY_TEACHING_UNREACHABLE', 't-1', { days: 5, minimum: 2, coverableDays: 3, available: 6 }, 'minDailyTeaching', { route: '/teachers', focus: 't-1' }, 'validation.minDailyTeachingUnreachable', { teacher: 'Ana Puig', coverableDays: 3 }],
    ['VALIDATION_MAX_WEEKLY_IN_SCHOOL_EXCEEDED', 't-2', { required: 28, maximum: 25 }, 'maxWeeklyInSchool', { route: '/tuning' }, 'validation.maxWeeklyInSchoolExceeded', { teacher: 'Bea Roig', maximum: 25 }],
    ['VALIDATION_FIXED_BLOCKS_DAYS_UNREACHABLE', 'g-1', { subjectId: 'sub-1', needed: 3, available: 2, runLength: 2 }, 'blockLayout', { route: '/assignments', focus: 'g-1' }, 'validation.fixedBlocksDaysRequirement', { subject: 'Physics', group: '2º BAT A', runLength: 2 }],
    ['VALIDATION_FIXED_BLOCKS_DAYS_UNREACHABLE', 'e-1', { needed: 3, available: 2, runLength: 2 }, 'blockLayout', { route: '/assignments', focus: 'e-1' }, 'validation.fixedBlocksDaysElective', { block: 'Sciences', needed: 3 }],
    ['VALIDATION_FOLLOWS_SIMULTANEOUS_CONFLICT', 'fol-1', {}, 'follows', { route: '/follows', focus: 'fol-1' }, 'validation.followsSimultaneousConflict', { group: 'Theory then lab' }],
    ['VALIDATION_FOLLOWS_LENGTH_EXCEEDS_DAY', 'fol-1', { combined: 7, available: 6 }, 'follows', { route: '/follows', focus: 'fol-1' }, 'validation.followsLengthExceedsDay', { group: 'Theory then lab', combined: 7 }],
  ])('%s (%s, %j)', (code, entityId, params, category, fix, key, names) => {
    const found = issue(code, entityId, params);
    expect(issueCategory(code)).toBe(category);
    expect(issueFix(found)).toEqual(fix);
    const { key: asked, params: filled } = wording(found);
    expect(asked).toBe(key);
    expect(filled).toMatchObject(names);
  });

  it('shows a code it does not know as it is, without a "Fix" target', () => {
    const unknown = issue('VALIDATION_SOMETHING_NEW', 'g-1', { count: 2 });
    expect(issueCategory(unknown.code)).toBe('unknown');
    expect(issueFix(unknown)).toBeNull();
    expect(validationText(t, school, unknown)).toBe('VALIDATION_SOMETHING_NEW');
    expect(issueCategory('toString')).toBe('unknown');
  });

  it('names records that are gone "(unknown)" and fills the sentence in English', () => {
    setModuleLanguage('en');
    expect(
      validationText(translate, school, issue('VALIDATION_SUBJECT_UNSTAFFED', 'g-gone', { subjectId: 'sub-1' })),
    ).toBe('Physics in (unknown) has no teacher who can cover it.');
    expect(validationText(translate, null, issue('VALIDATION_TEACHER_OVERSUBSCRIBED', 't-1', { required: 30, capacity: 25 }))).toBe(
      '(unknown) is assigned 30 weekly slots but can teach at most 25.',
    );
  });

  it('has a heading and a check name for every category, in display order', () => {
    expect(CATEGORY_ORDER).toHaveLength(11);
    expect(CATEGORY_ORDER.at(-1)).toBe('unknown');
    for (const category of CATEGORY_ORDER) {
      expect(catalogs.en).toHaveProperty([CATEGORY_LABEL_KEYS[category]]);
      expect(catalogs.en).toHaveProperty([CATEGORY_CHECK_KEYS[category]]);
    }
    expect(CATEGORY_CHECK_KEYS.unknown).toBe('validation.catUnknown');
  });
});
