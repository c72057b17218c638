import type { SchoolDetail } from '../commands/records';
import type { TextKey } from '../i18n/catalogs';
import type { IconName } from './icons/Icon';

export type NavGroup = 'top' | 'setup' | 'generate' | 'footer';

export interface NavEntry {
  path: string;
  group: NavGroup;
  label: TextKey;
  icon: IconName;
  featured?: boolean;
  // The count shown beside the entry while a school is current; null shows none.
  badge?: (school: SchoolDetail) => number | null;
}

// Every page, in navigation order: the order of the sidebar and the one that
// decides whether a page transition slides up or down.
export const navigation: readonly NavEntry[] = [
  { path: '/overview', group: 'top', label: 'nav.overview', icon: 'home' },
  {
    path: '/bell-schedule',
    group: 'setup',
    label: 'nav.bellSchedule',
    icon: 'bell',
    badge: (school) => school.bellSchedule.length,
  },
  {
    path: '/departments',
    group: 'setup',
    label: 'nav.departments',
    icon: 'grid',
    badge: (school) => school.departments.length,
  },
  {
    path: '/teachers',
    group: 'setup',
    label: 'nav.teachers',
    icon: 'user',
    badge: (school) => school.teachers.length,
  },
  {
    path: '/subjects',
    group: 'setup',
    label: 'nav.subjects',
    icon: 'book',
    badge: (school) => school.subjects.length,
  },
  {
    path: '/rooms',
    group: 'setup',
    label: 'nav.rooms',
    icon: 'door',
    badge: (school) => school.rooms.length,
  },
  {
    path: '/classes',
    group: 'setup',
    label: 'nav.classes',
    icon: 'users',
    badge: (school) => school.classGroups.length,
  },
  { path: '/assignments', group: 'setup', label: 'nav.assignments', icon: 'clipboard' },
  {
    path: '/complementaries',
    group: 'setup',
    label: 'nav.complementaries',
    icon: 'copy',
    badge: (school) => school.complementaryActivities.length || null,
  },
  {
    path: '/simultaneous',
    group: 'setup',
    label: 'nav.simultaneous',
    icon: 'layers',
    badge: (school) => school.simultaneousGroups.length,
  },
  {
    path: '/follows',
    group: 'setup',
    label: 'nav.follows',
    icon: 'arrowRight',
    badge: (school) => school.followsGroups.length,
  },
  { path: '/tuning', group: 'generate', label: 'nav.tuning', icon: 'tune' },
  { path: '/pins', group: 'generate', label: 'nav.pins', icon: 'pin' },
  { path: '/optimizer', group: 'generate', label: 'nav.optimizer', icon: 'spark', featured: true },
  { path: '/results', group: 'generate', label: 'nav.results', icon: 'calendar' },
  { path: '/events', group: 'footer', label: 'nav.events', icon: 'history' },
  { path: '/settings', group: 'footer', label: 'nav.settings', icon: 'gear' },
];

export function navEntry(path: string): NavEntry | undefined {
  return navigation.find((entry) => entry.path === path);
}

// The setup pages stay mounted while hidden, keeping their filters, open
// groups and scroll position.
export function isKeptAlive(path: string): boolean {
  return navEntry(path)?.group === 'setup';
}

export type SlideDirection = 'up' | 'down';

// A page earlier in the navigation slides in from above; a link to a focus
// target, or a path outside the navigation, does not slide.
export function slideDirection(
  from: string,
  to: string,
  withFocusTarget: boolean,
): SlideDirection | null {
  if (withFocusTarget) return null;
  const fromIndex = navigation.findIndex((entry) => entry.path === from);
  const toIndex = navigation.findIndex((entry) => entry.path === to);
  if (fromIndex < 0 || toIndex < 0 || fromIndex === toIndex) return null;
  return toIndex < fromIndex ? 'up' : 'down';
}

// The pages the command palette offers, in its own order.
export const palettePages: readonly string[] = [
  '/overview',
  '/bell-schedule',
  '/departments',
  '/subjects',
  '/classes',
  '/teachers',
  '/assignments',
  '/simultaneous',
  '/rooms',
  '/optimizer',
  '/results',
  '/settings',
];
