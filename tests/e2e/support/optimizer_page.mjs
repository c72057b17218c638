// The optimizer page as its window tests drive it: the page opened on a
// school, the run button once the pre-flight check is over, and the outcome
// of the run the progress card shows.

import { showPage, untilPage } from "./interface.mjs";
import { openSchool } from "./schools.mjs";

// Makes the school the current one and opens the optimizer page on it.
export async function openOptimizerOn(app, school) {
  await openSchool(app, school);
  await showPage(app, "/optimizer");
  await untilPage(app, `return document.querySelector(".solver-panel, .sp-card") !== null;`, [], "the optimizer page with the school");
}

// Waits until the run button can be pressed: the pre-flight check is over.
export const runButtonReady = (app) =>
  untilPage(app, `const run = document.querySelector(".solver-run"); return run && !run.disabled;`, [], "the run button after the pre-flight check");

// The outcome of the run the card shows, or null while it has none.
export const outcomeShown = (app) =>
  app.execute(`return document.querySelector('[data-testid="progress-card"]')?.dataset.outcome ?? null;`);
