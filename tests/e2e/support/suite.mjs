// The frame of a page's window test file: the program started once, the
// splash waited for, every school removed, then the file's own `setUp`
// (its schools, put in through the commands); at the end a run left going
// is stopped and the program closed.
//
//   const suite = pageSuite({ setUp: async (app) => { ... } });
//   suite.test("what it shows", async (app) => { ... });

import { after, before, test } from "node:test";

import { startInterface } from "./interface.mjs";
import { removeAllSchools } from "./schools.mjs";

// What a shell without the school commands answers; the page tests cannot
// run against it, and say so.
const NOT_SERVED = "Command list_schools not found";

export function pageSuite({ env = {}, setUp = async () => {} } = {}) {
  const state = { app: null, skip: null };
  before(async () => {
    state.app = await startInterface({ env });
    const probe = await state.app.settle("list_schools");
    if (!probe.ok && probe.error === NOT_SERVED) {
      state.skip = `the shell does not serve the school commands yet ("${NOT_SERVED}")`;
      return;
    }
    await removeAllSchools(state.app);
    await setUp(state.app);
  });
  after(async () => {
    // A run left going would keep the solver busy while the program closes.
    await state.app?.settle("stop_optimizer").catch(() => {});
    await state.app?.stop();
  });
  return {
    get app() {
      return state.app;
    },
    test: (name, body) =>
      test(name, async (t) => {
        if (state.skip) return t.skip(state.skip);
        await body(state.app, t);
      }),
  };
}
