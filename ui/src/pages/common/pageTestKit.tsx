import { expect } from 'vitest';
import { screen, waitFor, type BoundFunctions, type queries } from '@testing-library/react';
import type { ReactNode } from 'react';
import type { AvoidanceLevel, RosterSolution, SchoolDetail, Uuid } from '../../commands/records';
import { storageKeys } from '../../preferences/storage';
import { installFakeBridge, type CommandHandler, type FakeBridge } from '../../test/fakeBridge';
import { renderWithProviders } from '../../test/renderWithProviders';
import { schoolCommands } from '../../test/schools';

// What `within` gives.
export type Scope = BoundFunctions<typeof queries>;

// The arguments the pages' editing commands send, by key, typed as the
// shell reads them; a fake command reads those it takes.
export interface SentArguments {
  name: string;
  newName: string;
  code: string | null;
  color: string;
  capacity: number;
  idCard: string;
  fullName: string;
  count: number;
  level: AvoidanceLevel | null;
  departmentId: Uuid | null;
  subjectId: Uuid;
  subjectIds: Uuid[];
  roomId: Uuid;
  teacherId: Uuid;
  turnId: Uuid;
  classGroupId: Uuid;
  blockId: Uuid;
  timeSlotId: Uuid;
  timeSlotIds: Uuid[];
}

// A command of a test school: the school as the command leaves it. Throwing
// rejects the command with the thrown value, as the shell does.
export type SchoolChange = (args: SentArguments, school: SchoolDetail) => SchoolDetail;

// Renders a page with the school selected, behind a fake bridge that runs
// the given commands on a stored copy of it and answers the changed school.
// With `answerAll`, every command nothing else answers answers the school as
// the store holds it, as an editing command does; otherwise it is refused
// as the shell refuses an unknown command.
export function renderSchoolPage(
  page: ReactNode,
  school: SchoolDetail,
  commands: Record<string, SchoolChange> = {},
  {
    route = '/',
    roster = null as RosterSolution | null,
    extra = {} as Record<string, CommandHandler>,
    selected = true,
    answerAll = false,
  } = {},
) {
  if (selected) localStorage.setItem(storageKeys.activeSchoolId, school.id);
  const store = schoolCommands([school], roster ? { [school.id]: roster } : {});
  const current = () => store.schools.get(school.id)!;
  const handlers: Record<string, CommandHandler> = { ...store.handlers, ...extra };
  for (const [name, change] of Object.entries(commands)) {
    handlers[name] = (args) => {
      const next = change(args as unknown as SentArguments, current());
      store.schools.set(school.id, next);
      return next;
    };
  }
  const answerSchool: CommandHandler = () => current();
  const bridge = installFakeBridge(
    answerAll ? new Proxy(handlers, { get: (table, command: string) => table[command] ?? answerSchool }) : handlers,
  );
  const view = renderWithProviders(page, { route });
  return {
    bridge,
    view,
    current,
    // The arguments of every call of `command`, in order.
    sent: (command: string) => bridge.calls.filter((call) => call.command === command).map((call) => call.args),
    setSchool: (next: SchoolDetail) => void store.schools.set(school.id, next),
  };
}

// A page rendered as above with every command answered, once it has loaded
// its school and roster and shows its heading.
export interface PageUnderTest {
  bridge: FakeBridge;
  // The arguments of every call of `command`, without the school's id.
  sent(command: string): Record<string, unknown>[];
  setSchool(next: SchoolDetail): void;
}

export async function renderPage(
  ui: ReactNode,
  school: SchoolDetail,
  { handlers = {}, route = '/' }: { handlers?: Record<string, CommandHandler>; route?: string } = {},
): Promise<PageUnderTest> {
  const page = renderSchoolPage(ui, school, {}, { route, extra: handlers, answerAll: true });
  await waitFor(() => expect(page.bridge.commandsCalled()).toContain('get_saved_roster'));
  await screen.findByRole('heading', { level: 1 });
  return {
    bridge: page.bridge,
    sent: (command) => page.sent(command).map(({ schoolId: _schoolId, ...rest }) => rest),
    setSchool: page.setSchool,
  };
}

// The commands a page sent, in order, leaving out those of the providers.
export function pageCommands(bridge: FakeBridge): string[] {
  return bridge.commandsCalled().filter((command) => !['list_schools', 'get_school', 'get_saved_roster'].includes(command));
}

// A domain error as the shell sends it.
export const domainError = (code: string) => ({ kind: 'domain', detail: { code } });
