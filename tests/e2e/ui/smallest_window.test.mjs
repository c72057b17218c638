// Every page in the smallest window the program allows, 1200×720, in each
// language at the default and at the largest text size, over a school whose
// names are as long as a real school's: nothing scrolls sideways (at the
// largest size a table may scroll inside its own box), the page's head, its
// controls and each row's actions lie within the window, and the sidebar
// shows the current page's entry. Assignments and Subjects are seen with
// their groups open (Assignments with a block's editor and the new-block
// form too), Results in each of its views, and the school switcher and the
// pages' dialogs open.

import assert from "node:assert/strict";

import { waitFor } from "../support/harness.mjs";
import { inPage, showPage, untilPage } from "../support/interface.mjs";
import {
  DEPARTMENT,
  OTHER_SCHOOL,
  TEACHERS,
  buildLongNamesSchool,
  openStoredRoster,
} from "../support/long_names_school.mjs";
import { createSchool, openSchool } from "../support/schools.mjs";
import { pageSuite } from "../support/suite.mjs";

const WINDOW = { width: 1200, height: 720 };

// Beside the long names: a teacher and a subject in a long department, a
// co-teacher, a shape in fixed blocks, a second class group sharing a
// simultaneous group, a follows group, two complementary activities (one
// that warns), two turns and a second school in the switcher.
let fixture;
const suite = pageSuite({
  setUp: async (app) => {
    fixture = await buildLongNamesSchool(app);
    const { run, school } = fixture;
    const subject = (name) => school.subjects.find((candidate) => candidate.name === name).id;
    const teachers = TEACHERS.map((teacher) => fixture.teacherId(teacher.fullName));
    const first = fixture.groupId("1r ESO A");

    const { departments } = await run("add_department", { name: DEPARTMENT });
    await run("set_teacher_department", { teacherId: teachers[0], departmentId: departments[0].id });
    await run("set_subject_department", { subjectId: subject("Ciències Naturals"), departmentId: departments[0].id });
    await run("assign_co_teacher_to_class_group", {
      classGroupId: first, subjectId: subject("Ciències Naturals"), coTeacherId: teachers[1],
    });
    await run("set_subject_requirement_block_pattern", {
      classGroupId: first,
      subjectId: subject("Llengua i Literatura"),
      blockPattern: { kind: "fixedBlocks", blocks: [2, 1, 1], gaps: [1, 0] },
    });

    const { classGroups } = await run("add_class_group", { name: "1r ESO B", numberOfStudents: 24 });
    const second = classGroups.find((group) => group.name === "1r ESO B").id;
    await run("assign_weekly_subject_requirement", { classGroupId: second, subjectId: subject("Matemàtiques"), weeklySlots: 4 });
    const lesson = (classGroupId, name) => ({ kind: "requirement", classGroupId, subjectId: subject(name) });
    await run("add_simultaneous_group", {
      name: "Matemàtiques desdoblades de primer d'ESO",
      members: [lesson(first, "Matemàtiques"), lesson(second, "Matemàtiques")],
    });
    await run("add_follows_group", {
      name: "Ciències Naturals abans de Llengua i Literatura",
      before: lesson(first, "Ciències Naturals"),
      after: lesson(first, "Llengua i Literatura"),
      allowBreak: false,
    });

    await run("create_complementary_activity", {
      name: "Coordinació de la Comissió de Convivència i Igualtat", code: "CCI", weeklyHours: 1,
      allTeachers: false, teacherIds: teachers, together: true, countsAsTeachingLoad: true,
    });
    await run("create_complementary_activity", {
      name: "Atenció a famílies", code: "AF", weeklyHours: 1,
      allTeachers: true, teacherIds: [], together: true, countsAsTeachingLoad: false,
    });

    for (const [name, early] of [["Torn de matí", true], ["Torn de vesprada i guàrdies de pati", false]]) {
      const { turns, bellSchedule } = await run("add_turn", { name });
      await run("set_time_slots_turn", {
        timeSlotIds: bellSchedule.filter((slot) => slot.startTime < "10:00" === early).map((slot) => slot.id),
        turnId: turns.find((turn) => turn.name === name).id,
      });
    }
    await createSchool(app, OTHER_SCHOOL);
  },
});

