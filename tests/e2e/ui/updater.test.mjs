// The software update card against a loopback update endpoint, with a key
// pair made for this run: a package signed by another key is refused by the
// check; a good one goes from "available" through the download's
// progress to "ready" with "Install on exit", and is staged (never run) when
// the window closes.

import assert from "node:assert/strict";
import { existsSync, readFileSync, readdirSync, rmSync, statSync } from "node:fs";
import { join } from "node:path";
import { after, before, test } from "node:test";

import { freshHome, waitFor } from "../support/harness.mjs";
import { pickChoice, pressButton, showPage, startInterface, textsOf } from "../support/interface.mjs";
import { UpdateServer, UpdateSigner } from "../support/update_server.mjs";

const signer = new UpdateSigner();
const server = new UpdateServer();
let app;

const home = freshHome();
const updateEnvironment = () => ({
  QUORVEL_TEST_UPDATE_ENDPOINT: server.address("/latest.json"),
  QUORVEL_TEST_UPDATE_PUBLIC_KEY: signer.publicKeySetting(),
});

before(async () => {
  await server.start();
  server.offerNothing();
  app = await startInterface({ home, env: updateEnvironment() });
  await showPage(app, "/settings");
  await pickChoice(app, 0, "English");
});
after(async () => {
  await app?.stop();
  await server.stop();
  rmSync(home, { recursive: true, force: true });
});

const card = ".update-card";
const phase = () => app.execute(`return document.querySelector(".update-card")?.dataset.updatePhase;`);
const waitForPhase = (wanted) => waitFor(async () => (await phase()) === wanted, { what: `the update phase ${wanted}` });
const staging = () => join(app.dataDir, "updates");

// A package large enough to arrive in several parts.
function makePackage(label) {
  return Buffer.from(Array.from({ length: 8000 }, (_, i) => `${label} line ${i}\n`).join(""));
}

test("the check at start finds nothing and opens no prompt", async () => {
  await waitForPhase("uptodate");
  assert.deepEqual(await textsOf(app, `${card} .update-status`), ["You're on the latest version."]);
  assert.deepEqual(await textsOf(app, `${card} .update-version .mono`), ["v2.2.0"]);
  assert.equal(await app.execute(`return document.querySelector("dialog.update-prompt") === null;`), true);
});

test("a package signed by another key is refused by the check and never downloaded", async () => {
  const pkg = makePackage("forged");
  server.offer({ version: "2.3.0", pkg, signature: new UpdateSigner().sign(pkg, "2.3.0") });
  await pressButton(app, card, "Check for updates");
  await waitForPhase("error");
  assert.deepEqual(await textsOf(app, `${card} button`), ["Check for updates"]);
  assert.equal(server.requests.filter((path) => path === "/update.tar.gz").length, 0);
  assert.deepEqual(existsSync(staging()) ? readdirSync(staging()) : [], []);
});

test("a signed package downloads with progress, is ready with Install on exit and is staged on close", async () => {
  const pkg = makePackage("signed");
  server.offer({ version: "2.3.0", pkg, signature: signer.sign(pkg, "2.3.0"), notes: "Faster solves", holdAfter: pkg.length / 4 });
  await pressButton(app, card, "Check for updates");
  await waitForPhase("available");
  await pressButton(app, card, "Install on exit");

  // The server holds the rest of the package until the progress was seen.
  await server.waitUntilHeld("/update.tar.gz");
  await waitForPhase("downloading");
  await waitFor(async () => (await textsOf(app, `${card} .update-progress-figures span`)).includes("25%"), {
    what: "a quarter of the download",
  });
  assert.deepEqual(await textsOf(app, `${card} .update-status`), ["Downloading the update…"]);
  assert.deepEqual(await textsOf(app, `${card} button`), []);
  console.log("screenshot:", await app.screenshot("update-downloading"));

  server.release("/update.tar.gz");
  await waitForPhase("ready");
  assert.deepEqual(await textsOf(app, `${card} .update-status`), ["Update downloaded. It installs when you close Quorvel."]);
  assert.deepEqual(await textsOf(app, `${card} button`), ["Restart now"]);
  console.log("screenshot:", await app.screenshot("update-ready"));

  // Closing the window installs: the package is verified again and staged.
  // It takes its staged name last, after the record that commits it.
  await app.invoke("test_request_close");
  const stagedPackage = join(staging(), "staged.package");
  await waitFor(() => existsSync(stagedPackage), { what: "the staged update" });
  assert.equal(JSON.parse(readFileSync(join(staging(), "staged.json"), "utf8")).version, "2.3.0");
  assert.deepEqual(readFileSync(stagedPackage), pkg);
  assert.equal(statSync(stagedPackage).mode & 0o111, 0);
});

test("started again, the staged version is not offered again: the card says where it waits", async () => {
  await app.stop({ keepHome: true });
  app = await startInterface({ home, env: updateEnvironment() });
  await showPage(app, "/settings");
  await pickChoice(app, 0, "English");
  await waitForPhase("staged");
  assert.deepEqual(await textsOf(app, `${card} .update-status`), [
    `Version 2.3.0 is downloaded and verified in ${join(staging(), "staged.package")}. Quorvel does not install ` +
      "it by itself: install that package in place of this copy of Quorvel, then open Quorvel again.",
  ]);
  assert.deepEqual(await textsOf(app, `${card} button`), ["Check for updates"]);
  assert.equal(await app.execute(`return document.querySelector("dialog.update-prompt") === null;`), true);
});
