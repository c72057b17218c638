// Pages as a newcomer reads them, in a small window at the largest text
// size: nothing scrolls sideways, the grid's times stay clear of the cards,
// the on-call card keeps its count and names every teacher on hover and on
// keyboard focus, every cut text ends in an ellipsis and shows whole on the
// first rest of the pointer and on keyboard focus, History says a slot's
// day in Spanish, the elective mark "⧉" is drawn by a font that has it, and
// tooltips close when a dialog covers their element or the page changes
// under a pointer that rests.

import assert from "node:assert/strict";
import { inflateSync } from "node:zlib";

import { waitFor } from "../support/harness.mjs";
import { inPage, showPage, untilPage } from "../support/interface.mjs";
import {
  DEPARTMENT,
  ELECTIVE,
  OTHER_SCHOOL,
  TEACHERS,
  buildLongNamesSchool,
  openStoredRoster,
} from "../support/long_names_school.mjs";
import { createSchool, openSchool } from "../support/schools.mjs";
import { pageSuite } from "../support/suite.mjs";

let fixture;
const suite = pageSuite({
  setUp: async (app) => {
    fixture = await buildLongNamesSchool(app);
    const { departments } = await fixture.run("add_department", { name: DEPARTMENT });
    await fixture.run("set_teacher_department", {
      teacherId: fixture.teacherId(TEACHERS[0].fullName),
      departmentId: departments.find((department) => department.name === DEPARTMENT).id,
    });
    await createSchool(app, OTHER_SCHOOL);
  },
});

const SIZES = [
  { width: 1280, height: 800 },
  { width: 1440, height: 900 },
];

// The school, at the largest text size, in a small window.
const openLargest = (app, { language = "en", size = SIZES[0] } = {}) =>
  openSchool(app, fixture, { language, textSize: "xl", size });

// The elements that scroll sideways: the document, the page's frame and
// anything inside the page shown.
const SIDEWAYS = `
  const scrolls = (element) => ["auto", "scroll"].includes(getComputedStyle(element).overflowX);
  return [document.scrollingElement, document.querySelector(".app-content"), ...all("*", page())]
    .filter((element) => element && element.scrollWidth > element.clientWidth + 1
      && (element === document.scrollingElement || scrolls(element)))
    .map((element) => element.className || element.tagName);`;

async function openGrid(app, mode) {
  if (!(await inPage(app, `return page()?.dataset.page === "/results";`))) await showPage(app, "/results");
  await openStoredRoster(app);
  await inPage(app, `withText(".results-pill", arguments[0], page()).click();`, [mode]);
  await untilPage(app, `return withText(".results-pill.is-active", arguments[0], page()) !== undefined;`, [mode]);
}

// Moves the pointer to the middle of the element the script finds, or to a
// point, and lets it rest there.
async function pointAt(app, target) {
  const point =
    typeof target === "string"
      ? await inPage(
          app,
          `const element = (() => { ${target} })();
           const box = element.getBoundingClientRect();
           return { x: Math.round(box.left + box.width / 2), y: Math.round(box.top + box.height / 2) };`,
        )
      : target;
  await app.session.performActions([
    {
      type: "pointer",
      id: "mouse",
      parameters: { pointerType: "mouse" },
      actions: [{ type: "pointerMove", duration: 0, origin: "viewport", x: point.x, y: point.y }],
    },
  ]);
}

async function press(app, ...keys) {
  const down = keys.map((value) => ({ type: "keyDown", value }));
  const up = keys.toReversed().map((value) => ({ type: "keyUp", value }));
  await app.session.performActions([{ type: "key", id: "keyboard", actions: [...down, ...up] }]);
  await app.session.releaseActions();
}
const TAB = "\uE004";
const SHIFT = "\uE008";

const tooltipText = (app, selector = ".cursor-tooltip") =>
  inPage(app, `return document.querySelector(arguments[0])?.textContent ?? null;`, [selector]);

const STACK_CARD = `return page().querySelector(".on-call-card.is-stack");`;

