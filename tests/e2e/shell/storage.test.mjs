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
