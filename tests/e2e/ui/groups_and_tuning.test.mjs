// The simultaneous and tuning pages in the real window: a group offers only
// the members compatible with those chosen, and members of different shapes
// are aligned at once; every change on the tuning page sends the whole
// objectives record.

import assert from "node:assert/strict";

import { inPage, showPage, untilPage } from "../support/interface.mjs";
import { createSchool, openSchool, untilSchool } from "../support/schools.mjs";
import { pageSuite } from "../support/suite.mjs";

const WEEKDAYS = ["Monday", "Tuesday", "Wednesday", "Thursday", "Friday"];

let fixture;
const ids = {};
const suite = pageSuite({
  setUp: async (app) => {
    fixture = await createSchool(app, "Groups and tuning test");
    for (const [start, end] of [["08:00", "09:00"], ["09:00", "10:00"]]) {
      await fixture.run("add_time_slot_to_days", { days: WEEKDAYS, startTime: start, endTime: end, onCallTeachersRequired: 0, kind: "Class" });
    }
    await fixture.run("create_subject", { name: "PE", code: "PE" });
    await fixture.run("create_subject", { name: "Maths", code: "MAT" });
    let detail;
    for (const name of ["1A", "1B", "1C"]) detail = await fixture.run("add_class_group", { name, numberOfStudents: 25 });
    for (const subject of detail.subjects) ids[subject.name] = subject.id;
    for (const group of detail.classGroups) ids[group.name] = group.id;
    for (const group of ["1A", "1B", "1C"]) {
      await fixture.run("assign_weekly_subject_requirement", { classGroupId: ids[group], subjectId: ids.PE, weeklySlots: 3 });
    }
    await fixture.run("assign_weekly_subject_requirement", { classGroupId: ids["1A"], subjectId: ids.Maths, weeklySlots: 4 });
    // Two shapes that differ: 2+1 and spread.
    await fixture.run("set_subject_requirement_block_pattern", {
      classGroupId: ids["1A"],
      subjectId: ids.PE,
      blockPattern: { kind: "fixedBlocks", blocks: [2, 1], gaps: [] },
    });
    await openSchool(app, fixture);
  },
});

const optionLabels = `return all('[role="option"]').map((option) => option.textContent.trim());`;

suite.test("a simultaneous group offers compatible members only, and aligns members of different shapes", async (app) => {
  await showPage(app, "/simultaneous");
  await inPage(app, `named("New group", page()).click();`);
  await untilPage(app, `return page().querySelector(".link-form-name") !== null;`);
  await inPage(app, `setValue(page().querySelector(".link-form-name"), "PE block"); named("+ Add member", page()).click();`);
  assert.deepEqual(await inPage(app, optionLabels), ["1A — Maths", "1A — PE", "1B — PE", "1C — PE"]);
  await inPage(app, `withText('[role="option"]', "1A — PE").click();`);
  await untilPage(app, `return page().textContent.includes("Add at least one more member to create the group.");`);

  // Opened again: what has 3 slots and no class group in common with 1A.
  await inPage(app, `document.body.dispatchEvent(new MouseEvent("mousedown", { bubbles: true }));`);
  await untilPage(app, `return all('[role="option"]').length === 0;`);
  await inPage(app, `named("+ Add member", page()).click();`);
  assert.deepEqual(await inPage(app, optionLabels), ["1B — PE", "1C — PE"]);
  await inPage(app, `withText('[role="option"]', "1B — PE").click();`);
  await untilPage(app, `return !named("Create group", page()).disabled;`);
  await inPage(app, `named("Create group", page()).click();`);
  let detail = await untilSchool(fixture, (s) => s.simultaneousGroups.length === 1, "the group created");
  assert.deepEqual(detail.simultaneousGroups[0].members, [
    { kind: "requirement", classGroupId: ids["1A"], subjectId: ids.PE },
    { kind: "requirement", classGroupId: ids["1B"], subjectId: ids.PE },
  ]);

  // 2+1 and spread differ: a shape is chosen here, then given to both.
  await untilPage(app, `return named("Align all members", page()) !== undefined;`);
  console.log("screenshot:", await app.screenshot("simultaneous-misaligned"));
  await inPage(
    app,
    `const box = page().querySelector(".group-shape-align");
     choose(named("Shape", box), "Fixed blocks");
     named("Align all members", box).click();`,
  );
  detail = await untilSchool(
    fixture,
    (s) =>
      s.classGroups
        .filter((group) => group.id === ids["1A"] || group.id === ids["1B"])
        .every((group) => group.weeklySubjectRequirements.find((r) => r.subjectId === ids.PE).blockPattern.kind === "fixedBlocks"),
    "both members aligned",
  );
  for (const group of ["1A", "1B"]) {
    const pe = detail.classGroups.find((g) => g.id === ids[group]).weeklySubjectRequirements.find((r) => r.subjectId === ids.PE);
    assert.deepEqual(pe.blockPattern, { kind: "fixedBlocks", blocks: [2, 1], gaps: [] }, group);
  }
  await untilPage(app, `return named("Align all members", page()) === undefined && page().textContent.includes("Weekly shape");`);
});

suite.test("every change on the tuning page sends the whole objectives record", async (app) => {
  const before = (await fixture.school()).rosteringObjectives;
  await showPage(app, "/tuning");
  await untilPage(app, `return page().textContent.includes("3 of 3 objectives active");`);

  const step = (label, button) =>
    `named(${JSON.stringify(button)}, page().querySelector('input[aria-label=${JSON.stringify(label)}]').closest(".stepper")).click();`;
  await inPage(app, `named("Enable Compact class-group days", page(), '[role="switch"]').click();`);
  await untilSchool(fixture, (s) => s.rosteringObjectives.compactGroupDays.enabled === false, "the first change");
  await inPage(app, step("Minimum slots per working day", "Increase"));
  await untilSchool(fixture, (s) => s.rosteringObjectives.minDailyTeachingSlots.minimum === before.minDailyTeachingSlots.minimum + 1);
  await inPage(app, `named("Ignore break gaps unless on-call", page(), '[role="switch"]').click();`);
  await untilSchool(fixture, (s) => s.rosteringObjectives.maxWeeklyInSchoolSlots.ignoreBreakGaps === true);
  await inPage(app, step("Duties", "Decrease"));

  const expected = {
    ...before,
    compactGroupDays: { enabled: false },
    minDailyTeachingSlots: { ...before.minDailyTeachingSlots, minimum: before.minDailyTeachingSlots.minimum + 1 },
    maxWeeklyInSchoolSlots: { ...before.maxWeeklyInSchoolSlots, ignoreBreakGaps: true },
    solverBalance: { ...before.solverBalance, duties: before.solverBalance.duties - 1 },
  };
  const detail = await untilSchool(fixture, (s) => s.rosteringObjectives.solverBalance.duties === expected.solverBalance.duties);
  // The last command carried every earlier change with it.
  assert.deepEqual(detail.rosteringObjectives, expected);
  assert.equal(await inPage(app, `return page().textContent.includes("2 of 3 objectives active");`), true);
  console.log("screenshot:", await app.screenshot("tuning"));
});
