import type { ReactNode } from 'react';
import { ConfirmProvider } from './confirm/ConfirmProvider';
import { I18nProvider } from './i18n/I18nProvider';
import { SchoolProvider } from './school/SchoolProvider';
import { SolveProvider } from './solve/SolveProvider';
import { ToastProvider } from './toast/ToastProvider';
import { UpdaterProvider } from './updater/UpdaterProvider';

// The six providers, outermost first; each uses only the ones outside it.
// What they hold outlives every change of page. They sit inside the router:
// the solve provider asks which page is shown.
export function AppProviders({ children }: { children: ReactNode }) {
  return (
    <I18nProvider>
      <ToastProvider>
        <ConfirmProvider>
          <SchoolProvider>
            <SolveProvider>
              <UpdaterProvider>{children}</UpdaterProvider>
            </SolveProvider>
          </SchoolProvider>
        </ConfirmProvider>
      </ToastProvider>
    </I18nProvider>
  );
}
