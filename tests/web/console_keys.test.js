// The PC console keys a browser delivers only as key events: Pause holds the program at its next
// read until a further key, which is swallowed; Ctrl-Break (and Ctrl-C, typed as a byte) at a
// read stops the program with "*Break*" behind the typed text and a key wait.

import assert from 'node:assert/strict';
import { test } from 'node:test';
import { sagaRatings as ratings } from './support/answers.js';
import { browserAndSite } from './support/fixture.js';
import { QuorvathPage } from './support/quorvath_page.js';

const shared = browserAndSite();

async function withRun(body) {
  const quorvath = await QuorvathPage.open(shared.browser, shared.url);
  try {
    await quorvath.waitForTitle();
    await quorvath.chooseFromMenu('1');
    await body(quorvath);
    assert.deepEqual(quorvath.errors, []);
  } finally {
    await quorvath.close();
  }
}

test('Pause at a read holds it: the next key ends the hold unseen, the one after is typed', () =>
  withRun(async (quorvath) => {
    await quorvath.waitForRow(3, '?');
    await quorvath.pause();
    await quorvath.type('8');
    await quorvath.type('6');
    const screen = await quorvath.waitForScreen('the read to take a key', (s) => s.rows[2] !== '?');
    assert.equal(screen.rows[2], '? 6');
    await quorvath.press('Enter');
    await quorvath.waitForRow(4, "Please enter the monster's Physique Rating :");
  }));

// The hold's keys go in as soon as the results are there: the hold swallows the first key
// after the Pause wherever the read stands, and the second one is the answer.
test('Pause during the wait holds the results read: the next key is swallowed there', () =>
  withRun(async (quorvath) => {
    await quorvath.answerAll(ratings);
    await quorvath.waitForText('Please hold while we convert statistics...');
    await quorvath.pause();
    await quorvath.waitForRow(16, 'Would you like to convert another monster? <Y/N>');
    await quorvath.type('y');
    await quorvath.type('n');
    await quorvath.waitForRow(18, '? n');
    await quorvath.press('Enter');
    await quorvath.waitForRow(2, 'Would you like to use another program? <Y/N>');
  }));

// Output is immediate, so the read's "? " is on the screen while the hold waits.
test('during a Pause hold at the results read its "? " is already shown', () =>
  withRun(async (quorvath) => {
    await quorvath.answerAll(ratings);
    await quorvath.waitForText('Please hold while we convert statistics...');
    await quorvath.pause();
    await quorvath.waitForRow(16, 'Would you like to convert another monster? <Y/N>');
    await quorvath.waitForRow(18, '?', 5_000);
    await quorvath.type('y');
    await quorvath.type('n');
    await quorvath.waitForRow(18, '? n');
  }));

const breaks = [
  { name: 'Ctrl-Break (Ctrl with Pause, the key "Cancel")', press: (q) => q.ctrlBreak() },
  { name: 'Ctrl-Break (the key "Pause" with Ctrl held)', press: (q) => q.press('Control+Pause') },
  { name: 'Ctrl-C', press: (q) => q.press('Control+c') },
];

for (const { name, press } of breaks) {
  test(`${name} at a read shows "*Break*", waits for a key and ends with status 0`, () =>
    withRun(async (quorvath) => {
      await quorvath.waitForRow(3, '?');
      await quorvath.type('6');
      await quorvath.waitForRow(3, '? 6');
      await press(quorvath);
      await quorvath.waitForRow(3, '? 6*Break*');
      await quorvath.waitForRow(4, 'Hit any key to return to system');
      assert.equal(await quorvath.state(), 'running', 'the key wait is still part of the run');
      assert.ok(await quorvath.page.locator('#run-again').isHidden());

      // Keys that arrive before the wait has emptied the queue are dropped, so keep pressing.
      await quorvath.pressUntilEnded(' ');
      assert.equal(await quorvath.exitStatus(), 0);
      const last = await quorvath.screen();
      assert.equal(last.rows[2], '? 6*Break*', 'the last screen stays');
      assert.equal(last.rows[3], 'Hit any key to return to system');
      assert.ok(await quorvath.page.locator('#run-again').isVisible());
    }));
}
