// The title screen in headless Chromium: every row and colour as the POSIX program draws it, the
// CGA palette as 24-bit colours, and the menu's read waiting with the focus in the terminal.

import assert from 'node:assert/strict';
import { test } from 'node:test';
import { browserAndSite } from './support/fixture.js';
import { differences, readGolden } from './support/golden.js';
import { menuPromptRow, QuorvathPage } from './support/quorvath_page.js';

const shared = browserAndSite();
const golden = readGolden('title_menu');
const allRowsBut = (skipped) =>
  [...Array(25).keys()].map((i) => i + 1).filter((r) => r !== skipped);

// A few cells named with their colours, so a palette fault reads plainly.
const cells = [
  { row: 1, column: 1, character: 'S', foreground: '#55ff55', background: '#0000aa' },
  { row: 4, column: 1, character: 'Q', foreground: '#ffffff', background: '#0000aa' },
  { row: 5, column: 43, character: '@', foreground: '#ff5555', background: '#0000aa' },
  { row: 7, column: 5, character: ':', foreground: '#55ffff', background: '#0000aa' },
  { row: 10, column: 15, character: 'W', foreground: '#ff55ff', background: '#000000' },
  { row: 14, column: 15, character: '1', foreground: '#5555ff', background: '#000000' },
  { row: 19, column: 15, character: '?', foreground: '#55ffff', background: '#000000' },
];

test('the title screen in its golden rows and colours, the menu read waiting in focus', async () => {
  const quorvath = await QuorvathPage.open(shared.browser, shared.url);
  try {
    await quorvath.waitForTitle();
    const focused = await quorvath.page.evaluate(
      () => document.querySelector('#terminal')?.contains(document.activeElement) ?? false,
    );
    assert.ok(focused, 'the terminal has the focus on load');

    const waiting = await quorvath.screen({ withColours: true });
    assert.deepEqual(differences(waiting, golden, allRowsBut(menuPromptRow)), []);
    assert.equal(waiting.rows[menuPromptRow - 1], '              ?');
    assert.equal(waiting.cursor?.row, menuPromptRow, 'the cursor is shown on the read');
    assert.equal(waiting.cursor?.column, 17, 'the cursor is shown behind "? "');
    // Overwrite mode shows an underline, insert mode (Ins) a block, as on a POSIX terminal.
    assert.match(waiting.cursor.classes, /\bxterm-cursor-underline\b/);
    await quorvath.press('Insert');
    await quorvath.waitForScreen('a block cursor in insert mode', (s) =>
      /\bxterm-cursor-block\b/.test(s.cursor?.classes ?? ''),
    );
    await quorvath.press('Insert');
    await quorvath.waitForScreen('an underline cursor in overwrite mode again', (s) =>
      /\bxterm-cursor-underline\b/.test(s.cursor?.classes ?? ''),
    );
    for (const cell of cells) {
      const { character, foreground, background } = waiting.cells[cell.row - 1][cell.column - 1];
      assert.deepEqual(
        { row: cell.row, column: cell.column, character, foreground, background },
        cell,
      );
    }

    // The golden screen holds the typed choice: the whole screen matches once it is typed.
    await quorvath.type('1');
    await quorvath.waitForRow(menuPromptRow, '              ? 1');
    assert.deepEqual(differences(await quorvath.screen({ withColours: true }), golden), []);
    assert.deepEqual(quorvath.errors, []);
  } finally {
    await quorvath.close();
  }
});

// What a first visit fetches beside the page before the title: its two stylesheets, three
// scripts (the program's loader, xterm.js and the page's own parts joined in one) and the
// program; the notices, the icons and the offline worker come later or not at all.
test("by the title the page has fetched six files, its own scripts as one", async () => {
  const quorvath = await QuorvathPage.open(shared.browser, shared.url);
  try {
    await quorvath.waitForTitle();
    const fetched = await quorvath.page.evaluate(() =>
      performance
        .getEntriesByType('resource')
        .map((entry) => new URL(entry.name).pathname.slice(1))
        // The tab's icon, which the browser asks for when it likes.
        .filter((path) => path !== 'icon.svg'),
    );
    assert.deepEqual(fetched.sort(), [
      'page.css',
      'quorvath.js',
      'quorvath.wasm',
      'quorvath_page.js',
      'xterm/xterm.css',
      'xterm/xterm.js',
    ]);
  } finally {
    await quorvath.close();
  }
});
