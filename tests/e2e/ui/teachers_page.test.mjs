// The Teachers page in the real window: the load tags and the on-call
// steppers per turn, the workload dialog, and avoidances painted across
// several cells recorded as one change of the school.

import assert from "node:assert/strict";

import { drag, inPage, showPage, untilPage } from "../support/interface.mjs";
import { createSchool, openSchool } from "../support/schools.mjs";
import { pageSuite } from "../support/suite.mjs";

let fixture;
let turns;
const teacherName = "Ada Lovelace";

const suite = pageSuite({
  setUp: async (app) => {
    fixture = await createSchool(app, "Teachers page school");
    const { run } = fixture;
    for (const startTime of ["08:00", "09:00"]) {
      await run("add_time_slot_to_days", {
        days: ["Monday", "Tuesday", "Wednesday", "Thursday", "Friday"],
        startTime,
        endTime: `${String(Number(startTime.slice(0, 2)) + 1).padStart(2, "0")}:00`,
        onCallTeachersRequired: 0,
        kind: "Class",
      });
    }
    await run("add_turn", { name: "Morning" });
    turns = (await run("add_turn", { name: "Afternoon" })).turns;
    const teacherId = (await run("add_teacher", { idCard: "T-1", fullName: teacherName })).teachers[0].id;
    const subjectId = (await run("create_subject", { name: "Maths", code: "MAT" })).subjects[0].id;
    const classGroupId = (await run("add_class_group", { name: "1A", numberOfStudents: 25 })).classGroups[0].id;
    await run("assign_weekly_subject_requirement", { classGroupId, subjectId, weeklySlots: 4 });
    await run("assign_teacher_to_class_group", { classGroupId, subjectId, teacherId });
    await run("create_complementary_activity", {
      name: "Library", code: "LIB", weeklyHours: 2, allTeachers: false, teacherIds: [teacherId], together: false,
      countsAsTeachingLoad: true,
    });
    await run("set_teacher_turn_on_call", { teacherId, turnId: turns[0].id, count: 1 });
    await openSchool(app, fixture);
  },
});

const loadTagsAre = (app, tags, what) =>
  untilPage(app, `return page().querySelector("tbody tr .load-cell")?.textContent === arguments[0];`, [tags], what);

suite.test("the load shows as tags, and the on-call steppers change it turn by turn", async (app) => {
  await showPage(app, "/teachers");
  // 4 lessons + 1 on-call + 2 hours of a teaching complementary.
  await loadTagsAre(app, "7=4+1+2", "the load tags");
  const stepper = (turn, button) =>
    inPage(
      app,
      `const [teacher, turn, button] = arguments;
       const field = page().querySelector('input[aria-label="' + teacher + ' on-call in ' + turn + '"]');
       named(button, field.parentElement).click();`,
      [teacherName, turn, button],
    );
  await stepper("Morning", "Increase");
  await loadTagsAre(app, "8=4+2+2", "the load after Morning +1");
  await stepper("Afternoon", "Increase");
  await loadTagsAre(app, "9=4+3+2", "the load after Afternoon +1");
  const [teacher] = (await fixture.school()).teachers;
  assert.deepEqual(teacher.onCallByTurn, { [turns[0].id]: 2, [turns[1].id]: 1 });
  assert.equal(teacher.weeklyOnCall, 3);
  console.log("screenshot:", await app.screenshot("teachers-page"));

  await inPage(app, `page().querySelector("tbody tr .load-total").click();`);
  const subtitle = await untilPage(
    app,
    `return dialog()?.classList.contains("workload-dialog") && dialog().querySelector(".detail-dialog-slot").textContent;`,
    [],
    "the workload dialog",
  );
  assert.equal(subtitle, "9 weekly slots");
  console.log("screenshot:", await app.screenshot("teachers-workload"));
  await inPage(app, `dialog().querySelector(".detail-dialog-close").click();`);
  await untilPage(app, `return dialog() === undefined;`, [], "the dialog to close");
});

suite.test("painting avoidances across several cells is one change of the school", async (app) => {
  await showPage(app, "/teachers");
  const school = await fixture.school();
  const slotAt = (day, start) => school.bellSchedule.find((slot) => slot.dayOfWeek === day && slot.startTime === start).id;
  const painted = [slotAt("Monday", "08:00"), slotAt("Tuesday", "08:00"), slotAt("Wednesday", "08:00"), slotAt("Wednesday", "09:00")];
  const history = () => fixture.run("describe_school_history", { limit: 1000 });
  const historyBefore = await history();

  await inPage(app, `page().querySelector("tbody tr .avoid-summary").click();`);
  await untilPage(app, `return dialog()?.classList.contains("avoid-dialog");`, [], "the avoidance dialog");
  // Pressed on the first cell, moved over the others, released.
  await drag(app, `return arguments[0].map((id) => dialog().querySelector('[data-slot-id="' + id + '"]'));`, [painted]);
  await untilPage(
    app,
    `return arguments[0].every((id) => dialog().querySelector('[data-slot-id="' + id + '"]').classList.contains("is-soft"));`,
    [painted],
    "the painted cells",
  );
  console.log("screenshot:", await app.screenshot("teachers-avoidances"));

  const afterPaint = await fixture.school();
  assert.deepEqual(
    afterPaint.teacherSlotAvoidances.map((avoidance) => [avoidance.timeSlotId, avoidance.level]).sort(),
    painted.map((id) => [id, "Soft"]).sort(),
  );
  const historyAfter = await history();
  assert.equal(historyAfter.length, historyBefore.length + 1);
  assert.equal(historyAfter[0].type, "teacherSlotAvoidancesSet");
  assert.deepEqual([...historyAfter[0].detail.time_slot_ids].sort(), [...painted].sort());
});
