// What the optimizer page's window tests share: one start of the program per
// file with its data reset through the shell, schools built through the
// shell's commands, and the page driven through its own controls.
//
// Until the shell answers the school commands, every test of these files is
// skipped with the shell's answer as the reason.

import { after, before, test } from "node:test";

import { startApp, waitFor } from "../support/harness.mjs";
import { missingSchoolCommands, openPage, openSchool, waitForInterface } from "../support/ui_actions.mjs";

// Starts the program and waits for the interface. Answers the reason to skip
// while the program has no school commands; otherwise removes every school,
// so that each file starts from empty data.
async function openApp() {
  const app = await startApp();
  await waitForInterface(app);
  const skip = await missingSchoolCommands(app);
  if (skip) return { app, skip };
  for (const school of await app.invoke("list_schools")) await app.invoke("delete_school", { id: school.id });
  return { app, skip: null };
}

// Registers the file's start and end, and returns `check`, which declares a
// test that receives the running program, or is skipped with the reason.
export function optimizerSuite() {
  const state = { app: null, skip: null };
  before(async () => Object.assign(state, await openApp()));
  after(async () => {
    // A run left going would keep the solver busy while the program closes.
    await state.app?.settle("stop_optimizer").catch(() => {});
    await state.app?.stop();
  });
  const check = (name, body) =>
    test(name, async (t) => {
      if (state.skip) return t.skip(state.skip);
      await body(state.app);
    });
  return { check };
}

const colors = ["#2f4ea8", "#4a7a3a", "#8a6a1f", "#8b3a2e", "#6b4ea8", "#2e7d8b"];

// Builds a school through the shell's commands from a plain description:
//   { name, days, slots: [[start, end]...], subjects: [{name, code}],
//     teachers: [{idCard, fullName}], rooms: [{name, capacity}],
//     groups: [{name, students, lessons: [{subject, slots, teacher?}]}],
//     blocked: [{teacher, day, start}] }
// and answers its id with lookups of the records it made, by name.
export async function buildSchool(app, spec) {
  const { id } = await app.invoke("create_school", { name: spec.name });
  let school = await app.invoke("get_school", { id });
  const change = async (command, args) => (school = await app.invoke(command, { schoolId: id, ...args }));
  const find = (list, key, value) => {
    const found = school[list].find((record) => record[key] === value);
    if (!found) throw new Error(`${spec.name}: no ${list} record with ${key} ${value}`);
    return found;
  };

  for (const [start, end] of spec.slots ?? []) {
    await change("add_time_slot_to_days", {
      days: spec.days,
      startTime: start,
      endTime: end,
      onCallTeachersRequired: 0,
      kind: "Class",
    });
  }
  for (const [index, subject] of (spec.subjects ?? []).entries()) {
    await change("create_subject", { name: subject.name, code: subject.code, color: colors[index % colors.length] });
  }
  for (const teacher of spec.teachers ?? []) await change("add_teacher", teacher);
  for (const room of spec.rooms ?? []) await change("add_room", { ...room, subjectIds: [] });
  for (const group of spec.groups ?? []) {
    await change("add_class_group", { name: group.name, numberOfStudents: group.students });
    const classGroupId = find("classGroups", "name", group.name).id;
    for (const lesson of group.lessons ?? []) {
      const subjectId = find("subjects", "name", lesson.subject).id;
      await change("assign_weekly_subject_requirement", { classGroupId, subjectId, weeklySlots: lesson.slots });
      if (lesson.teacher) {
        const teacherId = find("teachers", "fullName", lesson.teacher).id;
        await change("assign_teacher_to_class_group", { classGroupId, subjectId, teacherId });
      }
    }
  }
  for (const block of spec.blocked ?? []) {
    const slot = school.bellSchedule.find(
      (candidate) => candidate.dayOfWeek === block.day && candidate.startTime === block.start,
    );
    if (!slot) throw new Error(`${spec.name}: no time slot on ${block.day} at ${block.start}`);
    await change("set_teacher_slot_avoidance", {
      teacherId: find("teachers", "fullName", block.teacher).id,
      timeSlotId: slot.id,
      level: "Blocked",
    });
  }
  return {
    id,
    teacherId: (fullName) => find("teachers", "fullName", fullName).id,
    groupId: (name) => find("classGroups", "name", name).id,
  };
}

// Makes the school the current one, with the interface in English, and
// opens the optimizer page from the sidebar.
export async function openOptimizerOn(app, schoolId) {
  await app.execute(`localStorage.setItem("quorvel.language", "en");`);
  await openSchool(app, schoolId);
  await openPage(app, "/optimizer");
  await waitFor(() => app.execute(`return document.querySelector(".solver-panel, .sp-card") !== null;`), {
    what: "the optimizer page with the school",
  });
}

// Waits until the run button can be pressed: the pre-flight check is over.
export const runButtonReady = (app) =>
  waitFor(() => app.execute(`const run = document.querySelector(".solver-run"); return run && !run.disabled;`), {
    what: "the run button after the pre-flight check",
  });

export const textOf = (app, selector) =>
  app.execute(`return document.querySelector(arguments[0])?.textContent ?? null;`, [selector]);

// The outcome of the run the card shows, once it has one.
export const outcomeShown = (app) =>
  app.execute(`return document.querySelector('[data-testid="progress-card"]')?.dataset.outcome ?? null;`);
