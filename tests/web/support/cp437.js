// Code page 437 as Unicode, read from the program's own table (src/pc/cp437.h), so the
// tests type and read the characters the program shows without a second copy of it.

import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { repositoryRoot } from './settings.js';

function readTable() {
  const header = readFileSync(resolve(repositoryRoot, 'src/pc/cp437.h'), 'utf8');
  const body = /cp437CodePoints = \{([^}]*)\}/.exec(header)?.[1] ?? '';
  const points = [...body.matchAll(/0x([0-9A-Fa-f]{4,6})/g)].map((m) => parseInt(m[1], 16));
  if (points.length !== 256) {
    throw new Error(`src/pc/cp437.h: expected 256 code points, read ${points.length}`);
  }
  return points.map((point) => String.fromCodePoint(point));
}

// The character the screen shows for each code, 0 to 255.
export const cp437Glyphs = readTable();
