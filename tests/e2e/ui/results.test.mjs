// The Results page in the real window: a school solved twice, its stored
// rosters listed, the older one opened into the grid in each mode, a room
// swap and a move previewed with their warnings and applied, the roster
// exported as PDF files into a folder the test program's dialog hook picks
// (the folder then shown through a stand-in `gio` first on PATH), and the
// other roster deleted.

import assert from "node:assert/strict";
import { readdirSync } from "node:fs";
import { join } from "node:path";
import { after } from "node:test";
import { fileURLToPath } from "node:url";

import { exportFolder } from "../support/export_folder.mjs";
import { waitFor } from "../support/harness.mjs";
import { clickText, showPage, textsOf, toastShown } from "../support/interface.mjs";
import { createSchool, openSchool, solve } from "../support/schools.mjs";
import { pageSuite } from "../support/suite.mjs";

const target = exportFolder("quorvel-results-");
const exportDir = target.dir;

let app;
const suite = pageSuite({
  env: target.env,
  // The helpers below drive the one program of the file.
  setUp: async (started) => {
    app = started;
  },
});
after(() => target.remove());

const WEEKDAYS = ["Monday", "Tuesday", "Wednesday", "Thursday", "Friday"];
const hhmm = (time) => time.slice(0, 5);

// --- The page, seen and driven through small scripts ---

const texts = (selector) => textsOf(app, selector);

// An edit's toast must be its own, not the one of the edit before.
const toastGone = (message) =>
  waitFor(async () => !(await texts(".toast-message")).includes(message), { what: `"${message}" to go` });

// Opens the context menu of the card in the grid cell of that day and start.
const rightClickCard = (day, start) =>
  app.execute(
    `const [dayIndex, start] = arguments;
     const row = [...document.querySelectorAll("table.results-grid tbody tr")]
       .find((tr) => tr.querySelector("th").textContent.startsWith(start));
     const item = row?.querySelectorAll("td")[dayIndex]?.querySelector(".results-item");
     if (!item) return false;
     const box = item.getBoundingClientRect();
     item.dispatchEvent(new MouseEvent("contextmenu", {
       bubbles: true, cancelable: true, button: 2, clientX: box.left + 4, clientY: box.top + 4 }));
     return true;`,
    [WEEKDAYS.indexOf(day), start],
  );

// Accepts the warning confirmation of an edit and answers its lines.
async function acceptWarnings() {
  const title = "This change breaks the roster's constraints";
  await waitFor(async () => (await texts("dialog.confirm-dialog[open] .confirm-title"))[0] === title, {
    what: "the warning confirmation",
  });
  const lines = (await texts("dialog.confirm-dialog[open] .confirm-details li")).map((line) =>
    line.replace(/^→\s*/, ""),
  );
  await clickText(app, "dialog.confirm-dialog[open] button", "Apply anyway");
  return lines;
}

// --- The school, through the commands ---

let fixture;
let school;
let versions = [];

const byName = (list, name) => list.find((entry) => (entry.name ?? entry.fullName) === name);

async function edit(command, args) {
  school = await fixture.run(command, args);
  return school;
}

