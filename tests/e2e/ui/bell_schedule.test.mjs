// The bell schedule page in the real window: slots added to the five
// weekdays at once and a day copied to the others; slots painted into a
// turn and out of it, the "No turn" warning asked once per opening of the
// turns dialog.

import assert from "node:assert/strict";

import { drag, inPage, showPage, untilPage } from "../support/interface.mjs";
import { createSchool, openSchool, untilSchool } from "../support/schools.mjs";
import { pageSuite } from "../support/suite.mjs";

let fixture;
const suite = pageSuite({
  setUp: async (app) => {
    fixture = await createSchool(app, "Bell schedule test");
    await openSchool(app, fixture);
  },
});

const WEEKDAYS = ["Monday", "Tuesday", "Wednesday", "Thursday", "Friday"];
const slotsOf = (school, day) =>
  school.bellSchedule.filter((slot) => slot.dayOfWeek === day).sort((a, b) => a.startTime.localeCompare(b.startTime));

suite.test("slots are added to the weekdays at once and a day is copied to the others", async (app) => {
  await showPage(app, "/bell-schedule");

  // 08:00–09:00 is the form's first slot; only the day changes.
  await inPage(app, `choose(page().querySelector(".bell-add-day"), "Weekdays (Mon–Fri)"); named("Add slot", page()).click();`);
  let school = await untilSchool(fixture, (s) => s.bellSchedule.length === 5, "five weekday slots");
  assert.deepEqual(
    school.bellSchedule.map((slot) => [slot.dayOfWeek, slot.startTime, slot.endTime, slot.kind, slot.onCallTeachersRequired]).sort(),
    WEEKDAYS.map((day) => [day, "08:00", "09:00", "Class", 2]).sort(),
  );

  // A break on Monday only; the kind brings its own on-call default.
  await inPage(
    app,
    `choose(page().querySelector(".bell-add-day"), "Monday");
     choose(page().querySelector(".bell-add-kind"), "Break");
     setValue(page().querySelector(".bell-add-start"), "09:00");
     setValue(page().querySelector(".bell-add-end"), "09:30");
     named("Add slot", page()).click();`,
  );
  school = await untilSchool(fixture, (s) => s.bellSchedule.length === 6, "the Monday break");
  assert.deepEqual(
    slotsOf(school, "Monday").map((slot) => [slot.startTime, slot.kind, slot.onCallTeachersRequired]),
    [["08:00", "Class", 2], ["09:00", "Break", 3]],
  );
  await untilPage(app, `return page().querySelector('.week-column[data-day="Monday"] .slot-card.is-break') !== null;`);

  // Monday to Tuesday, then to all the other days.
  await inPage(app, `page().querySelector('.week-column[data-day="Monday"] .copy-day-button').click();`);
  await untilPage(app, `return document.querySelector(".copy-day-menu")?.textContent.includes("Copy Monday to…");`);
  await inPage(app, `withText(".copy-day-menu .copy-day-item", "Tuesday").click();`);
  school = await untilSchool(fixture, (s) => slotsOf(s, "Tuesday").length === 2, "Monday copied to Tuesday");
  assert.equal(await inPage(app, `return document.querySelector(".copy-day-menu") === null;`), true);

  await inPage(app, `page().querySelector('.week-column[data-day="Monday"] .copy-day-button').click();`);
  await untilPage(app, `return document.querySelector(".copy-day-menu") !== null;`);
  await inPage(app, `withText(".copy-day-menu .copy-day-item", "All other days").click();`);
  school = await untilSchool(fixture, (s) => WEEKDAYS.every((day) => slotsOf(s, day).length === 2), "Monday on every day");
  for (const day of WEEKDAYS) {
    assert.deepEqual(slotsOf(school, day).map((slot) => [slot.startTime, slot.endTime, slot.kind]), [
      ["08:00", "09:00", "Class"],
      ["09:00", "09:30", "Break"],
    ]);
  }
  await untilPage(
    app,
    `return all(".week-column").every((column) => column.querySelectorAll(".slot-card").length === 2);`,
  );
  console.log("screenshot:", await app.screenshot("bell-schedule-week"));
});

