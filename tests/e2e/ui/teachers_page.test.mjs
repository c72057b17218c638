// The Teachers page in the real window: the load tags and the on-call
// steppers per turn, the workload dialog, and avoidances painted across
// several cells recorded as one change of the school.

import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { waitFor } from "../support/harness.mjs";
import { freshSchool, inPage, openPage, reloadWith, startInterface } from "./setup_driver.mjs";

let app;
let skip = null;
let schoolId;
let turns;
const teacherName = "Ada Lovelace";

before(async () => {
  ({ app, skip } = await startInterface());
  if (skip) return;
  schoolId = await freshSchool(app, "Teachers page school");
  const call = (command, args) => app.invoke(command, { schoolId, ...args });
  for (const startTime of ["08:00", "09:00"]) {
    await call("add_time_slot_to_days", {
      days: ["Monday", "Tuesday", "Wednesday", "Thursday", "Friday"],
      startTime,
      endTime: `${String(Number(startTime.slice(0, 2)) + 1).padStart(2, "0")}:00`,
      onCallTeachersRequired: 0,
      kind: "Class",
    });
  }
  await call("add_turn", { name: "Morning" });
  turns = (await call("add_turn", { name: "Afternoon" })).turns;
  const teacherId = (await call("add_teacher", { idCard: "T-1", fullName: teacherName })).teachers[0].id;
  const subjectId = (await call("create_subject", { name: "Maths", code: "MAT" })).subjects[0].id;
  const classGroupId = (await call("add_class_group", { name: "1A", numberOfStudents: 25 })).classGroups[0].id;
  await call("assign_weekly_subject_requirement", { classGroupId, subjectId, weeklySlots: 4 });
  await call("assign_teacher_to_class_group", { classGroupId, subjectId, teacherId });
  await call("create_complementary_activity", {
    name: "Library", code: "LIB", weeklyHours: 2, allTeachers: false, teacherIds: [teacherId], together: false,
    countsAsTeachingLoad: true,
  });
  await call("set_teacher_turn_on_call", { teacherId, turnId: turns[0].id, count: 1 });
  await reloadWith(app, {});
});
after(() => app?.stop());

function needsBackend(t) {
  if (skip) t.skip(skip);
  return !skip;
}

const loadTags = () => inPage(app, `return page.querySelector("tbody tr .load-cell").textContent;`);

test("the load shows as tags, and the on-call steppers change it turn by turn", async (t) => {
  if (!needsBackend(t)) return;
  await openPage(app, "/teachers");
  // 4 lessons + 1 on-call + 2 hours of a teaching complementary.
  await waitFor(async () => (await loadTags()) === "7=4+1+2", { what: "the load tags" });
  const stepper = (turn, button) =>
    inPage(
      app,
      `const field = page.querySelector('input[aria-label="' + args[0] + ' on-call in ' + args[1] + '"]');
       field.parentElement.querySelector('button[aria-label="' + args[2] + '"]').click();`,
      [teacherName, turn, button],
    );
  await stepper("Morning", "Increase");
  await waitFor(async () => (await loadTags()) === "8=4+2+2", { what: "the load after Morning +1" });
  await stepper("Afternoon", "Increase");
  await waitFor(async () => (await loadTags()) === "9=4+3+2", { what: "the load after Afternoon +1" });
  const [teacher] = (await app.invoke("get_school", { id: schoolId })).teachers;
  assert.deepEqual(teacher.onCallByTurn, { [turns[0].id]: 2, [turns[1].id]: 1 });
  assert.equal(teacher.weeklyOnCall, 3);
  console.log("screenshot:", await app.screenshot("teachers-page"));

  await inPage(app, `page.querySelector("tbody tr .load-total").click();`);
  const subtitle = await waitFor(
    () => inPage(app, `return page?.classList.contains("workload-dialog") ? page.querySelector(".detail-dialog-slot").textContent : null;`, [], { inDialog: true }),
    { what: "the workload dialog" },
  );
  assert.equal(subtitle, "9 weekly slots");
  console.log("screenshot:", await app.screenshot("teachers-workload"));
  await inPage(app, `page.querySelector(".detail-dialog-close").click();`, [], { inDialog: true });
  await waitFor(() => app.execute(`return document.querySelector("dialog[open]") === null;`), { what: "the dialog to close" });
});

test("painting avoidances across several cells is one change of the school", async (t) => {
  if (!needsBackend(t)) return;
  await openPage(app, "/teachers");
  const school = await app.invoke("get_school", { id: schoolId });
  const slotAt = (day, start) => school.bellSchedule.find((slot) => slot.dayOfWeek === day && slot.startTime === start).id;
  const painted = [slotAt("Monday", "08:00"), slotAt("Tuesday", "08:00"), slotAt("Wednesday", "08:00"), slotAt("Wednesday", "09:00")];
  const historyBefore = await app.invoke("describe_school_history", { schoolId });

  await inPage(app, `page.querySelector("tbody tr .avoid-summary").click();`);
  await waitFor(() => inPage(app, `return page?.classList.contains("avoid-dialog") ?? false;`, [], { inDialog: true }), {
    what: "the avoidance dialog",
  });
  // Press on the first cell, move over the others, release.
  await app.execute(
    `const cells = arguments[0].map((id) => document.querySelector('dialog[open] [data-slot-id="' + id + '"]'));
     const pointer = (type, cell, extra = {}) => {
       const box = cell.getBoundingClientRect();
       cell.dispatchEvent(new PointerEvent(type, {
         bubbles: true, cancelable: true, composed: true, pointerId: 1, pointerType: "mouse", isPrimary: true,
         button: 0, buttons: 1, clientX: box.left + box.width / 2, clientY: box.top + box.height / 2, ...extra,
       }));
     };
     pointer("pointerdown", cells[0]);
     cells.slice(1).forEach((cell, index) => {
       pointer("pointerout", cells[index], { relatedTarget: cell });
       pointer("pointerover", cell, { relatedTarget: cells[index] });
       pointer("pointermove", cell);
     });
     pointer("pointerup", cells[cells.length - 1], { buttons: 0 });`,
    [painted],
  );
  await waitFor(
    () => inPage(
      app,
      `return args[0].every((id) => page.querySelector('[data-slot-id="' + id + '"]').classList.contains("is-soft"));`,
      [painted],
      { inDialog: true },
    ),
    { what: "the painted cells" },
  );
  console.log("screenshot:", await app.screenshot("teachers-avoidances"));

  const afterPaint = await app.invoke("get_school", { id: schoolId });
  assert.deepEqual(
    afterPaint.teacherSlotAvoidances.map((avoidance) => [avoidance.timeSlotId, avoidance.level]).sort(),
    painted.map((id) => [id, "Soft"]).sort(),
  );
  const historyAfter = await app.invoke("describe_school_history", { schoolId });
  assert.equal(historyAfter.length, historyBefore.length + 1);
  assert.equal(historyAfter[0].type, "teacherSlotAvoidancesSet");
  assert.deepEqual([...historyAfter[0].detail.time_slot_ids].sort(), [...painted].sort());
});
