// Schools for the window tests, put in through the program's commands (not
// clicks, unless the clicks are what is tested): the data reset at the start
// of a file, a new school and the calls that fill it, a school built from a
// plain description, the school made the interface's current one, and a
// solve.

import { waitFor } from "./harness.mjs";
import { reload, resizeWindow } from "./interface.mjs";

// The school a first start puts in, as it ships.
export const DEMO_SCHOOL = "IES Ejemplo";

// Removes every school but those named in `keep`, so that a file starts
// from the data it asks for whatever the start-up put in.
export async function removeAllSchools(app, keep = []) {
  for (const { id, name } of await app.invoke("list_schools")) {
    if (!keep.includes(name)) await app.invoke("delete_school", { id });
  }
}

// A new empty school. `run(command, args)` calls a command with the school's
// id added and answers the school as it then is; `school()` fetches it.
export async function createSchool(app, name) {
  const { id } = await app.invoke("create_school", { name });
  return {
    id,
    name,
    run: (command, args = {}) => app.invoke(command, { schoolId: id, ...args }),
    school: () => app.invoke("get_school", { id }),
  };
}

// Polls the school until `check` holds, and answers it.
export function untilSchool(fixture, check, what = "the school to change") {
  return waitFor(async () => {
    const school = await fixture.school();
    return check(school) ? school : null;
  }, { what });
}

// Makes the school the one the interface works on, as a user who picked it
// last finds it at the next start (remembered, then the interface loaded
// again from its first page), with the interface in `language` and, when
// given, at `textSize` in a window of `size` ({width, height}).
export async function openSchool(app, fixture, { language = "en", textSize, size } = {}) {
  if (size) await resizeWindow(app, size);
  const storage = { "quorvel.activeSchoolId": fixture.id, "quorvel.language": language };
  if (textSize) storage["quorvel.textSize"] = textSize;
  await reload(app, storage, { path: "/" });
  await waitFor(
    () =>
      app.execute(
        `return document.querySelector('[data-testid="school-switcher"]')?.textContent.includes(arguments[0]);`,
        [fixture.name],
      ),
    { what: `the school ${fixture.name} to open` },
  );
}

const colors = ["#2f4ea8", "#4a7a3a", "#8a6a1f", "#8b3a2e", "#6b4ea8", "#2e7d8b"];

// Builds a school from a plain description:
//   { name, days, slots: [[start, end]...], subjects: [{name, code}],
//     teachers: [{idCard, fullName}], rooms: [{name, capacity}],
//     groups: [{name, students, lessons: [{subject, slots, teacher?}]}],
//     blocked: [{teacher, day, start}] }
// and answers the school (as createSchool) with lookups of the records it
// made, by name.
export async function buildSchool(app, description) {
  const fixture = await createSchool(app, description.name);
  let school = await fixture.school();
  const change = async (command, args) => (school = await fixture.run(command, args));
  const find = (list, key, value) => {
    const found = school[list].find((record) => record[key] === value);
    if (!found) throw new Error(`${description.name}: no ${list} record with ${key} ${value}`);
    return found;
  };

  for (const [start, end] of description.slots ?? []) {
    await change("add_time_slot_to_days", {
      days: description.days,
      startTime: start,
      endTime: end,
      onCallTeachersRequired: 0,
      kind: "Class",
    });
  }
  for (const [index, subject] of (description.subjects ?? []).entries()) {
    await change("create_subject", { name: subject.name, code: subject.code, color: colors[index % colors.length] });
  }
  for (const teacher of description.teachers ?? []) await change("add_teacher", teacher);
  for (const room of description.rooms ?? []) await change("add_room", { ...room, subjectIds: [] });
  for (const group of description.groups ?? []) {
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
  for (const block of description.blocked ?? []) {
    const slot = school.bellSchedule.find(
      (candidate) => candidate.dayOfWeek === block.day && candidate.startTime === block.start,
    );
    if (!slot) throw new Error(`${description.name}: no time slot on ${block.day} at ${block.start}`);
    await change("set_teacher_slot_avoidance", {
      teacherId: find("teachers", "fullName", block.teacher).id,
      timeSlotId: slot.id,
      level: "Blocked",
    });
  }
  return {
    ...fixture,
    teacherId: (fullName) => find("teachers", "fullName", fullName).id,
    groupId: (name) => find("classGroups", "name", name).id,
  };
}

// Runs the optimizer on the school for at most `maxSeconds`, with channels
// nobody listens to, and answers the settled call: {ok: true, value: the
// roster} or {ok: false, error}.
export function solve(app, schoolId, { maxSeconds = 60 } = {}) {
  return app.executeAsync(
    `const [schoolId, maxSeconds, done] = arguments;
     const bridge = window.__QUORVEL__;
     bridge.invoke("run_optimizer", {
       schoolId, maxSeconds, onProgress: new bridge.Channel(), onActivity: new bridge.Channel(),
     }).then((value) => done({ ok: true, value }), (error) => done({ ok: false, error }));`,
    [schoolId, maxSeconds],
  );
}
