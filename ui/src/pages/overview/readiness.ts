import type { SchoolDetail } from '../../commands/records';
import type { TextKey } from '../../i18n/catalogs';
import type { IconName } from '../../shell/icons/Icon';

export interface ReadinessItem {
  label: TextKey;
  route: string;
  count: number;
  icon: IconName;
}

// Assignments are counted in weekly slots, not requirements: a requirement
// of 0 slots gives the optimizer nothing to place.
export function weeklyAssignmentSlots(school: SchoolDetail): number {
  return school.classGroups.reduce(
    (sum, group) =>
      sum + group.weeklySubjectRequirements.reduce((slots, requirement) => slots + requirement.weeklySlotsRequired, 0),
    0,
  );
}

// The setup steps in the order the checklist shows them; a step is done when
// its count is above 0.
export function readinessItems(school: SchoolDetail): ReadinessItem[] {
  return [
    { label: 'nav.bellSchedule', route: '/bell-schedule', count: school.bellSchedule.length, icon: 'bell' },
    { label: 'nav.departments', route: '/departments', count: school.departments.length, icon: 'grid' },
    { label: 'nav.teachers', route: '/teachers', count: school.teachers.length, icon: 'user' },
    { label: 'nav.subjects', route: '/subjects', count: school.subjects.length, icon: 'book' },
    { label: 'nav.rooms', route: '/rooms', count: school.rooms.length, icon: 'door' },
    { label: 'nav.classes', route: '/classes', count: school.classGroups.length, icon: 'users' },
    { label: 'nav.assignments', route: '/assignments', count: weeklyAssignmentSlots(school), icon: 'clipboard' },
  ];
}

export const isSatisfied = (item: ReadinessItem) => item.count > 0;

export function readinessSummary(items: readonly ReadinessItem[]): { ready: number; total: number; progress: number } {
  const ready = items.filter(isSatisfied).length;
  const total = items.length;
  return { ready, total, progress: Math.round((ready / total) * 100) };
}
