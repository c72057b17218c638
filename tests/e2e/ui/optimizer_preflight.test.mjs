// The optimizer page before a run, against the real shell: what keeps a
// school from being solved, the pre-flight steps and their verdict, and the
// issues grouped with "Fix" links that lead to the right page.

import assert from "node:assert/strict";

import { waitFor } from "../support/harness.mjs";
import { showPage, textOf } from "../support/interface.mjs";
import { openOptimizerOn, preflightRecord, recordPreflight } from "../support/optimizer_page.mjs";
import { buildSchool, openSchool } from "../support/schools.mjs";
import { pageSuite } from "../support/suite.mjs";

const suite = pageSuite();

const steps = [
  "Class capacity",
  "Teacher workload",
  "Room availability",
  "Subject staffing",
  "Simultaneous groups",
  "On-call coverage",
  "Weekly in-school cap",
  "Block layout",
];

const week = { days: ["Monday", "Tuesday", "Wednesday"], slots: [["08:00", "09:00"], ["09:00", "10:00"]] };

suite.test("a school without class groups is not checked and says what is missing", async (app) => {
  const school = await buildSchool(app, {
    name: "Without groups",
    ...week,
    subjects: [{ name: "Maths", code: "MAT" }],
    teachers: [{ idCard: "T1", fullName: "Ana Gil" }],
    rooms: [{ name: "A1", capacity: 30 }],
  });
  await openOptimizerOn(app, school);
  const page = await app.execute(
    `return {
       blockers: [...document.querySelectorAll(".solver-blockers li")].map((item) => item.textContent),
       runDisabled: document.querySelector(".solver-run").disabled,
       preflight: document.querySelector('[data-testid="preflight-panel"]') !== null,
     };`,
  );
  assert.deepEqual(page, {
    blockers: ["Add at least one class group.", "Set weekly subject requirements on the Assignments page."],
    runDisabled: true,
    preflight: false,
  });
});

suite.test("a tiny school walks through the pre-flight steps and is ready to solve", async (app) => {
  const school = await buildSchool(app, {
    name: "Tiny",
    ...week,
    subjects: [{ name: "Maths", code: "MAT" }],
    teachers: [{ idCard: "T1", fullName: "Ana Gil" }],
    rooms: [{ name: "A1", capacity: 30 }],
    groups: [{ name: "1A", students: 25, lessons: [{ subject: "Maths", slots: 3, teacher: "Ana Gil" }] }],
  });
  // A school's report is kept once checked, so the page must not show the
  // school before the recorder is in place: it opens on the first page.
  await openSchool(app, school);
  await recordPreflight(app);
  await showPage(app, "/optimizer");
  console.log("screenshot:", await app.screenshot("optimizer-preflight-checking"));

  await waitFor(() => app.execute(`return document.querySelector('[data-testid="preflight-panel"].is-passed') !== null;`), {
    what: "the check's verdict",
  });
  assert.deepEqual(await preflightRecord(app), {
    states: ["checking", "passed"],
    checking: { meta: "Checking", steps, runTitle: "Running pre-flight checks…" },
  });
  assert.equal(await textOf(app, '[data-testid="preflight-panel"] .panel-meta'), "Ready to solve");
  assert.equal(await app.execute(`return document.querySelector(".solver-run").disabled;`), false);
  console.log("screenshot:", await app.screenshot("optimizer-preflight-ready"));
});

suite.test("issues are grouped under their headings and each Fix leads to its page", async (app) => {
  // Ana teaches 8 sessions in a week of 6 slots; Science in 1A has no teacher.
  const school = await buildSchool(app, {
    name: "With issues",
    ...week,
    subjects: [
      { name: "Maths", code: "MAT" },
      { name: "Science", code: "SCI" },
    ],
    teachers: [{ idCard: "T1", fullName: "Ana Gil" }],
    rooms: [
      { name: "A1", capacity: 30 },
      { name: "A2", capacity: 30 },
    ],
    groups: [
      {
        name: "1A",
        students: 25,
        lessons: [
          { subject: "Maths", slots: 4, teacher: "Ana Gil" },
          { subject: "Science", slots: 2 },
        ],
      },
      { name: "1B", students: 25, lessons: [{ subject: "Maths", slots: 4, teacher: "Ana Gil" }] },
    ],
  });
  await openOptimizerOn(app, school);
  await waitFor(() => app.execute(`return document.querySelector('[data-testid="issues-panel"]') !== null;`), {
    what: "the issues found",
  });
  const panel = await app.execute(
    `const panel = document.querySelector('[data-testid="issues-panel"]');
     return {
       meta: panel.querySelector(".panel-meta").textContent,
       headings: [...panel.querySelectorAll(".issue-group-title")].map((heading) => heading.textContent),
       runDisabled: document.querySelector(".solver-run").disabled,
       runTitle: document.querySelector(".solver-run").title,
     };`,
  );
  assert.match(panel.meta, /^\d+ issues? to resolve$/);
  assert.ok(panel.headings.includes("Overloaded teachers"), JSON.stringify(panel.headings));
  assert.ok(panel.headings.includes("Unstaffed subjects"), JSON.stringify(panel.headings));
  assert.ok(
    panel.headings.indexOf("Overloaded teachers") < panel.headings.indexOf("Unstaffed subjects"),
    "groups in display order",
  );
  assert.equal(panel.runDisabled, false);
  assert.equal(panel.runTitle, "Resolve the pre-flight issues first.");
  console.log("screenshot:", await app.screenshot("optimizer-preflight-issues"));

  // The address is read as the link is followed: the page it leads to may
  // take the focus parameter away once it has flashed the element.
  const followFix = (sentence) =>
    app.execute(
      `const issue = [...document.querySelectorAll('[data-testid="issues-panel"] .issue')]
         .find((item) => item.textContent.includes(arguments[0]));
       issue.querySelector(".issue-fix").click();
       return location.pathname + location.search;`,
      [sentence],
    );
  assert.equal(await followFix("Ana Gil is assigned"), `/teachers?focus=${school.teacherId("Ana Gil")}`);
  await waitFor(() => app.execute(`return document.querySelector('[data-page="/teachers"].is-incoming') !== null;`), {
    what: "the teachers page",
  });

  await showPage(app, "/optimizer");
  await waitFor(() => app.execute(`return document.querySelector('[data-testid="issues-panel"]') !== null;`), {
    what: "the issues again",
  });
  assert.equal(await followFix("Science in 1A"), `/assignments?focus=${school.groupId("1A")}`);
  await waitFor(
    () => app.execute(`return document.querySelector('[data-page="/assignments"].is-incoming') !== null;`),
    { what: "the assignments page" },
  );
});
