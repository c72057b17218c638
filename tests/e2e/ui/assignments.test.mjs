// The assignments page in the real window: a requirement's shape switched,
// once through the confirmation that raising a spread requirement asks; an
// elective block created, joined and deleted when its last class group
// leaves it; and the teacher reset behind its typed word, in each language.

import assert from "node:assert/strict";

import { inPage, reload, showPage, typeInto, untilPage } from "../support/interface.mjs";
import { createSchool, openSchool, untilSchool } from "../support/schools.mjs";
import { pageSuite } from "../support/suite.mjs";

const WEEKDAYS = ["Monday", "Tuesday", "Wednesday", "Thursday", "Friday"];
const ENTER = "\uE007";

let fixture;
const ids = {};
const suite = pageSuite({
  setUp: async (app) => {
    fixture = await createSchool(app, "Assignments test");
    for (const [start, end] of [["08:00", "09:00"], ["09:00", "10:00"]]) {
      await fixture.run("add_time_slot_to_days", { days: WEEKDAYS, startTime: start, endTime: end, onCallTeachersRequired: 0, kind: "Class" });
    }
    for (const [name, code] of [["Maths", "MAT"], ["English", "ENG"], ["Art", "ART"], ["Music", "MUS"]]) {
      await fixture.run("create_subject", { name, code });
    }
    await fixture.run("add_teacher", { idCard: "11111111A", fullName: "Ana Puig" });
    await fixture.run("add_class_group", { name: "1A", numberOfStudents: 25 });
    const detail = await fixture.run("add_class_group", { name: "1B", numberOfStudents: 25 });
    for (const subject of detail.subjects) ids[subject.name] = subject.id;
    for (const group of detail.classGroups) ids[group.name] = group.id;
    ids.ana = detail.teachers[0].id;
    await fixture.run("assign_weekly_subject_requirement", { classGroupId: ids["1A"], subjectId: ids.Maths, weeklySlots: 3 });
    await fixture.run("assign_weekly_subject_requirement", { classGroupId: ids["1A"], subjectId: ids.English, weeklySlots: 2 });
    await openSchool(app, fixture);
  },
});

const requirementOf = (detail, group, subject) =>
  detail.classGroups.find((candidate) => candidate.id === ids[group]).weeklySubjectRequirements.find((r) => r.subjectId === ids[subject]);

// A class group's panel, opened.
const OPEN_GROUP = `
  const group = (name) => all(".collapsible-group", page()).find((panel) => panel.querySelector(".collapsible-title").textContent === name);
  const open = (name) => {
    const bar = group(name).querySelector(".collapsible-bar");
    if (bar.getAttribute("aria-expanded") === "false") bar.click();
    return group(name);
  };`;

async function editWeeklySlots(app, group, subjectId, text) {
  await typeInto(
    app,
    `${OPEN_GROUP} open(arguments[0]).querySelector('tr[data-subject-id="' + arguments[1] + '"] .editable-num').click();`,
    text,
    [group, subjectId],
  );
}

suite.test("a requirement's shape switches to fixed blocks, raising it beyond the class days after a confirmation", async (app) => {
  await showPage(app, "/assignments");
  await untilPage(app, `${OPEN_GROUP} return open("1A").querySelector("tbody tr") !== null;`);

  // English by its shape select.
  await inPage(
    app,
    `${OPEN_GROUP} choose(named("Shape", group("1A").querySelector('tr[data-subject-id="' + arguments[0] + '"]')), "Fixed blocks");`,
    [ids.English],
  );
  let detail = await untilSchool(fixture, (s) => requirementOf(s, "1A", "English").blockPattern.kind === "fixedBlocks");
  assert.deepEqual(requirementOf(detail, "1A", "English").blockPattern, { kind: "fixedBlocks", blocks: [2], gaps: [] });

  // Maths from 3 spread slots to 6: declined first, then confirmed.
  await editWeeklySlots(app, "1A", ids.Maths, `6${ENTER}`);
  await untilPage(app, `return dialog()?.textContent.includes("Switch to fixed blocks?");`);
  assert.match(
    await inPage(app, `return dialog().textContent;`),
    /6 weekly hours can't be spread across 5 school days\. Switch Maths to fixed blocks\?/,
  );
  await inPage(app, `named("Cancel", dialog()).click();`);
  await untilPage(app, `return all("dialog[open]").length === 0;`);
  assert.equal(requirementOf(await fixture.school(), "1A", "Maths").weeklySlotsRequired, 3);

  await editWeeklySlots(app, "1A", ids.Maths, `6${ENTER}`);
  await untilPage(app, `return dialog()?.textContent.includes("Switch to fixed blocks?");`);
  await inPage(app, `named("Switch to fixed blocks", dialog()).click();`);
  detail = await untilSchool(fixture, (s) => requirementOf(s, "1A", "Maths").weeklySlotsRequired === 6, "Maths at 6 slots");
  assert.deepEqual(requirementOf(detail, "1A", "Maths").blockPattern, { kind: "fixedBlocks", blocks: [2, 2, 2], gaps: [] });
  await untilPage(
    app,
    `${OPEN_GROUP} return group("1A").querySelector(".fixed-blocks-track") !== null && all("dialog[open]").length === 0;`,
  );
  console.log("screenshot:", await app.screenshot("assignments-shapes"));
});