// The cells of the turn grid, by weekday column (0 = Monday) and row.
const turnCells = `const grid = document.querySelector("dialog[open] .turn-grid");
  const cell = (row, column) => grid.querySelectorAll("tbody tr")[row].querySelectorAll("td")[column].querySelector("button");`;

suite.test("slots are painted into a turn and out of it, the warning asked once per opening", async (app) => {
  await inPage(app, `named("Turns & on-call", page()).click();`);
  await untilPage(app, `return dialog()?.querySelector(".turn-add input") !== null;`);
  await inPage(app, `setValue(dialog().querySelector(".turn-add input"), " Morning "); named("Add turn", dialog()).click();`);
  await untilSchool(fixture, (s) => s.turns.length === 1 && s.turns[0].name === "Morning", "the turn Morning");
  await untilPage(app, `return dialog()?.querySelector(".turn-grid") !== null && named("Turns & on-call (1)", page()) !== undefined;`);
  assert.equal(await inPage(app, `return dialog().textContent.includes("Painting with Morning");`), true);

  // Monday's and Tuesday's class and break into Morning, in one drag.
  await drag(app, `${turnCells} return [cell(0, 0), cell(0, 1), cell(1, 1), cell(1, 0)];`);
  let school = await untilSchool(
    fixture,
    (s) => ["Monday", "Tuesday"].every((day) => slotsOf(s, day).every((slot) => slot.turnId !== null)),
    "four slots in Morning",
  );
  const morning = school.turns[0].id;
  assert.deepEqual(
    school.bellSchedule.filter((slot) => slot.turnId === morning).map((slot) => slot.dayOfWeek).sort(),
    ["Monday", "Monday", "Tuesday", "Tuesday"],
  );
  console.log("screenshot:", await app.screenshot("bell-schedule-turns"));

  // Out of the turn: Monday's two slots require on-call, so it asks.
  await inPage(app, `named("No turn", dialog(), '[role="radio"]').click();`);
  await drag(app, `${turnCells} return [cell(0, 0), cell(1, 0)];`);
  await untilPage(app, `return dialog()?.textContent.includes("2 of the selected slots currently require on-call");`);
  await inPage(app, `named("Remove from turn", dialog()).click();`);
  school = await untilSchool(fixture, (s) => slotsOf(s, "Monday").every((slot) => slot.turnId === null), "Monday out of Morning");
  assert.deepEqual(slotsOf(school, "Monday").map((slot) => slot.onCallTeachersRequired), [0, 0]);
  await untilPage(app, `return all("dialog[open]").length === 1;`);

  // Confirmed once: Tuesday leaves its turn without a question.
  await drag(app, `${turnCells} return [cell(0, 1), cell(1, 1)];`);
  school = await untilSchool(fixture, (s) => slotsOf(s, "Tuesday").every((slot) => slot.turnId === null), "Tuesday out of Morning");
  assert.equal(await inPage(app, `return all("dialog[open]").length;`), 1);

  // A new opening asks again; declined, nothing changes.
  await inPage(app, `named("Close dialog", dialog()).click();`);
  await untilPage(app, `return all("dialog[open]").length === 0;`);
  await inPage(app, `named("Turns & on-call (1)", page()).click();`);
  await untilPage(app, `return dialog()?.querySelector(".turn-grid") !== null;`);
  await inPage(app, `named("No turn", dialog(), '[role="radio"]').click();`);
  await drag(app, `${turnCells} return [cell(0, 2)];`);
  await untilPage(app, `return dialog()?.textContent.includes("1 of the selected slots currently require on-call");`);
  await inPage(app, `named("Cancel", dialog()).click();`);
  await untilPage(app, `return all("dialog[open]").length === 1;`);
  school = await fixture.school();
  assert.equal(slotsOf(school, "Wednesday")[0].onCallTeachersRequired, 2);
});
