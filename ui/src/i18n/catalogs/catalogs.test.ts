import { describe, expect, it } from 'vitest';
import { placeholderNames } from '../placeholders';
import { catalogs, languages, type Catalog, type TextKey } from './index';

const english = catalogs.en;
const keys = Object.keys(english) as TextKey[];

const keysPerGroup: Record<string, number> = {
  nav: 17, events: 8, history: 89, sidebar: 3, common: 45, subjects: 20, rooms: 18,
  classes: 41, assignments: 58, deleteImpact: 14, noSchool: 2, topbar: 16, palette: 10,
  toast: 2, school: 5, editable: 2, tagSelect: 3, sort: 4, color: 2, update: 31,
  overview: 14, teachers: 76, oncall: 39, avoid: 13, bell: 20, departments: 8,
  electives: 15, tuning: 35, optimizer: 98, results: 67, pins: 20, rosterEdit: 9,
  insights: 11, settings: 10, theme: 6, textSize: 4, day: 7, export: 8, rosterStatus: 5,
  validation: 53, domainError: 63, complementaries: 27, simultaneous: 15, follows: 15,
};

// The 65 codes a domain command can fail with; two of them deliberately have no
// text, so the interface shows the bare code.
const domainErrorCodes = [
  'DuplicatedSubject', 'DuplicatedSubjectName', 'DuplicatedTeacher', 'DuplicatedDepartment',
  'DuplicatedDepartmentName', 'DepartmentNotFound', 'DuplicatedClassGroupName',
  'DuplicatedRoomName', 'PreferredRoomTooSmall', 'PreferredRoomSubjectSpecific',
  'InvalidNumberOfStudents', 'InvalidRoomCapacity', 'InvalidTeacherIdCard',
  'DuplicatedTeacherIdCard', 'InvalidSubjectCode', 'DuplicatedSubjectCode', 'InvalidSubjectColor',
  'InvalidTimeSlotRange', 'OverlappingTimeSlot', 'SubjectNotFound', 'TeacherNotFound',
  'ClassGroupNotFound', 'RoomNotFound', 'TimeSlotNotFound', 'SchoolNotFound',
  'SubjectNotRequiredInClassGroup', 'ElectiveBlockNotFound', 'DuplicatedElectiveBlockName',
  'ElectiveBlockRequiresSubjects', 'ElectiveBlockRequiresParticipants',
  'ElectiveBlockSubjectNotInBlock', 'DuplicatedSubjectInElectiveBlock',
  'DuplicatedTeacherInElectiveBlock', 'ComplementaryActivityNotFound',
  'InvalidComplementaryActivityCode', 'DuplicatedComplementaryActivityCode',
  'InvalidComplementaryWeeklyHours', 'InvalidTeacherWeeklyOnCall', 'InvalidOnCallCount',
  'TurnNotFound', 'RosterPinSlotUnavailable', 'RosterPinConflict',
  'RosterPinBlockPatternMismatch', 'InvalidTurnName', 'DuplicatedTurnName',
  'CoTeacherRequiresPrimaryTeacher', 'CoTeacherSameAsPrimary', 'FixedBlocksSumMismatch',
  'FixedBlocksGapsMismatch', 'SpreadExceedsClassDays', 'FixedBlocksExceedClassDays',
  'WeeklySlotsExceedScheduleCapacity', 'SimultaneousGroupNotFound',
  'DuplicatedSimultaneousGroupName', 'SimultaneousGroupRequiresTwoMembers',
  'DuplicatedSimultaneousMember', 'MemberAlreadyInSimultaneousGroup',
  'SimultaneousMembersSlotCountMismatch', 'SimultaneousMembersShareClassGroup',
  'RequirementLockedBySimultaneousGroup', 'ElectiveBlockLockedBySimultaneousGroup',
  'FollowsGroupNotFound', 'DuplicatedFollowsGroupName', 'FollowsMembersMustDiffer',
  'FollowsMembersMustShareClassGroup',
];
const codesWithoutText = ['InvalidSubjectColor', 'InvalidOnCallCount'];

