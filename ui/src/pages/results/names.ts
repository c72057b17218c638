import type { Uuid } from '../../commands/records';
import type { SchoolLookups } from '../../school/useSchoolLookups';
import { compareNatural } from '../../widgets/compareNatural';

// Names of a roster's records as the grid and its dialogs show them; "?"
// for a record the school does not hold.

export const MISSING = '?';

export const teacherName = (lookups: SchoolLookups, id: Uuid | null | undefined) =>
  (id && lookups.teachersById.get(id)?.fullName) || MISSING;

// "Teacher + Co-teacher", or the teacher alone.
export const teachingText = (lookups: SchoolLookups, teacherId: Uuid | null, coTeacherId: Uuid | null) =>
  coTeacherId
    ? `${teacherName(lookups, teacherId)} + ${teacherName(lookups, coTeacherId)}`
    : teacherName(lookups, teacherId);

export const sortedNames = (names: readonly string[]) => [...names].sort(compareNatural);

export const teacherNames = (lookups: SchoolLookups, ids: readonly Uuid[]) =>
  sortedNames(ids.map((id) => teacherName(lookups, id)));

export const classNames = (lookups: SchoolLookups, ids: readonly Uuid[]) =>
  sortedNames(ids.map((id) => lookups.classesById.get(id)?.name ?? MISSING));
