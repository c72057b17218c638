// The pins page in the real window: a run of slots pinned from a slot's menu,
// the whole run unpinned from one of its chips, and a group's pins cleared.
// The school goes in through the program's commands; until the program has
// them, the file says so and skips.

import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { startApp, waitFor } from "../support/harness.mjs";
import {
  chooseMenuItem,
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
let school;

before(async () => {
  app = await startApp();
  await waitForInterface(app);
  missing = await missingSchoolCommands(app);
  if (missing) return;

  const { id } = await app.invoke("create_school", { name: "Pins school" });
  for (const start of ["08:00", "09:00", "10:00"]) {
    const end = `${String(Number(start.slice(0, 2)) + 1).padStart(2, "0")}:00`;
    await app.invoke("add_time_slot", {
      schoolId: id, dayOfWeek: "Monday", startTime: start, endTime: end, onCallTeachersRequired: 0, kind: "Class",
    });
  }
  await app.invoke("add_subject", { schoolId: id, name: "Maths" });
  await app.invoke("add_subject", { schoolId: id, name: "Biology" });
  let detail = await app.invoke("add_class_group", { schoolId: id, name: "1A", numberOfStudents: 20 });
  const subject = (name) => detail.subjects.find((candidate) => candidate.name === name).id;
  const classGroupId = detail.classGroups[0].id;
  await app.invoke("assign_weekly_subject_requirement", {
    schoolId: id, classGroupId, subjectId: subject("Maths"), weeklySlots: 2,
  });
  await app.invoke("set_subject_requirement_block_pattern", {
    schoolId: id, classGroupId, subjectId: subject("Maths"), blockPattern: { kind: "fixedBlocks", blocks: [2], gaps: [] },
  });
  detail = await app.invoke("assign_weekly_subject_requirement", {
    schoolId: id, classGroupId, subjectId: subject("Biology"), weeklySlots: 1,
  });
  school = { id, classGroupId, slots: detail.bellSchedule };

  await openSchool(app, id);
  await openPage(app, "/settings");
  await pickChoice(app, 0, "English");
  await openPage(app, "/pins");
});
after(() => app?.stop());

const pinsNow = async () => (await app.invoke("get_school", { id: school.id })).rosterPins;
const slotAt = (start) => school.slots.find((slot) => slot.startTime.startsWith(start)).id;
const chipTexts = () => textsOf(app, ".pins-cell .assignment-card");

// Clicks the grid cell of Monday at `start`, or the chip inside it.
function clickCell(start, { chip = false } = {}) {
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

test("a run of slots is pinned from the menu of its first slot", async (t) => {
  if (missing) return t.skip(missing);
  await clickCell("08:00");
  assert.deepEqual(await textsOf(app, '[role="menuitem"]'), [
    "Pin Maths here (2-slot block)",
    "Pin Biology here",
  ]);
  await chooseMenuItem(app, "Pin Maths here (2-slot block)");
  await waitFor(async () => (await chipTexts()).length === 2, { what: "two pinned chips" });
  assert.ok((await toasts(app)).some((text) => text.includes("Maths pinned")));
  assert.deepEqual(
    (await pinsNow()).map((pin) => pin.timeSlotId).sort(),
    [slotAt("08:00"), slotAt("09:00")].sort(),
  );
  assert.deepEqual(await textsOf(app, ".pins-group-chip"), ["2 pinned"]);
  console.log("screenshot:", await app.screenshot("pins-run"));
});

test("the whole run is unpinned from one of its chips", async (t) => {
  if (missing) return t.skip(missing);
  await clickCell("09:00", { chip: true });
  assert.deepEqual(await textsOf(app, '[role="menuitem"]'), ["Unpin the 2-slot block"]);
  await chooseMenuItem(app, "Unpin the 2-slot block");
  await waitFor(async () => (await chipTexts()).length === 0, { what: "the chips to go" });
  assert.deepEqual(await pinsNow(), []);
});

test("the group's pins are cleared after a confirmation", async (t) => {
  if (missing) return t.skip(missing);
  await clickCell("08:00");
  await chooseMenuItem(app, "Pin Maths here (2-slot block)");
  await waitFor(async () => (await chipTexts()).length === 2, { what: "the pinned block" });
  await clickCell("10:00");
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
  await waitFor(async () => (await chipTexts()).length === 0, { what: "the cleared group" });
  assert.deepEqual(await pinsNow(), []);
  assert.deepEqual(await textsOf(app, ".pins-group-chip"), []);
});
