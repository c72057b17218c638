// Starts the application for one test file and drives it through WebKit's
// WebDriver under Xvfb. One start per file: `const app = await startApp()`
// in `before`, `await app.stop()` in `after`.
//
// Each start gets its own virtual display, its own driver on a free loopback
// port, and fresh XDG data, cache and config folders under a temporary home
// (or the `home` given, to start again over the same data). The test program
// (QUORVEL_E2E_APP) is the shipped application plus automation and the test
// hooks of tests/e2e/app.

import { spawn } from "node:child_process";
import { mkdtempSync, mkdirSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from "node:fs";
import { createServer } from "node:net";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { setTimeout as sleep } from "node:timers/promises";

import { WebDriverSession, driverStatus } from "./webdriver.mjs";


// Polls `condition` until it returns a value other than undefined, null or
// false, and returns that value. The cap only guards against a hang: tests
// never rely on how quickly something happens.
export async function waitFor(condition, { timeoutMs = 60_000, intervalMs = 50, what = "condition" } = {}) {
  const deadline = Date.now() + timeoutMs;
  let lastError;
  for (;;) {
    try {
      const value = await condition();
      if (value !== undefined && value !== null && value !== false) return value;
    } catch (error) {
      lastError = error;
    }
    if (Date.now() > deadline) {
      throw new Error(`timed out waiting for ${what}` + (lastError ? `: ${lastError.message}` : ""));
    }
    await sleep(intervalMs);
  }
}

export function freePort() {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.once("error", reject);
    server.listen(0, "127.0.0.1", () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

// A fresh home with the environment every start of the program gets.
export function freshHome(prefix = "quorvel-e2e-") {
  return mkdtempSync(join(tmpdir(), prefix));
}

export function appEnvironment(home, extra = {}) {
  return {
    ...process.env,
    XDG_DATA_HOME: join(home, "data"),
    XDG_CACHE_HOME: join(home, "cache"),
    XDG_CONFIG_HOME: join(home, "config"),
    GSETTINGS_BACKEND: "memory",
    WEBKIT_DISABLE_DMABUF_RENDERER: "1",
    NO_AT_BRIDGE: "1",
    ...extra,
  };
}

// Process groups still running (displays, drivers and the programs they
// start); if this process ends without stopping them (a failed test,
// ctest's time limit), they end with it.
const liveGroups = new Set();
process.on("exit", () => {
  for (const child of liveGroups) {
    try {
      process.kill(-child.pid, "SIGKILL");
    } catch {}
  }
});
for (const signal of ["SIGINT", "SIGTERM"]) process.once(signal, () => process.exit(1));

function spawnGroup(command, args, options) {
  const child = spawn(command, args, { ...options, detached: true });
  liveGroups.add(child);
  return child;
}

// Collects children's output for the message of a failed start.
function capture(...children) {
  const chunks = [];
  for (const child of children) {
    for (const stream of [child.stdout, child.stderr]) stream?.on("data", (chunk) => chunks.push(chunk));
  }
  return () => Buffer.concat(chunks).toString("utf8").slice(-4000);
}

async function killGroup(child) {
  liveGroups.delete(child);
  if (child.exitCode !== null || child.signalCode !== null) return;
  const exited = new Promise((resolve) => child.once("exit", resolve));
  try {
    process.kill(-child.pid, "SIGTERM");
  } catch {
    return;
  }
  const ended = await Promise.race([exited.then(() => true), sleep(10_000, undefined, { ref: false }).then(() => false)]);
  if (!ended) {
    try {
      process.kill(-child.pid, "SIGKILL");
    } catch {}
    await exited;
  }
}

// The ids of the processes whose parent is `parent`.
function childProcesses(parent) {
  try {
    return readdirSync(`/proc/${parent}/task`).flatMap((task) =>
      readFileSync(`/proc/${parent}/task/${task}/children`, "utf8").split(" ").filter(Boolean).map(Number),
    );
  } catch {
    return [];
  }
}

function commandLine(pid) {
  try {
    return readFileSync(`/proc/${pid}/cmdline`, "utf8").split("\0");
  } catch {
    return [];
  }
}

// Whether the process still runs (a process that ended but was not yet
// reaped by its parent does not).
function processRuns(pid) {
  try {
    return !/^State:\s+[ZX]/m.test(readFileSync(`/proc/${pid}/status`, "utf8"));
  } catch {
    return false;
  }
}

// Whether the process holds a lock on the file with that inode (the
// kernel's table of locks, /proc/locks: "1: FLOCK ADVISORY WRITE <pid>
// <major>:<minor>:<inode> 0 EOF").
function holdsLock(pid, inode) {
  return readFileSync("/proc/locks", "utf8")
    .split("\n")
    .map((line) => line.trim().split(/\s+/))
    .some((fields) => Number(fields[4]) === pid && Number(fields[5]?.split(":")[2]) === inode);
}

// A virtual display of its own. Xvfb picks the first free display number
// itself, holding it by its lock file, and writes the number to the pipe
// once clients can connect: test files started together cannot take the
// same display, as they could if the number were guessed before the start.
export async function startDisplay() {
  const server = spawnGroup("Xvfb", ["-displayfd", "3", "-screen", "0", "1920x1200x24", "-nolisten", "tcp"], {
    stdio: ["ignore", "ignore", "pipe", "pipe"],
  });
  const output = capture(server);
  const number = await new Promise((resolve, reject) => {
    let written = "";
    server.stdio[3].on("data", (chunk) => {
      written += chunk;
      if (written.includes("\n")) resolve(written.trim());
    });
    server.once("error", reject);
    server.once("exit", (status, signal) =>
      reject(new Error(`Xvfb ended before it had a display (${status ?? signal}): ${output()}`)),
    );
  });
  return { display: `:${number}`, stop: () => killGroup(server) };
}

// With `reducedMotion`, the desktop asks for reduced motion (GTK's
// animations off, which WebKit reports as prefers-reduced-motion), as a
// user may: pages and dialogs then arrive at once, for a file that looks
// only at where things come to rest.
export async function startApp({ binary = process.env.QUORVEL_E2E_APP, home, env = {}, reducedMotion = false } = {}) {
  if (!binary) throw new Error("QUORVEL_E2E_APP names no test program");
  const ownHome = home === undefined;
  const appHome = home ?? freshHome();
  if (reducedMotion) {
    mkdirSync(join(appHome, "config", "gtk-3.0"), { recursive: true });
    writeFileSync(join(appHome, "config", "gtk-3.0", "settings.ini"), "[Settings]\ngtk-enable-animations=false\n");
  }
  const display = await startDisplay();
  const port = await freePort();
  const driverUrl = `http://127.0.0.1:${port}`;
  const driver = spawnGroup("WebKitWebDriver", [`--port=${port}`], {
    env: appEnvironment(appHome, { ...env, DISPLAY: display.display }),
    stdio: ["ignore", "pipe", "pipe"],
  });
  const output = capture(driver);
  const stopProcesses = async () => {
    await killGroup(driver);
    await display.stop();
  };
  const fail = async (error) => {
    await stopProcesses();
    if (ownHome) rmSync(appHome, { recursive: true, force: true });
    throw new Error(`${error.message}\n--- driver and program output ---\n${output()}`);
  };

  let session;
  try {
    await waitFor(async () => (await driverStatus(driverUrl))?.ready, { what: "the WebDriver to listen" });
    session = await WebDriverSession.create(driverUrl, {
      "webkitgtk:browserOptions": { binary, args: [] },
    });
    await session.setTimeouts({ script: 120_000 });
    await waitFor(() => session.execute("return Boolean(window.__QUORVEL__);"), { what: "the bridge" });
  } catch (error) {
    return fail(error);
  }
  // The driver starts the program as its child.
  const program = () => childProcesses(driver.pid).find((pid) => commandLine(pid)[0] === binary);
  return new App({ session, stopProcesses, program, home: appHome, ownHome, output });
}

export class App {
  #stopProcesses;
  #program;
  #ownHome;

  constructor({ session, stopProcesses, program, home, ownHome, output }) {
    this.session = session;
    this.home = home;
    this.dataDir = join(home, "data", "quorvel");
    this.output = output;
    this.#stopProcesses = stopProcesses;
    this.#program = program;
    this.#ownHome = ownHome;
  }

  // The command's settled answer: {ok: true, value} or {ok: false, error}.
  settle(command, args = {}) {
    return this.session.executeAsync(
      `const [command, args, done] = arguments;
       window.__QUORVEL__.invoke(command, args).then(
         (value) => done({ ok: true, value }),
         (error) => done({ ok: false, error }));`,
      [command, args],
    );
  }

  // The command's value; throws with its error value when it fails.
  async invoke(command, args = {}) {
    const answer = await this.settle(command, args);
    if (!answer.ok) throw Object.assign(new Error(`${command} failed: ${JSON.stringify(answer.error)}`), answer);
    return answer.value;
  }

  execute(script, args = []) {
    return this.session.execute(script, args);
  }

  executeAsync(script, args = []) {
    return this.session.executeAsync(script, args);
  }

  // Saves the window's content under the system's temporary folder and
  // returns the file's path.
  async screenshot(name) {
    const folder = join(tmpdir(), "quorvel-e2e-screenshots");
    mkdirSync(folder, { recursive: true });
    const file = join(folder, `${name}.png`);
    await this.invoke("test_screenshot", { path: file });
    return file;
  }

  // Closes the window as the program itself does. The script answers
  // before it asks for the close, in a later task: a script whose own window
  // goes away while it runs may never answer ("Could not parse script
  // result"). The close may still be on its way when this returns; see
  // `untilClosing`.
  async closeWindow() {
    await this.executeAsync(
      `const [done] = arguments;
       done(null);
       setTimeout(() => window.__QUORVEL__.invoke("window.destroy").catch(() => {}));`,
    );
  }

  // Waits until the program has begun to close: it holds the lock under
  // which a closing program writes the page's storage, or it has ended.
  async untilClosing() {
    const program = this.#program();
    if (program === undefined) return;
    const lock = statSync(join(this.dataDir, "webview.lock")).ino;
    await waitFor(() => !processRuns(program) || holdsLock(program, lock), {
      what: "the program to begin closing",
    });
  }

  // Closes the window as the program itself does and waits for the program
  // to end: only then has it written the page's storage to disk, which
  // ending the session or the driver at once could cut short. Then ends the
  // session, the driver and the display; removes the home it made.
  async stop({ keepHome = false } = {}) {
    const program = this.#program();
    if (program !== undefined) {
      await this.closeWindow().catch(() => {});
      await waitFor(() => !processRuns(program), { timeoutMs: 30_000, what: "the program to end" }).catch(() => {});
    }
    try {
      await Promise.race([this.session.delete(), sleep(15_000, undefined, { ref: false })]);
    } catch {}
    await this.#stopProcesses();
    if (this.#ownHome && !keepHome) rmSync(this.home, { recursive: true, force: true });
  }
}
