import type { RosterSolution, SchoolDetail } from '../commands/records';
import type { TextKey } from '../i18n/catalogs';
import type { TextParams } from '../i18n/translate';
import { foldSearchText } from '../text/foldSearchText';
import { navEntry, palettePages } from './navigation';
import type { PaletteIconName } from './icons/PaletteIcon';

export type PaletteSection =
  | 'palette.actions'
  | 'palette.pages'
  | 'nav.subjects'
  | 'nav.teachers'
  | 'nav.classes'
  | 'nav.rooms';

// The sections in the order they are shown.
export const paletteSections: readonly PaletteSection[] = [
  'palette.actions',
  'palette.pages',
  'nav.subjects',
  'nav.teachers',
  'nav.classes',
  'nav.rooms',
];

export const rowsPerSection = 6;

export interface PaletteItem {
  id: string;
  section: PaletteSection;
  label: string;
  hint?: string;
  icon: PaletteIconName;
  // Where choosing the item leads.
  path: string;
}

type Translate = (key: TextKey, params?: TextParams) => string;

const joined = (...parts: (string | undefined)[]) => parts.filter(Boolean).join(' · ');

// Everything the palette can open, in build order: the actions, the pages,
// then the current school's subjects, teachers, class groups and rooms.
export function buildPaletteItems(
  t: Translate,
  school: SchoolDetail | null,
  roster: RosterSolution | null,
): PaletteItem[] {
  const items: PaletteItem[] = [
    {
      id: 'action:run-optimizer',
      section: 'palette.actions',
      label: t('nav.optimizer'),
      hint: t('palette.runOptimizerHint'),
      icon: 'spark',
      path: '/optimizer',
    },
  ];
  if (roster) {
    items.push({
      id: 'action:open-results',
      section: 'palette.actions',
      label: t('palette.openResults'),
      icon: 'calendar',
      path: '/results',
    });
  }
  for (const path of palettePages) {
    const label = t(navEntry(path)!.label);
    items.push({ id: `page:${path}`, section: 'palette.pages', label, icon: 'page', path });
  }
  if (!school) return items;

  const departmentName = (id: string | null) =>
    school.departments.find((department) => department.id === id)?.name;
  // One item per record, opening the record's page.
  const records = <T extends { id: string }>(
    section: PaletteSection,
    kind: string,
    icon: PaletteIconName,
    path: string,
    list: readonly T[],
    describe: (record: T) => { label: string; hint: string },
  ) => {
    for (const record of list) {
      items.push({ id: `${kind}:${record.id}`, section, icon, path, ...describe(record) });
    }
  };
  records('nav.subjects', 'subject', 'subject', '/subjects', school.subjects, (subject) => ({
    label: subject.name,
    hint: joined(subject.code, departmentName(subject.departmentId)),
  }));
  records('nav.teachers', 'teacher', 'teacher', '/teachers', school.teachers, (teacher) => ({
    label: teacher.fullName,
    hint: joined(teacher.idCard, departmentName(teacher.departmentId)),
  }));
  records('nav.classes', 'class', 'class', '/classes', school.classGroups, (group) => ({
    label: group.name,
    hint: t('common.studentsCount', { count: group.numberOfStudents }),
  }));
  records('nav.rooms', 'room', 'room', '/rooms', school.rooms, (room) => ({
    label: room.name,
    hint: t('common.capacityAbbr', { count: room.capacity }),
  }));
  return items;
}

export interface PaletteGroup {
  section: PaletteSection;
  items: PaletteItem[];
}

// The items that match the query (folded, against the label, the hint and
// the section's name), at most six per section, sections in display order.
// There is no score: a section keeps its build order.
export function filterPaletteItems(
  items: readonly PaletteItem[],
  query: string,
  t: Translate,
): PaletteGroup[] {
  const q = foldSearchText(query);
  const matches = (item: PaletteItem) =>
    q === '' || foldSearchText(`${item.label} ${item.hint ?? ''} ${t(item.section)}`).includes(q);
  return paletteSections
    .map((section) => ({
      section,
      items: items
        .filter((item) => item.section === section && matches(item))
        .slice(0, rowsPerSection),
    }))
    .filter((group) => group.items.length > 0);
}
