// The class groups page in the real window: blocked slots painted by drag,
// by a day head and by a single click; and a setup page that keeps its
// filter and its scroll position while another page is shown.

import assert from "node:assert/strict";

import { drag, inPage, showPage, untilPage } from "../support/interface.mjs";
import { createSchool, openSchool, untilSchool } from "../support/schools.mjs";
import { pageSuite } from "../support/suite.mjs";

const WEEKDAYS = ["Monday", "Tuesday", "Wednesday", "Thursday", "Friday"];
const GROUPS = Array.from({ length: 40 }, (_, index) => `Group ${String(index + 1).padStart(2, "0")}`);

let fixture;
const suite = pageSuite({
  setUp: async (app) => {
    fixture = await createSchool(app, "Class groups test");
    for (const [start, end] of [["08:00", "09:00"], ["09:00", "10:00"], ["10:00", "11:00"]]) {
      await fixture.run("add_time_slot_to_days", { days: WEEKDAYS, startTime: start, endTime: end, onCallTeachersRequired: 0, kind: "Class" });
    }
    for (const name of GROUPS) await fixture.run("add_class_group", { name, numberOfStudents: 25 });
    await openSchool(app, fixture);
  },
});

const blocksOf = (detail, name) => {
  const group = detail.classGroups.find((candidate) => candidate.name === name);
  const slots = new Map(detail.bellSchedule.map((slot) => [slot.id, slot]));
  return detail.classGroupSlotBlocks
    .filter((block) => block.classGroupId === group.id)
    .map((block) => `${slots.get(block.timeSlotId).dayOfWeek} ${slots.get(block.timeSlotId).startTime}`)
    .sort();
};

// The cells of the slot-block grid, by weekday column (0 = Monday) and row.
const blockCells = `const grid = dialog().querySelector(".block-grid");
  const cell = (row, column) => grid.querySelectorAll("tbody tr")[row].querySelectorAll("td")[column].querySelector("button");`;

suite.test("a class group's blocked slots are painted by drag, by day and by click", async (app) => {
  await showPage(app, "/classes");
  await untilPage(app, `return all(".classes-table tbody tr").length === 40;`);
  await inPage(
    app,
    `const row = withText(".classes-table .class-name-cell", "Group 01").closest("tr");
     row.querySelector(".class-available").click();`,
  );
  await untilPage(app, `return dialog()?.querySelector(".block-grid") !== null;`);

  // Monday to Wednesday at 08:00, in one drag.
  await drag(app, `${blockCells} return [cell(0, 0), cell(0, 1), cell(0, 2)];`);
  let detail = await untilSchool(fixture, (s) => blocksOf(s, "Group 01").length === 3, "three blocked slots");
  assert.deepEqual(blocksOf(detail, "Group 01"), ["Monday 08:00", "Tuesday 08:00", "Wednesday 08:00"]);

  // Friday's head blocks the whole day; a click on a blocked cell frees it.
  await drag(app, `return [named("Friday", dialog())];`);
  detail = await untilSchool(fixture, (s) => blocksOf(s, "Group 01").length === 6, "Friday blocked");
  await drag(app, `${blockCells} return [cell(0, 1)];`);
  detail = await untilSchool(fixture, (s) => blocksOf(s, "Group 01").length === 5, "Tuesday freed");
  assert.deepEqual(blocksOf(detail, "Group 01"), [
    "Friday 08:00",
    "Friday 09:00",
    "Friday 10:00",
    "Monday 08:00",
    "Wednesday 08:00",
  ]);
  console.log("screenshot:", await app.screenshot("class-groups-blocks"));

  await inPage(app, `named("Close dialog", dialog()).click();`);
  await untilPage(
    app,
    `return all("dialog[open]").length === 0 &&
       withText(".classes-table .class-name-cell", "Group 01").closest("tr").querySelector(".class-available").textContent.endsWith("10/15");`,
  );
});

suite.test("a setup page keeps its filter and its scroll position while another page is shown", async (app) => {
  await showPage(app, "/classes");
  await inPage(app, `setValue(page().querySelector(".list-filter input"), "group");`);
  await untilPage(app, `return all(".classes-table tbody tr", page()).length === 40;`);
  const scrolled = await inPage(
    app,
    `const content = page().closest(".app-content");
     content.scrollTop = 600;
     return content.scrollTop;`,
  );
  assert.ok(scrolled > 300, `the page scrolls (${scrolled})`);

  await showPage(app, "/bell-schedule");
  await showPage(app, "/classes");
  const kept = await untilPage(
    app,
    `const content = page().closest(".app-content");
     return { filter: page().querySelector(".list-filter input").value, scroll: content.scrollTop };`,
  );
  assert.deepEqual(kept, { filter: "group", scroll: scrolled });
});