// Two classes, one of 8 and one of 25 students, with more lessons than the
// week has slots, so that they share slots; two small rooms only the small
// class fits (so one is free whenever the large class has a lesson), a lab
// for science, and one on-call teacher in each break.
async function buildSchool() {
  fixture = await createSchool(app, "Results School");
  school = await fixture.school();
  const day = [
    ["08:00", "09:00", 0, "Class"],
    ["09:00", "10:00", 0, "Class"],
    ["10:00", "10:30", 1, "Break"],
    ["10:30", "11:30", 0, "Class"],
  ];
  for (const [startTime, endTime, onCallTeachersRequired, kind] of day) {
    await edit("add_time_slot_to_days", { days: WEEKDAYS, startTime, endTime, onCallTeachersRequired, kind });
  }
  for (const name of ["Maths", "English", "Science"]) await edit("add_subject", { name });
  const subject = (name) => byName(school.subjects, name).id;
  for (const [idCard, fullName] of [["A1", "Ana Ruiz"], ["B2", "Ben Ortiz"], ["C3", "Cai Mas"]]) {
    await edit("add_teacher", { idCard, fullName });
  }
  const teacher = (name) => byName(school.teachers, name).id;
  await edit("add_room", { name: "Big", capacity: 30, subjectIds: [] });
  await edit("add_room", { name: "Small", capacity: 10, subjectIds: [] });
  await edit("add_room", { name: "Annex", capacity: 12, subjectIds: [] });
  await edit("add_room", { name: "Lab", capacity: 30, subjectIds: [subject("Science")] });
  await edit("add_class_group", { name: "1A", numberOfStudents: 8 });
  await edit("add_class_group", { name: "1B", numberOfStudents: 25 });
  const lessons = [
    ["1A", "Maths", 4, "Ana Ruiz"],
    ["1A", "English", 4, "Ben Ortiz"],
    ["1A", "Science", 3, "Cai Mas"],
    ["1B", "Maths", 4, "Ana Ruiz"],
    ["1B", "English", 4, "Ben Ortiz"],
  ];
  for (const [group, name, weeklySlots, teacherName] of lessons) {
    const classGroupId = byName(school.classGroups, group).id;
    await edit("assign_weekly_subject_requirement", { classGroupId, subjectId: subject(name), weeklySlots });
    await edit("assign_teacher_to_class_group", {
      classGroupId,
      subjectId: subject(name),
      teacherId: teacher(teacherName),
    });
  }
  await edit("add_turn", { name: "Morning" });
  const turnId = school.turns[0].id;
  const breaks = school.bellSchedule.filter((slot) => slot.kind === "Break").map((slot) => slot.id);
  await edit("set_time_slots_turn", { timeSlotIds: breaks, turnId });
  for (const [name, count] of [["Ana Ruiz", 2], ["Ben Ortiz", 2], ["Cai Mas", 1]]) {
    await edit("set_teacher_turn_on_call", { teacherId: teacher(name), turnId, count });
  }
  const report = await app.invoke("validate_roster", { schoolId: school.id });
  assert.deepEqual(report.errors, [], "the school can be solved");
}

const rosterNow = () => app.invoke("get_saved_roster", { schoolId: school.id });
async function editCount(version) {
  const entries = await app.invoke("list_roster_results", { schoolId: school.id });
  return entries.find((entry) => entry.version === version).editCount;
}
const sameSlot = (a, b) => a.dayOfWeek === b.dayOfWeek && hhmm(a.start) === hhmm(b.start);
const sameLesson = (a, b) =>
  a.classGroupId === b.classGroupId && a.subjectId === b.subjectId && sameSlot(a.slot, b.slot);
const nameOf = (list, id) => list.find((entry) => entry.id === id)?.name;

// --- The tests, in order: each builds on the one before ---

suite.test("a school solved twice lists both rosters, the newest first and active", async () => {
  await buildSchool();
  for (let round = 0; round < 2; round += 1) {
    if (round > 0) {
      await app.invoke("rename_school", { id: school.id, newName: "Results School 2" });
      fixture.name = "Results School 2";
    }
    const solved = await solve(app, school.id, { maxSeconds: 10 });
    assert.ok(solved.ok && typeof solved.value.version === "number", JSON.stringify(solved));
    versions.unshift(solved.value.version);
  }
  assert.ok(versions[0] > versions[1]);

  await openSchool(app, fixture);
  await showPage(app, "/results");
  await waitFor(async () => (await texts(".roster-version-number")).length === 2, { what: "the two stored rosters" });
  assert.deepEqual(await texts(".roster-version-number"), versions.map((version) => `#${version}`));
  assert.deepEqual(await texts(".roster-version.is-active .roster-version-number"), [`#${versions[0]}`]);
});

