// Steps through the interface as a user takes them, for the window tests of
// the pages: wait for the start-up splash, open a page from the sidebar,
// press a button by its text, pick a choice of a radio group.

import { waitFor } from "./harness.mjs";

export async function waitForInterface(app) {
  await waitFor(() => app.execute(`return document.documentElement.dataset.splash === "done";`), {
    what: "the splash to leave",
  });
}

// Opens `path` through its sidebar entry and waits for the page to show.
export async function openPage(app, path) {
  await app.execute(`document.querySelector('a.sidebar-link[href="' + arguments[0] + '"]').click();`, [path]);
  await waitFor(
    () => app.execute(`return Boolean(document.querySelector('[data-page="' + arguments[0] + '"].is-incoming .page'));`, [path]),
    { what: `the page ${path}` },
  );
}

// Clicks the button inside `scope` whose text is exactly `text`, once it is
// there and enabled.
export async function pressButton(app, scope, text) {
  await waitFor(
    () =>
      app.execute(
        `const [scope, text] = arguments;
         const button = [...document.querySelectorAll(scope + " button")]
           .find((candidate) => candidate.textContent.trim() === text && !candidate.disabled);
         if (!button) return false;
         button.click();
         return true;`,
        [scope, text],
      ),
    { what: `the button "${text}" in ${scope}` },
  );
}

// Picks the choice whose text holds `text` in the radio group labelled
// `group`, or in the page's radio group of that index (for a group whose
// label is in a language not yet known).
export async function pickChoice(app, group, text) {
  await waitFor(
    () =>
      app.execute(
        `const [which, text] = arguments;
         const groups = [...document.querySelectorAll('[role="radiogroup"]')];
         const group = typeof which === "number" ? groups[which] : groups.find((g) => g.getAttribute("aria-label") === which);
         const choice = group && [...group.querySelectorAll('[role="radio"]')]
           .find((radio) => radio.textContent.includes(text));
         if (!choice) return false;
         choice.click();
         return true;`,
        [group, text],
      ),
    { what: `the choice "${text}" of ${group}` },
  );
}

// The trimmed texts of the elements `selector` finds.
export function textsOf(app, selector) {
  return app.execute(
    `return [...document.querySelectorAll(arguments[0])].map((element) => element.textContent.trim());`,
    [selector],
  );
}

// Why the page tests that need the school commands cannot run: the program
// answers "Command list_schools not found" until its command handlers are
// part of it. Null when they are.
export async function missingSchoolCommands(app) {
  const answer = await app.settle("list_schools");
  if (!answer.ok && typeof answer.error === "string" && answer.error.includes("not found")) {
    return `the program has no school commands yet (${answer.error})`;
  }
  return null;
}

// Makes `schoolId` the school the interface works on, as a user who picked
// it last would find it: remembered, then the window reloaded.
export async function openSchool(app, schoolId) {
  await app.execute(
    `localStorage.setItem("quorvel.activeSchoolId", arguments[0]); window.__beforeReload = true; location.reload();`,
    [schoolId],
  );
  await waitFor(() => app.execute(`return !window.__beforeReload && Boolean(window.__QUORVEL__);`), {
    what: "the reloaded window",
  });
  await waitForInterface(app);
}

// Chooses the item of the open context menu whose text is `text`.
export async function chooseMenuItem(app, text) {
  await waitFor(
    () =>
      app.execute(
        `const item = [...document.querySelectorAll('[role="menuitem"]')].find((candidate) => candidate.textContent === arguments[0]);
         if (!item) return false;
         item.click();
         return true;`,
        [text],
      ),
    { what: `the menu item "${text}"` },
  );
}

// The texts of the toasts shown now.
export function toasts(app) {
  return textsOf(app, ".toast");
}
