// Debian's Chromium, started headless for one test file. Playwright never downloads a browser of
// its own here: the executable is the machine's, found through QUORVATH_CHROMIUM or on PATH.
// When it cannot start, the error says so in plain words, so a machine without a browser fails
// the tests instead of passing them unseen.

import { accessSync, constants } from 'node:fs';
import { delimiter, join } from 'node:path';
import { chromium } from 'playwright-core';

const namesOnPath = ['chromium', 'chromium-browser', 'google-chrome'];

// Quiet and reproducible: nothing of the browser's own reaches the network or changes under us.
const quietArgs = [
  '--disable-gpu',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--no-first-run',
];

function isExecutable(path) {
  try {
    accessSync(path, constants.X_OK);
    return true;
  } catch {
    return false;
  }
}

export function findChromium() {
  const chosen = process.env.QUORVATH_CHROMIUM;
  if (chosen) {
    if (!isExecutable(chosen)) {
      throw new Error(`Chromium cannot start: QUORVATH_CHROMIUM=${chosen} is not an executable`);
    }
    return chosen;
  }
  for (const folder of (process.env.PATH ?? '').split(delimiter)) {
    for (const name of namesOnPath) {
      const path = join(folder, name);
      if (folder && isExecutable(path)) return path;
    }
  }
  throw new Error(
    'Chromium cannot start: no chromium on PATH; install it (apt-get install chromium) ' +
      'or name it in QUORVATH_CHROMIUM',
  );
}

// Playwright's launch gives the browser a fresh user-data-dir of its own, removed on close, and
// adds --no-sandbox itself where the user is root.
export async function launchChromium() {
  const executablePath = findChromium();
  try {
    return await chromium.launch({ executablePath, headless: true, args: quietArgs });
  } catch (error) {
    throw new Error(`Chromium cannot start (${executablePath}): ${error.message}`);
  }
}
