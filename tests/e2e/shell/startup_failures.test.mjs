// Start-ups that fail end with status 101 and say which step failed. These
// run the shipped program directly, without the WebDriver.

import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { mkdirSync, rmSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { after, test } from "node:test";

import { appEnvironment, freshHome, startDisplay } from "../support/harness.mjs";

const program = process.env.QUORVEL_APP;
const home = freshHome();
after(() => rmSync(home, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 }));

function run(command, args, env) {
  return new Promise((resolve, reject) => {
    const child = spawn(command, args, { env, stdio: ["ignore", "ignore", "pipe"] });
    let stderr = "";
    child.stderr.on("data", (chunk) => (stderr += chunk));
    const cap = setTimeout(() => child.kill("SIGKILL"), 120_000);
    child.once("error", reject);
    child.once("exit", (status, signal) => {
      clearTimeout(cap);
      resolve({ status, signal, stderr });
    });
  });
}

test("a data directory path taken by a file ends the start with 101 and 'create data dir'", async () => {
  mkdirSync(join(home, "data"));
  writeFileSync(join(home, "data", "quorvel"), "not a folder");
  const display = await startDisplay();
  const { status, stderr } = await run(program, [], appEnvironment(home, { DISPLAY: display.display })).finally(
    display.stop,
  );
  assert.equal(status, 101, stderr);
  assert.match(stderr, /^create data dir: .*quorvel: File exists$/m);
});

// Steps after the window: the stores' folders and the demo school. A
// history of the demo school that holds events but no head is neither
// taken for a missing school nor written over.
const demoSchool = "1ed7c0de-7e2b-4c00-a01e-000000000001";
for (const { name, prepare, failure } of [
  {
    name: "a schools folder taken by a file ends the start with 101 and 'init event store'",
    prepare: (data) => writeFileSync(join(data, "schools"), "not a folder"),
    failure: /^init event store: .*schools: Not a directory$/m,
  },
  {
    name: "a demo school history without its head ends the start with 101 and 'seed default school'",
    prepare: (data) => {
      mkdirSync(join(data, "history", demoSchool), { recursive: true });
      writeFileSync(join(data, "history", demoSchool, "events.jsonl"), "{}\n");
    },
    failure: new RegExp(
      `^seed default school: persistence: io: .*/history/${demoSchool}: a history with events but no head is left as it is$`,
      "m",
    ),
  },
]) {
  test(name, async () => {
    const stepHome = freshHome();
    try {
      const data = join(stepHome, "data", "quorvel");
      mkdirSync(data, { recursive: true });
      prepare(data);
      const display = await startDisplay();
      const { status, stderr } = await run(program, [], appEnvironment(stepHome, { DISPLAY: display.display })).finally(
        display.stop,
      );
      assert.equal(status, 101, stderr);
      assert.match(stderr, failure);
    } finally {
      // The program has ended, but a helper process of its window may still be
      // writing a cache under the home for a moment; the home lies in the
      // temporary folder, and what this test checks is the start's answer.
      try {
        rmSync(stepHome, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
      } catch (error) {
        if (error.code !== "ENOTEMPTY") throw error;
      }
    }
  });
}

test("without a display the start ends with 101", async () => {
  const env = appEnvironment(home);
  delete env.DISPLAY;
  delete env.WAYLAND_DISPLAY;
  const { status, stderr } = await run(program, [], env);
  assert.equal(status, 101, stderr);
  assert.match(stderr, /cannot open display/);
});