// What does not fit, in the page shown, the open dialog or another element
// (the switcher's drop-down), as texts naming the elements:
// - anything that scrolls sideways: the document, the app's content frame,
//   or the element or anything in it (at the largest text size, a table's
//   own box, the table its child, may);
// - the page's head or a control out of the frame (the content frame for a
//   page, the window otherwise) or out of a box of the scope that clips it;
//   inside a table's own box, only the controls of a row's last cell;
// - the current page's entry hidden in the sidebar's scrolling list.
const FAULTS = `
  const [scope, tableBoxes] = arguments;
  const root = scope === "page" ? page() : scope === "dialog" ? dialog() : document.querySelector(scope);
  const frame = scope === "page" ? document.querySelector(".app-content") : document.documentElement;
  const name = (element) => (element.getAttribute("class") || element.tagName.toLowerCase()).split(" ")[0];
  const scrolls = (element) => ["auto", "scroll"].includes(getComputedStyle(element).overflowX);
  const tableBox = (element) => tableBoxes && scrolls(element) && [...element.children].some((child) => child.tagName === "TABLE");
  const faults = [];

  for (const element of new Set([document.scrollingElement, frame, root, ...all("*", root)])) {
    const sideways = element.scrollWidth > element.clientWidth + 1;
    if (sideways && (element === document.scrollingElement || scrolls(element)) && !tableBox(element)) {
      faults.push(name(element) + " scrolls sideways");
    }
  }

  const frameBox = frame.getBoundingClientRect();
  const reach = all('.page-head, button, input, select, textarea, a[href], [tabindex]:not([tabindex="-1"])', root)
    .filter((element) => element.checkVisibility() && element.getBoundingClientRect().width > 0);
  for (const element of reach) {
    let [left, right] = [frameBox.left + frame.clientLeft, frameBox.left + frame.clientLeft + frame.clientWidth];
    let inTableBox = false;
    for (let box = element.parentElement; box && box !== root.parentElement; box = box.parentElement) {
      if (getComputedStyle(box).overflowX === "visible") continue;
      inTableBox ||= tableBox(box);
      const clip = box.getBoundingClientRect();
      [left, right] = [Math.max(left, clip.left), Math.min(right, clip.right)];
    }
    if (inTableBox && !element.closest("tbody tr > td:last-child")) continue;
    const { left: from, right: to } = element.getBoundingClientRect();
    if (from < left - 1 || to > right + 1) {
      const label = element.getAttribute("aria-label") ?? element.textContent.trim();
      faults.push(name(element) + " out of reach: " + label.slice(0, 40));
    }
  }

  const list = document.querySelector(".sidebar-links");
  const entry = list.querySelector(".sidebar-link.is-active");
  if (entry) {
    const [shown, place] = [list.getBoundingClientRect(), entry.getBoundingClientRect()];
    if (place.top < shown.top - 1 || place.bottom > shown.bottom + 1) faults.push("the sidebar hides " + entry.textContent.trim());
  }
  return faults;`;

// The page shown has ended its slide in (a scaled page would hide what it
// overflows by); the dialog open has ended its entrance.
const PAGE_SETTLED = `return document.querySelector(".page-stage.is-transitioning") === null
  && page().getAnimations().every((animation) => animation.playState === "finished");`;
const DIALOG_SETTLED = `return dialog() !== undefined
  && dialog().getAnimations().every((animation) => animation.playState === "finished");`;

// Each page with what a user opens on it: a script that opens it (and is
// run once), the condition it waits for, and the selectors of what opens
// each of the page's dialogs.
const EXPAND_ALL = {
  open: `page().querySelector(".expand-all").click();`,
  until: `return page().querySelector(".collapsible-group.is-collapsed") === null;`,
};
const PAGES = [
  { path: "/overview" },
  { path: "/bell-schedule", dialogs: [".page-actions button"] },
  { path: "/departments", dialogs: ["button.icon-danger"] },
  { path: "/teachers", dialogs: [".load-tag.load-total", ".avoid-summary"] },
  { path: "/subjects", ...EXPAND_ALL, dialogs: [".setup-add-body button"] },
  { path: "/rooms", dialogs: [".setup-add-body button"] },
  { path: "/classes", dialogs: [".panel-head button", ".class-available"] },
  {
    path: "/assignments",
    ...EXPAND_ALL,
    then: {
      open: `all("button.block-toggle", page()).forEach((toggle) => toggle.click());
             page().querySelector(".assignments-adder > button.outline").click();`,
      until: `return all(".block-editor", page()).length === all("button.block-toggle", page()).length
        && page().querySelector(".new-block-form") !== null;`,
    },
    dialogs: ["button.danger"],
  },
  { path: "/complementaries", dialogs: [".panel-head button", ".activity-participants"] },
  { path: "/simultaneous" },
  { path: "/follows" },
  { path: "/tuning" },
  { path: "/pins" },
  {
    path: "/optimizer",
    until: `return page().querySelector('[data-testid="preflight-panel"].is-passed, [data-testid="issues-panel"]') !== null;`,
  },
  { path: "/results" },
  { path: "/events", until: `return page().querySelector(".feed-sentence") !== null;` },
  { path: "/settings" },
];

