// A run of the real solver from the optimizer page: a short run on a tiny
// school ends on its outcome card (optimizer_stop.test.mjs stops a run
// without a cap).

import assert from "node:assert/strict";

import { waitFor } from "../support/harness.mjs";
import { pressButton, textOf } from "../support/interface.mjs";
import { openOptimizerOn, outcomeShown, runButtonReady } from "../support/optimizer_page.mjs";
import { buildSchool } from "../support/schools.mjs";
import { pageSuite } from "../support/suite.mjs";

const suite = pageSuite();

suite.test("a short run shows its progress and ends on the ready or incomplete card", async (app) => {
  const school = await buildSchool(app, {
    name: "Tiny",
    days: ["Monday", "Tuesday", "Wednesday"],
    slots: [["08:00", "09:00"], ["09:00", "10:00"]],
    subjects: [{ name: "Maths", code: "MAT" }],
    teachers: [{ idCard: "T1", fullName: "Ana Gil" }],
    rooms: [{ name: "A1", capacity: 30 }],
    groups: [{ name: "1A", students: 25, lessons: [{ subject: "Maths", slots: 3, teacher: "Ana Gil" }] }],
  });
  await openOptimizerOn(app, school);
  await runButtonReady(app);
  await pressButton(app, ".time-caps", "5 s");
  assert.equal(await textOf(app, ".time-cap.is-active"), "5 s");

  // A tiny school may be solved between two looks: the card's states are
  // recorded as they are shown.
  await app.execute(
    `window.__cardStates = [];
     new MutationObserver(() => {
       const card = document.querySelector('[data-testid="progress-card"]');
       if (card && !window.__cardStates.includes(card.className)) window.__cardStates.push(card.className);
     }).observe(document.body, { subtree: true, childList: true, attributes: true });`,
  );
  await pressButton(app, ".solver-actions", "Run optimizer");
  const outcome = await waitFor(() => outcomeShown(app), { timeoutMs: 120_000, what: "the end of the run" });
  assert.ok(["ready", "incomplete"].includes(outcome), outcome);
  assert.ok((await app.execute(`return window.__cardStates;`)).includes("sp-card is-solving"));
  assert.match(await textOf(app, ".activity-toggle"), /Activity log \([1-9]\d*\)/);
  assert.match(await textOf(app, ".sp-scale"), /^\d+ sessions · 1 teachers · 1 groups$/);
  console.log("screenshot:", await app.screenshot(`optimizer-run-${outcome}`));

  const saved = await app.invoke("get_saved_roster", { schoolId: school.id });
  assert.ok(saved && saved.assignments.length > 0, "the roster is saved");
  if (outcome === "ready") {
    // One teacher, three lessons on three days: no gap, nothing avoided.
    await pressButton(app, '[data-testid="progress-card"]', "View details ▸");
    const details = await app.execute(
      `return [...document.querySelectorAll(".sp-details > div")].map((row) =>
         [row.querySelector("dt").textContent, row.querySelector("dd").textContent]);`,
    );
    assert.deepEqual(
      details.map(([label]) => label),
      ["Status", "Teacher gaps", "Compute time"],
    );
    assert.deepEqual(details.slice(0, 2), [["Status", saved.metadata.status === "Optimal" ? "Optimal" : "Valid"], ["Teacher gaps", "0"]]);
  }

  // Closed, the card leaves the solver panel with the roster's summary, and
  // the roster opens on the results page.
  await app.execute(`document.querySelector(".sp-close").click();`);
  await waitFor(() => app.execute(`return document.querySelector(".solver-last") !== null;`), {
    what: "the last roster's summary",
  });
  assert.match(await textOf(app, ".solver-last"), new RegExp(`^Sessions placed${saved.assignments.length}Wall time`));
  await pressButton(app, ".solver-actions", "Open results");
  await waitFor(async () => (await textOf(app, '[data-page="/results"] .results-view .panel-title')) === `View #${saved.version}`, {
    what: "the roster's grid on the results page",
  });
});
