// The settings page in the real window: language, theme and text size chosen
// there apply at once and are kept across a restart of the program. The page
// needs no school, so it runs whatever the program's commands answer.

import assert from "node:assert/strict";
import { rmSync } from "node:fs";
import { after, test } from "node:test";

import { freshHome } from "../support/harness.mjs";
import { pickChoice, showPage, startInterface } from "../support/interface.mjs";

const home = freshHome();
after(() => rmSync(home, { recursive: true, force: true }));

const documentState = `
  const root = document.documentElement;
  return {
    lang: root.lang,
    theme: root.dataset.theme,
    textSize: root.dataset.textSize,
    textScale: getComputedStyle(root).getPropertyValue("--text-scale").trim(),
    title: document.querySelector(".page-title")?.textContent,
    checked: [...document.querySelectorAll('[role="radio"][aria-checked="true"]')].map((radio) => radio.textContent),
  };`;

test("language, theme and text size chosen in the settings are kept across a restart", async () => {
  const first = await startInterface({ home });
  try {
    await showPage(first, "/settings");
    await pickChoice(first, 0, "English");
    await pickChoice(first, "Interface language", "Valencià");
    await pickChoice(first, "Tema", "Fosc");
    await pickChoice(first, "Grandària del text", "Gran");
    const chosen = await first.execute(documentState);
    assert.deepEqual(
      { lang: chosen.lang, theme: chosen.theme, textSize: chosen.textSize, textScale: chosen.textScale },
      { lang: "ca", theme: "dark", textSize: "lg", textScale: "1.15" },
    );
    console.log("screenshot:", await first.screenshot("settings-chosen"));
  } finally {
    await first.stop();
  }

  const second = await startInterface({ home });
  try {
    await showPage(second, "/settings");
    const kept = await second.execute(documentState);
    assert.equal(kept.lang, "ca");
    assert.equal(kept.theme, "dark");
    assert.equal(kept.textSize, "lg");
    assert.equal(kept.title, "Configuració");
    assert.deepEqual(kept.checked, ["ValenciàCA", "FoscSempre fosc", "AaGran1.15×"]);
  } finally {
    await second.stop();
  }
});
