// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// The Linux build's programs, run headless, for the pages to be held against.
import { spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

// A carried file is named after the second of the minute it was made in: the wall clock's in
// the page, the virtual clock's headless.
export const carried = (trace, tmp) => trace.replaceAll(tmp, "<TMP>/").replace(/<TMP>\/~fs\d+/g, "<TMP>/~fs*");

// Runs NATIVE_BUILD/program/program --headless with options in a folder of its own, given to
// then(work, run) with the run's arguments before the folder goes.
export function inNativeRun(nativeBuild, program, options, then) {
  const work = mkdtempSync(join(tmpdir(), "dorq-web-native-"));
  try {
    const args = ["--headless", "--trace", "trace.txt", ...options];
    const run = (more = []) =>
      spawnSync(join(nativeBuild, program, program), [...args, ...more], { cwd: work, env: { ...process.env, TMPDIR: work } });
    return then(work, run);
  } finally {
    rmSync(work, { recursive: true, force: true });
  }
}

// The run's trace, its carried files' folder written <TMP>.
export function nativeTrace(nativeBuild, program, options) {
  return inNativeRun(nativeBuild, program, options, (work, run) => {
    const done = run();
    if (done.status !== 0) throw new Error(`${program} ${options.join(" ")}: ${done.stderr}`);
    return carried(readFileSync(join(work, "trace.txt"), "utf8"), work + "/");
  });
}
