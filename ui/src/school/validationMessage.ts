import type { SchoolDetail, Uuid, ValidationIssue } from '../commands/records';
import type { I18nValue } from '../i18n/I18nProvider';
import type { TextKey } from '../i18n/catalogs';

// How the feasibility issues are grouped, worded and fixed.

export type IssueCategory =
  | 'groupOversubscribed'
  | 'teacherOversubscribed'
  | 'roomsInsufficient'
  | 'subjectUnstaffed'
  | 'simultaneous'
  | 'onCall'
  | 'minDailyTeaching'
  | 'maxWeeklyInSchool'
  | 'blockLayout'
  | 'follows'
  | 'unknown';

export const CATEGORY_ORDER: readonly IssueCategory[] = [
  'groupOversubscribed',
  'teacherOversubscribed',
  'roomsInsufficient',
  'subjectUnstaffed',
  'simultaneous',
  'onCall',
  'minDailyTeaching',
  'maxWeeklyInSchool',
  'blockLayout',
  'follows',
  'unknown',
];

export const CATEGORY_LABEL_KEYS: Readonly<Record<IssueCategory, TextKey>> = {
  groupOversubscribed: 'validation.catGroup',
  teacherOversubscribed: 'validation.catTeacher',
  roomsInsufficient: 'validation.catRooms',
  subjectUnstaffed: 'validation.catSubject',
  simultaneous: 'validation.catSimultaneous',
  onCall: 'validation.catOnCall',
  minDailyTeaching: 'validation.catMinDailyTeaching',
  maxWeeklyInSchool: 'validation.catMaxWeeklyInSchool',
  blockLayout: 'validation.catBlockLayout',
  follows: 'validation.catFollows',
  unknown: 'validation.catUnknown',
};

export const CATEGORY_CHECK_KEYS: Readonly<Record<IssueCategory, TextKey>> = {
  groupOversubscribed: 'validation.checkGroup',
  teacherOversubscribed: 'validation.checkTeacher',
  roomsInsufficient: 'validation.checkRooms',
  subjectUnstaffed: 'validation.checkSubject',
  simultaneous: 'validation.checkSimultaneous',
  onCall: 'validation.checkOnCall',
  minDailyTeaching: 'validation.checkMinDailyTeaching',
  maxWeeklyInSchool: 'validation.checkMaxWeeklyInSchool',
  blockLayout: 'validation.checkBlockLayout',
  follows: 'validation.checkFollows',
  unknown: 'validation.catUnknown',
};

export interface IssueFix {
  route: string;
  focus?: string;
}

// Looks names up in the school record; "(unknown)" for a missing record.
interface Names {
  group(id: unknown): string;
  simultaneous(id: unknown): string;
  follows(id: unknown): string;
  teacher(id: unknown): string;
  subject(id: unknown): string;
  block(id: unknown): string;
  turn(id: unknown): string;
}

type Params = Record<string, unknown>;

interface IssueRule {
  category: IssueCategory;
  route: string;
  // The element the "Fix" link focuses: the issue's entity, a fixed section
  // of the page, or nothing.
  focus?: 'entity' | string;
  text(issue: ValidationIssue, names: Names): { key: TextKey; params: Params };
}

const says = (key: TextKey, params: Params = {}) => ({ key, params });

