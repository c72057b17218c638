// Drives the setup pages of the real window for the window tests: the
// backend check that lets a file skip while the school commands are not
// served, a fresh school made current, navigation and the few gestures the
// tests use. Every gesture runs as a script in the page; every wait polls.

import { startApp, waitFor } from "../support/harness.mjs";

// What a shell without the school commands answers.
const NOT_SERVED = "Command list_schools not found";

// Starts the program and waits for the splash to leave. Answers the app and,
// when the shell does not serve the school commands yet, the reason to skip.
export async function startInterface() {
  const app = await startApp();
  await waitForInterface(app);
  const probe = await app.settle("list_schools");
  const skip = !probe.ok && probe.error === NOT_SERVED
    ? `the shell does not serve the school commands yet ("${NOT_SERVED}")`
    : null;
  return { app, skip };
}

// The document loaded and the splash gone.
export function waitForInterface(app) {
  return waitFor(
    () => app.execute(`return !window.__quorvelOldDocument && document.documentElement.dataset.splash === "done";`),
    { what: "the splash to leave" },
  );
}

// Loads the interface again with the given stored settings, for example the
// current school or the language, and waits until it is ready.
export async function reloadWith(app, settings) {
  await app.execute(
    `const [settings] = arguments;
     for (const [key, value] of Object.entries(settings)) localStorage.setItem(key, value);
     window.__quorvelOldDocument = true;
     setTimeout(() => location.reload(), 0);`,
    [settings],
  );
  await waitForInterface(app);
}

// A new empty school, made the current one, with the interface in English.
export async function freshSchool(app, name) {
  const school = await app.invoke("create_school", { name });
  await reloadWith(app, { "quorvel.activeSchoolId": school.id, "quorvel.language": "en" });
  await waitFor(() => app.execute(`return document.querySelector('[data-testid="school-switcher"]')?.textContent.includes(arguments[0]);`, [name]), {
    what: `${name} to be the current school`,
  });
  return school.id;
}

// Follows the sidebar's link to `path` and waits for its page.
export async function openPage(app, path) {
  await app.execute(`document.querySelector('a[href="' + arguments[0] + '"]').click();`, [path]);
  await waitFor(
    () => app.execute(
      `const layer = document.querySelector('[data-page="' + arguments[0] + '"]');
       return Boolean(layer && !layer.hasAttribute("aria-hidden") && layer.querySelector("h1"));`,
      [path],
    ),
    { what: `the page ${path}` },
  );
}

// Runs `body` in the page with `page` bound to the shown page's layer (or
// the open dialog, with `inDialog`), plus the helpers `byText` and `type`.
export function inPage(app, body, args = [], { inDialog = false } = {}) {
  return app.execute(
    `const args = arguments;
     const page = ${inDialog ? `[...document.querySelectorAll("dialog[open]")].pop()` : `document.querySelector('.page-layer.is-incoming') ?? document.querySelector('.page-layer:not([aria-hidden])')`};
     const byText = (selector, text, root = page) =>
       [...root.querySelectorAll(selector)].find((element) => element.textContent.trim() === text) ?? null;
     const type = (field, value) => {
       const setter = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value").set;
       setter.call(field, value);
       field.dispatchEvent(new Event("input", { bubbles: true }));
     };
     ${body}`,
    args,
  );
}

// The shown toasts' texts.
export function toasts(app) {
  return app.execute(`return [...document.querySelectorAll(".toast-message")].map((toast) => toast.textContent);`);
}
