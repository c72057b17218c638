import type { SchoolDetail, ValidationIssue } from '../../commands/records';
import type { TextKey } from '../../i18n/catalogs';
import { CATEGORY_ORDER, issueCategory, issueFix, type IssueCategory } from '../../school/validationMessage';

// Weekly sessions the class groups require; elective blocks do not count.
export function requirementTotal(school: SchoolDetail): number {
  let total = 0;
  for (const group of school.classGroups) {
    for (const requirement of group.weeklySubjectRequirements) total += requirement.weeklySlotsRequired;
  }
  return total;
}

// What keeps the school from being solved at all, in the order a school is
// set up.
export function blockers(school: SchoolDetail): TextKey[] {
  const found: TextKey[] = [];
  if (school.subjects.length === 0) found.push('optimizer.blockSubject');
  if (school.teachers.length === 0) found.push('optimizer.blockTeacher');
  if (school.classGroups.length === 0) found.push('optimizer.blockClass');
  if (school.rooms.length === 0) found.push('optimizer.blockRoom');
  if (school.bellSchedule.length === 0) found.push('optimizer.blockBell');
  if (requirementTotal(school) === 0) found.push('optimizer.blockRequirements');
  return found;
}

const alwaysChecked: readonly IssueCategory[] = [
  'groupOversubscribed',
  'teacherOversubscribed',
  'roomsInsufficient',
  'subjectUnstaffed',
  'simultaneous',
  'onCall',
  'maxWeeklyInSchool',
  'blockLayout',
];

// The checks the pre-flight animation walks through. The daily minimum is
// only checked while that objective is on.
export function preflightSteps(school: SchoolDetail): IssueCategory[] {
  return school.rosteringObjectives.minDailyTeachingSlots.enabled
    ? [...alwaysChecked, 'minDailyTeaching']
    : [...alwaysChecked];
}

export const preflightStaggerMs = 200;

// The shortest time the check is shown, so that every step gets its turn:
// the last step appears at (steps − 1) × stagger and holds 800 ms.
export const preflightHoldMs = (steps: number) => 800 + preflightStaggerMs * (steps - 1);

export interface IssueGroup {
  category: IssueCategory;
  issues: ValidationIssue[];
}

// The issues under their headings, headings in display order, issues in the
// report's order.
export function groupIssues(issues: readonly ValidationIssue[]): IssueGroup[] {
  const byCategory = new Map<IssueCategory, ValidationIssue[]>();
  for (const issue of issues) {
    const category = issueCategory(issue.code);
    const list = byCategory.get(category);
    if (list) list.push(issue);
    else byCategory.set(category, [issue]);
  }
  return CATEGORY_ORDER.filter((category) => byCategory.has(category)).map((category) => ({
    category,
    issues: byCategory.get(category)!,
  }));
}

// Where an issue's "Fix" link leads: the page, and the element to flash
// there when the issue names one.
export function fixLink(issue: ValidationIssue): string | null {
  const fix = issueFix(issue);
  if (!fix) return null;
  return fix.focus === undefined ? fix.route : `${fix.route}?focus=${encodeURIComponent(fix.focus)}`;
}
