import { expect } from 'vitest';
import { screen, waitFor, type BoundFunctions, type queries } from '@testing-library/react';
import type { ReactNode } from 'react';
import type { SchoolDetail } from '../../commands/records';
import { storageKeys } from '../../preferences/storage';
import { installFakeBridge, type CommandHandler, type FakeBridge } from '../../test/fakeBridge';
import { renderWithProviders } from '../../test/renderWithProviders';
import { schoolCommands } from '../../test/schools';

// What `within` gives.
export type Scope = BoundFunctions<typeof queries>;

// A page rendered over a fake bridge with `school` selected. Every command
// the test does not answer itself answers the school as the store holds it,
// as an editing command does; `setSchool` changes what the store holds.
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
  localStorage.setItem(storageKeys.activeSchoolId, school.id);
  const store = schoolCommands([school]);
  const own: Record<string, CommandHandler> = { ...store.handlers, ...handlers };
  const answerSchool: CommandHandler = () => store.schools.get(school.id);
  const bridge = installFakeBridge(
    new Proxy(own, { get: (table, command: string) => table[command] ?? answerSchool }),
  );
  renderWithProviders(ui, { route });
  await waitFor(() => expect(bridge.commandsCalled()).toContain('get_saved_roster'));
  await screen.findByRole('heading', { level: 1 });
  return {
    bridge,
    sent: (command) =>
      bridge.calls
        .filter((call) => call.command === command)
        .map(({ args: { schoolId: _schoolId, ...rest } }) => rest),
    setSchool: (next) => void store.schools.set(school.id, next),
  };
}

// The commands a page sent, in order, leaving out those of the providers.
export function pageCommands(bridge: FakeBridge): string[] {
  return bridge.commandsCalled().filter((command) => !['list_schools', 'get_school', 'get_saved_roster'].includes(command));
}
