// The Overview, Departments, Subjects and Rooms pages in the real window:
// the readiness list following what is added, a new subject found and
// flashed, "Create another" on Rooms, a refused name shown in the chosen
// language, and a screenshot of each page.

import assert from "node:assert/strict";

import { waitFor } from "../support/harness.mjs";
import { inPage, reload, showPage, toasts, untilPage } from "../support/interface.mjs";
import { createSchool, openSchool } from "../support/schools.mjs";
import { pageSuite } from "../support/suite.mjs";

let fixture;
const suite = pageSuite({
  setUp: async (app) => {
    fixture = await createSchool(app, "Setup pages school");
    await openSchool(app, fixture);
  },
});

// The checklist as [label, count, done] rows, and the "x of 7 ready" meta.
function readiness(app) {
  return inPage(
    app,
    `const shown = page();
     return {
       items: [...shown.querySelectorAll(".overview-item")].map((item) => [
         item.querySelector(".overview-item-label").textContent,
         Number(item.querySelector(".overview-item-count").textContent),
         item.classList.contains("is-ready"),
       ]),
       meta: shown.querySelector(".overview-readiness .panel-meta").textContent,
       heading: shown.querySelector(".overview-cta-heading").textContent,
     };`,
  );
}

async function readinessShows(app, expected) {
  await showPage(app, "/overview");
  return waitFor(async () => {
    const shown = await readiness(app);
    return shown.meta === expected && shown;
  }, { what: `the readiness "${expected}"` });
}

suite.test("the readiness list changes as entities are added", async (app) => {
  const empty = await readinessShows(app, "0 of 7 ready");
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
  await showPage(app, "/departments");
  await inPage(
    app,
    `setValue(page().querySelector('input[aria-label="Add department"]'), "Sciences");
     withText("button", "Add", page()).click();`,
  );
  await untilPage(app, `return withText(".editable", "Sciences", page()) !== undefined;`, [], "the new department's row");
  console.log("screenshot:", await app.screenshot("setup-departments"));
  const one = await readinessShows(app, "1 of 7 ready");
  assert.deepEqual(one.items[1], ["Departments", 1, true]);

  // The rest of the setup through the commands, then shown again.
  const { run } = fixture;
  await run("add_time_slot_to_days", {
    days: ["Monday", "Tuesday", "Wednesday", "Thursday", "Friday"],
    startTime: "08:00", endTime: "09:00", onCallTeachersRequired: 0, kind: "Class",
  });
  const teacherId = (await run("add_teacher", { idCard: "T-1", fullName: "Ada Lovelace" })).teachers[0].id;
  const subjectId = (await run("create_subject", { name: "Maths", code: "MAT" })).subjects[0].id;
  await run("add_room", { name: "Room 1", capacity: 30, subjectIds: [] });
  const classGroupId = (await run("add_class_group", { name: "1A", numberOfStudents: 25 })).classGroups[0].id;
  await run("assign_weekly_subject_requirement", { classGroupId, subjectId, weeklySlots: 4 });
  await run("assign_teacher_to_class_group", { classGroupId, subjectId, teacherId });
  await reload(app);
  const ready = await readinessShows(app, "7 of 7 ready");
  assert.deepEqual(ready.items.map(([, count]) => count), [5, 1, 1, 1, 1, 1, 4]);
  assert.equal(ready.heading, "Generate the weekly roster");
  console.log("screenshot:", await app.screenshot("setup-overview"));
});

