// The program's commands from the page, over one start on a fresh data
// directory: the demo school is there, and an optimizer run streams its
// progress to the page while it runs.

import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { startApp, waitFor } from "../support/harness.mjs";

let app;
before(async () => {
  app = await startApp();
});
after(() => app?.stop());

test("a fresh data directory lists the demo school", async () => {
  const schools = await app.invoke("list_schools");
  assert.deepEqual(schools, [{ id: "1ed7c0de-7e2b-4c00-a01e-000000000001", name: "IES Ejemplo" }]);
  const demo = await app.invoke("get_school", { id: schools[0].id });
  assert.ok(demo.classGroups.length > 0 && demo.teachers.length > 0);
});

test("a run started by invoke streams its progress and activity to the page", async () => {
  const { id } = await app.invoke("create_school", { name: "Streamed" });
  let school;
  const change = async (command, args) => (school = await app.invoke(command, { schoolId: id, ...args }));
  for (const [startTime, endTime] of [["08:00", "09:00"], ["09:00", "10:00"]]) {
    await change("add_time_slot_to_days", {
      days: ["Monday", "Tuesday", "Wednesday"],
      startTime,
      endTime,
      onCallTeachersRequired: 0,
      kind: "Class",
    });
  }
  await change("create_subject", { name: "Maths" });
  await change("add_teacher", { idCard: "T1", fullName: "Ana Gil" });
  await change("add_room", { name: "A1", capacity: 30, subjectIds: [] });
  await change("add_class_group", { name: "1A", numberOfStudents: 25 });
  const [classGroupId, subjectId, teacherId] = [school.classGroups[0].id, school.subjects[0].id, school.teachers[0].id];
  await change("assign_weekly_subject_requirement", { classGroupId, subjectId, weeklySlots: 3 });
  await change("assign_teacher_to_class_group", { classGroupId, subjectId, teacherId });

  const outcome = await app.executeAsync(
    `const [schoolId, done] = arguments;
     const bridge = window.__QUORVEL__;
     const streamed = (window.__streamed = { progress: [], activity: [] });
     const onProgress = new bridge.Channel();
     onProgress.onmessage = (message) => streamed.progress.push(message);
     const onActivity = new bridge.Channel();
     onActivity.onmessage = (message) => streamed.activity.push(message);
     bridge.invoke("run_optimizer", { schoolId, maxSeconds: 20, onProgress, onActivity })
       .then((answer) => done({ answer }), (error) => done({ error }));`,
    [id],
  );
  assert.equal(outcome.error, undefined, JSON.stringify(outcome.error));
  assert.equal(outcome.answer.metadata.status, "Optimal");
  assert.equal(outcome.answer.assignments.length, 3);

  // A run closes with its rosterFound activity; by then every progress
  // message was sent before it.
  const streamed = await waitFor(
    () => app.execute(`const s = window.__streamed; return s.activity.some((a) => a.kind === "rosterFound") && s;`),
    { what: "the run's last activity" },
  );
  assert.ok(streamed.progress.length > 0);
  streamed.progress.forEach((progress, index) => assert.equal(progress.solutionIndex, index + 1));
  assert.equal(streamed.activity.at(-1).kind, "rosterFound");
  assert.deepEqual(await app.invoke("get_saved_roster", { schoolId: id }), outcome.answer);
});