const rules: Readonly<Record<string, IssueRule>> = {
  VALIDATION_GROUP_OVERSUBSCRIBED: {
    category: 'groupOversubscribed',
    route: '/assignments',
    focus: 'entity',
    text: (issue, names) => says('validation.groupOversubscribed', { group: names.group(issue.entityId) }),
  },
  VALIDATION_TEACHER_OVERSUBSCRIBED: {
    category: 'teacherOversubscribed',
    route: '/teachers',
    focus: 'entity',
    text: (issue, names) => says('validation.teacherOversubscribed', { teacher: names.teacher(issue.entityId) }),
  },
  VALIDATION_ROOMS_INSUFFICIENT: {
    category: 'roomsInsufficient',
    route: '/rooms',
    text: (issue, names) => says('validation.roomsInsufficient', { subject: names.subject(issue.entityId) }),
  },
  VALIDATION_DEDICATED_ROOM_TOO_SMALL: {
    category: 'roomsInsufficient',
    route: '/rooms',
    text: (issue, names) =>
      says('validation.dedicatedRoomTooSmall', {
        group: names.group(issue.entityId),
        subject: names.subject(issue.params.subjectId),
      }),
  },
  VALIDATION_ROOM_POOL_OVERSUBSCRIBED: {
    category: 'roomsInsufficient',
    route: '/rooms',
    text: () => says('validation.roomPoolOversubscribed'),
  },
  VALIDATION_SUBJECT_UNSTAFFED: {
    category: 'subjectUnstaffed',
    route: '/assignments',
    focus: 'entity',
    text: (issue, names) =>
      says('validation.subjectUnstaffed', {
        subject: names.subject(issue.params.subjectId),
        group: names.group(issue.entityId),
      }),
  },
  VALIDATION_ELECTIVE_UNSTAFFED: {
    category: 'subjectUnstaffed',
    route: '/assignments',
    focus: 'entity',
    text: (issue, names) =>
      says('validation.electiveUnstaffed', {
        subject: names.subject(issue.params.subjectId),
        block: names.block(issue.entityId),
      }),
  },
  VALIDATION_SIMULTANEOUS_PATTERN_MISMATCH: {
    category: 'simultaneous',
    route: '/simultaneous',
    focus: 'entity',
    text: (issue, names) =>
      says('validation.simultaneousPatternMismatch', { group: names.simultaneous(issue.entityId) }),
  },
  VALIDATION_SIMULTANEOUS_TEACHER_CLASH: {
    category: 'simultaneous',
    route: '/simultaneous',
    focus: 'entity',
    text: (issue, names) =>
      says('validation.simultaneousTeacherClash', {
        group: names.simultaneous(issue.entityId),
        teacher: names.teacher(issue.params.teacherId),
      }),
  },
  VALIDATION_ON_CALL_UNDERSUPPLIED: {
    category: 'onCall',
    route: '/bell-schedule',
    focus: 'turns-matrix',
    text: (issue, names) => {
      const { slots, turnSlots } = issue.params;
      const key =
        slots === undefined || slots === turnSlots
          ? 'validation.onCallUndersupplied'
          : slots === 1
            ? 'validation.onCallConcurrent'
            : 'validation.onCallPeak';
      return says(key, { turn: names.turn(issue.entityId) });
    },
  },
  VALIDATION_ON_CALL_SLOTS_WITHOUT_TURN: {
    category: 'onCall',
    route: '/bell-schedule',
    focus: 'turns-assign',
    text: () => says('validation.onCallSlotsWithoutTurn'),
  },
  VALIDATION_ON_CALL_EXCEEDS_TURN_SLOTS: {
    category: 'onCall',
    route: '/bell-schedule',
    focus: 'turns-matrix',
    text: (issue, names) =>
      says(issue.params.slots === 0 ? 'validation.onCallTurnWithoutSlots' : 'validation.onCallExceedsTurnSlots', {
        teacher: names.teacher(issue.entityId),
        turn: names.turn(issue.params.turnId),
      }),
  },
  VALIDATION_ON_CALL_BLOCKED_IN_TURN: {
    category: 'onCall',
    route: '/bell-schedule',
    focus: 'turns-matrix',
    text: (issue, names) =>
      says('validation.onCallBlockedInTurn', {
        teacher: names.teacher(issue.entityId),
        turn: names.turn(issue.params.turnId),
      }),
  },
  VALIDATION_MIN_DAILY_TEACHING_UNREACHABLE: {
    category: 'minDailyTeaching',
    route: '/teachers',
    focus: 'entity',
    text: (issue, names) =>
      says('validation.minDailyTeachingUnreachable', { teacher: names.teacher(issue.entityId) }),
  },
  VALIDATION_MAX_WEEKLY_IN_SCHOOL_EXCEEDED: {
    category: 'maxWeeklyInSchool',
    route: '/tuning',
    text: (issue, names) => says('validation.maxWeeklyInSchoolExceeded', { teacher: names.teacher(issue.entityId) }),
  },
  VALIDATION_FIXED_BLOCKS_DAYS_UNREACHABLE: {
    category: 'blockLayout',
    route: '/assignments',
    focus: 'entity',
    text: (issue, names) =>
      issue.params.subjectId !== undefined
        ? says('validation.fixedBlocksDaysRequirement', {
            subject: names.subject(issue.params.subjectId),
            group: names.group(issue.entityId),
          })
        : says('validation.fixedBlocksDaysElective', { block: names.block(issue.entityId) }),
  },
  VALIDATION_FOLLOWS_SIMULTANEOUS_CONFLICT: {
    category: 'follows',
    route: '/follows',
    focus: 'entity',
    text: (issue, names) => says('validation.followsSimultaneousConflict', { group: names.follows(issue.entityId) }),
  },
  VALIDATION_FOLLOWS_LENGTH_EXCEEDS_DAY: {
    category: 'follows',
    route: '/follows',
    focus: 'entity',
    text: (issue, names) => says('validation.followsLengthExceedsDay', { group: names.follows(issue.entityId) }),
  },
};

const ruleOf = (code: string): IssueRule | undefined => (Object.hasOwn(rules, code) ? rules[code] : undefined);

export function issueCategory(code: string): IssueCategory {
  return ruleOf(code)?.category ?? 'unknown';
}

// Where the "Fix" link of an issue leads, or null for a code without one.
export function issueFix(issue: ValidationIssue): IssueFix | null {
  const rule = ruleOf(issue.code);
  if (!rule) return null;
  if (rule.focus === undefined) return { route: rule.route };
  if (rule.focus === 'entity') return issue.entityId ? { route: rule.route, focus: issue.entityId } : { route: rule.route };
  return { route: rule.route, focus: rule.focus };
}

function namesIn(school: SchoolDetail | null | undefined, unknown: string): Names {
  const finder =
    <T extends { id: Uuid }>(records: readonly T[] | undefined, name: (record: T) => string) =>
    (id: unknown) => {
      const record = typeof id === 'string' ? records?.find((candidate) => candidate.id === id) : undefined;
      return record ? name(record) : unknown;
    };
  return {
    group: finder(school?.classGroups, (g) => g.name),
    simultaneous: finder(school?.simultaneousGroups, (g) => g.name),
    follows: finder(school?.followsGroups, (g) => g.name),
    teacher: finder(school?.teachers, (teacher) => teacher.fullName),
    subject: finder(school?.subjects, (subject) => subject.name),
    block: finder(school?.electives, (block) => block.name),
    turn: finder(school?.turns, (turn) => turn.name),
  };
}

// The sentence of an issue: its numbers from the issue's parameters as they
// are, its names from the school record. A code this interface does not
// know is shown as it is.
export function validationText(
  t: I18nValue['t'],
  school: SchoolDetail | null | undefined,
  issue: ValidationIssue,
): string {
  const rule = ruleOf(issue.code);
  if (!rule) return issue.code;
  const { key, params } = rule.text(issue, namesIn(school, t('validation.unknownEntity')));
  return t(key, { ...issue.params, ...params });
}
