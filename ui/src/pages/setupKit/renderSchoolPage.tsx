import type { ReactNode } from 'react';
import type { RosterSolution, SchoolDetail } from '../../commands/records';
import { storageKeys } from '../../preferences/storage';
import { installFakeBridge, type CommandHandler } from '../../test/fakeBridge';
import { renderWithProviders } from '../../test/renderWithProviders';
import { schoolCommands } from '../../test/schools';

// A command of a test school: the school as the command leaves it. Throwing
// rejects the command with the thrown value, as the shell does.
export type SchoolChange = (args: Record<string, any>, school: SchoolDetail) => SchoolDetail;

// Renders a page with the school selected, behind a fake bridge that runs
// the given commands on a stored copy of it and answers the changed school.
export function renderSchoolPage(
  page: ReactNode,
  school: SchoolDetail,
  commands: Record<string, SchoolChange> = {},
  {
    route = '/',
    roster = null as RosterSolution | null,
    extra = {} as Record<string, CommandHandler>,
    selected = true,
  } = {},
) {
  if (selected) localStorage.setItem(storageKeys.activeSchoolId, school.id);
  const store = schoolCommands([school], roster ? { [school.id]: roster } : {});
  const current = () => store.schools.get(school.id)!;
  const handlers: Record<string, CommandHandler> = { ...store.handlers, ...extra };
  for (const [name, change] of Object.entries(commands)) {
    handlers[name] = (args) => {
      const next = change(args, current());
      store.schools.set(school.id, next);
      return next;
    };
  }
  const bridge = installFakeBridge(handlers);
  const view = renderWithProviders(page, { route });
  return {
    bridge,
    view,
    current,
    // The arguments of every call of `command`, in order.
    sent: (command: string) => bridge.calls.filter((call) => call.command === command).map((call) => call.args),
  };
}

// A domain error as the shell sends it.
export const domainError = (code: string) => ({ kind: 'domain', detail: { code } });
