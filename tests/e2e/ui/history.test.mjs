// The history page in the real window: the changes of a school in pages of 25
// with runs of one kind aggregated, a restore that adds a version, and the
// roster chip of the solved version opening that roster. The school goes in
// through the program's commands; until the program has them, the file says
// so and skips.

import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { startApp, waitFor } from "../support/harness.mjs";
import {
  missingSchoolCommands,
  openPage,
  openSchool,
  pickChoice,
  pressButton,
  textsOf,
  toasts,
  waitForInterface,
} from "../support/ui_actions.mjs";

let app;
let missing = null;
let schoolId;
let total;
let solvedVersion;

// A school of one lesson a week that the optimizer can place, with a long
// history: many departments, the subject's colour changed three times in a
// row, and one change after those, which the solve starts from.
async function buildSchool() {
  const { id } = await app.invoke("create_school", { name: "History school" });
  for (let i = 1; i <= 20; i += 1)
    await app.invoke("add_department", { schoolId: id, name: `Department ${String(i).padStart(2, "0")}` });
  await app.invoke("add_time_slot", {
    schoolId: id, dayOfWeek: "Monday", startTime: "08:00", endTime: "09:00", onCallTeachersRequired: 0, kind: "Class",
  });
  await app.invoke("add_room", { schoolId: id, name: "Room 1", capacity: 30, subjectIds: [] });
  await app.invoke("add_teacher", { schoolId: id, idCard: "T1", fullName: "Ada Lovelace" });
  await app.invoke("add_subject", { schoolId: id, name: "Maths" });
  let detail = await app.invoke("add_class_group", { schoolId: id, name: "1A", numberOfStudents: 20 });
  const subjectId = detail.subjects[0].id;
  const classGroupId = detail.classGroups[0].id;
  await app.invoke("assign_weekly_subject_requirement", { schoolId: id, classGroupId, subjectId, weeklySlots: 1 });
  await app.invoke("assign_teacher_to_class_group", {
    schoolId: id, classGroupId, subjectId, teacherId: detail.teachers[0].id,
  });
  for (const color of ["#aa3322", "#22aa33", "#3322aa"])
    await app.invoke("set_subject_color", { schoolId: id, subjectId, color });
  await app.invoke("add_department", { schoolId: id, name: "Last department" });
  return id;
}

function solve(id) {
  return app.executeAsync(
    `const [schoolId, done] = arguments;
     const bridge = window.__QUORVEL__;
     bridge.invoke("run_optimizer", {
       schoolId, maxSeconds: 60, onProgress: new bridge.Channel(), onActivity: new bridge.Channel(),
     }).then((value) => done({ ok: true, value }), (error) => done({ ok: false, error }));`,
    [id],
  );
}

before(async () => {
  app = await startApp();
  await waitForInterface(app);
  missing = await missingSchoolCommands(app);
  if (missing) return;
  schoolId = await buildSchool();
  const solved = await solve(schoolId);
  assert.ok(solved.ok, JSON.stringify(solved.error));
  solvedVersion = solved.value.version;
  total = (await app.invoke("describe_school_history", { schoolId, limit: 1000 })).length;
  assert.ok(total > 25 && total < 50, `${total} changes`);

  await openSchool(app, schoolId);
  await openPage(app, "/settings");
  await pickChoice(app, 0, "English");
  await openPage(app, "/events");
});
after(() => app?.stop());

// Entries shown on the page: the single items and those inside aggregates.
const shownEntries = () =>
  app.execute(`return [...document.querySelectorAll(".feed .feed-item")].map((item) => Number(item.dataset.version));`);
const pageLabel = () => textsOf(app, ".events-page");

test("the history comes in pages of 25, runs of one kind aggregated", async (t) => {
  if (missing) return t.skip(missing);
  await waitFor(async () => (await shownEntries()).length === 25, { what: "the first page" });
  assert.deepEqual(await pageLabel(), ["Page 1"]);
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
  await waitFor(async () => (await pageLabel()).includes("Page 2"), { what: "the second page" });
  assert.equal((await shownEntries()).length, total - 25);
  await pressButton(app, ".events-pager", "Newer");
  await waitFor(async () => (await pageLabel()).includes("Page 1"), { what: "the first page again" });
});

test("the roster chip opens the roster of its version in the results", async (t) => {
  if (missing) return t.skip(missing);
  const chip = `.feed-item[data-version="${solvedVersion}"] .hist-roster`;
  await waitFor(() => app.execute(`return Boolean(document.querySelector(arguments[0]));`, [chip]), {
    what: "the roster chip",
  });
  await app.execute(`document.querySelector(arguments[0]).click();`, [chip]);
  await waitFor(() => app.execute(`return location.pathname === "/results";`), { what: "the results page" });
  assert.ok((await toasts(app)).some((text) => text.includes(`Opened the roster from version ${solvedVersion}`)));
  await openPage(app, "/events");
});

test("a restore adds a version on top and takes the school back", async (t) => {
  if (missing) return t.skip(missing);
  const history = await app.invoke("describe_school_history", { schoolId, limit: 1000 });
  const beforeColours = Math.min(...history.filter((entry) => entry.field === "color").map((entry) => entry.version)) - 1;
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
  await waitFor(async () => (await shownEntries())[0] === newest, { what: "the restore on top of the feed" });
  assert.deepEqual(await textsOf(app, ".feed-item-restore .feed-sentence"), [
    `Restored the school to version #${beforeColours}`,
  ]);
  const restored = await app.invoke("get_school", { id: schoolId });
  assert.equal(restored.departments.some((department) => department.name === "Last department"), false);
  assert.equal((await app.invoke("describe_school_history", { schoolId, limit: 1000 })).length, newest);
});