for (const size of SIZES) {
  suite.test(`Results and Teachers hold at the largest text size at ${size.width}×${size.height}`, async (app) => {
    await openLargest(app, { size });
    await openGrid(app, "By class");
    assert.deepEqual(await inPage(app, SIDEWAYS), [], "nothing on Results scrolls sideways");
    // Each time label ends before the first day's column begins.
    const overlaps = await inPage(
      app,
      `return all("table.results-grid tbody tr", page()).flatMap((row) => {
         const label = row.querySelector("th.results-time");
         const range = document.createRange();
         range.selectNodeContents(label);
         const cell = row.querySelector("td");
         return range.getBoundingClientRect().right > cell.getBoundingClientRect().left ? [label.textContent] : [];
       });`,
    );
    assert.deepEqual(overlaps, []);

    await openGrid(app, "On-call");
    const stack = await inPage(
      app,
      `const card = (() => { ${STACK_CARD} })();
       const more = card.querySelector(".card-more");
       const box = card.getBoundingClientRect();
       const moreBox = more.getBoundingClientRect();
       return { more: more.textContent.trim(), inside: moreBox.width > 0 && moreBox.right <= box.right - 1,
                names: card.querySelector(".card-names .card-text").textContent };`,
    );
    const names = TEACHERS.map((teacher) => teacher.fullName).sort();
    assert.deepEqual(stack, { more: "+1", inside: true, names: names.slice(0, 2).join(", ") });

    await showPage(app, "/teachers");
    await untilPage(app, `return all(".teacher-table tbody tr", page()).length === 3;`);
    assert.deepEqual(await inPage(app, SIDEWAYS), [], "nothing on Teachers scrolls sideways");
    const cut = await inPage(
      app,
      `const input = page().querySelector(".list-filter input");
       const style = getComputedStyle(input);
       const context = document.createElement("canvas").getContext("2d");
       context.font = style.font;
       const room = input.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
       return {
         placeholder: context.measureText(input.placeholder).width > room,
         idCards: all(".teacher-table td .editable.mono", page())
           .filter((cell) => cell.scrollWidth > cell.clientWidth).map((cell) => cell.textContent),
       };`,
    );
    assert.deepEqual(cut, { placeholder: false, idCards: [] });
  });
}

suite.test("the on-call card names every teacher on hover and on keyboard focus", async (app) => {
  await openLargest(app);
  await openGrid(app, "On-call");
  const everyone = ["On call", ...TEACHERS.map((teacher) => teacher.fullName).sort()].join("\n");
  await pointAt(app, STACK_CARD);
  assert.equal(await waitFor(() => tooltipText(app), { what: "the card's tooltip" }), everyone);
  await pointAt(app, { x: 5, y: 5 });
  await waitFor(async () => (await tooltipText(app)) === null, { what: "the tooltip to go with the pointer" });

  // From the mode pill before it, with the keyboard.
  await inPage(app, `withText(".results-pill", "On-call", page()).focus();`);
  await press(app, TAB);
  await untilPage(app, `return document.activeElement === (() => { ${STACK_CARD} })();`);
  assert.equal(await waitFor(() => tooltipText(app), { what: "the tooltip of the focused card" }), everyone);
  await press(app, SHIFT, TAB);
  await waitFor(async () => (await tooltipText(app)) === null, { what: "the tooltip to go with the focus" });
});

// A point where nothing has a tooltip: the top bar's empty end.
const CLEAR = { x: 1180, y: 20 };
const CONTROL = `a[href], button, [role="button"], [tabindex]:not([tabindex="-1"])`;

