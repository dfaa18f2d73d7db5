// The POSIX program run with its standard input from a file of typed answers, in a working
// directory of its own, for the record file it leaves: the browser's download must hold the
// same bytes.

import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { posixBinary } from './settings.js';

const hangLimitMs = 60_000;

// Each answer ends with CR LF as a redirected line does; Ctrl-C at the program-choice prompt
// ends the run there, before the farewell and its pauses.
export function redirectedInput(answers, ending = '\x03') {
  return answers.map((answer) => `${answer}\r\n`).join('') + ending;
}

export function posixRecord(answers, recordName) {
  const work = mkdtempSync(join(tmpdir(), 'quorvath-web-'));
  try {
    const run = spawnSync(posixBinary, [], {
      cwd: work,
      input: redirectedInput(answers),
      timeout: hangLimitMs,
      stdio: ['pipe', 'pipe', 'pipe'],
    });
    if (run.error) throw new Error(`cannot run ${posixBinary}: ${run.error.message}`);
    if (run.status !== 0) {
      throw new Error(`${posixBinary} ended with ${run.status ?? run.signal}: ${run.stdout}`);
    }
    return readFileSync(join(work, recordName));
  } finally {
    rmSync(work, { recursive: true, force: true });
  }
}
