// The optimizer page as its window tests drive it: the page opened on a
// school, the run button once the pre-flight check is over, and the outcome
// of the run the progress card shows.

import { chmodSync, mkdtempSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";

import { showPage, untilPage } from "./interface.mjs";
import { openSchool } from "./schools.mjs";

// The program's environment for a test that acts on a run still going: its
// solver host runs the real search but never reports a proof, and holds a
// pass whose best is above zero, so the run lasts until it is stopped
// however fast the machine is (unproven_solver_host.py). The host's interpreter is a script that starts
// the solver's Python on the stand-in.
export function unprovenSolverEnv() {
  const python = process.env.QUORVEL_E2E_SOLVER_PYTHON;
  if (!python) throw new Error("QUORVEL_E2E_SOLVER_PYTHON names no solver Python");
  const standIn = fileURLToPath(new URL("./unproven_solver_host.py", import.meta.url));
  const interpreter = join(mkdtempSync(join(tmpdir(), "quorvel-e2e-host-")), "python");
  writeFileSync(interpreter, `#!/bin/sh\nexec '${python}' -I '${standIn}' "$@"\n`);
  chmodSync(interpreter, 0o755);
  return { QUORVEL_SOLVER_PYTHON: interpreter };
}

// Makes the school the current one and opens the optimizer page on it.
export async function openOptimizerOn(app, school) {
  await openSchool(app, school);
  await showPage(app, "/optimizer");
  await untilPage(app, `return document.querySelector(".solver-panel, .sp-card") !== null;`, [], "the optimizer page with the school");
}

// Waits until the run button can be pressed: the pre-flight check is over.
export const runButtonReady = (app) =>
  untilPage(app, `const run = document.querySelector(".solver-run"); return run && !run.disabled;`, [], "the run button after the pre-flight check");

// Notes what the pre-flight panel shows from now on: each state it passes
// through and, the first time it is checking, its meta, its steps and the
// run button's tooltip. The check lasts a couple of seconds, which a test
// polling the page can miss on a busy machine; the record cannot.
export const recordPreflight = (app) =>
  app.execute(
    `const record = (window.__preflight = { states: [], checking: null });
     const note = () => {
       const panel = document.querySelector('[data-testid="preflight-panel"]');
       const state = panel?.classList.contains("is-checking") ? "checking"
         : panel?.classList.contains("is-passed") ? "passed"
         : document.querySelector('[data-testid="issues-panel"]') ? "issues" : null;
       if (state && record.states.at(-1) !== state) record.states.push(state);
       if (state === "checking" && !record.checking) {
         record.checking = {
           meta: panel.querySelector(".panel-meta").textContent,
           steps: [...panel.querySelectorAll(".preflight-step")].map((step) => step.textContent.replace("✓", "").trim()),
           runTitle: document.querySelector(".solver-run")?.title ?? null,
         };
       }
     };
     new MutationObserver(note).observe(document.body, { subtree: true, childList: true, attributes: true });
     note();`,
  );

// What recordPreflight has noted so far.
export const preflightRecord = (app) => app.execute(`return window.__preflight;`);

// The outcome of the run the card shows, or null while it has none.
export const outcomeShown = (app) =>
  app.execute(`return document.querySelector('[data-testid="progress-card"]')?.dataset.outcome ?? null;`);
