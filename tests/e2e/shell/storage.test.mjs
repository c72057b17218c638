// The interface's settings in localStorage survive a restart. The one test
// file that starts the program twice, over the same data.

import assert from "node:assert/strict";
import { rmSync } from "node:fs";
import { after, test } from "node:test";

import { freshHome, startApp } from "../support/harness.mjs";

const home = freshHome();
after(() => rmSync(home, { recursive: true, force: true }));

test("localStorage is kept across two starts", async () => {
  const first = await startApp({ home });
  try {
    await first.execute(
      `localStorage.setItem("quorvel.theme", "dark");
       localStorage.setItem("quorvel.language", "ca");`,
    );
  } finally {
    await first.stop();
  }

  const second = await startApp({ home });
  try {
    assert.deepEqual(
      await second.execute(`return [localStorage.getItem("quorvel.theme"), localStorage.getItem("quorvel.language")];`),
      ["dark", "ca"],
    );
    assert.equal(await second.execute(`return document.documentElement.dataset.theme;`), "dark");
  } finally {
    await second.stop();
  }
});

// A start that comes while the last window is closing waits until the
// closing program has written the page's storage, so it reads the settings
// chosen last. The second starts once the first has begun to close; whether
// the two overlap is up to the machine, and either way the second must read
// them.
test("a start while the last window closes reads the settings it left", async () => {
  const first = await startApp({ home });
  let second;
  try {
    await first.execute(`localStorage.setItem("quorvel.language", "en");`);
    await first.closeWindow();
    await first.untilClosing();
    second = await startApp({ home });
    assert.equal(await second.execute(`return localStorage.getItem("quorvel.language");`), "en");
  } finally {
    await first.stop();
    await second?.stop();
  }
});