suite.test("opening the older roster shows it in the grid and makes it the saved one", async () => {
  await clickText(app, ".roster-version-open", `#${versions[1]}`, { prefix: true });
  await waitFor(async () => (await texts(".results-view .panel-title"))[0] === `View #${versions[1]}`, {
    what: "the grid of the older roster",
  });
  assert.equal((await rosterNow()).version, versions[1]);
});

suite.test("each grid mode draws the roster", async () => {
  const roster = await rosterNow();
  const onCallOf = (solution, name) =>
    solution.onCallSessions.filter((duty) => duty.teacherIds.includes(byName(school.teachers, name).id)).length;
  // Each mode opens on its first entity by name; the room mode moves on to
  // the lab, the one room every roster uses (science is taught only there).
  const modes = [
    ["By teacher", "teacher"],
    ["By room", "room", "Annex", "Lab"],
    ["On-call", "oncall"],
    ["By class", "class"],
  ];
  for (const [pill, mode, first, chosen] of modes) {
    await clickText(app, ".results-pill", pill);
    await waitFor(
      () => app.execute(`return document.querySelector("table.results-grid").dataset.mode === arguments[0];`, [mode]),
      { what: `the ${mode} grid` },
    );
    if (chosen) {
      await clickText(app, "button.results-entity-select", first, { prefix: true });
      await clickText(app, "[role=option]", chosen);
      await waitFor(async () => (await texts(".results-entity-select .search-select-label"))[0] === chosen, {
        what: `the grid of ${chosen}`,
      });
    }
    const cards = await app.execute(`return document.querySelectorAll("table.results-grid .roster-card").length;`);
    assert.ok(cards > 0, `cards in ${mode} mode`);
    // The break holds the on-call duties only: one hatched cell where the
    // mode shows none of them, a cell per day where it does.
    const breakRow = await app.execute(
      `const row = [...document.querySelectorAll("table.results-grid tbody tr")]
         .find((tr) => tr.querySelector("th").textContent === "10:00–10:30");
       return {
         hatched: row.querySelector(".results-break-row")?.textContent ?? null,
         cells: row.querySelectorAll(".results-cell.results-cell-break").length,
         cards: row.querySelectorAll(".roster-card").length,
       };`,
    );
    const expected = {
      // The first teacher by name.
      teacher: { hatched: null, cells: 5, cards: onCallOf(roster, "Ana Ruiz") },
      room: { hatched: "Break", cells: 0, cards: 0 },
      oncall: { hatched: null, cells: 5, cards: roster.onCallSessions.length },
      class: { hatched: "Break", cells: 0, cards: 0 },
    }[mode];
    assert.deepEqual(breakRow, expected, mode);
  }
  assert.deepEqual(await texts("table.results-grid thead th"), ["Time", ...WEEKDAYS]);
  assert.deepEqual(await texts(".results-entity-select .search-select-label"), ["1A"]);
  console.log("screenshot:", await app.screenshot("results-grid"));
});

