// Start-up: requests that arrive before the setup wait for it, and the data
// directory is made private. The setup is held until the test opens a gate.

import assert from "node:assert/strict";
import { statSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { after, before, test } from "node:test";

import { freshHome, startApp, waitFor } from "../support/harness.mjs";

const home = freshHome();
const gate = join(home, "setup-gate");
let app;
before(async () => {
  app = await startApp({ home, env: { QUORVEL_TEST_SETUP_GATE: gate } });
});
after(() => app?.stop());

test("a request sent before the setup has finished is answered after it", async () => {
  await app.execute(
    `window.__early = { settled: false };
     window.__QUORVEL__.invoke("test_state").then(
       (value) => (window.__early = { settled: true, value }),
       (error) => (window.__early = { settled: true, error }));`,
  );
  // Built-in operations do not wait for the setup; the command does.
  for (let round = 0; round < 5; round++) assert.equal(await app.invoke("app.version"), "2.2.0");
  assert.deepEqual(await app.execute(`return window.__early;`), { settled: false });

  writeFileSync(gate, "");
  const early = await waitFor(() => app.execute(`return window.__early.settled && window.__early;`), {
    what: "the early request's answer",
  });
  assert.equal(early.value.setupDone, true);
  assert.equal(early.value.dataDir, app.dataDir);
});

test("the data directory and its missing parents are created private, with the stores' folders", async () => {
  for (const folder of [join(home, "data"), app.dataDir]) {
    assert.equal(statSync(folder).mode & 0o777, 0o700, folder);
  }
  for (const folder of ["schools", "history", "rosters"]) {
    assert.ok(statSync(join(app.dataDir, folder)).isDirectory(), folder);
  }
});
