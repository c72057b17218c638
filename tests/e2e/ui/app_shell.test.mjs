// The interface's frame in the real window, over one data folder and the
// starts of the program it takes: the demo school listed and nothing chosen
// at a first start, the chosen school chosen again after a restart, schools
// created, renamed, copied and deleted from the switcher, the command
// palette driven from the keyboard, preferences in storage applied at the
// next start (the theme before the page's body exists), and the addresses
// that lead elsewhere.

import assert from "node:assert/strict";
import { rmSync } from "node:fs";
import { after, before, test } from "node:test";

import { freshHome, startApp, waitFor } from "../support/harness.mjs";
import { inPage, reload, showPage, startInterface, textsOf, untilPage } from "../support/interface.mjs";

const home = freshHome();
let app;
before(async () => {
  app = await startInterface({ home });
});
after(async () => {
  await app?.stop();
  rmSync(home, { recursive: true, force: true });
});

const DEMO = "IES Ejemplo";
const CONTROL = "\uE009";
const ENTER = "\uE007";
const ARROW_DOWN = "\uE015";

async function restart() {
  await app.stop({ keepHome: true });
  app = await startInterface({ home });
}

const switcherText = () => textsOf(app, '[data-testid="school-switcher"] .switcher-current');
const listedSchools = () => textsOf(app, ".switcher-dropdown .switcher-name");

async function openSwitcher() {
  await inPage(app, `if (document.querySelector(".switcher-dropdown") === null) document.querySelector('[data-testid="school-switcher"]').click();`);
  await untilPage(app, `return document.querySelector(".switcher-dropdown") !== null;`, [], "the school list");
}

// Types into the switcher's open form and submits it once its button allows.
async function submitSwitcherForm(name) {
  await inPage(app, `setValue(document.querySelector(".switcher-form input"), arguments[0]);`, [name]);
  await untilPage(app, `return !document.querySelector(".switcher-form button").disabled;`, [], "the form's button");
  await inPage(app, `document.querySelector(".switcher-form button").click();`);
  await untilPage(app, `return document.querySelector(".switcher-dropdown") === null;`, [], "the switcher to close");
}

async function schoolNames() {
  return (await app.invoke("list_schools")).map((school) => school.name).sort();
}

async function pressKeys(...keys) {
  const actions = [
    ...keys.map((value) => ({ type: "keyDown", value })),
    ...keys.reverse().map((value) => ({ type: "keyUp", value })),
  ];
  await app.session.performActions([{ type: "key", id: "keyboard", actions }]);
  await app.session.releaseActions();
}

async function typeKeys(text) {
  const actions = [...text].flatMap((value) => [{ type: "keyDown", value }, { type: "keyUp", value }]);
  await app.session.performActions([{ type: "key", id: "keyboard", actions }]);
  await app.session.releaseActions();
}

test("a first start lists the demo school and chooses none", async () => {
  assert.equal(await app.execute(`return localStorage.getItem("quorvel.activeSchoolId");`), null);
  await reload(app, { "quorvel.language": "en" });
  assert.deepEqual(await switcherText(), ["Select a school…"]);
  await openSwitcher();
  assert.deepEqual(await listedSchools(), [DEMO]);
  assert.deepEqual(await textsOf(app, ".switcher-check"), [""]);
  console.log("screenshot:", await app.screenshot("shell-switcher-first-start"));
});

test("the school chosen is the current one again after a restart", async () => {
  await openSwitcher();
  await inPage(app, `withText(".switcher-name", arguments[0]).click();`, [DEMO]);
  await waitFor(async () => (await switcherText())[0] === DEMO, { what: "the demo school chosen" });
  await restart();
  assert.deepEqual(await switcherText(), [DEMO]);
  await openSwitcher();
  assert.deepEqual(await textsOf(app, ".switcher-check"), ["✓"]);
  await inPage(app, `document.querySelector('[data-testid="school-switcher"]').click();`);
});