async function press(app, key) {
  await app.session.performActions([
    { type: "key", id: "keyboard", actions: [{ type: "keyDown", value: key }, { type: "keyUp", value: key }] },
  ]);
  await app.session.releaseActions();
}
const ESCAPE = "\uE00C";

// Opens the dialog the selector's element opens, notes what of it does not
// fit, and closes it with Escape.
async function dialogFaults(app, selector, tableBoxes) {
  await inPage(app, `page().querySelector(arguments[0]).click();`, [selector]);
  await untilPage(app, DIALOG_SETTLED, [], `the dialog of ${selector}`);
  const faults = await inPage(app, FAULTS, ["dialog", tableBoxes]);
  await press(app, ESCAPE);
  await untilPage(app, `return dialog() === undefined;`, [], `the dialog of ${selector} to close`);
  return faults;
}

// The stored roster opened into the grid, in each view, and a card's dialog.
async function resultsFaults(app, tableBoxes) {
  const found = {};
  await openStoredRoster(app);
  for (const pill of await inPage(app, `return all(".results-toolbar .results-pill", page()).map((p) => p.textContent);`)) {
    await inPage(app, `withText(".results-toolbar .results-pill", arguments[0], page()).click();`, [pill]);
    await untilPage(app, `return withText(".results-pill.is-active", arguments[0], page()) !== undefined;`, [pill]);
    found[`/results ${pill}`] = await inPage(app, FAULTS, ["page", tableBoxes]);
  }
  found["/results card"] = await dialogFaults(app, "table.results-grid .roster-card", tableBoxes);
  return found;
}

for (const textSize of ["md", "xl"]) {
  for (const language of ["es", "ca", "en"]) {
    const size = textSize === "md" ? "default" : "largest";
    suite.test(`in "${language}" at the ${size} text size, every page fits a ${WINDOW.width}×${WINDOW.height} window`, async (app) => {
      const tableBoxes = textSize === "xl";
      await openSchool(app, fixture, { language, textSize, size: WINDOW });

      const found = {};
      for (const { path, open, until, then, dialogs = [] } of PAGES) {
        await showPage(app, path);
        await untilPage(app, PAGE_SETTLED, [], `the page ${path} to settle`);
        for (const step of [{ open, until }, then ?? {}]) {
          if (step.open) await inPage(app, step.open);
          if (step.until) await untilPage(app, step.until, [], `the page ${path} opened`);
        }
        if (path === "/results") Object.assign(found, await resultsFaults(app, tableBoxes));
        else found[path] = await inPage(app, FAULTS, ["page", tableBoxes]);
        for (const selector of dialogs) {
          found[`${path} dialog of ${selector}`] = await dialogFaults(app, selector, tableBoxes);
        }
      }

      const switcher = `document.querySelector('[data-testid="school-switcher"]').click();`;
      await inPage(app, switcher);
      await untilPage(app, `return document.querySelector(".switcher-dropdown") !== null;`);
      found.switcher = await inPage(app, FAULTS, [".switcher-dropdown", tableBoxes]);
      await inPage(app, switcher);
      await waitFor(() => inPage(app, `return document.querySelector(".switcher-dropdown") === null;`), {
        what: "the switcher to close",
      });

      const faults = Object.entries(found).filter(([, list]) => list.length > 0);
      assert.deepEqual(Object.fromEntries(faults), {});
    });
  }
}
