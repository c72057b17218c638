// The Overview, Departments, Subjects and Rooms pages in the real window:
// the readiness list following what is added, a new subject found and
// flashed, "Create another" on Rooms, a refused name shown in the chosen
// language, and a screenshot of each page.

import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { waitFor } from "../support/harness.mjs";
import { freshSchool, inPage, openPage, reloadWith, startInterface, toasts } from "./setup_driver.mjs";

let app;
let skip = null;
let schoolId;

before(async () => {
  ({ app, skip } = await startInterface());
  if (!skip) schoolId = await freshSchool(app, "Setup pages school");
});
after(() => app?.stop());

// Skips the test while the shell serves no school commands.
function needsBackend(t) {
  if (skip) t.skip(skip);
  return !skip;
}

// The checklist as [label, count, done] rows, and the "x of 7 ready" meta.
function readiness() {
  return inPage(
    app,
    `return {
       items: [...page.querySelectorAll(".overview-item")].map((item) => [
         item.querySelector(".overview-item-label").textContent,
         Number(item.querySelector(".overview-item-count").textContent),
         item.classList.contains("is-ready"),
       ]),
       meta: page.querySelector(".overview-readiness .panel-meta").textContent,
       heading: page.querySelector(".overview-cta-heading").textContent,
     };`,
  );
}

async function readinessShows(expected) {
  await openPage(app, "/overview");
  return waitFor(async () => {
    const shown = await readiness();
    return shown.meta === expected && shown;
  }, { what: `the readiness "${expected}"` });
}

test("the readiness list changes as entities are added", async (t) => {
  if (!needsBackend(t)) return;
  const empty = await readinessShows("0 of 7 ready");
  assert.deepEqual(empty.items.map(([label, count, done]) => [label, count, done]), [
    ["Bell schedule", 0, false],
    ["Departments", 0, false],
    ["Teachers", 0, false],
    ["Subjects", 0, false],
    ["Rooms", 0, false],
    ["Classes", 0, false],
    ["Assignments", 0, false],
  ]);
  assert.equal(empty.heading, "7 steps left before you can optimize");

  // A department added through its page.
  await openPage(app, "/departments");
  await inPage(
    app,
    `type(page.querySelector('input[aria-label="Add department"]'), "Sciences");
     byText("button", "Add").click();`,
  );
  await waitFor(() => inPage(app, `return byText(".editable", "Sciences") !== null;`), { what: "the new department's row" });
  console.log("screenshot:", await app.screenshot("setup-departments"));
  const one = await readinessShows("1 of 7 ready");
  assert.deepEqual(one.items[1], ["Departments", 1, true]);

  // The rest of the setup through the commands, then shown again.
  const [monday] = (await app.invoke("add_time_slot", {
    schoolId, dayOfWeek: "Monday", startTime: "08:00", endTime: "09:00", onCallTeachersRequired: 0, kind: "Class",
  })).bellSchedule;
  assert.ok(monday);
  const withTeacher = await app.invoke("add_teacher", { schoolId, idCard: "T-1", fullName: "Ada Lovelace" });
  const teacherId = withTeacher.teachers[0].id;
  const subjectId = (await app.invoke("create_subject", { schoolId, name: "Maths", code: "MAT" })).subjects[0].id;
  await app.invoke("add_room", { schoolId, name: "Room 1", capacity: 30, subjectIds: [] });
  const classGroupId = (await app.invoke("add_class_group", { schoolId, name: "1A", numberOfStudents: 25 })).classGroups[0].id;
  // One class slot in the week holds one lesson of the requirement.
  await app.invoke("assign_weekly_subject_requirement", { schoolId, classGroupId, subjectId, weeklySlots: 1 });
  await app.invoke("assign_teacher_to_class_group", { schoolId, classGroupId, subjectId, teacherId });
  await reloadWith(app, {});
  const ready = await readinessShows("7 of 7 ready");
  assert.deepEqual(ready.items.map(([, count]) => count), [1, 1, 1, 1, 1, 1, 1]);
  assert.equal(ready.heading, "Generate the weekly roster");
  console.log("screenshot:", await app.screenshot("setup-overview"));
});

