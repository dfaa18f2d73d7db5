// A whole SAGA-to-AD&D conversion typed on the page's keyboard: the input and results screens as
// the POSIX program shows them, and the MonStat.DAT the page offers holding the very bytes the
// POSIX program writes for the same answers.

import assert from 'node:assert/strict';
import { test } from 'node:test';
import { sagaRatings as ratings } from './support/answers.js';
import { browserAndSite } from './support/fixture.js';
import { differences, readGolden } from './support/golden.js';
import { posixRecord } from './support/posix_run.js';
import { QuorvathPage } from './support/quorvath_page.js';

const shared = browserAndSite();

const expectedRecord = Buffer.from('6,9,3,5,10,7,0,4\r\n', 'latin1');

test('a typed SAGA-to-AD&D conversion shows the results and offers the POSIX record', async () => {
  const posixBytes = posixRecord(['1', ...ratings.map(([, answer]) => answer), 'n'], 'MonStat.DAT');
  assert.deepEqual(posixBytes, expectedRecord, 'the POSIX program writes the worked example');

  const quorvath = await QuorvathPage.open(shared.browser, shared.url);
  try {
    await quorvath.waitForTitle();
    await quorvath.chooseFromMenu('1');
    await quorvath.answerAll(ratings.slice(0, -1));
    const [lastRow, lastRating] = ratings.at(-1);
    await quorvath.waitForRow(lastRow, '?');
    await quorvath.type(lastRating);
    await quorvath.waitForRow(lastRow, `? ${lastRating}`);
    const input = await quorvath.screen({ withColours: true });
    assert.deepEqual(differences(input, readGolden('saga_to_adnd_input')), []);
    await quorvath.press('Enter');

    const wait = await quorvath.waitForText('Please hold while we convert statistics...');
    assert.equal(wait.cursor, null, 'no cursor outside a read');
    await quorvath.waitForRow(16, 'Would you like to convert another monster? <Y/N>');
    await quorvath.waitForRow(18, '?');

    const download = await quorvath.download('MonStat.DAT');
    assert.equal(download.suggestedName, 'MonStat.DAT');
    assert.match(download.href, /^blob:/);
    assert.deepEqual(download.bytes, posixBytes);

    await quorvath.type('n');
    await quorvath.waitForRow(18, '? n');
    const results = await quorvath.screen({ withColours: true });
    assert.deepEqual(differences(results, readGolden('saga_to_adnd_results')), []);
    await quorvath.press('Enter');
    await quorvath.waitForRow(2, 'Would you like to use another program? <Y/N>');
    assert.equal(await quorvath.state(), 'running');
    assert.deepEqual(quorvath.errors, []);
  } finally {
    await quorvath.close();
  }
});
