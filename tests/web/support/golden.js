// The golden screens of tests/golden, the same files the POSIX tests compare with: 25 rows of
// characters, 25 of foreground colours and 25 of backgrounds (one hex digit a cell), then the
// cursor. The page must show them in the CGA palette as 24-bit colours.

import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { columns, rows } from './screen.js';
import { goldenDirectory } from './settings.js';

export const cgaPalette = [
  '#000000',
  '#0000aa',
  '#00aa00',
  '#00aaaa',
  '#aa0000',
  '#aa00aa',
  '#aa5500',
  '#aaaaaa',
  '#555555',
  '#5555ff',
  '#55ff55',
  '#55ffff',
  '#ff5555',
  '#ff55ff',
  '#ffff55',
  '#ffffff',
];

export function readGolden(name) {
  const lines = readFileSync(join(goldenDirectory, `${name}.txt`), 'latin1').split('\n');
  const digits = (line) => [...line].map((digit) => parseInt(digit, 16));
  return {
    name,
    rows: lines.slice(0, rows),
    foreground: lines.slice(rows, 2 * rows).map(digits),
    // The blink bit (8) has no colour of its own.
    background: lines.slice(2 * rows, 3 * rows).map((line) => digits(line).map((d) => d & 7)),
  };
}

// Every difference between the page's screen (read with its colours) and the golden one, on
// the given rows: the row's text without trailing blanks, the foreground of every character
// that is not a blank (a blank shows no foreground), and the background of every cell.
export function differences(screen, golden, onRows = [...Array(rows).keys()].map((i) => i + 1)) {
  const found = [];
  for (const row of onRows) {
    const want = golden.rows[row - 1].replace(/ +$/, '');
    if (screen.rows[row - 1] !== want) {
      found.push(
        `row ${row}: shows ${JSON.stringify(screen.rows[row - 1])}, not ${JSON.stringify(want)}`,
      );
    }
    const cells = screen.cells[row - 1] ?? [];
    for (let column = 1; column <= columns; column++) {
      const cell = cells[column - 1];
      // A cell the renderer leaves out shows the terminal's background and no character.
      const background = cell?.background ?? cgaPalette[0];
      const wantBackground = cgaPalette[golden.background[row - 1][column - 1]];
      if (background !== wantBackground) {
        found.push(`row ${row} column ${column}: background ${background}, not ${wantBackground}`);
      }
      if (!cell || cell.character === ' ' || /\bxterm-cursor\b/.test(cell.classes)) continue;
      const wantForeground = cgaPalette[golden.foreground[row - 1][column - 1]];
      if (cell.foreground !== wantForeground) {
        found.push(
          `row ${row} column ${column} ${JSON.stringify(cell.character)}: ` +
            `foreground ${cell.foreground}, not ${wantForeground}`,
        );
      }
    }
  }
  return found;
}