test("a new subject's row is opened, brought into view and flashed", async (t) => {
  if (!needsBackend(t)) return;
  await openPage(app, "/subjects");
  await inPage(app, `byText("button", "+ New subject").click();`);
  await waitFor(() => inPage(app, `return page?.classList.contains("create-dialog") ?? false;`, [], { inDialog: true }), {
    what: "the creation dialog",
  });
  await inPage(
    app,
    `type(page.querySelector('input[placeholder="e.g. Mathematics"]'), "Physics");
     type(page.querySelector('input[placeholder="Code (optional)"]'), "PHY");
     page.querySelector('button[aria-label="Department"]').click();`,
    [],
    { inDialog: true },
  );
  await waitFor(() => inPage(app, `return byText('[role="option"]', "Sciences", document) !== null;`), { what: "the departments" });
  await inPage(app, `byText('[role="option"]', "Sciences", document).click();`);
  await inPage(app, `byText("button", "Create").click();`, [], { inDialog: true });

  const flashed = await waitFor(
    () => inPage(
      app,
      `const row = [...page.querySelectorAll("tr[data-subject-id]")].find((r) => r.textContent.includes("Physics"));
       if (!row || !row.classList.contains("is-row-flash")) return null;
       // The row glides into view while it flashes.
       const box = row.getBoundingClientRect();
       if (box.top < 0 || box.bottom > innerHeight) return null;
       return {
         inView: true,
         group: row.closest(".collapsible-group").querySelector(".collapsible-title").textContent,
         open: row.closest(".collapsible-group").querySelector(".collapsible-bar").getAttribute("aria-expanded"),
       };`,
    ),
    { what: "the new subject's row to flash in view" },
  );
  assert.deepEqual(flashed, { inView: true, group: "Sciences", open: "true" });
  console.log("screenshot:", await app.screenshot("setup-subjects"));
  const school = await app.invoke("get_school", { id: schoolId });
  assert.ok(school.subjects.some((subject) => subject.name === "Physics" && subject.code === "PHY"));
});

test('"Create another" on Rooms keeps the dialog, the capacity and the subjects for the next room', async (t) => {
  if (!needsBackend(t)) return;
  await openPage(app, "/rooms");
  await inPage(app, `byText("button", "+ New room").click();`);
  await waitFor(() => inPage(app, `return page?.classList.contains("create-dialog") ?? false;`, [], { inDialog: true }), {
    what: "the creation dialog",
  });
  await inPage(
    app,
    `page.querySelector('[role="switch"]').click();
     type(page.querySelector('input[placeholder="Seats"]'), "24");`,
    [],
    { inDialog: true },
  );
  for (const name of ["Lab 1", "Lab 2", "Lab 3"]) {
    await inPage(
      app,
      `type(page.querySelector('input[placeholder="Room name (e.g. Lab 2)"]'), args[0]);
       byText("button", "Create").click();`,
      [name],
      { inDialog: true },
    );
    await waitFor(
      () => inPage(
        app,
        `const field = page.querySelector('input[placeholder="Room name (e.g. Lab 2)"]');
         return field.value === "" && document.activeElement === field;`,
        [],
        { inDialog: true },
      ),
      { what: `the dialog ready after ${name}` },
    );
  }
  console.log("screenshot:", await app.screenshot("setup-rooms-dialog"));
  await inPage(
    app,
    `page.querySelector('[role="switch"]').click();
     type(page.querySelector('input[placeholder="Room name (e.g. Lab 2)"]'), "Hall");
     byText("button", "Create").click();`,
    [],
    { inDialog: true },
  );
  await waitFor(() => app.execute(`return document.querySelector("dialog.create-dialog") === null;`), { what: "the dialog to close" });
  const rooms = (await app.invoke("get_school", { id: schoolId })).rooms.map((room) => [room.name, room.capacity]);
  assert.deepEqual(rooms.filter(([name]) => name !== "Room 1").sort(), [["Hall", 24], ["Lab 1", 24], ["Lab 2", 24], ["Lab 3", 24]]);
  await waitFor(() => inPage(app, `return page.querySelectorAll("tbody tr").length === 5;`), { what: "five rooms listed" });
  console.log("screenshot:", await app.screenshot("setup-rooms"));
});

test("a refused name is shown as a toast in the current language", async (t) => {
  if (!needsBackend(t)) return;
  await reloadWith(app, { "quorvel.language": "es" });
  await openPage(app, "/departments");
  await inPage(
    app,
    `type(page.querySelector('input[aria-label="Añadir departamento"]'), "sciences");
     byText("button", "Añadir").click();`,
  );
  const shown = await waitFor(async () => (await toasts(app)).find((text) => text.includes("departamento")), {
    what: "the error toast",
  });
  assert.equal(shown, "Ya hay otro departamento con ese nombre.");
  // The form keeps what was typed.
  assert.equal(await inPage(app, `return page.querySelector('input[aria-label="Añadir departamento"]').value;`), "sciences");
  console.log("screenshot:", await app.screenshot("setup-departments-error-es"));
  await reloadWith(app, { "quorvel.language": "en" });
});
