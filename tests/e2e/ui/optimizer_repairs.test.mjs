// A school the real solver cannot complete: the run ends on the nearly
// complete card with its suggested repairs, the search for other fixes lists
// options, and a repair's Apply changes the school.

import assert from "node:assert/strict";

import { waitFor } from "../support/harness.mjs";
import { pressButton, toasts } from "../support/interface.mjs";
import { openOptimizerOn, outcomeShown, runButtonReady } from "../support/optimizer_page.mjs";
import { buildSchool } from "../support/schools.mjs";
import { pageSuite } from "../support/suite.mjs";

const suite = pageSuite();

suite.test("an incomplete roster offers repairs, other fixes, and applies a repair to the school", async (app) => {
  // Three weekly Maths sessions, one slot a day, and their teacher blocked on
  // two of the three days.
  const school = await buildSchool(app, {
    name: "Blocked teacher",
    days: ["Monday", "Tuesday", "Wednesday"],
    slots: [["08:00", "09:00"]],
    subjects: [{ name: "Maths", code: "MAT" }],
    teachers: [{ idCard: "T1", fullName: "Ana Gil" }],
    rooms: [{ name: "A1", capacity: 30 }],
    groups: [{ name: "1A", students: 25, lessons: [{ subject: "Maths", slots: 3, teacher: "Ana Gil" }] }],
    blocked: [
      { teacher: "Ana Gil", day: "Monday", start: "08:00" },
      { teacher: "Ana Gil", day: "Tuesday", start: "08:00" },
    ],
  });
  await openOptimizerOn(app, school);
  await runButtonReady(app);
  await pressButton(app, ".solver-actions", "Run optimizer");

  assert.equal(await waitFor(() => outcomeShown(app), { timeoutMs: 120_000, what: "the end of the run" }), "incomplete");
  // Proven: the week has fewer free slots than lessons, so a rule has to
  // bend; the best roster keeps every lesson and bends both blocks.
  const feed = await app.execute(
    `return {
       proof: document.querySelector('.proof-banner[role="status"]')?.textContent ?? null,
       scores: [...document.querySelectorAll(".scoreboard .score-row")].map((row) => [
         row.querySelector(".score-label").textContent,
         row.querySelector(".score-count").textContent,
         row.classList.contains("is-ok"),
       ]),
     };`,
  );
  assert.deepEqual(feed, {
    proof: "∎Proven, not guessedNo schedule can satisfy every rule of this school — at least one has to bend.",
    scores: [
      ["Sessions placed", "3/3", true],
      ["Teacher blocked slots kept", "0/2", false],
    ],
  });
  const suggested = await app.execute(
    `return [...document.querySelectorAll(".suggested-changes .opt-repair")].map((item) => ({
       kind: item.className.replace("opt-repair opt-repair-", ""),
       text: item.querySelector(".repair-text").textContent,
       apply: item.querySelector("button")?.textContent ?? null,
     }));`,
  );
  assert.ok(suggested.length > 0, "repairs are suggested");
  const unblock = suggested.find((repair) => repair.kind === "unblockTeacherSlot");
  assert.ok(unblock, JSON.stringify(suggested));
  assert.match(unblock.text, /^Unblock Ana Gil — (Monday|Tuesday) 08:00$/);
  assert.equal(unblock.apply, "Apply");
  console.log("screenshot:", await app.screenshot("optimizer-repairs-incomplete"));

  // Other fixes: the first set found is the one already listed.
  await pressButton(app, ".alternatives", "Explore other fixes");
  await waitFor(() => app.execute(`return document.querySelector(".alternatives button") === null;`), {
    timeoutMs: 150_000,
    what: "the end of the exploration",
  });
  const options = await app.execute(
    `return [...document.querySelectorAll(".alternatives .alternative")].map((option) => ({
       title: option.querySelector(".alternative-title").textContent,
       repairs: option.querySelectorAll("li").length,
     }));`,
  );
  assert.ok(options.length >= 1 && options.length <= 2, JSON.stringify(options));
  options.forEach((option, index) => {
    assert.equal(option.title, `Option ${index + 1}`);
    assert.ok(option.repairs > 0);
  });
  console.log("screenshot:", await app.screenshot("optimizer-repairs-options"));

  // Apply: the teacher's block at that slot goes.
  const blocksBefore = (await app.invoke("get_school", { id: school.id })).teacherSlotAvoidances.length;
  await app.execute(
    `const item = [...document.querySelectorAll(".suggested-changes .opt-repair")]
       .find((candidate) => candidate.textContent.startsWith(arguments[0]));
     item.querySelector("button").click();`,
    [unblock.text],
  );
  await waitFor(
    () =>
      app.execute(
        `const item = [...document.querySelectorAll(".suggested-changes .opt-repair")]
           .find((candidate) => candidate.textContent.startsWith(arguments[0]));
         const button = item.querySelector("button");
         return button.textContent === "Applied" && button.disabled;`,
        [unblock.text],
      ),
    { what: "the repair marked applied" },
  );
  await waitFor(
    async () => (await toasts(app)).some((text) => text.includes("Repair applied — run the optimizer again to see the effect")),
    { what: "the toast saying so" },
  );
  const after = await app.invoke("get_school", { id: school.id });
  assert.equal(after.teacherSlotAvoidances.length, blocksBefore - 1);
  console.log("screenshot:", await app.screenshot("optimizer-repairs-applied"));
});
