// An AD&D-to-SAGA conversion typed on the page: the results as the POSIX program shows them and
// the MonStat2.DAT the page offers, byte for byte the POSIX program's.

import assert from 'node:assert/strict';
import { test } from 'node:test';
import { adndAnswers as answers } from './support/answers.js';
import { browserAndSite } from './support/fixture.js';
import { differences, readGolden } from './support/golden.js';
import { posixRecord } from './support/posix_run.js';
import { QuorvathPage } from './support/quorvath_page.js';

const shared = browserAndSite();

const closingRow = 22;
const expectedRecord = Buffer.from('12,4,10,9,8,5\r\n', 'latin1');

test('a typed AD&D-to-SAGA conversion shows the results and offers the POSIX record', async () => {
  const posixBytes = posixRecord(
    ['2', ...answers.map(([, answer]) => answer), 'N'],
    'MonStat2.DAT',
  );
  assert.deepEqual(posixBytes, expectedRecord, 'the POSIX program writes the worked example');

  const quorvath = await QuorvathPage.open(shared.browser, shared.url);
  try {
    await quorvath.waitForTitle();
    await quorvath.chooseFromMenu('2');
    await quorvath.answerAll(answers);
    await quorvath.waitForRow(20, 'Would you like to convert another monster? <Y/N>');
    await quorvath.waitForRow(closingRow, '?');

    const download = await quorvath.download('MonStat2.DAT');
    assert.equal(download.suggestedName, 'MonStat2.DAT');
    assert.match(download.href, /^blob:/);
    assert.deepEqual(download.bytes, posixBytes);

    await quorvath.type('N');
    await quorvath.waitForRow(closingRow, '? N');
    const results = await quorvath.screen({ withColours: true });
    assert.deepEqual(differences(results, readGolden('adnd_to_saga_results')), []);
    await quorvath.press('Enter');
    await quorvath.waitForRow(2, 'Would you like to use another program? <Y/N>');
    assert.deepEqual(quorvath.errors, []);
  } finally {
    await quorvath.close();
  }
});
