// The farewell to its end in the page: a key cuts the long pause short, the mock prompt plays to
// "Bye-bye!", the program ends with status 0 and its last screen stays; "Run again" starts a new
// run at the title screen.

import assert from 'node:assert/strict';
import { test } from 'node:test';
import { browserAndSite } from './support/fixture.js';
import { differences, readGolden } from './support/golden.js';
import { menuPromptRow, QuorvathPage } from './support/quorvath_page.js';

const shared = browserAndSite();
const allRowsBut = (skipped) =>
  [...Array(25).keys()].map((i) => i + 1).filter((r) => r !== skipped);

test('menu choice 99 plays the farewell to its end; "Run again" shows the title again', async () => {
  const quorvath = await QuorvathPage.open(shared.browser, shared.url);
  try {
    await quorvath.waitForTitle();
    assert.ok(await quorvath.page.locator('#run-again').isHidden(), 'no "Run again" while running');
    await quorvath.chooseFromMenu('99');
    await quorvath.waitForText('without your help.');
    await quorvath.type('x');
    await quorvath.waitForText('Bye-bye!');
    await quorvath.waitForState('ended');
    assert.equal(await quorvath.exitStatus(), 0);
    const last = await quorvath.screen({ withColours: true });
    assert.deepEqual(differences(last, readGolden('farewell_end')), []);
    assert.deepEqual(last.cursor && [last.cursor.row, last.cursor.column], [18, 1], 'cursor shown');

    const runAgain = quorvath.page.locator('#run-again');
    assert.ok(await runAgain.isVisible());
    assert.equal((await runAgain.textContent()).trim(), 'Run again');
    await runAgain.click();
    await quorvath.waitForTitle();
    assert.ok(await runAgain.isHidden());
    const title = await quorvath.screen({ withColours: true });
    assert.deepEqual(differences(title, readGolden('title_menu'), allRowsBut(menuPromptRow)), []);
    // The new run reads the menu from a terminal that has the focus again.
    await quorvath.page.locator('#terminal').click();
    await quorvath.type('1');
    await quorvath.waitForRow(menuPromptRow, '              ? 1');
    assert.deepEqual(quorvath.errors, []);
  } finally {
    await quorvath.close();
  }
});
