// Every case of the shared key table (tests/keys/line_keys.txt) at the title's menu read, typed
// through real key events in one headless Chromium: the line read back from the screen, the
// cursor's cell, insert mode from the cursor's shape, and the bells the page rang.

import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { cp437Glyphs } from './support/cp437.js';
import { browserAndSite } from './support/fixture.js';
import { readKeyCases } from './support/key_cases.js';
import { pressKey, typeCodes, whyNotDelivered } from './support/key_presses.js';
import { menuPromptRow, QuorvathPage } from './support/quorvath_page.js';
import { dump } from './support/screen.js';

const shared = browserAndSite();

// The line starts behind the menu read's "? " in columns 15 and 16, and its longest form ends
// in row 22.
const lineStart = 16;
const lastLineRow = 22;
const cellOf = (index) => ({
  row: menuPromptRow + Math.floor((lineStart + index) / 80),
  column: 1 + ((lineStart + index) % 80),
});

function skipReason(keyCase) {
  for (const press of keyCase.keys) {
    const why = press.key && whyNotDelivered(press.key);
    if (why) return `${press.key} cannot be delivered: ${why}`;
  }
  return null;
}

// The screen shows a code as its glyph; xterm.js's DOM shows code 255's no-break space as one.
const glyph = (code) => (code === 0xff ? ' ' : cp437Glyphs[code]);

function lineDifferences(screen, line, lastRow = lastLineRow) {
  const wrong = [];
  const width = (lastRow - menuPromptRow + 1) * 80 - lineStart;
  for (let index = 0; index < width; index++) {
    const { row, column } = cellOf(index);
    const want = index < line.length ? glyph(line[index]) : ' ';
    const got = screen.cells[row - 1]?.[column - 1]?.character ?? ' ';
    if (got !== want) wrong.push(`index ${index}: ${JSON.stringify(got)}, not ${JSON.stringify(want)}`);
  }
  return wrong;
}

// Waits for the program to take every key and show what it did; fails if it never does.
async function settled(quorvath) {
  const done = await quorvath.page.evaluate(
    () =>
      Promise.race([
        window.quorvath.keys.settled().then(() => true),
        new Promise((resolve) => setTimeout(() => resolve(false), 10_000)),
      ]),
  );
  assert.ok(done, `the program never waited for a key again:\n${dump(await quorvath.screen())}`);
}

const bells = (quorvath) => quorvath.page.evaluate(() => window.quorvath.bell.count());

async function checkWaiting(quorvath, keyCase) {
  await settled(quorvath);
  const screen = await quorvath.screen();
  const shown = dump(screen);
  assert.deepEqual(lineDifferences(screen, keyCase.line), [], `the line; the screen:\n${shown}`);
  const want = cellOf(keyCase.cursor);
  assert.deepEqual(
    screen.cursor && { row: screen.cursor.row, column: screen.cursor.column },
    want,
    `the cursor at index ${keyCase.cursor}; the screen:\n${shown}`,
  );
  const shape = keyCase.mode === 'insert' ? 'block' : 'underline';
  assert.match(screen.cursor.classes, new RegExp(`\\bxterm-cursor-${shape}\\b`), 'the mode');
}

async function checkAccepted(quorvath, keyCase) {
  const screen = await quorvath.waitForRow(lastLineRow, '?');
  assert.deepEqual(lineDifferences(screen, keyCase.line, menuPromptRow), []);
  assert.equal(screen.rows[menuPromptRow], '', 'an empty row after the line');
  assert.equal(screen.rows[menuPromptRow + 1], 'Redo from start');
  await settled(quorvath);
  const cursor = (await quorvath.screen()).cursor;
  assert.deepEqual(cursor && [cursor.row, cursor.column], [lastLineRow, 3]);
}

async function checkBroken(quorvath, keyCase) {
  const text = keyCase.line.map(glyph).join('');
  const screen = await quorvath.waitForText('Hit any key to return to system');
  assert.ok(
    screen.rows[menuPromptRow - 1].startsWith(`              ? ${text}*Break*`),
    `"*Break*" behind the line; the screen:\n${dump(screen)}`,
  );
  await settled(quorvath);
}

const checks = { waits: checkWaiting, accepts: checkAccepted, breaks: checkBroken };

// A few cases at once, each in a page of its own: most of a case's time is spent waiting for the
// page, not computing.
describe('the shared key cases', { concurrency: 4 }, () => {
  for (const keyCase of readKeyCases()) {
    test(keyCase.name, { skip: skipReason(keyCase) ?? false }, async () => {
      const quorvath = await QuorvathPage.open(shared.browser, shared.url);
      try {
        await quorvath.waitForTitle();
        await settled(quorvath);
        const bellsBefore = await bells(quorvath);
        for (const press of keyCase.keys) {
          if (press.text) await typeCodes(quorvath, press.text);
          else await pressKey(quorvath, press.key);
        }
        await checks[keyCase.then](quorvath, keyCase);
        assert.equal((await bells(quorvath)) - bellsBefore, keyCase.bells, 'bells');
        const focused = await quorvath.page.evaluate(
          () => document.querySelector('#terminal')?.contains(document.activeElement) ?? false,
        );
        assert.ok(focused, 'the screen keeps the focus');
        assert.deepEqual(quorvath.errors, []);
      } finally {
        await quorvath.close();
      }
    });
  }
});