suite.test("a new subject's row is opened, brought into view and flashed", async (app) => {
  await showPage(app, "/subjects");
  await inPage(app, `withText("button", "+ New subject", page()).click();`);
  await untilPage(app, `return dialog()?.classList.contains("create-dialog");`, [], "the creation dialog");
  await inPage(
    app,
    `setValue(dialog().querySelector('input[placeholder="e.g. Mathematics"]'), "Physics");
     setValue(dialog().querySelector('input[placeholder="Code (optional)"]'), "PHY");
     dialog().querySelector('button[aria-label="Department"]').click();`,
  );
  await untilPage(app, `return withText('[role="option"]', "Sciences") !== undefined;`, [], "the departments");
  await inPage(app, `withText('[role="option"]', "Sciences").click();`);
  await inPage(app, `withText("button", "Create", dialog()).click();`);

  const flashed = await waitFor(
    () => inPage(
      app,
      `const row = all("tr[data-subject-id]", page()).find((r) => r.textContent.includes("Physics"));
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
  const school = await fixture.school();
  assert.ok(school.subjects.some((subject) => subject.name === "Physics" && subject.code === "PHY"));
});

suite.test('"Create another" on Rooms keeps the dialog, the capacity and the subjects for the next room', async (app) => {
  await showPage(app, "/rooms");
  await inPage(app, `withText("button", "+ New room", page()).click();`);
  await untilPage(app, `return dialog()?.classList.contains("create-dialog");`, [], "the creation dialog");
  await inPage(
    app,
    `dialog().querySelector('[role="switch"]').click();
     setValue(dialog().querySelector('input[placeholder="Seats"]'), "24");
     choose(named("+ Add subject", dialog()), "Maths");`,
  );
  for (const name of ["Lab 1", "Lab 2", "Lab 3"]) {
    await inPage(
      app,
      `setValue(dialog().querySelector('input[placeholder="Room name (e.g. Lab 2)"]'), arguments[0]);
       withText("button", "Create", dialog()).click();`,
      [name],
    );
    await untilPage(
      app,
      `const field = dialog().querySelector('input[placeholder="Room name (e.g. Lab 2)"]');
       return field.value === "" && document.activeElement === field;`,
      [],
      `the dialog ready after ${name}`,
    );
  }
  console.log("screenshot:", await app.screenshot("setup-rooms-dialog"));
  await inPage(
    app,
    `dialog().querySelector('[role="switch"]').click();
     setValue(dialog().querySelector('input[placeholder="Room name (e.g. Lab 2)"]'), "Hall");
     withText("button", "Create", dialog()).click();`,
  );
  await untilPage(app, `return document.querySelector("dialog.create-dialog") === null;`, [], "the dialog to close");
  const school = await fixture.school();
  const subjectName = (id) => school.subjects.find((subject) => subject.id === id).name;
  const rooms = school.rooms.map((room) => [room.name, room.capacity, room.subjectIds.map(subjectName)]);
  assert.deepEqual(rooms.filter(([name]) => name !== "Room 1").sort(), [
    ["Hall", 24, ["Maths"]],
    ["Lab 1", 24, ["Maths"]],
    ["Lab 2", 24, ["Maths"]],
    ["Lab 3", 24, ["Maths"]],
  ]);
  await untilPage(app, `return all("tbody tr", page()).length === 5;`, [], "five rooms listed");
  console.log("screenshot:", await app.screenshot("setup-rooms"));

  // Closed without "Create another", the dialog starts over when opened again.
  await inPage(app, `withText("button", "+ New room", page()).click();`);
  const reopened = await untilPage(
    app,
    `return dialog()?.classList.contains("create-dialog") && {
       capacity: dialog().querySelector('input[placeholder="Seats"]').value,
       subjects: dialog().querySelector(".tag-select")?.textContent.includes("General-purpose"),
       another: dialog().querySelector('[role="switch"]').getAttribute("aria-checked"),
     };`,
    [],
    "the creation dialog again",
  );
  assert.deepEqual(reopened, { capacity: "30", subjects: true, another: "false" });
  await inPage(app, `withText("button", "Cancel", dialog()).click();`);
  await untilPage(app, `return document.querySelector("dialog.create-dialog") === null;`, [], "the dialog to close");
});

suite.test("a refused name is shown as a toast in the current language", async (app) => {
  await reload(app, { "quorvel.language": "es" });
  await showPage(app, "/departments");
  await inPage(
    app,
    `setValue(page().querySelector('input[aria-label="Añadir departamento"]'), "sciences");
     withText("button", "Añadir", page()).click();`,
  );
  const shown = await waitFor(async () => (await toasts(app)).find((text) => text.includes("departamento")), {
    what: "the error toast",
  });
  assert.equal(shown, "Ya hay otro departamento con ese nombre.");
  // The form keeps what was typed.
  assert.equal(await inPage(app, `return page().querySelector('input[aria-label="Añadir departamento"]').value;`), "sciences");
  console.log("screenshot:", await app.screenshot("setup-departments-error-es"));
  await reload(app, { "quorvel.language": "en" });
});
