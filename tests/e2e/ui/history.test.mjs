// The history page in the real window: the changes of a school in pages of 25
// with runs of one kind aggregated, a restore that adds a version, and the
// roster chip of the solved version opening that roster.

import assert from "node:assert/strict";

import { waitFor } from "../support/harness.mjs";
import { pressButton, showPage, textsOf, toasts } from "../support/interface.mjs";
import { createSchool, openSchool, solve } from "../support/schools.mjs";
import { pageSuite } from "../support/suite.mjs";

let fixture;
let total;
let solvedVersion;

// A school of one lesson a week that the optimizer can place, with a long
// history: many departments, the subject's colour changed three times in a
// row, and one change after those, which the solve starts from.
async function buildSchool(app) {
  const school = await createSchool(app, "History school");
  const { run } = school;
  for (let i = 1; i <= 20; i += 1) await run("add_department", { name: `Department ${String(i).padStart(2, "0")}` });
  await run("add_time_slot", {
    dayOfWeek: "Monday", startTime: "08:00", endTime: "09:00", onCallTeachersRequired: 0, kind: "Class",
  });
  await run("add_room", { name: "Room 1", capacity: 30, subjectIds: [] });
  await run("add_teacher", { idCard: "T1", fullName: "Ada Lovelace" });
  await run("add_subject", { name: "Maths" });
  const detail = await run("add_class_group", { name: "1A", numberOfStudents: 20 });
  const subjectId = detail.subjects[0].id;
  const classGroupId = detail.classGroups[0].id;
  await run("assign_weekly_subject_requirement", { classGroupId, subjectId, weeklySlots: 1 });
  await run("assign_teacher_to_class_group", { classGroupId, subjectId, teacherId: detail.teachers[0].id });
  for (const color of ["#aa3322", "#22aa33", "#3322aa"]) await run("set_subject_color", { subjectId, color });
  await run("add_department", { name: "Last department" });
  return school;
}

const history = () => fixture.run("describe_school_history", { limit: 1000 });

const suite = pageSuite({
  setUp: async (app) => {
    fixture = await buildSchool(app);
    const solved = await solve(app, fixture.id);
    assert.ok(solved.ok, JSON.stringify(solved.error));
    solvedVersion = solved.value.version;
    total = (await history()).length;
    assert.ok(total > 25 && total < 50, `${total} changes`);
    await openSchool(app, fixture);
    await showPage(app, "/events");
  },
});

// Entries shown on the page: the single items and those inside aggregates.
const shownEntries = (app) =>
  app.execute(`return [...document.querySelectorAll(".feed .feed-item")].map((item) => Number(item.dataset.version));`);
const pageLabel = (app) => textsOf(app, ".events-page");

suite.test("the history comes in pages of 25, runs of one kind aggregated", async (app) => {
  await waitFor(async () => (await shownEntries(app)).length === 25, { what: "the first page" });
  assert.deepEqual(await pageLabel(app), ["Page 1"]);
  const colours = await app.execute(
    `return [...document.querySelectorAll(".feed-agg")].map((item) => ({
       count: item.querySelector(".feed-count").textContent,
       summary: item.querySelector("summary").textContent,
     }));`,
  );
  assert.ok(
    colours.some((item) => item.count === "3" && item.summary.startsWith("Changed the colour of Maths")),
    JSON.stringify(colours),
  );
  console.log("screenshot:", await app.screenshot("history-page-1"));

  await pressButton(app, ".events-pager", "Older");
  await waitFor(async () => (await pageLabel(app)).includes("Page 2"), { what: "the second page" });
  assert.equal((await shownEntries(app)).length, total - 25);
  await pressButton(app, ".events-pager", "Newer");
  await waitFor(async () => (await pageLabel(app)).includes("Page 1"), { what: "the first page again" });
});

suite.test("the roster chip opens the roster of its version in the results", async (app) => {
  const chip = `.feed-item[data-version="${solvedVersion}"] .hist-roster`;
  await waitFor(() => app.execute(`return Boolean(document.querySelector(arguments[0]));`, [chip]), {
    what: "the roster chip",
  });
  await app.execute(`document.querySelector(arguments[0]).click();`, [chip]);
  await waitFor(() => app.execute(`return location.pathname === "/results";`), { what: "the results page" });
  assert.ok((await toasts(app)).some((text) => text.includes(`Opened the roster from version ${solvedVersion}`)));
  await showPage(app, "/events");
});

suite.test("a restore adds a version on top and takes the school back", async (app) => {
  const entries = await history();
  const beforeColours = Math.min(...entries.filter((entry) => entry.field === "color").map((entry) => entry.version)) - 1;
  const restore = `.feed-item[data-version="${beforeColours}"] .feed-restore`;
  await waitFor(() => app.execute(`return Boolean(document.querySelector(arguments[0]));`, [restore]), {
    what: "the entry before the colours",
  });
  await app.execute(`document.querySelector(arguments[0]).click();`, [restore]);
  await pressButton(app, "dialog.confirm-dialog", "Restore");
  await waitFor(async () => (await toasts(app)).some((text) => text.includes(`Restored to version ${beforeColours}`)), {
    what: "the restored notice",
  });
  const newest = total + 1;
  await waitFor(async () => (await shownEntries(app))[0] === newest, { what: "the restore on top of the feed" });
  assert.deepEqual(await textsOf(app, ".feed-item-restore .feed-sentence"), [
    `Restored the school to version #${beforeColours}`,
  ]);
  const restored = await fixture.school();
  assert.equal(restored.departments.some((department) => department.name === "Last department"), false);
  assert.equal((await history()).length, newest);
});
