// Every page, in each language, at 1280×800 and the largest text size, over
// a school whose names are as long as a real school's: a text the page cuts
// ends in an ellipsis that shows. (An ellipsis shows only on a box that lays
// out its own text: a button's or a row's text cut by the row's own rule
// reads as whole.) That each one shows whole on hover and on focus is
// readable_pages' test.

import assert from "node:assert/strict";

import { inPage, showPage, untilPage } from "../support/interface.mjs";
import { buildLongNamesSchool, openStoredRoster } from "../support/long_names_school.mjs";
import { openSchool } from "../support/schools.mjs";
import { pageSuite } from "../support/suite.mjs";

let fixture;
const suite = pageSuite({
  setUp: async (app) => {
    fixture = await buildLongNamesSchool(app);
  },
});

const PAGES = [
  "/overview", "/bell-schedule", "/departments", "/teachers", "/subjects", "/rooms", "/classes", "/assignments",
  "/complementaries", "/simultaneous", "/follows", "/tuning", "/pins", "/optimizer", "/results", "/events",
  "/settings",
];

// The texts cut without an ellipsis that shows: what clips its overflow
// sideways holds more text than it shows, and either has no ellipsis or
// lays its text out as a row.
const CUT_WITHOUT_ELLIPSIS = `
  return all("body *").filter((element) => {
    if (element.closest(".page-layer:not(.is-incoming)") || !element.checkVisibility()) return false;
    const style = getComputedStyle(element);
    if (!["hidden", "clip"].includes(style.overflowX) || element.scrollWidth <= element.clientWidth) return false;
    if (element.textContent.trim() === "") return false;
    return style.textOverflow !== "ellipsis" || /flex|grid/.test(style.display);
  }).map((element) => (element.className || element.tagName) + ": " + element.textContent.trim().slice(0, 60));`;

for (const language of ["es", "ca", "en"]) {
  suite.test(`in "${language}", every cut text on every page ends in an ellipsis`, async (app) => {
    await openSchool(app, fixture, { language, textSize: "xl", size: { width: 1280, height: 800 } });
    const found = {};
    for (const path of PAGES) {
      await showPage(app, path);
      if (path === "/results") {
        // The stored roster opened into the grid, in each of its views.
        await openStoredRoster(app);
        for (const pill of await inPage(app, `return all(".results-toolbar .results-pill", page()).map((p) => p.textContent);`)) {
          await inPage(app, `withText(".results-toolbar .results-pill", arguments[0], page()).click();`, [pill]);
          await untilPage(app, `return withText(".results-pill.is-active", arguments[0], page()) !== undefined;`, [pill]);
          found[`${path} ${pill}`] = await inPage(app, CUT_WITHOUT_ELLIPSIS);
        }
      }
      found[path] = await inPage(app, CUT_WITHOUT_ELLIPSIS);
    }
    await inPage(app, `document.querySelector('[data-testid="school-switcher"]').click();`);
    await untilPage(app, `return document.querySelector(".switcher-dropdown") !== null;`);
    found.switcher = await inPage(app, CUT_WITHOUT_ELLIPSIS);
    await inPage(app, `document.querySelector('[data-testid="school-switcher"]').click();`);

    const faults = Object.entries(found).filter(([, texts]) => texts.length > 0);
    assert.deepEqual(Object.fromEntries(faults), {});
  });
}
