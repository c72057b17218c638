import type { SchoolDetail, SubjectDto, Uuid } from '../../commands/records';
import { compareNatural } from '../../widgets/compareNatural';

// The key of the group of subjects without a department; a department's
// group is keyed by the department's id.
export const NO_DEPARTMENT_KEY = 'no-department';

export interface SubjectGroup {
  key: string;
  // The department's name; null for the group of subjects without one.
  title: string | null;
  subjects: SubjectDto[];
}

// The group a subject is listed in. A department the school no longer has
// counts as none, so that no subject drops out of the page.
export function groupKeyOf(school: SchoolDetail, subject: SubjectDto): string {
  const { departmentId } = subject;
  return departmentId && school.departments.some((department) => department.id === departmentId)
    ? departmentId
    : NO_DEPARTMENT_KEY;
}

// The subjects' groups in page order: the subjects without a department
// first, when there are any, then every department by name, also when empty.
// Each group keeps the school record's order.
export function subjectGroups(school: SchoolDetail): SubjectGroup[] {
  const byKey = new Map<string, SubjectDto[]>();
  for (const subject of school.subjects) {
    const key = groupKeyOf(school, subject);
    byKey.set(key, [...(byKey.get(key) ?? []), subject]);
  }
  const unassigned = byKey.get(NO_DEPARTMENT_KEY) ?? [];
  const departments = [...school.departments].sort((a, b) => compareNatural(a.name, b.name));
  return [
    ...(unassigned.length > 0 ? [{ key: NO_DEPARTMENT_KEY, title: null, subjects: unassigned }] : []),
    ...departments.map((department) => ({
      key: department.id,
      title: department.name,
      subjects: byKey.get(department.id) ?? [],
    })),
  ];
}

// For each subject, the rooms that are reserved for it, in the record's order.
export function roomsBySubject(school: SchoolDetail): Map<Uuid, Uuid[]> {
  const rooms = new Map<Uuid, Uuid[]>();
  for (const room of school.rooms) {
    for (const subjectId of room.subjectIds) rooms.set(subjectId, [...(rooms.get(subjectId) ?? []), room.id]);
  }
  return rooms;
}

// A subject code is optional; a given one is one to four letters of any
// script.
export function isValidSubjectCode(text: string): boolean {
  const trimmed = text.trim();
  return trimmed === '' || /^\p{L}{1,4}$/u.test(trimmed);
}
