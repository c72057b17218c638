import type { ClassGroupDto, SchoolDetail, SubjectDto, TimeSlotDto, Uuid } from '../../commands/records';
import { foldSearchText } from '../../text/foldSearchText';
import { compareNatural } from '../../widgets/compareNatural';
import type { SortOption } from '../../widgets/useListView';
import type { TextKey } from '../../i18n/catalogs';

// The figures of a class group's row and the rules of its list.

export function classSlots(bellSchedule: readonly TimeSlotDto[]): TimeSlotDto[] {
  return bellSchedule.filter((slot) => slot.kind === 'Class');
}

export interface AvailableSlots {
  available: number;
  total: number;
  blocked: number;
}

export function availableSlots(school: SchoolDetail, classGroupId: Uuid): AvailableSlots {
  const total = classSlots(school.bellSchedule).length;
  const blocked = school.classGroupSlotBlocks.filter((block) => block.classGroupId === classGroupId).length;
  return { available: total - blocked, total, blocked };
}

// A class group passes the filter by its name or by the name or code of a
// subject it requires; elective subjects do not count.
export function classMatches(
  group: ClassGroupDto,
  foldedQuery: string,
  subjectsById: ReadonlyMap<Uuid, SubjectDto>,
): boolean {
  const fold = foldSearchText;
  if (fold(group.name).includes(foldedQuery)) return true;
  return group.weeklySubjectRequirements.some((requirement) => {
    const subject = subjectsById.get(requirement.subjectId);
    return subject !== undefined && (fold(subject.name).includes(foldedQuery) || fold(subject.code).includes(foldedQuery));
  });
}

export function classSortOptions(t: (key: TextKey) => string): SortOption<ClassGroupDto>[] {
  return [
    { id: 'name', label: t('common.name'), compare: (a, b) => compareNatural(a.name, b.name) },
    { id: 'students', label: t('classes.students'), compare: (a, b) => a.numberOfStudents - b.numberOfStudents },
    {
      id: 'subjects',
      label: t('classes.subjectsRequired'),
      compare: (a, b) => a.weeklySubjectRequirements.length - b.weeklySubjectRequirements.length,
    },
  ];
}

// The creation dialog may submit a non-empty name and a students text that
// reads as a whole number above 0; the upper bound is the command's to check.
export function canCreateClass(name: string, students: string): boolean {
  return name.trim() !== '' && Number.parseInt(students, 10) > 0;
}