suite.test("a card opens its session's details, and the arrow keys step through the classes", async () => {
  const roster = await rosterNow();
  const lesson = roster.assignments.find((candidate) => candidate.classGroupId === byName(school.classGroups, "1A").id);
  const room = school.rooms.find((candidate) => candidate.id === lesson.roomId);
  const teacher = school.teachers.find((candidate) => candidate.id === lesson.teacherId);
  assert.ok(
    await app.execute(
      `const [dayIndex, start] = arguments;
       const row = [...document.querySelectorAll("table.results-grid tbody tr")]
         .find((tr) => tr.querySelector("th").textContent.startsWith(start));
       const card = row?.querySelectorAll("td")[dayIndex]?.querySelector(".roster-card");
       card?.click();
       return Boolean(card);`,
      [WEEKDAYS.indexOf(lesson.slot.dayOfWeek), hhmm(lesson.slot.start)],
    ),
  );
  const detail = await waitFor(
    () =>
      app.execute(
        `const dialog = document.querySelector("dialog[open] .detail-dialog-head")?.closest("dialog");
         return dialog && {
           eyebrow: dialog.querySelector(".eyebrow").textContent,
           title: dialog.querySelector(".detail-dialog-title").textContent,
           slot: dialog.querySelector(".detail-dialog-slot").textContent,
           rows: [...dialog.querySelectorAll(".results-detail-rows > div")].map((row) =>
             [row.querySelector("dt").textContent, row.querySelector("dd").textContent]),
         };`,
      ),
    { what: "the session's details" },
  );
  assert.deepEqual(detail, {
    eyebrow: "Session",
    title: nameOf(school.subjects, lesson.subjectId),
    slot: `${lesson.slot.dayOfWeek} · ${hhmm(lesson.slot.start)}–${hhmm(lesson.slot.end)}`,
    rows: [
      ["Class", "1A · 8 students"],
      ["Teacher", teacher.fullName],
      ["Room", `${room.name} · cap. ${room.capacity}`],
    ],
  });
  await clickText(app, "dialog[open] .detail-dialog-close", "×");
  await waitFor(() => app.execute(`return document.querySelector("dialog[open] .detail-dialog-head") === null;`), {
    what: "the details to close",
  });

  // Two classes: each arrow moves to the other one, wrapping around.
  const press = async (key) => {
    await app.session.performActions([
      { type: "key", id: "keyboard", actions: [{ type: "keyDown", value: key }, { type: "keyUp", value: key }] },
    ]);
    await app.session.releaseActions();
  };
  for (const [key, shown] of [["\uE014", "1B"], ["\uE014", "1A"], ["\uE012", "1B"], ["\uE012", "1A"]]) {
    await press(key);
    await waitFor(async () => (await texts(".results-entity-select .search-select-label"))[0] === shown, {
      what: `the grid of ${shown}`,
    });
  }
});

suite.test("a room swap is previewed with its warning and applied", async () => {
  const roster = await rosterNow();
  const group = (name) => byName(school.classGroups, name).id;
  const small = roster.assignments.filter((lesson) => lesson.classGroupId === group("1A"));
  const pair = small
    .map((a) => [a, roster.assignments.find((b) => b.classGroupId === group("1B") && sameSlot(a.slot, b.slot))])
    .find(([, b]) => b);
  assert.ok(pair, "1A and 1B share a slot");
  const [mine, theirs] = pair;
  const before = await editCount(versions[1]);

  assert.ok(await rightClickCard(mine.slot.dayOfWeek, hhmm(mine.slot.start)));
  await clickText(app, "[role=menuitem]", "Swap room…");
  const candidate = `${nameOf(school.rooms, theirs.roomId)} - 1B - `;
  await clickText(app, "dialog[open] .results-choice", candidate, { prefix: true });
  const lines = await acceptWarnings();
  assert.ok(lines.length > 0 && lines.every((line) => /seats|reserved/.test(line)), JSON.stringify(lines));
  await toastShown(app, /^Roster updated$/);

  assert.equal(await editCount(versions[1]), before + 1);
  const after = await rosterNow();
  assert.equal(after.assignments.find((lesson) => sameLesson(lesson, mine)).roomId, theirs.roomId);
});