// The cut text the script finds ends in an ellipsis that shows, and shows
// whole when the pointer first rests on it and when the keyboard reaches its
// control. `tooltipHas(tooltip, whole)` judges the tooltip (by default: the
// whole text and nothing else).
async function showsWhole(app, find, { tooltipHas = (tooltip, whole) => tooltip === whole } = {}) {
  const text = await inPage(
    app,
    `const element = (() => { ${find} })();
     const style = getComputedStyle(element);
     return { whole: element.textContent.replace(/\\s+/g, " ").trim(),
              cut: element.scrollWidth > element.clientWidth,
              ellipsis: style.textOverflow === "ellipsis" && !/flex|grid/.test(style.display) };`,
  );
  assert.deepEqual({ cut: text.cut, ellipsis: text.ellipsis }, { cut: true, ellipsis: true }, `${text.whole}: cut, ending in an ellipsis`);

  await pointAt(app, CLEAR);
  await waitFor(async () => (await tooltipText(app)) === null, { what: "no tooltip" });
  await pointAt(app, find);
  const hovered = await waitFor(() => tooltipText(app), { what: `the tooltip of "${text.whole}" on the first rest` });
  assert.ok(tooltipHas(hovered, text.whole), `hovered "${text.whole}": ${hovered}`);
  await pointAt(app, CLEAR);
  await waitFor(async () => (await tooltipText(app)) === null, { what: "the tooltip to go with the pointer" });

  // Away from the control and back, with the keyboard.
  const control = `return (() => { ${find} })().closest(arguments[0]);`;
  await inPage(app, `(() => { ${control} })().focus();`, [CONTROL]);
  await press(app, SHIFT, TAB);
  await press(app, TAB);
  await untilPage(app, `return document.activeElement === (() => { ${control} })();`, [CONTROL]);
  const focused = await waitFor(() => tooltipText(app), { what: `the tooltip of "${text.whole}" on keyboard focus` });
  assert.ok(tooltipHas(focused, text.whole), `focused "${text.whole}": ${focused}`);
  await inPage(app, `document.activeElement.blur();`);
  await waitFor(async () => (await tooltipText(app)) === null, { what: "the tooltip to go with the focus" });
}

suite.test("every cut text ends in an ellipsis and shows whole on the first rest and on focus", async (app) => {
  await openLargest(app, { language: "es" });

  await showPage(app, "/teachers");
  await showsWhole(app, `return withText(".teacher-table .search-select-label", ${JSON.stringify(DEPARTMENT)}, page());`);

  await inPage(app, `document.querySelector('[data-testid="school-switcher"]').click();`);
  await showsWhole(app, `return withText(".switcher-name .cut-text", ${JSON.stringify(OTHER_SCHOOL)});`);
  await inPage(app, `document.querySelector('[data-testid="school-switcher"]').click();`);
  await untilPage(app, `return document.querySelector(".switcher-dropdown") === null;`);

  await openGrid(app, "Por grupo");
  const line = `return all(".roster-card .card-text", page()).find((text) => text.scrollWidth > text.clientWidth);`;
  // The card's title names everything its lines cut, one per line.
  await showsWhole(app, line, { tooltipHas: (tooltip, whole) => tooltip.split("\n").includes(whole) });

  await openGrid(app, "Guardias");
  const names = `return page().querySelector(".on-call-card.is-stack .card-names .card-text");`;
  const everyone = ["Guardia", ...TEACHERS.map((teacher) => teacher.fullName).sort()].join("\n");
  await showsWhole(app, names, { tooltipHas: (tooltip) => tooltip === everyone });

  // A 1280×800 screen less a desktop's top panel: the sidebar's links
  // scroll, and their scroll bar cuts the longer labels.
  await app.session.setWindowRect({ width: 1280, height: 768 });
  await untilPage(app, `return innerHeight === 768;`);
  const cut = await untilPage(app, `const cut = all(".sidebar-link-label").filter((label) => label.scrollWidth > label.clientWidth)
    .map((label) => label.textContent); return cut.length > 0 && cut;`);
  for (const label of cut) {
    await showsWhole(app, `return withText(".sidebar-link-label", ${JSON.stringify(label)});`);
  }
});

suite.test("a tooltip closes when a dialog covers its element or the page changes", async (app) => {
  await openLargest(app);
  await openGrid(app, "On-call");
  await pointAt(app, STACK_CARD);
  await waitFor(() => tooltipText(app), { what: "the card's tooltip" });
  // The card opens its detail dialog; the pointer does not move.
  await inPage(app, `(() => { ${STACK_CARD} })().click();`);
  await untilPage(app, `return dialog()?.querySelector(".detail-dialog-title") != null;`);
  await waitFor(async () => (await tooltipText(app)) === null, { what: "the tooltip under the dialog to close" });
  await press(app, "\uE00C");
  await untilPage(app, `return dialog() === undefined;`);

  // A card's title, whole: the room's full name, which the card cuts.
  await openGrid(app, "By class");
  const rooms = fixture.school.rooms.map((room) => room.name);
  const roomCard = `return all(".roster-card", page()).find((card) => all(".card-people .card-text", card).some((text) => text.scrollWidth > text.clientWidth));`;
  const room = await inPage(app, `const card = (() => { ${roomCard} })(); return card.title.split("\\n").at(-1);`);
  assert.ok(rooms.includes(room), room);
  await pointAt(app, roomCard);
  const title = await waitFor(() => tooltipText(app, ".title-tooltip"), { what: "the card's title tooltip" });
  assert.ok(title.split("\n").includes(room), title);
  // Another page, reached without moving the pointer.
  await inPage(app, `document.querySelector('a.sidebar-link[href="/teachers"]').click();`);
  await untilPage(app, `return page()?.dataset.page === "/teachers";`);
  await waitFor(async () => (await tooltipText(app, ".title-tooltip")) === null, {
    what: "the title tooltip to close with its page",
  });
});

