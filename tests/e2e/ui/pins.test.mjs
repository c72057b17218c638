// The pins page in the real window: a run of slots pinned from a slot's menu,
// the whole run unpinned from one of its chips, and a group's pins cleared.

import assert from "node:assert/strict";

import { waitFor } from "../support/harness.mjs";
import { chooseMenuItem, pressButton, showPage, textsOf, toasts } from "../support/interface.mjs";
import { createSchool, openSchool } from "../support/schools.mjs";
import { pageSuite } from "../support/suite.mjs";

let fixture;
let slots;

const suite = pageSuite({
  setUp: async (app) => {
    fixture = await createSchool(app, "Pins school");
    const { run } = fixture;
    for (const start of ["08:00", "09:00", "10:00"]) {
      const end = `${String(Number(start.slice(0, 2)) + 1).padStart(2, "0")}:00`;
      await run("add_time_slot", {
        dayOfWeek: "Monday", startTime: start, endTime: end, onCallTeachersRequired: 0, kind: "Class",
      });
    }
    await run("add_subject", { name: "Maths" });
    await run("add_subject", { name: "Biology" });
    let detail = await run("add_class_group", { name: "1A", numberOfStudents: 20 });
    const subject = (name) => detail.subjects.find((candidate) => candidate.name === name).id;
    const classGroupId = detail.classGroups[0].id;
    await run("assign_weekly_subject_requirement", { classGroupId, subjectId: subject("Maths"), weeklySlots: 2 });
    await run("set_subject_requirement_block_pattern", {
      classGroupId, subjectId: subject("Maths"), blockPattern: { kind: "fixedBlocks", blocks: [2], gaps: [] },
    });
    detail = await run("assign_weekly_subject_requirement", { classGroupId, subjectId: subject("Biology"), weeklySlots: 1 });
    slots = detail.bellSchedule;
    await openSchool(app, fixture);
    await showPage(app, "/pins");
  },
});

const pinsNow = async () => (await fixture.school()).rosterPins;
const slotAt = (start) => slots.find((slot) => slot.startTime.startsWith(start)).id;
const chipTexts = (app) => textsOf(app, ".pins-cell .assignment-card");

// Clicks the grid cell of Monday at `start`, or the chip inside it.
function clickCell(app, start, { chip = false } = {}) {
  return app.execute(
    `const [start, chip] = arguments;
     const row = [...document.querySelectorAll(".pins-grid tbody tr")]
       .find((candidate) => candidate.querySelector("th").textContent.startsWith(start));
     const cell = row.querySelectorAll("td")[0];
     const target = chip ? cell.querySelector(".assignment-card") : cell;
     const box = target.getBoundingClientRect();
     target.dispatchEvent(new MouseEvent("click", { bubbles: true, clientX: box.left + 4, clientY: box.top + 4 }));`,
    [start, chip],
  );
}

suite.test("a run of slots is pinned from the menu of its first slot", async (app) => {
  await clickCell(app, "08:00");
  assert.deepEqual(await textsOf(app, '[role="menuitem"]'), [
    "Pin Maths here (2-slot block)",
    "Pin Biology here",
  ]);
  await chooseMenuItem(app, "Pin Maths here (2-slot block)");
  await waitFor(async () => (await chipTexts(app)).length === 2, { what: "two pinned chips" });
  assert.ok((await toasts(app)).some((text) => text.includes("Maths pinned")));
  assert.deepEqual(
    (await pinsNow()).map((pin) => pin.timeSlotId).sort(),
    [slotAt("08:00"), slotAt("09:00")].sort(),
  );
  assert.deepEqual(await textsOf(app, ".pins-group-chip"), ["2 pinned"]);
  console.log("screenshot:", await app.screenshot("pins-run"));
});

suite.test("the whole run is unpinned from one of its chips", async (app) => {
  await clickCell(app, "09:00", { chip: true });
  assert.deepEqual(await textsOf(app, '[role="menuitem"]'), ["Unpin the 2-slot block"]);
  await chooseMenuItem(app, "Unpin the 2-slot block");
  await waitFor(async () => (await chipTexts(app)).length === 0, { what: "the chips to go" });
  assert.deepEqual(await pinsNow(), []);
});

suite.test("the group's pins are cleared after a confirmation", async (app) => {
  await clickCell(app, "08:00");
  await chooseMenuItem(app, "Pin Maths here (2-slot block)");
  await waitFor(async () => (await chipTexts(app)).length === 2, { what: "the pinned block" });
  await clickCell(app, "10:00");
  await chooseMenuItem(app, "Pin Biology here");
  await waitFor(async () => (await textsOf(app, ".pins-group-chip")).includes("3 pinned"), { what: "three pins" });

  await pressButton(app, ".pins-toolbar", "3 pinned");
  await waitFor(
    async () =>
      (await textsOf(app, "dialog.confirm-dialog")).some((text) =>
        text.includes("Remove the 3 pins affecting 1A? The next solve will place those sessions freely again."),
      ),
    { what: "the confirmation" },
  );
  await pressButton(app, "dialog.confirm-dialog", "Remove pins");
  await waitFor(async () => (await chipTexts(app)).length === 0, { what: "the cleared group" });
  assert.deepEqual(await pinsNow(), []);
  assert.deepEqual(await textsOf(app, ".pins-group-chip"), []);
});
