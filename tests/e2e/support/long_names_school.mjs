// A small solved school whose texts are as long as a real school's: names of
// teachers and rooms that do not fit a card, national identity numbers, a
// break whose duty takes three teachers, a Thursday slot a teacher avoids and
// an elective block (added after the solve, which it would not join). For
// the window tests of how pages hold their texts.

import { untilPage } from "./interface.mjs";
import { buildSchool, solve } from "./schools.mjs";

export const WEEKDAYS = ["Monday", "Tuesday", "Wednesday", "Thursday", "Friday"];
export const BREAK = { start: "10:45", end: "11:15" };
export const TEACHERS = [
  { idCard: "T00012345A", fullName: "María del Carmen Fernández-Villaverde" },
  { idCard: "T00067890B", fullName: "José Antonio Martínez-Rodríguez" },
  { idCard: "T00024680C", fullName: "Ana Beatriz Llorente-Sanchis" },
];
export const LAB = "Laboratori de Ciències Naturals i Biologia";
export const ELECTIVE = "Optatives de quart";
// A department and another school, as long as real ones, for the tests that
// add them.
export const DEPARTMENT = "Departament de Ciències Socials, Geografia i Història";
export const OTHER_SCHOOL = "Institut d'Educació Secundària Professor Manuel Sanchis Guarner";

export async function buildLongNamesSchool(app) {
  const [carmen, jose, ana] = TEACHERS.map((teacher) => teacher.fullName);
  const fixture = await buildSchool(app, {
    name: "Institut dels Noms Llargs",
    days: WEEKDAYS,
    slots: [["08:00", "08:55"], ["08:55", "09:50"], ["09:50", "10:45"], ["11:15", "12:10"]],
    subjects: [
      { name: "Ciències Naturals", code: "CN" },
      { name: "Matemàtiques", code: "MAT" },
      { name: "Llengua i Literatura", code: "LLI" },
    ],
    teachers: TEACHERS,
    rooms: [{ name: LAB, capacity: 30 }, { name: "Aula Polivalent del Segon Pis", capacity: 30 }],
    groups: [
      {
        name: "1r ESO A",
        students: 25,
        lessons: [
          { subject: "Ciències Naturals", slots: 4, teacher: carmen },
          { subject: "Matemàtiques", slots: 4, teacher: jose },
          { subject: "Llengua i Literatura", slots: 4, teacher: ana },
        ],
      },
    ],
    blocked: [{ teacher: ana, day: "Thursday", start: "08:00" }],
  });
  await fixture.run("add_time_slot_to_days", {
    days: WEEKDAYS, startTime: BREAK.start, endTime: BREAK.end, onCallTeachersRequired: 0, kind: "Break",
  });
  const solved = await solve(app, fixture.id, { maxSeconds: 60 });
  if (!solved.ok) throw new Error(`the school did not solve: ${JSON.stringify(solved.error)}`);
  const { version } = solved.value;
  // Monday's break duty: all three teachers, put on by hand.
  for (const { fullName } of TEACHERS) {
    await fixture.run("apply_roster_edit", {
      version,
      edit: {
        kind: "assignOnCall",
        slot: { dayOfWeek: "Monday", start: BREAK.start, end: BREAK.end },
        teacherId: fixture.teacherId(fullName),
      },
    });
  }
  const school = await fixture.school();
  await fixture.run("add_elective_block", {
    name: ELECTIVE,
    subjectAssignments: [["Matemàtiques", jose], ["Ciències Naturals", carmen]].map(([name, teacher]) => ({
      subjectId: school.subjects.find((subject) => subject.name === name).id,
      teacherId: fixture.teacherId(teacher),
    })),
    participatingClassGroupIds: [fixture.groupId("1r ESO A")],
    weeklySlotsRequired: 2,
  });
  return { ...fixture, version, school };
}

// On the Results page, the stored roster opened into the grid. The version
// list arrives after the page: a version is opened whenever its button is
// there, until the grid shows.
export function openStoredRoster(app) {
  return untilPage(
    app,
    `if (page().querySelector("table.results-grid .roster-card")) return true;
     page().querySelector(".roster-version-open")?.click();
     return false;`,
    [],
    "the stored roster's grid",
  );
}
