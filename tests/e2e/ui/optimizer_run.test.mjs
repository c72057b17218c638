// Runs of the real solver from the optimizer page: a short run on a tiny
// school ends on its outcome card, and a run without a cap shows its live
// progress, stands behind the solve beacon on other pages, and stops on
// request keeping the best roster found.

import assert from "node:assert/strict";

import { waitFor } from "../support/harness.mjs";
import { pressButton, showPage, textOf } from "../support/interface.mjs";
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

  // Closed, the card leaves the solver panel with the roster's summary.
  await app.execute(`document.querySelector(".sp-close").click();`);
  await waitFor(() => app.execute(`return document.querySelector(".solver-last") !== null;`), {
    what: "the last roster's summary",
  });
  assert.match(await textOf(app, ".solver-last"), new RegExp(`^Sessions placed${saved.assignments.length}Wall time`));
});

suite.test("a run without a cap shows live progress, stands behind the beacon elsewhere and stops keeping the best roster", async (app) => {
  // Enough of a week that the search goes on long after its first complete
  // roster: sixteen groups with five free periods each, and teachers shared
  // by four groups, so that no roster reaches the ideal that bounds the
  // search and proving the best one takes a long search.
  const subjects = [
    ["Maths", "MAT"],
    ["Language", "LAN"],
    ["Science", "SCI"],
    ["History", "HIS"],
    ["English", "ENG"],
  ];
  const groups = Array.from({ length: 16 }, (_, index) => `G${String(index + 1).padStart(2, "0")}`);
  const teacherOf = (subject, groupIndex) => `${subject} teacher ${Math.floor(groupIndex / 4) + 1}`;
  const school = await buildSchool(app, {
    name: "Medium",
    days: ["Monday", "Tuesday", "Wednesday", "Thursday", "Friday"],
    slots: [8, 9, 10, 11, 12, 13, 14].map((hour) => [`${hour}`.padStart(2, "0") + ":00", `${hour + 1}`.padStart(2, "0") + ":00"]),
    subjects: subjects.map(([name, code]) => ({ name, code })),
    teachers: subjects.flatMap(([name, code]) =>
      [1, 2, 3, 4].map((number) => ({ idCard: `${code}${number}`, fullName: `${name} teacher ${number}` })),
    ),
    rooms: groups.map((group) => ({ name: `Room ${group}`, capacity: 30 })),
    groups: groups.map((name, index) => ({
      name,
      students: 25,
      lessons: subjects.map(([subject]) => ({ subject, slots: 6, teacher: teacherOf(subject, index) })),
    })),
  });
  await openOptimizerOn(app, school);
  await runButtonReady(app);

  await pressButton(app, ".time-caps", "No cap");
  await pressButton(app, "dialog[open]", "Run without a cap");
  await waitFor(async () => (await textOf(app, ".time-cap.is-active")) === "No cap", { what: "the cap taken away" });
  await pressButton(app, ".solver-actions", "Run optimizer");

  const solutions = () =>
    app.execute(`return Number(document.querySelector('[data-testid="solution-count"]')?.textContent.slice(1) ?? 0);`);
  await waitFor(async () => (await solutions()) >= 1, { timeoutMs: 120_000, what: "a first complete roster" });
  assert.match(await textOf(app, ".sp-title"), /Shaping the schedule/);
  assert.match(await textOf(app, ".sp-clock"), /^\d+ (s|min)/);
  console.log("screenshot:", await app.screenshot("optimizer-run-live"));

  // Any other page: the settings are there in every build.
  await showPage(app, "/settings");
  const beacon = await waitFor(() => textOf(app, ".solve-beacon"), { what: "the solve beacon" });
  assert.match(beacon, /Generating roster/);
  console.log("screenshot:", await app.screenshot("optimizer-run-beacon"));

  await app.execute(`document.querySelector(".solve-beacon").click();`);
  await waitFor(() => app.execute(`return location.pathname === "/optimizer";`), { what: "the beacon's page" });
  await waitFor(() => app.execute(`return document.querySelector('[data-testid="progress-card"].is-solving') !== null;`), {
    what: "the live card again",
  });
  assert.equal(await app.execute(`return document.querySelector(".solve-beacon");`), null);

  await pressButton(app, '[data-testid="progress-card"].is-solving', "Stop & keep best");
  const outcome = await waitFor(() => outcomeShown(app), { timeoutMs: 120_000, what: "the stopped run's end" });
  assert.ok(["ready", "incomplete"].includes(outcome), outcome);
  console.log("screenshot:", await app.screenshot("optimizer-run-stopped"));

  const saved = await app.invoke("get_saved_roster", { schoolId: school.id });
  assert.ok(saved && saved.assignments.length > 0, "the best roster is kept");
  assert.match(await textOf(app, ".sp-scale"), new RegExp(`^${saved.assignments.length} sessions · 20 teachers · 16 groups$`));
});
