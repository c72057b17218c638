import { vi } from 'vitest';
import type { Channel, NativeWindow, QuorvelBridge, Update } from '../bridge/types';

// A stand-in for the shell's bridge: commands answer from a table of
// handlers (a handler that throws rejects with the thrown value, as the
// shell rejects with its error value), and every call is recorded.

export type CommandHandler = (args: Record<string, unknown>) => unknown;

export interface CommandCall {
  command: string;
  args: Record<string, unknown>;
}

let nextChannelId = 1;

export class FakeChannel<T = unknown> implements Channel<T> {
  readonly id = nextChannelId++;
  onmessage: ((message: T) => void) | null = null;
}

export interface FakeBridge extends QuorvelBridge {
  calls: CommandCall[];
  handlers: Record<string, CommandHandler>;
  commandsCalled(): string[];
  // The handler the interface registered for the window's close request.
  closeRequest: (() => Promise<boolean>) | null;
}

export function installFakeBridge(handlers: Record<string, CommandHandler> = {}): FakeBridge {
  const calls: CommandCall[] = [];
  const bridge: FakeBridge = {
    calls,
    handlers,
    commandsCalled: () => calls.map((call) => call.command),
    closeRequest: null,
    invoke: async <T>(command: string, args: Record<string, unknown> = {}) => {
      calls.push({ command, args });
      await Promise.resolve();
      const handler = bridge.handlers[command];
      if (!handler) throw `Command ${command} not found`;
      // Answers cross the boundary as JSON.
      const answer = await handler(args);
      return (answer === undefined ? null : JSON.parse(JSON.stringify(answer))) as T;
    },
    Channel: FakeChannel as unknown as QuorvelBridge['Channel'],
    window: {
      label: 'main',
      show: vi.fn(async () => null),
      title: vi.fn(async () => 'Quorvel'),
      setTitle: vi.fn(async () => null),
      setTheme: vi.fn(async () => null),
      setBackgroundColor: vi.fn(async () => null),
      startDragging: vi.fn(async () => null),
      toggleMaximize: vi.fn(async () => null),
      destroy: vi.fn(async () => null),
      onCloseRequested: vi.fn(async (handler: Parameters<NativeWindow['onCloseRequested']>[0]) => {
        // Resolves true when the handler let the window close.
        bridge.closeRequest = async () => {
          let prevented = false;
          await handler({ preventDefault: () => (prevented = true) });
          return !prevented;
        };
        return async () => null;
      }),
    },
    event: { listen: vi.fn(async () => async () => null) },
    app: { getVersion: vi.fn(async () => '2.2.0') },
    dialog: { open: vi.fn(async () => null) },
    process: { relaunch: vi.fn(async () => undefined as never) },
    updater: { check: vi.fn(async (): Promise<Update | null> => null) },
  };
  Object.defineProperty(window, '__QUORVEL__', { value: bridge, configurable: true });
  return bridge;
}

export function removeFakeBridge(): void {
  Reflect.deleteProperty(window, '__QUORVEL__');
}
