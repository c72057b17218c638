import { lazy, type ComponentType } from 'react';

type PageModule = { default: ComponentType };

// Each page module loads on first use. A loader starts the download once and
// hands every later caller the same pending result, which is also what the
// routed page waits on. A failed download is forgotten, so that the next
// call tries again.
function once(load: () => Promise<PageModule>): () => Promise<PageModule> {
  let loading: Promise<PageModule> | null = null;
  return () =>
    (loading ??= load().catch((error: unknown) => {
      loading = null;
      throw error;
    }));
}

export const pagePreloaders: Readonly<Record<string, () => Promise<PageModule>>> = {
  '/overview': once(() => import('../pages/OverviewPage')),
  '/bell-schedule': once(() => import('../pages/BellSchedulePage')),
  '/departments': once(() => import('../pages/DepartmentsPage')),
  '/teachers': once(() => import('../pages/TeachersPage')),
  '/subjects': once(() => import('../pages/SubjectsPage')),
  '/rooms': once(() => import('../pages/RoomsPage')),
  '/classes': once(() => import('../pages/ClassesPage')),
  '/assignments': once(() => import('../pages/AssignmentsPage')),
  '/complementaries': once(() => import('../pages/ComplementariesPage')),
  '/simultaneous': once(() => import('../pages/SimultaneousPage')),
  '/follows': once(() => import('../pages/FollowsPage')),
  '/tuning': once(() => import('../pages/TuningPage')),
  '/pins': once(() => import('../pages/PinsPage')),
  '/optimizer': once(() => import('../pages/OptimizerPage')),
  '/results': once(() => import('../pages/ResultsPage')),
  '/events': once(() => import('../pages/EventsPage')),
  '/settings': once(() => import('../pages/SettingsPage')),
};

// Failed preloads are ignored.
export function preloadPage(path: string): void {
  pagePreloaders[path]?.().catch(() => {});
}

export const lazyPages: Readonly<Record<string, ComponentType>> = Object.fromEntries(
  Object.entries(pagePreloaders).map(([path, load]) => [path, lazy(load)]),
);
