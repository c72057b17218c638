// A solve abandoned because the application ended takes its solver host
// process with it.

import assert from "node:assert/strict";
import { readFileSync, readdirSync } from "node:fs";
import { after, before, test } from "node:test";

import { startApp, waitFor } from "../support/harness.mjs";

let app;
before(async () => {
  app = await startApp();
});
after(() => app?.stop());

// The process's parent and state, or null once it is gone.
function processStatus(pid) {
  try {
    const status = readFileSync(`/proc/${pid}/status`, "utf8");
    return { parent: Number(/^PPid:\s+(\d+)/m.exec(status)[1]), state: /^State:\s+(\S)/m.exec(status)[1] };
  } catch {
    return null;
  }
}

function solverHostOf(parent) {
  for (const entry of readdirSync("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const commandLine = readFileSync(`/proc/${entry}/cmdline`, "utf8");
      if (commandLine.includes("kelvane_solver_host") && processStatus(entry)?.parent === parent) return Number(entry);
    } catch {}
  }
  return undefined;
}

test("killing the application during a solve ends the solver host", async () => {
  const { pid } = await app.invoke("test_state");
  await app.execute(`window.__QUORVEL__.invoke("test_start_solve").catch(() => {});`);
  const host = await waitFor(() => solverHostOf(pid), { what: "the solver host to start" });

  process.kill(pid, "SIGKILL");
  await waitFor(() => {
    const status = processStatus(host);
    return status === null || status.state === "Z";
  }, { what: `the solver host ${host} to end` });
  assert.equal(processStatus(pid)?.state ?? "gone", processStatus(pid) ? "Z" : "gone");
});
