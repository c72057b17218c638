// Every page in the smallest window the program allows, 1200×720, in each
// language at the default and at the largest text size, over a school whose
// names are as long as a real school's: nothing scrolls sideways (at the
// largest size a table may scroll inside its own box), the page's head, its
// controls and each row's actions lie within the window, and the sidebar
// shows the current page's entry. Assignments and Subjects are seen with
// their groups open (Assignments with a block's editor and the new-block
// form too), Results in each of its views, and the school switcher and the
// pages' dialogs open. A dialog scrolls in one box.
//
// Then, chosen in the switcher, the demo school, whose load formulas, turns
// and names are a real school's: at the largest size its Teachers page fits
// with every row's delete button in its panel and names broken only between
// words, and its activities' names and participants show whole in 1280×800
// and 1366×768; at the default size a block's name keeps its first 24
// letters and a teacher's its first 18, a class group's head sticks right
// under the top bar and a department's right under Subjects' toolbar, every
// text of Assignments shows whole in 1366×768 and 1440×900, and every
// activity's name and participants in 1440×900.

import assert from "node:assert/strict";

import { inPage, resizeWindow, showPage, untilPage } from "../support/interface.mjs";
import {
  DEPARTMENT,
  OTHER_SCHOOL,
  TEACHERS,
  buildLongNamesSchool,
  openStoredRoster,
} from "../support/long_names_school.mjs";
import { DEMO_SCHOOL, createSchool, openSchool } from "../support/schools.mjs";
import { pageSuite } from "../support/suite.mjs";

const WINDOW = { width: 1200, height: 720 };

