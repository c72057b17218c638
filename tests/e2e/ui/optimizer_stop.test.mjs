// A run without a cap from the optimizer page shows its live progress,
// stands behind the solve beacon on other pages, and stops on request
// keeping the best roster found. The search is the real one, but its host
// never reports a proof and holds a pass whose best is above zero
// (unprovenSolverEnv): the run is going whenever the test acts, however
// fast the machine would have closed the week.

import assert from "node:assert/strict";

import { waitFor } from "../support/harness.mjs";
import { pressButton, showPage, textOf } from "../support/interface.mjs";
import { openOptimizerOn, outcomeShown, runButtonReady, unprovenSolverEnv } from "../support/optimizer_page.mjs";
import { buildSchool } from "../support/schools.mjs";
import { pageSuite } from "../support/suite.mjs";

const suite = pageSuite({ env: unprovenSolverEnv() });

suite.test("a run without a cap shows live progress, stands behind the beacon elsewhere and stops keeping the best roster", async (app) => {
  // A crowded week: eight classes with 28 lessons each in 30 slots, every
  // teacher teaching four of them and softly avoiding about half of the
  // week. A complete roster comes at once and better ones follow; the
  // stand-in host keeps the run going until it is stopped.
  const subjects = [
    ["Maths", "MAT", 4],
    ["Language", "LAN", 4],
    ["Science", "SCI", 3],
    ["History", "HIS", 3],
    ["English", "ENG", 3],
    ["Art", "ART", 3],
    ["Music", "MUS", 2],
    ["Sport", "SPO", 2],
    ["French", "FRE", 2],
    ["Ethics", "ETH", 2],
  ];
  const groups = ["1A", "1B", "1C", "1D", "2A", "2B", "2C", "2D"];
  const school = await buildSchool(app, {
    name: "Crowded",
    days: ["Monday", "Tuesday", "Wednesday", "Thursday", "Friday"],
    slots: [8, 9, 10, 11, 12, 13].map((hour) => [`${hour}`.padStart(2, "0") + ":00", `${hour + 1}`.padStart(2, "0") + ":00"]),
    subjects: subjects.map(([name, code]) => ({ name, code })),
    teachers: subjects.flatMap(([name, code]) => [
      { idCard: `${code}1`, fullName: `${name} teacher one` },
      { idCard: `${code}2`, fullName: `${name} teacher two` },
    ]),
    rooms: groups.map((group) => ({ name: `Room ${group}`, capacity: 30 })),
    groups: groups.map((name) => ({
      name,
      students: 25,
      lessons: subjects.map(([subject, , slots]) => ({
        subject,
        slots,
        teacher: `${subject} teacher ${name.startsWith("1") ? "one" : "two"}`,
      })),
    })),
  });
  // The same avoided slots on every run: a fixed pseudo-random walk over
  // the teachers and the week in a fixed order. The first teacher avoids
  // the whole week, so that every roster bends a preference: the last pass
  // never finds a best of zero, which the stand-in host lets end the run
  // before the test stops it (a loaded machine takes long to reach the
  // stop).
  let seed = 12345;
  const coin = () => (seed = (seed * 1103515245 + 12345) % 2147483648) < 1073741824;
  const days = ["Monday", "Tuesday", "Wednesday", "Thursday", "Friday"];
  const { teachers, bellSchedule } = await school.school();
  const week = [...bellSchedule].sort(
    (a, b) => days.indexOf(a.dayOfWeek) - days.indexOf(b.dayOfWeek) || a.startTime.localeCompare(b.startTime),
  );
  for (const [index, teacher] of [...teachers].sort((a, b) => a.idCard.localeCompare(b.idCard)).entries()) {
    const timeSlotIds = week.filter(() => coin() || index === 0).map((slot) => slot.id);
    await school.run("set_teacher_slot_avoidances", { teacherId: teacher.id, timeSlotIds, level: "Soft" });
  }
  await openOptimizerOn(app, school);
  await runButtonReady(app);

  await pressButton(app, ".time-caps", "No cap");
  await pressButton(app, "dialog[open]", "Run without a cap");
  await waitFor(async () => (await textOf(app, ".time-cap.is-active")) === "No cap", { what: "the cap taken away" });
  await pressButton(app, ".solver-actions", "Run optimizer");

  const solutions = () =>
    app.execute(`return Number(document.querySelector('[data-testid="solution-count"]')?.textContent.slice(1) ?? 0);`);
  const first = await waitFor(async () => (await solutions()) || null, { timeoutMs: 120_000, what: "a first roster" });
  assert.match(await textOf(app, ".sp-title"), /Shaping the schedule/);
  const clock = await textOf(app, ".sp-clock");
  assert.match(clock, /^\d+ (s|min)/);
  // Live: better rosters keep coming, the clock runs, the scoreboard counts.
  await waitFor(async () => (await solutions()) > first, { timeoutMs: 120_000, what: "a better roster" });
  await waitFor(async () => (await textOf(app, ".sp-clock")) !== clock, { what: "the clock to move" });
  assert.equal(await textOf(app, ".scoreboard .score-row .score-label"), "Sessions placed");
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

  // Stopped, not finished: the best roster found is kept, unproven.
  const saved = await app.invoke("get_saved_roster", { schoolId: school.id });
  assert.ok(saved && saved.assignments.length > 0, "the best roster is kept");
  assert.ok(["Feasible", "Incomplete"].includes(saved.metadata.status), saved.metadata.status);
  assert.equal(outcome, saved.metadata.status === "Feasible" ? "ready" : "incomplete");
  assert.match(await textOf(app, ".sp-scale"), new RegExp(`^${saved.assignments.length} sessions · 20 teachers · 8 groups$`));

  // "View results" closes the card and opens the kept roster's grid.
  await pressButton(app, '[data-testid="progress-card"]', "View results");
  await waitFor(async () => (await textOf(app, '[data-page="/results"] .results-view .panel-title')) === `View #${saved.version}`, {
    what: "the kept roster's grid",
  });
  await showPage(app, "/optimizer");
  await waitFor(() => app.execute(`return document.querySelector(".solver-panel .solver-last") !== null;`), {
    what: "the optimizer back at rest",
  });
});