suite.test("History says a slot's day in Spanish", async (app) => {
  await openLargest(app, { language: "es" });
  await showPage(app, "/events");
  const feed = await untilPage(
    app,
    `const text = page().textContent; return text.includes("08:00–08:55") ? text : null;`,
  );
  assert.match(feed, /Jueves 08:00–08:55/);
  assert.doesNotMatch(feed, /Thursday/);
});

// The code points a WOFF font maps (its formats 4 and 12), of those asked.
function mapped(font, wanted) {
  let cmap;
  for (let table = 0; table < font.readUInt16BE(12); table += 1) {
    const entry = 44 + table * 20;
    if (font.toString("latin1", entry, entry + 4) !== "cmap") continue;
    const [offset, stored, length] = [4, 8, 12].map((at) => font.readUInt32BE(entry + at));
    const data = font.subarray(offset, offset + stored);
    cmap = stored < length ? inflateSync(data) : data;
  }
  const ranges = [];
  for (let record = 0; record < cmap.readUInt16BE(2); record += 1) {
    const at = cmap.readUInt32BE(8 + record * 8);
    const format = cmap.readUInt16BE(at);
    if (format === 4) {
      const segments = cmap.readUInt16BE(at + 6) / 2;
      for (let s = 0; s < segments; s += 1) {
        ranges.push([cmap.readUInt16BE(at + 16 + segments * 2 + s * 2), cmap.readUInt16BE(at + 14 + s * 2)]);
      }
    } else if (format === 12) {
      for (let g = 0; g < cmap.readUInt32BE(at + 12); g += 1) {
        ranges.push([cmap.readUInt32BE(at + 16 + g * 12), cmap.readUInt32BE(at + 20 + g * 12)]);
      }
    }
  }
  return wanted.filter((point) => ranges.some(([first, last]) => point >= first && point <= last));
}

suite.test('the elective mark "⧉" is drawn by a loaded font that has it', async (app) => {
  await openLargest(app);
  await showPage(app, "/simultaneous");
  await inPage(app, `named("New group", page()).click();`);
  await untilPage(app, `return named("+ Add member", page()) !== undefined;`);
  await inPage(app, `named("+ Add member", page()).click();`);
  await untilPage(app, `return withText('[role="option"]', arguments[0]) !== undefined;`, [`⧉ ${ELECTIVE}`]);

  const face = await waitFor(
    () =>
      inPage(
        app,
        `const face = [...document.fonts].find((f) => f.family.replace(/"/g, "") === "Noto Sans Math");
         if (face?.status !== "loaded") return null;
         const rule = [...document.styleSheets].flatMap((sheet) => [...sheet.cssRules])
           .find((r) => r instanceof CSSFontFaceRule && r.style.getPropertyValue("font-family").includes("Noto Sans Math"));
         const option = withText('[role="option"]', arguments[0]);
         return { range: face.unicodeRange, src: /url\\("?([^")]+)"?\\)/.exec(rule.style.getPropertyValue("src"))[1],
                  family: getComputedStyle(option).fontFamily };`,
        [`⧉ ${ELECTIVE}`],
      ),
    { what: "the symbols face to load" },
  );
  assert.equal(face.range.toUpperCase(), "U+29C9");
  assert.match(face.family, /Noto Sans Math/);
  const bytes = await app.executeAsync(
    `const [src, done] = arguments;
     fetch(src).then((response) => response.arrayBuffer()).then((buffer) => {
       let text = "";
       for (const byte of new Uint8Array(buffer)) text += String.fromCharCode(byte);
       done(btoa(text));
     }, (error) => done("failed: " + error));`,
    [face.src],
  );
  assert.deepEqual(mapped(Buffer.from(bytes, "base64"), [0x29c9]), [0x29c9]);
});
