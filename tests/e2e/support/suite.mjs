// The frame of a page's window test file: the program started once, the
// splash waited for, every school removed but those named in `keep` (the
// demo school, DEMO_SCHOOL, for a file that tests on it), then the file's
// own `setUp` (its schools, put in through the commands); at the end a run
// left going is stopped and the program closed.
//
//   const suite = pageSuite({ keep: [DEMO_SCHOOL], setUp: async (app) => { ... } });
//   suite.test("what it shows", async (app) => { ... });

import { after, before, test } from "node:test";

import { startInterface } from "./interface.mjs";
import { removeAllSchools } from "./schools.mjs";

export function pageSuite({ env = {}, keep = [], reducedMotion = false, setUp = async () => {} } = {}) {
  const state = { app: null };
  before(async () => {
    state.app = await startInterface({ env, reducedMotion });
    await removeAllSchools(state.app, keep);
    await setUp(state.app);
  });
  after(async () => {
    // A run left going would keep the solver busy while the program closes.
    await state.app?.settle("stop_optimizer").catch(() => {});
    await state.app?.stop();
  });
  return { test: (name, body) => test(name, (t) => body(state.app, t)) };
}
