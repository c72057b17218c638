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