suite.test("an elective block is created, joined, and deleted when its last class group leaves it", async (app) => {
  await showPage(app, "/assignments");

  await inPage(app, `${OPEN_GROUP} named("+ New elective block", open("1A")).click();`);
  await untilPage(app, `${OPEN_GROUP} return group("1A").querySelector(".new-block-form") !== null;`);
  await inPage(
    app,
    `${OPEN_GROUP}
     const form = group("1A").querySelector(".new-block-form");
     setValue(form.querySelector(".new-block-name"), "Optativa");
     named("+ Add subject", form).click();
     for (const name of ["Art", "Music"]) withText('[role="option"]', name).click();`,
  );
  await untilPage(app, `${OPEN_GROUP} return !named("Create", group("1A").querySelector(".new-block-form")).disabled;`);
  await inPage(app, `${OPEN_GROUP} named("Create", group("1A").querySelector(".new-block-form")).click();`);
  let detail = await untilSchool(fixture, (s) => s.electives.length === 1, "the block created");
  const block = detail.electives[0];
  assert.equal(block.name, "Optativa");
  assert.deepEqual(block.participatingClassGroupIds, [ids["1A"]]);
  assert.deepEqual(block.subjectAssignments.map((a) => a.subjectId).sort(), [ids.Art, ids.Music].sort());

  // 1B joins it from its own panel; the block's row there opens.
  await inPage(app, `${OPEN_GROUP} choose(named("Join existing block…", open("1B")), "Optativa");`);
  detail = await untilSchool(fixture, (s) => s.electives[0]?.participatingClassGroupIds.length === 2, "1B in the block");
  await untilPage(app, `${OPEN_GROUP} return group("1B").querySelector(".block-editor") !== null;`);

  // 1A leaves it; then 1B, the last one, which deletes the block.
  await inPage(app, `${OPEN_GROUP} named("Remove Optativa from 1A", group("1A")).click();`);
  await untilPage(app, `return dialog()?.textContent.includes("Remove Optativa from 1A?");`);
  await inPage(app, `named("Remove", dialog()).click();`);
  detail = await untilSchool(fixture, (s) => s.electives[0]?.participatingClassGroupIds.length === 1, "1A out of the block");
  assert.deepEqual(detail.electives[0].participatingClassGroupIds, [ids["1B"]]);

  // The next removal asks in the same confirmation dialog: wait until the
  // first has closed, as a user does, rather than press while it leaves (on
  // a loaded machine the second question once never showed).
  await untilPage(
    app,
    `${OPEN_GROUP} return dialog() === undefined && named("Remove 1B", group("1B").querySelector(".block-editor")) !== undefined;`,
  );
  await inPage(app, `${OPEN_GROUP} named("Remove 1B", group("1B").querySelector(".block-editor")).click();`);
  await untilPage(app, `return dialog()?.textContent.includes("Removing the last participant deletes the entire block.");`);
  await inPage(app, `named("Delete block", dialog()).click();`);
  await untilSchool(fixture, (s) => s.electives.length === 0, "the block deleted");
  await untilPage(app, `${OPEN_GROUP} return group("1B").querySelector(".elective-block-row") === null;`);
});

const LANGUAGES = [
  ["en", "Unassign teachers", "UNASSIGN"],
  ["es", "Quitar docentes", "QUITAR"],
  ["ca", "Traure docents", "TRAURE"],
];

suite.test("the teacher reset takes the current language's word, exactly as written", async (app) => {
  for (const [language, action, word] of LANGUAGES) {
    await fixture.run("assign_teacher_to_class_group", { classGroupId: ids["1A"], subjectId: ids.Maths, teacherId: ids.ana });
    await reload(app, { "quorvel.language": language });
    await showPage(app, "/assignments");
    await untilPage(app, `return named(arguments[0], page()) !== undefined;`, [action]);
    await inPage(app, `named(arguments[0], page()).click();`, [action]);
    await untilPage(app, `return dialog()?.classList.contains("assign-clear-dialog");`);
    assert.equal(await inPage(app, `return dialog().querySelector("input").placeholder.endsWith(arguments[0]);`, [word]), true);

    const confirm = `return all("button.danger-solid", dialog())[0].disabled;`;
    await typeInto(app, `dialog().querySelector("input").focus();`, word.toLowerCase());
    assert.equal(await inPage(app, confirm), true, `${language}: the word in lower case`);
    await inPage(app, `setValue(dialog().querySelector("input"), "");`);
    await typeInto(app, `dialog().querySelector("input").focus();`, word);
    await untilPage(app, `return !all("button.danger-solid", dialog())[0].disabled;`);
    await inPage(app, `all("button.danger-solid", dialog())[0].click();`);
    await untilSchool(fixture, (s) => requirementOf(s, "1A", "Maths").teacherId === null, `${language}: teachers unassigned`);
    await untilPage(app, `return all("dialog[open]").length === 0;`);
  }
  await reload(app, { "quorvel.language": "en" });
});