suite.test("a move to a free room is previewed with its warning and applied", async () => {
  const roster = await rosterNow();
  const taken = new Set(
    [
      ...roster.assignments.map((lesson) => [lesson.slot, lesson.roomId]),
      ...roster.electiveSessions.flatMap((entry) =>
        entry.subjectSessions.map((subject) => [entry.slot, subject.roomId]),
      ),
    ].map(([slot, roomId]) => `${slot.dayOfWeek}|${hhmm(slot.start)}|${roomId}`),
  );
  const smallRooms = school.rooms.filter((room) => room.capacity < 25);
  const [lesson, room] = roster.assignments
    .filter((candidate) => candidate.classGroupId === byName(school.classGroups, "1B").id)
    .flatMap((candidate) => smallRooms.map((small) => [candidate, small]))
    .find(([candidate, small]) => !taken.has(`${candidate.slot.dayOfWeek}|${hhmm(candidate.slot.start)}|${small.id}`));
  assert.ok(lesson, "a 1B lesson at a time a small room is free");
  const before = await editCount(versions[1]);
  await toastGone("Roster updated");

  await clickText(app, "button.results-entity-select", "1A", { prefix: true });
  await clickText(app, "[role=option]", "1B");
  await waitFor(async () => (await texts(".results-entity-select .search-select-label"))[0] === "1B", {
    what: "the grid of 1B",
  });
  assert.ok(await rightClickCard(lesson.slot.dayOfWeek, hhmm(lesson.slot.start)));
  await clickText(app, "[role=menuitem]", "Move to a free room…");
  await clickText(app, "dialog[open] .results-choice", room.name);
  assert.deepEqual(await acceptWarnings(), [`${room.name} seats ${room.capacity}, but 1B has 25 students`]);
  await toastShown(app, /^Roster updated$/);

  assert.equal(await editCount(versions[1]), before + 1);
  const after = await rosterNow();
  assert.equal(after.assignments.find((moved) => sameLesson(moved, lesson)).roomId, room.id);
});

suite.test("the export writes the PDFs into the chosen folder and shows the folder", async () => {
  await clickText(app, ".page-actions button", "Export PDFs");
  const message = await toastShown(app, /^Exported \d+ schedule PDFs$/);
  const count = Number(message.match(/\d+/)[0]);

  const folders = readdirSync(exportDir, { withFileTypes: true }).filter((entry) => entry.isDirectory());
  assert.equal(folders.length, 1, "one dated folder inside the chosen one");
  const outputDir = join(exportDir, folders[0].name);
  const pdfs = readdirSync(outputDir, { recursive: true }).filter((name) => String(name).endsWith(".pdf"));
  assert.ok(count > 0);
  assert.equal(pdfs.length, count);

  const call = await waitFor(() => target.gioCalls().find((line) => line.startsWith("open ")), {
    what: "the folder to be shown",
  });
  assert.equal(fileURLToPath(call.slice("open ".length)).replace(/\/$/, ""), outputDir);
  assert.ok(await waitFor(async () => (await texts(".page-actions button")).includes("Export PDFs")));
});

suite.test("the list shows the manual edits and deletes the other roster", async () => {
  await clickText(app, ".page-actions button", "All rosters");
  await waitFor(async () => (await texts(".roster-version-number")).length === 2, { what: "the list" });
  assert.deepEqual(await texts(".roster-version.is-active .roster-version-number"), [`#${versions[1]}`]);
  assert.deepEqual(await texts(".roster-version.is-active .roster-version-edits"), ["2 manual edits"]);
  console.log("screenshot:", await app.screenshot("results-list"));

  assert.ok(
    await app.execute(
      `const button = document.querySelector('button[aria-label="Delete roster #' + arguments[0] + '"]');
       button?.click();
       return Boolean(button);`,
      [versions[0]],
    ),
  );
  await clickText(app, "dialog.confirm-dialog[open] button", "Delete");
  await toastShown(app, new RegExp(`^Roster #${versions[0]} deleted$`));
  await waitFor(async () => (await texts(".roster-version-number")).length === 1, { what: "one roster left" });
  assert.deepEqual(await texts(".roster-version-number"), [`#${versions[1]}`]);
  assert.deepEqual(
    (await app.invoke("list_roster_results", { schoolId: school.id })).map((entry) => entry.version),
    [versions[1]],
  );
});
