// What the window tests of the setup pages share: one program start per
// file, a fresh school put in through the shell's commands, navigation by
// the sidebar, scripts run in the page with a few finders, and drags played
// as real pointer input.
//
// Until the shell serves the school commands, every test of such a file
// skips, saying why.

import { test } from "node:test";

import { startApp, waitFor } from "../support/harness.mjs";

const MISSING_COMMANDS = /^Command list_schools not found$/;

// Starts the program and waits for the splash to leave. `context.skip`
// holds the reason the tests cannot run yet, or null.
export async function startForPages(context) {
  context.app = await startApp();
  await splashGone(context.app);
  const answer = await context.app.settle("list_schools");
  context.skip =
    !answer.ok && typeof answer.error === "string" && MISSING_COMMANDS.test(answer.error)
      ? "the shell does not serve the school commands yet (Command list_schools not found)"
      : null;
}

// A test that skips while the commands it needs are not served.
export function pageTest(context, name, body) {
  test(name, async (t) => {
    if (context.skip) {
      t.skip(context.skip);
      return;
    }
    await body(t);
  });
}

export function splashGone(app) {
  return waitFor(
    () => app.execute(`return document.documentElement.dataset.splash === "done" && !window.__quorvelReloading;`),
    { timeoutMs: 120_000, what: "the splash to leave" },
  );
}

// Reloads the document (with `storage` written to its local storage first)
// and waits for the new one to have started.
export async function reload(app, storage = {}) {
  await app.execute(
    `for (const [key, value] of Object.entries(arguments[0])) localStorage.setItem(key, value);
     window.__quorvelReloading = true;
     setTimeout(() => location.reload());`,
    [storage],
  );
  await splashGone(app);
}

// Deletes every school, creates `name`, lets `build` fill it through
// commands (it receives run(command, args) with the school's id added) and
// opens it in the window. Answers the school's id and `run`.
export async function freshSchool(app, name, build = async () => {}, language = "en") {
  for (const school of await app.invoke("list_schools")) await app.invoke("delete_school", { id: school.id });
  const { id } = await app.invoke("create_school", { name });
  const run = (command, args = {}) => app.invoke(command, { schoolId: id, ...args });
  await build(run);
  await reload(app, { "quorvel.activeSchoolId": id, "quorvel.language": language });
  await waitFor(
    () => app.execute(`return document.querySelector('[data-testid="school-switcher"]')?.textContent.includes(arguments[0]);`, [name]),
    { what: `the school ${name} to open` },
  );
  return { id, run, school: () => app.invoke("get_school", { id }) };
}

// Finders every page script can use. `page()` is the page layer shown;
// `withText` and `named` look for an exact text or accessible label.
const FINDERS = `
  const page = () => document.querySelector(".page-layer:not([aria-hidden])");
  const all = (selector, root = document) => [...root.querySelectorAll(selector)];
  const withText = (selector, text, root = document) =>
    all(selector, root).find((element) => element.textContent.trim() === text);
  const named = (name, root = document, selector = "button") =>
    all(selector, root).find((element) =>
      element.getAttribute("aria-label") === name || element.textContent.trim() === name);
  const dialog = () => all("dialog[open]").at(-1);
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

export function inPage(app, script, args = []) {
  return app.execute(FINDERS + script, args);
}

// Polls a page script until it answers something other than nothing.
export function untilPage(app, script, args = [], what = "the page") {
  return waitFor(() => inPage(app, script, args), { what });
}

// Polls the school until `check` holds, and answers it.
export function untilSchool(fixture, check, what = "the school to change") {
  return waitFor(async () => {
    const school = await fixture.school();
    return check(school) ? school : null;
  }, { what });
}

// Follows the sidebar to a page and waits until it is the one shown.
export async function showPage(app, path) {
  await inPage(app, `document.querySelector('a.sidebar-link[href="' + arguments[0] + '"]').click();`, [path]);
  await untilPage(
    app,
    `const layer = page(); return layer?.dataset.page === arguments[0] && layer.querySelector("h1") !== null;`,
    [path],
    `the page ${path}`,
  );
}

// Presses the mouse on the first element the script finds, moves through
// the others and lets go over the last, as a user drags.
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
