import type { ComplementaryActivityDto, TeacherDto, Uuid } from '../../commands/records';
import type { TextKey } from '../../i18n/catalogs';
import type { TextParams } from '../../i18n/translate';
import { foldSearchText } from '../../text/foldSearchText';
import { compareNatural } from '../../widgets/compareNatural';
import type { SortOption } from '../../widgets/useListView';

type Translate = (key: TextKey, params?: TextParams) => string;

// An activity's code may be left empty, or be one to four letters of any
// alphabet.
export function isValidActivityCode(code: string): boolean {
  const trimmed = code.trim();
  return trimmed === '' || /^\p{L}{1,4}$/u.test(trimmed);
}

export const specificTeachers = (activity: ComplementaryActivityDto): Uuid[] =>
  activity.participants.kind === 'specific' ? activity.participants.teacherIds : [];

// The participants button: "All teachers", the one teacher's name, or how
// many teachers take part.
export function participantsText(
  activity: ComplementaryActivityDto,
  teachersById: ReadonlyMap<Uuid, TeacherDto>,
  t: Translate,
): string {
  if (activity.participants.kind === 'all') return t('complementaries.allTeachers');
  const ids = activity.participants.teacherIds;
  const only = ids.length === 1 ? teachersById.get(ids[0]!) : undefined;
  if (only) return only.fullName;
  return ids.length === 1 ? t('complementaries.teachersIncludedOne') : t('complementaries.teachersIncludedMany', { count: ids.length });
}

// Scheduling everyone together can leave the solver few choices.
export const limitsSolutions = (together: boolean, allTeachers: boolean) => together && allTeachers;

export function activitySearchText(activity: ComplementaryActivityDto, teachers: readonly TeacherDto[]): string {
  const ids = new Set(specificTeachers(activity));
  const participants =
    activity.participants.kind === 'all' ? teachers : teachers.filter((teacher) => ids.has(teacher.id));
  return [activity.name, activity.code, ...participants.map((teacher) => teacher.fullName)]
    .map(foldSearchText)
    .join(' ');
}

export function activitySortOptions(t: Translate): SortOption<ComplementaryActivityDto>[] {
  return [
    { id: 'code', label: t('common.code'), compare: (a, b) => compareNatural(a.code, b.code) },
    { id: 'name', label: t('common.name'), compare: (a, b) => compareNatural(a.name, b.name) },
    { id: 'hours', label: t('complementaries.weeklyHours'), compare: (a, b) => a.weeklyHours - b.weeklyHours },
  ];
}
