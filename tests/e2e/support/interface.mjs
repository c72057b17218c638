// The interface as a user meets it, for the window tests of the pages: the
// start-up splash, reloads with stored settings, the sidebar's pages,
// scripts run in the page with a few finders, clicks by text, and drags and
// typing played as real input through WebDriver's actions. Every wait polls.

import { startApp, waitFor } from "./harness.mjs";

// Starts the program and waits until its interface is ready.
export async function startInterface(options = {}) {
  const app = await startApp(options);
  await waitForInterface(app);
  return app;
}

// The document loaded (a new one, after `reload`) and the splash gone.
export function waitForInterface(app) {
  return waitFor(
    () => app.execute(`return !window.__quorvelReloading && document.documentElement.dataset.splash === "done";`),
    { timeoutMs: 120_000, what: "the splash to leave" },
  );
}

// Loads the interface again with `storage` written to its local storage
// first (the current school, the language...), at the same address or at
// `path`, and waits until it is ready.
export async function reload(app, storage = {}, { path } = {}) {
  await app.execute(
    `const [storage, path] = arguments;
     for (const [key, value] of Object.entries(storage)) localStorage.setItem(key, value);
     window.__quorvelReloading = true;
     setTimeout(() => (path ? location.assign(path) : location.reload()));`,
    [storage, path ?? null],
  );
  await waitForInterface(app);
}

// Gives the window the size {width, height} and waits until the page has it
// and has been drawn at it: what a page does as it is resized (a resize
// observer's measures) has run.
export async function resizeWindow(app, { width, height }) {
  await app.session.setWindowRect({ width, height });
  await waitFor(() => app.execute(`return innerWidth === arguments[0] && innerHeight === arguments[1];`, [width, height]), {
    what: `a window of ${width}×${height}`,
  });
  await app.executeAsync(`const done = arguments[0]; requestAnimationFrame(() => requestAnimationFrame(() => done(null)));`);
}

// Finders every page script can use. `page()` is the page shown, `dialog()`
// the topmost open dialog; `withText` and `named` look for an exact text or
// accessible label; `setValue` types into a field at once; `choose` picks an
// option of a select.
const FINDERS = `
  const page = () => document.querySelector(".page-layer.is-incoming");
  const dialog = () => [...document.querySelectorAll("dialog[open]")].at(-1);
  const all = (selector, root = document) => [...root.querySelectorAll(selector)];
  const withText = (selector, text, root = document) =>
    all(selector, root).find((element) => element.textContent.trim() === text);
  const named = (name, root = document, selector = "button") =>
    all(selector, root).find((element) =>
      element.getAttribute("aria-label") === name || element.textContent.trim() === name);
  const setValue = (input, value) => {
    const setter = Object.getOwnPropertyDescriptor(Object.getPrototypeOf(input), "value").set;
    setter.call(input, value);
    input.dispatchEvent(new Event("input", { bubbles: true }));
  };
  const choose = (trigger, label) => {
    trigger.click();
    const option = all('[role="option"]').find((row) => row.textContent.trim() === label);
    if (!option) throw new Error("no option " + label);
    option.click();
  };
`;

// Runs `script` (a function body; `arguments` holds `args`) with the finders.
export function inPage(app, script, args = []) {
  return app.execute(FINDERS + script, args);
}

// Polls a page script until it answers something other than nothing.
export function untilPage(app, script, args = [], what = "the page") {
  return waitFor(() => inPage(app, script, args), { what });
}

// Follows the sidebar's link to `path` and waits until its page is shown.
export async function showPage(app, path) {
  await inPage(app, `document.querySelector('a.sidebar-link[href="' + arguments[0] + '"]').click();`, [path]);
  await untilPage(
    app,
    `const layer = page(); return layer?.dataset.page === arguments[0] && layer.querySelector("h1") !== null;`,
    [path],
    `the page ${path}`,
  );
}

// Clicks the first element `selector` finds whose trimmed text is `text` (or
// starts with it, with `prefix`), once there is one that is enabled.
export function clickText(app, selector, text, { prefix = false } = {}) {
  return waitFor(
    () =>
      app.execute(
        `const [selector, text, prefix] = arguments;
         const found = [...document.querySelectorAll(selector)].find((element) => {
           const own = element.textContent.trim();
           return (prefix ? own.startsWith(text) : own === text) && !element.disabled;
         });
         if (!found) return false;
         found.click();
         return true;`,
        [selector, text, prefix],
      ),
    { what: `${selector} "${text}"` },
  );
}

// Clicks the button inside `scope` whose text is `text`.
export function pressButton(app, scope, text) {
  return clickText(app, `${scope} button`, text);
}

// Chooses the item of the open menu whose text is `text`.
export function chooseMenuItem(app, text) {
  return clickText(app, '[role="menuitem"]', text);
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

// The trimmed text of the first element `selector` finds, or null.
export function textOf(app, selector) {
  return app.execute(`return document.querySelector(arguments[0])?.textContent.trim() ?? null;`, [selector]);
}

// The texts of the toasts shown now.
export function toasts(app) {
  return textsOf(app, ".toast-message");
}

// Waits for a toast whose text `pattern` matches, and answers its text.
export function toastShown(app, pattern) {
  return waitFor(async () => (await toasts(app)).find((message) => pattern.test(message)), {
    what: `a toast matching ${pattern}`,
  });
}

// Presses the mouse on the first element the script finds, moves through
// the others and lets go over the last, as a user drags; one element is a
// click.
export async function drag(app, findElements, args = []) {
  const points = await inPage(
    app,
    `const elements = (() => { ${findElements} })();
     elements[0].scrollIntoView({ block: "center" });
     return elements.map((element) => {
       const box = element.getBoundingClientRect();
       return { x: Math.round(box.left + box.width / 2), y: Math.round(box.top + box.height / 2) };
     });`,
    args,
  );
  const [first, ...rest] = points;
  await app.session.performActions([
    {
      type: "pointer",
      id: "mouse",
      parameters: { pointerType: "mouse" },
      actions: [
        { type: "pointerMove", duration: 0, origin: "viewport", x: first.x, y: first.y },
        { type: "pointerDown", button: 0 },
        ...rest.map(({ x, y }) => ({ type: "pointerMove", duration: 60, origin: "viewport", x, y })),
        { type: "pointerUp", button: 0 },
      ],
    },
  ]);
  await app.session.releaseActions();
}

// Types `text` with the keyboard into the element the script focuses.
export async function typeInto(app, focusScript, text, args = []) {
  await inPage(app, focusScript, args);
  const keys = [...text].flatMap((key) => [{ type: "keyDown", value: key }, { type: "keyUp", value: key }]);
  await app.session.performActions([{ type: "key", id: "keyboard", actions: keys }]);
  await app.session.releaseActions();
}
