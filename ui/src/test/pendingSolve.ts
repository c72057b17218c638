import type { FakeChannel } from './fakeBridge';
import type { RosterSolution } from '../commands/records';

// A run_optimizer handler that answers when the test says so, with the
// channels of the run it was given.
export function pendingSolve() {
  let finish!: (answer: RosterSolution | { error: unknown }) => void;
  const solve = {
    calls: 0,
    channels: {} as { onProgress?: FakeChannel; onActivity?: FakeChannel },
    handler: (args: Record<string, unknown>) => {
      solve.calls += 1;
      solve.channels = args as typeof solve.channels;
      return new Promise((resolve, reject) => {
        finish = (answer) => ('error' in answer ? reject(answer.error) : resolve(answer));
      });
    },
    finish: (answer: RosterSolution | { error: unknown }) => finish(answer),
  };
  return solve;
}
