// The window, the bridge, the built-in operations and the content policy,
// over one start of the program.

import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { startApp, waitFor } from "../support/harness.mjs";

const chosenFolder = "/home/someone/exports";

let app;
before(async () => {
  app = await startApp({ env: { QUORVEL_TEST_DIALOG_ANSWER: chosenFolder } });
});
after(() => app?.stop());

test("the window is created hidden and the page shows it", async () => {
  const shown = await waitFor(async () => {
    const state = await app.invoke("test_window");
    return state.visible && state;
  }, { what: "the page to show the window" });
  assert.equal(shown.visibleAtFirstLoad, false);
  assert.equal(shown.title, "Quorvel");
  assert.deepEqual([shown.width, shown.height], [1600, 1000]);
  console.log("screenshot:", await app.screenshot("placeholder"));
});

test("a name that no command takes is refused with its name", async () => {
  assert.deepEqual(await app.settle("x"), { ok: false, error: "Command x not found" });
  assert.deepEqual(await app.settle("test_STATE"), { ok: false, error: "Command test_STATE not found" });
});

test("built-in operations run only when the window's capability allows them", async () => {
  const cases = [
    ["window.show", {}, { ok: true, value: null }],
    ["window.set_theme", { theme: "dark" }, { ok: true, value: null }],
    ["window.set_theme", { theme: null }, { ok: true, value: null }],
    ["window.set_background_color", { color: [246, 244, 239] }, { ok: true, value: null }],
    ["window.set_title", { title: "Quorvel" }, { ok: true, value: null }],
    ["window.title", {}, { ok: true, value: "Quorvel" }],
    ["app.version", {}, { ok: true, value: "2.2.0" }],
    ["dialog.open", { directory: true, title: "Export to" }, { ok: true, value: chosenFolder }],
    ["window.hide", {}, { ok: false, error: 'window.hide is not allowed for the window "main"' }],
    ["window.set_size", {}, { ok: false, error: 'window.set_size is not allowed for the window "main"' }],
    ["dialog.save", {}, { ok: false, error: 'dialog.save is not allowed for the window "main"' }],
    ["fs.read_file", { path: "/etc/passwd" }, { ok: false, error: 'fs.read_file is not allowed for the window "main"' }],
    ["menu.new", {}, { ok: false, error: "menu.new is not supported on this platform" }],
    ["window.set_theme", { theme: "blue" }, { ok: false, error: 'window.set_theme: argument theme must be "light", "dark" or null' }],
  ];
  for (const [operation, args, expected] of cases) {
    assert.deepEqual(await app.settle(operation, args), expected, operation);
  }
});

test("a channel delivers every message once, in order, and nothing after its end", async () => {
  const count = 10_000;
  const outcome = await app.executeAsync(
    `const [count, done] = arguments;
     const bridge = window.__QUORVEL__;
     const received = [];
     const channel = new bridge.Channel();
     channel.onmessage = (message) => received.push(message.index);
     window.__streamed = received;
     bridge.invoke("test_stream", { count, channel }).then((answer) => done({ answer }), (error) => done({ error }));`,
    [count],
  );
  assert.deepEqual(outcome, { answer: { sent: count, sentAfterEnd: false } });
  await waitFor(() => app.execute(`return window.__streamed.length >= arguments[0];`, [count]), {
    what: "every message",
  });
  // Batches are delivered in the order they were queued: once a later
  // channel's message is in, anything sent after the first one's end would be too.
  await app.executeAsync(
    `const done = arguments[0];
     const bridge = window.__QUORVEL__;
     const channel = new bridge.Channel();
     channel.onmessage = () => done(true);
     bridge.invoke("test_stream", { count: 1, channel });`,
  );
  const received = await app.execute(`return window.__streamed;`);
  assert.equal(received.length, count);
  assert.ok(received.every((index, position) => index === position), "messages arrive in order");
});

test("every file is served with its type, nosniff and the content policy; routes yield the entry document", async () => {
  const responses = await app.executeAsync(
    `const done = arguments[0];
     Promise.all(["/", "/teachers", "/assets/does-not-exist.js"].map(async (path) => {
       const response = await fetch(path);
       const text = await response.text();
       return {
         path,
         type: response.headers.get("content-type"),
         nosniff: response.headers.get("x-content-type-options"),
         policy: response.headers.get("content-security-policy"),
         entry: text.includes('<div id="root">'),
       };
     })).then(done, (error) => done(String(error)));`,
  );
  for (const response of responses) {
    assert.equal(response.type, "text/html; charset=utf-8", response.path);
    assert.equal(response.nosniff, "nosniff");
    assert.match(response.policy, /^default-src 'self'; script-src 'self' 'sha256-[^']+'/);
    assert.match(response.policy, /object-src 'none'; base-uri 'none'$/);
    assert.equal(response.entry, true, response.path);
  }
});

test("the pre-paint theme step runs under the policy, which refuses any other inline script", async () => {
  await app.execute(`localStorage.setItem("quorvel.theme", "dark"); window.__beforeReload = true; location.reload();`);
  await waitFor(() => app.execute(`return !window.__beforeReload && Boolean(window.__QUORVEL__);`), {
    what: "the reloaded page",
  });
  assert.equal(await app.execute(`return document.documentElement.dataset.theme;`), "dark");
  const injected = await app.executeAsync(
    `const done = arguments[0];
     document.addEventListener("securitypolicyviolation", (event) => done(event.violatedDirective), { once: true });
     const script = document.createElement("script");
     script.textContent = "window.__injectedRan = true;";
     document.head.append(script);`,
  );
  assert.match(injected, /^script-src/);
  assert.equal(await app.execute(`return window.__injectedRan === undefined;`), true);
  await app.execute(`localStorage.removeItem("quorvel.theme");`);
});

test("a close request is held while the page listens for it", async () => {
  await app.executeAsync(
    `const done = arguments[0];
     window.__closeRequests = 0;
     window.__QUORVEL__.window
       .onCloseRequested((event) => {
         window.__closeRequests += 1;
         event.preventDefault();
       })
       .then(() => done());`,
  );
  await app.invoke("test_request_close");
  await waitFor(() => app.execute(`return window.__closeRequests === 1;`), { what: "the close request" });
  assert.equal((await app.invoke("test_window")).visible, true);
});

test("navigation away from the application and new windows are refused", async () => {
  await app.execute(`window.__stayed = true;`);
  const targets = ["https://example.org/", "about:blank", "quorvel://elsewhere/"];
  for (const target of targets) {
    await app.execute(`location.href = arguments[0];`, [target]);
    await waitFor(async () => (await app.invoke("test_window")).refusedNavigations.includes(target), {
      what: `the refusal of ${target}`,
    });
  }
  await app.execute(`window.open("https://example.org/popup", "_blank");`);
  await waitFor(async () => (await app.invoke("test_window")).refusedNavigations.includes("https://example.org/popup"), {
    what: "the refusal of the new window",
  });
  // The same document stayed; the interface's own routes may have moved its
  // address within the application (the entry route leads to /overview).
  assert.match(await app.execute(`return window.__stayed === true && location.href;`), /^quorvel:\/\/app\//);
});
