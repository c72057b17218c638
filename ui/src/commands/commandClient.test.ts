import { existsSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { describe, expect, it } from 'vitest';
import { FakeChannel, installFakeBridge } from '../test/fakeBridge';
import { commandClient } from './commandClient';

// A command table lists each command with its arguments in the shell's
// reading order:
//   { "commands": [ { "name": "rename_school",
//                     "arguments": [ { "key": "id", "kind": "uuid", "optional": false }, … ] } ] }
// fixtures/command-table.json is our transcription of the shell's commands;
// the build of the shell writes the same table from its dispatcher, and
// QUORVEL_COMMAND_TABLE names that file.

interface TableArgument {
  key: string;
  kind: string;
  optional?: boolean;
}
interface TableCommand {
  name: string;
  arguments: TableArgument[];
}

function readTable(path: string): TableCommand[] {
  const table = JSON.parse(readFileSync(path, 'utf8')) as { commands: TableCommand[] };
  return table.commands;
}

// The two single-pin commands are reached through their list forms only.
const commandsWithoutFunction = ['pin_roster_slot', 'unpin_roster_slot'];

const camelCase = (name: string) => name.replace(/_([a-z])/g, (_, letter: string) => letter.toUpperCase());

type AnyCommand = (...parameters: unknown[]) => Promise<unknown>;

// Calls the command's function with one distinct value per argument (a
// handler for a channel) and checks that each value arrives, untouched,
// under its key, in the table's order, and nothing else.
async function expectArgumentsSentAsTable(command: TableCommand): Promise<void> {
  const bridge = installFakeBridge({ [command.name]: () => null });
  const values = command.arguments.map((argument, index) =>
    argument.kind.startsWith('channel') ? () => index : { sentinel: index },
  );
  const send = (commandClient as unknown as Record<string, AnyCommand>)[camelCase(command.name)]!;
  await send(...values);

  expect(bridge.calls).toHaveLength(1);
  const [{ command: sent, args }] = bridge.calls as [(typeof bridge.calls)[0]];
  expect(sent).toBe(command.name);
  const where = command.name;
  expect(Object.keys(args), where).toEqual(command.arguments.map((argument) => argument.key));
  command.arguments.forEach((argument, index) => {
    const arrived = args[argument.key];
    if (argument.kind.startsWith('channel')) {
      expect(arrived).toBeInstanceOf(FakeChannel);
      expect((arrived as FakeChannel).onmessage).toBe(values[index]);
    } else {
      expect(arrived, `${where} ${argument.key}`).toBe(values[index]);
    }
  });
}

function checkClientAgainst(table: () => TableCommand[]) {
  it('has one function per command, except the single-pin commands', () => {
    const expected = table()
      .map((command) => command.name)
      .filter((name) => !commandsWithoutFunction.includes(name))
      .map(camelCase);
    expect(Object.keys(commandClient).sort()).toEqual(expected.sort());
    expect(expected).toHaveLength(112);
  });

  it('sends every argument under its key, in reading order, unconverted', async () => {
    for (const command of table()) {
      if (commandsWithoutFunction.includes(command.name)) continue;
      await expectArgumentsSentAsTable(command);
    }
  });
}

describe('commandClient against the transcribed command table', () => {
  const table = readTable(join(import.meta.dirname, 'fixtures/command-table.json'));
  it('transcribes all 114 commands', () => {
    expect(table).toHaveLength(114);
    expect(new Set(table.map((command) => command.name)).size).toBe(114);
  });
  checkClientAgainst(() => table);
});

const generatedTable = process.env.QUORVEL_COMMAND_TABLE;
const generatedTablePresent = generatedTable !== undefined && existsSync(generatedTable);
const skipReason = !generatedTable
  ? 'skipped: QUORVEL_COMMAND_TABLE is not set'
  : `skipped: no command table at ${generatedTable}`;

describe(`commandClient against the shell's generated command table${
  generatedTablePresent ? '' : ` (${skipReason})`
}`, () => {
  if (!generatedTablePresent) {
    it.skip(skipReason, () => {});
    return;
  }
  const table = readTable(generatedTable);
  checkClientAgainst(() => table);

  it('agrees with the transcribed table on every argument', () => {
    const transcribed = readTable(join(import.meta.dirname, 'fixtures/command-table.json'));
    const shape = (commands: TableCommand[]) =>
      Object.fromEntries(
        commands.map((command) => [
          command.name,
          command.arguments.map((argument) => `${argument.key}${argument.optional ? '?' : ''}`),
        ]),
      );
    expect(shape(table)).toEqual(shape(transcribed));
  });
});

describe('runOptimizer', () => {
  async function sentArguments(...parameters: Parameters<typeof commandClient.runOptimizer>) {
    const bridge = installFakeBridge({ run_optimizer: () => null });
    await commandClient.runOptimizer(...parameters);
    return bridge.calls[0]!.args;
  }

  it('caps the run at 30 s unless told otherwise; null means no cap', async () => {
    expect((await sentArguments('s-1')).maxSeconds).toBe(30);
    expect((await sentArguments('s-1', null)).maxSeconds).toBeNull();
    expect((await sentArguments('s-1', 5)).maxSeconds).toBe(5);
  });

  it('creates and sends both channels even without handlers', async () => {
    const args = await sentArguments('s-1', 5);
    expect(args.onProgress).toBeInstanceOf(FakeChannel);
    expect(args.onActivity).toBeInstanceOf(FakeChannel);
    expect(args.onProgress).not.toBe(args.onActivity);
    expect((args.onProgress as FakeChannel).onmessage).toBeNull();
  });

  it('passes each channel message to its handler', async () => {
    const progress: unknown[] = [];
    const activity: unknown[] = [];
    const args = await sentArguments('s-1', 5, (m) => progress.push(m), (m) => activity.push(m));
    (args.onProgress as FakeChannel).onmessage!({ solutionIndex: 1 });
    (args.onActivity as FakeChannel).onmessage!({ kind: 'rosterFound' });
    expect(progress).toEqual([{ solutionIndex: 1 }]);
    expect(activity).toEqual([{ kind: 'rosterFound' }]);
  });
});

describe('a failed command', () => {
  it.each([
    ['a service error object', { kind: 'persistence', detail: 'school not found' }],
    ['a plain text', 'Command get_school not found'],
  ])('rejects with %s unchanged', async (_, error) => {
    installFakeBridge({
      get_school: () => {
        throw error;
      },
    });
    await expect(commandClient.getSchool('s-1')).rejects.toEqual(error);
  });

  it('rejects with an ordinary exception outside the desktop shell', async () => {
    await expect(commandClient.listSchools()).rejects.toBeInstanceOf(Error);
  });
});