test("a school is created, renamed, copied and deleted from the switcher", async () => {
  await openSwitcher();
  await inPage(app, `withText(".switcher-new", "+ New school").click();`);
  await submitSwitcherForm("  Escola Nova  ");
  await waitFor(async () => (await schoolNames()).includes("Escola Nova"), { what: "the new school" });

  // Renaming to the same name in other letter case is not offered.
  await openSwitcher();
  await inPage(app, `named("Rename Escola Nova").click();`);
  const prefilled = await untilPage(app, `return document.querySelector(".switcher-form input")?.value;`);
  assert.equal(prefilled, "Escola Nova");
  await inPage(app, `setValue(document.querySelector(".switcher-form input"), " escola NOVA ");`);
  assert.equal(await inPage(app, `return document.querySelector(".switcher-form button").disabled;`), true);
  await submitSwitcherForm("Escola Vella");
  await waitFor(async () => (await schoolNames()).includes("Escola Vella"), { what: "the renamed school" });

  await openSwitcher();
  await inPage(app, `named("Copy Escola Vella").click();`);
  assert.equal(await untilPage(app, `return document.querySelector(".switcher-form input")?.value;`), "Copy of Escola Vella");
  console.log("screenshot:", await app.screenshot("shell-switcher-copy"));
  await submitSwitcherForm("Copy of Escola Vella");
  await waitFor(async () => (await schoolNames()).length === 3, { what: "the copy" });
  assert.deepEqual(await schoolNames(), ["Copy of Escola Vella", "Escola Vella", DEMO]);

  await openSwitcher();
  await inPage(app, `named("Delete Copy of Escola Vella").click();`);
  await untilPage(app, `return dialog()?.textContent.includes("Delete Copy of Escola Vella?");`, [], "the confirmation");
  assert.match(await inPage(app, `return dialog().textContent;`), /The school and all its data will be removed from this machine\./);
  await inPage(app, `named("Delete", dialog()).click();`);
  await waitFor(async () => (await schoolNames()).length === 2, { what: "the copy deleted" });
  assert.deepEqual(await schoolNames(), ["Escola Vella", DEMO]);
  await waitFor(async () => (await listedSchools()).length === 2, { what: "the list without the copy" });
  await inPage(app, `document.querySelector('[data-testid="school-switcher"]').click();`);
});

test("the palette opens with Ctrl+K and leads to a page or a record's page from the keyboard", async () => {
  await openSwitcher();
  await inPage(app, `withText(".switcher-name", arguments[0]).click();`, [DEMO]);
  await waitFor(async () => (await switcherText())[0] === DEMO, { what: "the demo school chosen" });
  await showPage(app, "/overview");
  await pressKeys(CONTROL, "k");
  await untilPage(app, `return document.activeElement?.classList.contains("cmdk-input");`, [], "the palette's input");

  await typeKeys("bell");
  const rows = await untilPage(
    app,
    `const rows = all(".cmdk-row .cmdk-label").map((row) => row.textContent); return rows.length > 0 && rows;`,
    [],
    "the palette's rows",
  );
  assert.deepEqual(rows, ["Bell schedule"]);
  await pressKeys(ENTER);
  await untilPage(app, `return document.querySelector(".cmdk") === null && page()?.dataset.page === "/bell-schedule";`, [], "the bell schedule");

  // The records of the current school: a section's name is part of what is
  // searched, and a section shows at most six of its rows.
  await pressKeys(CONTROL, "k");
  await untilPage(app, `return document.activeElement?.classList.contains("cmdk-input");`, [], "the palette's input");
  await typeKeys("rooms");
  const sections = await untilPage(
    app,
    `const found = all(".cmdk-section").map((section) => [section.querySelector(".cmdk-heading").textContent, section.querySelectorAll(".cmdk-row").length]);
     return found.length > 0 && found;`,
    [],
    "the palette's sections",
  );
  assert.deepEqual(sections, [["Pages", 1], ["Rooms", 6]]);
  await pressKeys(ARROW_DOWN);
  await pressKeys(ARROW_DOWN);
  const selected = await inPage(app, `return all(".cmdk-row").findIndex((row) => row.classList.contains("is-selected"));`);
  assert.equal(selected, 2);
  console.log("screenshot:", await app.screenshot("shell-palette"));
  await pressKeys(ENTER);
  await untilPage(app, `return document.querySelector(".cmdk") === null && page()?.dataset.page === "/rooms";`, [], "the rooms page");
});

test("theme, text size and language in storage apply at the next start, the theme before the body exists", async () => {
  await app.execute(
    `localStorage.setItem("quorvel.theme", "dark");
     localStorage.setItem("quorvel.textSize", "lg");
     localStorage.setItem("quorvel.language", "ca");`,
  );
  await app.stop({ keepHome: true });
  app = await startApp({ home });
  // The first look at a document that has a body: the entry document's own
  // step has already set the theme.
  const early = await waitFor(
    () => app.execute(`return document.body !== null && { theme: document.documentElement.dataset.theme ?? null };`),
    { what: "the document's body" },
  );
  assert.deepEqual(early, { theme: "dark" });
  await waitFor(() => app.execute(`return document.documentElement.dataset.splash === "done";`), { what: "the splash to leave" });
  const applied = await app.execute(
    `const root = document.documentElement;
     return { theme: root.dataset.theme, textSize: root.dataset.textSize, lang: root.lang,
              scale: getComputedStyle(root).getPropertyValue("--text-scale").trim(),
              school: document.querySelector(".topbar-label").textContent };`,
  );
  assert.deepEqual(applied, { theme: "dark", textSize: "lg", lang: "ca", scale: "1.15", school: "Centre" });
  console.log("screenshot:", await app.screenshot("shell-dark-ca"));
  await reload(app, { "quorvel.theme": "light", "quorvel.textSize": "md", "quorvel.language": "en" });
});

test("the first address leads to the overview and /electives to the assignments", async () => {
  for (const [address, landing] of [["/", "/overview"], ["/electives", "/assignments"]]) {
    await reload(app, {}, { path: address });
    await untilPage(app, `return location.pathname === arguments[0] && page()?.dataset.page === arguments[0];`, [landing], landing);
  }
});
