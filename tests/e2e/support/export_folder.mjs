// A folder for the PDF export of a window test: the test program's dialog
// hook answers it when the page asks where to export, and a stand-in `gio`
// first on PATH notes each call instead of opening the folder written.
//
//   const target = exportFolder("quorvel-results-");
//   const suite = pageSuite({ env: target.env, ... });
//   after(() => target.remove());

import { chmodSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

export function exportFolder(prefix) {
  const work = mkdtempSync(join(tmpdir(), prefix));
  const dir = join(work, "export");
  const bin = join(work, "bin");
  const gioLog = join(work, "gio.log");
  mkdirSync(dir);
  mkdirSync(bin);
  // Notes each call's arguments, one call per line, and opens nothing.
  writeFileSync(join(bin, "gio"), `#!/bin/sh\nprintf '%s\\n' "$*" >> '${gioLog}'\n`);
  chmodSync(join(bin, "gio"), 0o755);
  return {
    dir,
    env: { QUORVEL_TEST_DIALOG_ANSWER: dir, PATH: `${bin}:${process.env.PATH}` },
    // The calls of `gio` so far, one line each.
    gioCalls: () => {
      try {
        return readFileSync(gioLog, "utf8").split("\n").filter(Boolean);
      } catch {
        return [];
      }
    },
    remove: () => rmSync(work, { recursive: true, force: true }),
  };
}