// Keys the interface builds at run time from a value: every value must have its key.
const computedFamilies: Record<string, string[]> = {
  day: ['Monday', 'Tuesday', 'Wednesday', 'Thursday', 'Friday', 'Saturday', 'Sunday'],
  rosterStatus: ['Optimal', 'Feasible', 'Incomplete', 'Infeasible', 'Unknown'],
  'tuning.balanceLevel': ['0', '1', '2', '3', '4'],
  'history.level': ['soft', 'strong', 'blocked', 'none'],
  'history.of': [
    'color', 'size', 'onCall', 'department', 'preferredRoom', 'weeklySlots', 'blockPattern',
    'capacity', 'code', 'idCard', 'turn', 'onCallRequired', 'subjects', 'participants',
    'members', 'allowBreak', 'teacher', 'coTeacher',
  ],
  'history.artDef': [
    'school', 'teacher', 'turn', 'subject', 'department', 'classGroup', 'room', 'timeSlot',
    'electiveBlock', 'simultaneousGroup', 'followsGroup', 'complementaryActivity', 'assignments',
  ],
};

const placeholderVocabulary = new Set([
  'count', 'label', 'name', 'teacher', 'subject', 'available', 'required', 'version', 'group',
  'turn', 'slots', 'total', 'assigned', 'slot', 'context', 'day', 'capacity', 'start', 'room',
  'iteration', 'from', 'rest', 'days', 'max', 'students', 'block', 'entity', 'of', 'minimum',
  'teachers', 'classes', 'n', 'placed', 'activity', 'needed', 'runLength', 'groupName', 'page',
  'to', 'value', 'visible', 'direction', 'ready', 'duties', 'open', 'electives', 'details', 'role',
  'load', 'targets', 'class', 'active', 'title', 'relaxed', 'extra', 'item', 'softHonored',
  'softTotal', 'strongHonored', 'strongTotal', 'over', 'groups', 'sessions', 'target',
  'weeklyHours', 'blocked', 'coverableDays', 'maximum', 'combined', 'word', 'path',
]);

const pluralPairs = [
  'common.slotCount', 'overview.stepsLeft', 'subjects.count', 'teachers.loadDetailCoordinator',
  'bell.periodCount', 'results.optionsCount', 'results.teachersOnCall', 'validation.issues',
  'complementaries.teachersIncluded',
];

const multilineTooltips = [
  'teachers.loadDetailClassesCombinedTooltip',
  'teachers.loadDetailCoordinatorTooltip',
  'teachers.loadDetailUnassignPrimaryTooltip',
];

const textsNamingTheProduct = [
  'update.restartMoment', 'update.installNowText', 'update.installOnClose', 'update.subtitle',
  'update.installingStatus', 'update.readyStatus', 'update.stagedStatus', 'update.bgReady',
];

function groupOf(key: string): string {
  return key.slice(0, key.indexOf('.'));
}

