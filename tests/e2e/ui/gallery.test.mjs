// The widget gallery in the real window, in the light and the dark theme:
// what jsdom cannot show (layout, placement, fonts, the theme's colours)
// checked here, and a screenshot of each state for looking at.

import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { startApp, waitFor } from "../support/harness.mjs";

const widgets = [
  "Page", "CreateModal", "EditableText", "EditableNumber", "SearchSelect", "TagSelect", "SortableHeader",
  "ListControls", "ExpandAllToggle", "Stepper", "Switch", "TrashIcon", "CursorTooltip", "Cards",
  "SubjectColorPicker", "BlockPatternEditor", "ElectiveChip",
];
const backgrounds = { light: "rgb(246, 244, 239)", dark: "rgb(20, 22, 26)" };

let app;
before(async () => {
  app = await startApp();
});
after(() => app?.stop());

async function openGallery(theme) {
  await app.execute(`location.href = arguments[0];`, [`quorvel://app/gallery/?theme=${theme}`]);
  await waitFor(
    () =>
      app.execute(
        `return location.pathname === "/gallery/" && document.documentElement.dataset.theme === arguments[0] &&
           document.querySelectorAll("[data-widget]").length > 0;`,
        [theme],
      ),
    { what: `the gallery in the ${theme} theme` },
  );
  // The theme is applied after the stylesheet (the policy admits no inline
  // script here), so the page's colours glide in; read them once settled.
  return app.executeAsync(
    `const done = arguments[0];
     document.fonts.ready
       .then(() => Promise.allSettled(document.getAnimations().map((animation) => animation.finished)))
       .then(() => done({
       widgets: [...document.querySelectorAll("[data-widget]")].map((section) => section.dataset.widget),
       background: getComputedStyle(document.body).backgroundColor,
       plexSans: document.fonts.check('13px "IBM Plex Sans"'),
       plexMono: document.fonts.check('13px "IBM Plex Mono"'),
     }));`,
  );
}

// Opens the popover of the element `selector` names and answers where the
// popover and its anchor lie and what holds the popover.
function openPopover(anchor, popover) {
  return app.executeAsync(
    `const [anchorSelector, popoverSelector, done] = arguments;
     const anchor = document.querySelector(anchorSelector);
     anchor.scrollIntoView({ block: "center" });
     requestAnimationFrame(() => requestAnimationFrame(() => {
       anchor.click();
       requestAnimationFrame(() => {
         const element = document.querySelector(popoverSelector);
         const box = (node) => { const r = node.getBoundingClientRect(); return { top: r.top, bottom: r.bottom, left: r.left, right: r.right, width: r.width }; };
         done(element && {
           anchor: box(anchor),
           popover: box(element),
           window: { width: innerWidth, height: innerHeight },
           inDialog: element.parentElement.tagName === "DIALOG",
         });
       });
     }));`,
    [anchor, popover],
  );
}

test("the gallery shows every widget in the light theme with the bundled fonts", async () => {
  const page = await openGallery("light");
  assert.deepEqual(page.widgets, widgets);
  assert.equal(page.background, backgrounds.light);
  assert.equal(page.plexSans, true);
  assert.equal(page.plexMono, true);
  console.log("screenshot:", await app.screenshot("gallery-light"));
});

test("the gallery shows every widget in the dark theme", async () => {
  const page = await openGallery("dark");
  assert.deepEqual(page.widgets, widgets);
  assert.equal(page.background, backgrounds.dark);
  await app.execute(`document.querySelector('[data-widget="Cards"]').scrollIntoView({ block: "start" });`);
  console.log("screenshot:", await app.screenshot("gallery-dark"));
});

test("a select's popover opens right under its trigger, 300 px wide, inside the window", async () => {
  const placed = await openPopover('[aria-label="Room"]', ".select-popover");
  assert.ok(placed, "the popover opened");
  assert.equal(placed.popover.width, 300);
  assert.equal(placed.popover.left, placed.anchor.left);
  assert.equal(placed.popover.top, placed.anchor.bottom + 4);
  assert.ok(placed.popover.bottom <= placed.window.height - 8);
  assert.equal(placed.inDialog, false);
  console.log("screenshot:", await app.screenshot("gallery-dark-select"));
  await app.execute(`document.dispatchEvent(new MouseEvent("mousedown", { bubbles: true }));`);
  assert.equal(await app.execute(`return document.querySelector(".select-popover") === null;`), true);
});

test("inside the creation dialog a popover lives in the dialog, inside the window", async () => {
  await app.execute(`[...document.querySelectorAll("button")].find((b) => b.textContent === "New room").click();`);
  await waitFor(() => app.execute(`return document.querySelector("dialog.create-dialog[open]") !== null;`), {
    what: "the creation dialog",
  });
  // Until its entrance has played, the dialog is moved and scaled.
  await app.executeAsync(
    `const done = arguments[0];
     const dialog = document.querySelector("dialog.create-dialog");
     Promise.allSettled(dialog.getAnimations().map((animation) => animation.finished)).then(() => done());`,
  );
  const placed = await openPopover("dialog .tag-add", ".select-popover");
  assert.ok(placed, "the popover opened");
  assert.equal(placed.inDialog, true);
  assert.ok(placed.popover.top >= 8 && placed.popover.bottom <= placed.window.height - 8, JSON.stringify(placed));
  console.log("screenshot:", await app.screenshot("gallery-dark-dialog"));
});