// Beside the long names: a teacher and a subject in a long department, a
// co-teacher, a shape in fixed blocks, a second class group sharing a
// simultaneous group, a follows group, two complementary activities (one
// that warns), two turns and a second school in the switcher.
let fixture;
// Only where things come to rest is looked at, so pages and dialogs arrive
// without their motion.
const suite = pageSuite({
  keep: [DEMO_SCHOOL],
  reducedMotion: true,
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
// - the current page's entry hidden in the sidebar's scrolling list;
// - a dialog that scrolls in more than one box (a scrollbar beside another).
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

  if (scope === "dialog") {
    const scrolling = [root, ...all("*", root)].filter((element) =>
      ["auto", "scroll"].includes(getComputedStyle(element).overflowY) && element.scrollHeight > element.clientHeight + 1);
    if (scrolling.length > 1) faults.push("scrolls in " + scrolling.map(name).join(" and "));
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
    const demoPart = textSize === "xl" ? "the demo school's teachers fit it" : "the demo school's names have their room";
    suite.test(`in "${language}" at the ${size} text size, every page fits a ${WINDOW.width}×${WINDOW.height} window and ${demoPart}`, async (app) => {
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

      // The demo school, chosen in the switcher.
      await inPage(app, `withText(".switcher-name", arguments[0]).click();`, [DEMO_SCHOOL]);
      await untilPage(
        app,
        `return document.querySelector(".switcher-dropdown") === null
          && document.querySelector('[data-testid="school-switcher"]').textContent.includes(arguments[0]);`,
        [DEMO_SCHOOL],
        "the demo school chosen",
      );
      Object.assign(found, textSize === "xl" ? await demoTeachersFaults(app) : await demoNamesFaults(app));

      const faults = Object.entries(found).filter(([, list]) => list.length > 0);
      assert.deepEqual(Object.fromEntries(faults), {});
    });
  }
}

// What of the Teachers page does not hold: a row's delete button out of its
// panel, a name broken inside a word (a word laid out on two lines has a
// box on each).
const TEACHERS_HELD = `
  const panel = page().querySelector(".teacher-table").closest(".panel").getBoundingClientRect();
  const faults = [];
  for (const row of all(".teacher-table tbody tr", page())) {
    const name = row.querySelector("td:first-child .editable");
    const remove = row.querySelector("td:last-child button").getBoundingClientRect();
    if (remove.left < panel.left - 1 || remove.right > panel.right + 1) faults.push(name.textContent + ": delete out of the panel");
    const text = name.firstChild;
    let at = 0;
    for (const word of text.data.split(" ")) {
      const range = document.createRange();
      range.setStart(text, at);
      range.setEnd(text, at + word.length);
      if (new Set([...range.getClientRects()].map((box) => Math.round(box.top))).size > 1) faults.push(name.textContent + ": broken in " + word);
      at += word.length + 1;
    }
  }
  return faults;`;

// The cut texts, among those the selector finds, that hide some of their
// text, or, with a count, some of their first count letters. A text on one
// line shows its letters up to the ellipsis; one clamped to a number of
// lines fills all but the last with whole words, as lines break, and the
// last up to the ellipsis. The letters are measured in the element's own
// font against its content box: a text range stops at the ellipsis, and the
// computed `font` shorthand is empty here.
const HIDDEN = `
  const [selector, letters] = arguments;
  const context = document.createElement("canvas").getContext("2d");
  const shown = (element) => {
    const style = getComputedStyle(element);
    context.font = [style.fontStyle, style.fontWeight, style.fontSize, style.fontFamily].join(" ");
    const fits = (text, after = "") => context.measureText(text + after).width
      <= element.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight) + 0.5;
    const text = element.textContent;
    let at = 0;
    for (let line = 1; line < (parseInt(style.webkitLineClamp, 10) || 1); line++) {
      if (fits(text.slice(at))) return text.length;
      let end = text.indexOf(" ", at + 1);
      if (end < 0) return at;
      for (let next = text.indexOf(" ", end + 1); next > 0 && fits(text.slice(at, next)); next = text.indexOf(" ", next + 1)) end = next;
      at = end + 1;
    }
    if (fits(text.slice(at))) return text.length;
    let count = 0;
    while (fits(text.slice(at, at + count + 1), "…")) count++;
    return at + count;
  };
  return all(selector, page()).filter((element) => getComputedStyle(element).textOverflow === "ellipsis").filter((element) => {
    if (element.scrollWidth <= element.clientWidth && element.scrollHeight <= element.clientHeight) return false;
    return letters === undefined || shown(element) < Math.min(letters, element.textContent.length);
  }).map((element) => element.textContent);`;

// Every class group open, its body grown to its height.
const GROUPS_OPENED = `return all(".collapsible-body", page()).every((body) =>
  body.classList.contains("is-open") && body.getAnimations().length === 0);`;

// With the page scrolled into a collapsible group (the first after the
// first with five rows or more, so that its head and its table's header
// both stick), a gap between what the head sticks under (the top of the
// scrolling frame, or the bottom of the element the selector finds) and the
// head, or between the head and the header.
const STUCK_HEAD = `
  const [under] = arguments;
  const frame = document.querySelector(".app-content");
  const group = all(".collapsible-group", page()).find((group, index) => index > 0 && group.querySelectorAll("tbody tr").length >= 5);
  frame.scrollTop += group.getBoundingClientRect().top - frame.getBoundingClientRect().top + 120;
  const top = under ? page().querySelector(under).getBoundingClientRect().bottom : frame.getBoundingClientRect().top + frame.clientTop;
  const head = group.querySelector(".collapsible-head").getBoundingClientRect();
  const header = group.querySelector("thead th").getBoundingClientRect();
  const gaps = [["the head", head.top - top], ["the header", header.top - head.bottom]];
  return gaps.filter(([, gap]) => Math.abs(gap) > 1).map(([what, gap]) => what + " " + Math.round(gap) + " px below");`;

const BLOCKS = ".block-name, .block-summary, .block-summary .cut-text";
// The teacher and co-teacher labels of the class groups' rows.
const TEACHER_LABELS = ".assignments-table .cell-select .search-select-label";
// Every cut text of Assignments: subjects, blocks and teachers.
const ASSIGNMENT_TEXTS = `${BLOCKS}, .assignments-table .cut-text, ${TEACHER_LABELS}`;
const ACTIVITIES = ".activities-table .cut-text, .activities-table .editable";

// The demo school at the largest text size: its Teachers page in the
// smallest window, then its activities' names and participants in
// 1280×800 and 1366×768.
async function demoTeachersFaults(app) {
  await showPage(app, "/teachers");
  await untilPage(app, PAGE_SETTLED, [], "the page /teachers to settle");
  const found = { "demo /teachers": await inPage(app, FAULTS, ["page", false]), "demo teachers' rows": await inPage(app, TEACHERS_HELD) };
  await showPage(app, "/complementaries");
  await untilPage(app, PAGE_SETTLED, [], "the page /complementaries to settle");
  for (const size of [{ width: 1280, height: 800 }, { width: 1366, height: 768 }]) {
    await resizeWindow(app, size);
    found[`demo activities in ${size.width}×${size.height}`] = await inPage(app, HIDDEN, [ACTIVITIES]);
  }
  return found;
}

// The demo school at the default text size: in the smallest window its
// blocks and teachers keep their first letters under a group's head
// scrolled to, and Subjects' group heads stick right under its toolbar;
// in 1366×768 and 1440×900 every text of Assignments shows whole, and in
// 1440×900 its activities.
async function demoNamesFaults(app) {
  await showPage(app, "/assignments");
  await untilPage(app, PAGE_SETTLED, [], "the page /assignments to settle");
  await inPage(app, EXPAND_ALL.open);
  await untilPage(app, GROUPS_OPENED, [], "every class group open");
  const found = {
    "demo blocks keeping 24 letters": await inPage(app, HIDDEN, [".block-name", 24]),
    "demo teachers keeping 18 letters": await inPage(app, HIDDEN, [TEACHER_LABELS, 18]),
    "demo group head": await inPage(app, STUCK_HEAD),
  };
  for (const size of [{ width: 1366, height: 768 }, { width: 1440, height: 900 }]) {
    await resizeWindow(app, size);
    found[`demo assignments in ${size.width}×${size.height}`] = await inPage(app, HIDDEN, [ASSIGNMENT_TEXTS]);
  }
  await showPage(app, "/complementaries");
  await untilPage(app, PAGE_SETTLED, [], "the page /complementaries to settle");
  found["demo activities in 1440×900"] = await inPage(app, HIDDEN, [ACTIVITIES]);
  await showPage(app, "/subjects");
  await untilPage(app, PAGE_SETTLED, [], "the page /subjects to settle");
  await inPage(app, `all(".collapsible-group.is-collapsed .collapsible-bar", page()).forEach((bar) => bar.click());`);
  await untilPage(app, GROUPS_OPENED, [], "every department open");
  found["demo subjects' group head"] = await inPage(app, STUCK_HEAD, [".subjects-toolbar"]);
  return found;
}