describe('text catalogs', () => {
  it('hold the same 1028 keys in every language', () => {
    expect(keys).toHaveLength(1028);
    for (const language of languages) {
      expect(Object.keys(catalogs[language]).sort(), language).toEqual([...keys].sort());
    }
  });

  it('hold the stated number of keys in each group', () => {
    const counts: Record<string, number> = {};
    for (const key of keys) {
      counts[groupOf(key)] = (counts[groupOf(key)] ?? 0) + 1;
    }
    expect(counts).toEqual(keysPerGroup);
  });

  it('name keys as a group and a name, with a sub-group only under history and assignments', () => {
    for (const key of keys) {
      const parts = key.split('.');
      const nested = parts.length === 3 && ['history', 'assignments'].includes(parts[0]!);
      expect(parts.length === 2 || nested, key).toBe(true);
      expect(parts.every((part) => /^[A-Za-z0-9]+$/.test(part)), key).toBe(true);
    }
  });

  it('give every key a non-empty text without surrounding white space', () => {
    for (const language of languages) {
      for (const key of keys) {
        const text = catalogs[language][key];
        expect(text.trim(), `${language} ${key}`).not.toBe('');
        expect(text, `${language} ${key}`).toBe(text.trim());
      }
    }
  });

  it('keep the placeholder names of each key identical in all languages', () => {
    let keysWithPlaceholders = 0;
    for (const key of keys) {
      const names = placeholderNames(english[key]);
      if (names.length > 0) keysWithPlaceholders += 1;
      for (const name of names) {
        expect(placeholderVocabulary.has(name), `${key} {${name}}`).toBe(true);
      }
      for (const language of languages) {
        expect(placeholderNames(catalogs[language][key]), `${language} ${key}`).toEqual(names);
      }
    }
    expect(keysWithPlaceholders).toBe(228);
  });

  it('hold texts for every domain error code except the two that show the bare code', () => {
    const withText = domainErrorCodes.filter((code) => !codesWithoutText.includes(code));
    expect(withText).toHaveLength(63);
    for (const language of languages) {
      const catalog: Catalog = catalogs[language];
      const present = Object.keys(catalog)
        .filter((key) => key.startsWith('domainError.'))
        .map((key) => key.slice('domainError.'.length));
      expect(present.sort(), language).toEqual([...withText].sort());
      for (const code of codesWithoutText) {
        expect(Object.hasOwn(catalog, `domainError.${code}`), `${language} ${code}`).toBe(false);
      }
    }
  });

  it('cover every value of the computed key families', () => {
    for (const [family, members] of Object.entries(computedFamilies)) {
      const separator = family === 'tuning.balanceLevel' ? '' : '.';
      for (const member of members) {
        expect(Object.hasOwn(english, `${family}${separator}${member}`), `${family} ${member}`).toBe(
          true,
        );
      }
    }
  });

  it('give plural pairs a fixed text for one and a {count} text for every other count', () => {
    for (const pair of pluralPairs) {
      for (const language of languages) {
        const catalog: Catalog = catalogs[language];
        const one = catalog[`${pair}One` as TextKey];
        const many = catalog[`${pair}Many` as TextKey];
        expect(placeholderNames(one), `${language} ${pair}One`).toEqual([]);
        expect(placeholderNames(many), `${language} ${pair}Many`).toContain('count');
      }
    }
  });

  it('break lines only in the three multi-line tooltips', () => {
    for (const language of languages) {
      const multiline = keys.filter((key) => catalogs[language][key].includes('\n'));
      expect(multiline.sort(), language).toEqual([...multilineTooltips].sort());
    }
  });

  it('name the product as Quorvel in the update texts that mention it', () => {
    for (const language of languages) {
      for (const key of textsNamingTheProduct) {
        expect(catalogs[language][key as TextKey], `${language} ${key}`).toContain('Quorvel');
      }
    }
  });

  it('ask for the typed confirmation word of each language', () => {
    expect(catalogs.en['assignments.clearAllConfirmWord']).toBe('UNASSIGN');
    expect(catalogs.es['assignments.clearAllConfirmWord']).toBe('QUITAR');
    expect(catalogs.ca['assignments.clearAllConfirmWord']).toBe('TRAURE');
  });

  it('write Valencian in its standard Valencian forms', () => {
    // Forms of other varieties: "aquest", "sortir", "vuit", "avui" and the
    // "-eix" present of inchoative verbs, where Valencian says "este",
    // "eixir", "huit", "hui" and "-ix". Words such as "mateix", "deixen" or
    // the "-éixer" verbs ("apareixen", "creix") merely end alike.
    const otherVariety = /\b(aquest\w*|sortir|surt\w*|vuit|avui|\w+eix(?:en)?)\b/giu;
    const alikeButFine = /^(mateix|deix|baix|peix|queix|greix|feix|(des)?apareix|coneix|creix|mereix|pareix)/i;
    for (const key of keys) {
      const found = [...catalogs.ca[key].matchAll(otherVariety)]
        .map((match) => match[0])
        .filter((word) => !alikeButFine.test(word));
      expect(found, key).toEqual([]);
    }
  });
});
