// A large paste at a read, as a user pastes the wrong thing: the page takes it the way a browser
// hands it over (a paste event on xterm.js's textarea), the read keeps its first characters in
// order up to the line's limit, and Ctrl-C still stops the program with "*Break*" behind them.
// How long it takes is measured by bench/web_paste.sh, not here.

import assert from 'node:assert/strict';
import { test } from 'node:test';
import { browserAndSite } from './support/fixture.js';
import { menuPromptRow, QuorvathPage } from './support/quorvath_page.js';

const shared = browserAndSite();

function paste(text) {
  const data = new DataTransfer();
  data.setData('text/plain', text);
  document
    .querySelector('#terminal textarea')
    .dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true }));
}

test('200 KB pasted at the menu read, then Ctrl-C: its first characters, "*Break*"', async () => {
  const quorvath = await QuorvathPage.open(shared.browser, shared.url);
  try {
    await quorvath.waitForTitle();
    const words = 'Troll 12 hit dice, armour 4; the quick brown fox 7 ';
    const text = words.repeat(Math.ceil(200_000 / words.length)).slice(0, 200_000);
    await quorvath.page.evaluate(paste, text);
    await quorvath.press('Control+c');
    const screen = await quorvath.waitForScreen('"*Break*"', (s) =>
      s.rows.some((row) => row.includes('*Break*')),
    );
    // The line from the read's first cell (row 19, column 17) on, row after row.
    const rows = screen.rows.slice(menuPromptRow - 1);
    const line = rows.map((row, i) => row.padEnd(80).slice(i === 0 ? 16 : 0)).join('');
    const typed = line.slice(0, line.indexOf('*Break*'));
    assert.ok(typed.length > 0 && typed.length <= 255, `${typed.length} characters`);
    assert.equal(typed, text.slice(0, typed.length), 'the paste in its order');
    assert.ok(screen.rows.some((row) => row === 'Hit any key to return to system'));
    assert.ok((await quorvath.page.evaluate(() => window.quorvath.bell.count())) > 0);
    await quorvath.pressUntilEnded(' ');
    assert.equal(await quorvath.exitStatus(), 0);
    assert.deepEqual(quorvath.errors, []);
  } finally {
    await quorvath.close();
  }
});
