// The record files kept in the browser's storage as on a disk: a conversion's MonStat.DAT is
// offered again, with the POSIX program's bytes, after a reload and in a new tab once the first
// is closed, where the program finds it and replaces it; "Delete record files" removes it for
// good, unless undone; and storage that is refused costs only the keeping: the status line says so, the link
// still offers the bytes and the run ends normally.

import assert from 'node:assert/strict';
import { test } from 'node:test';
import { sagaRatings as ratings } from './support/answers.js';
import { browserAndSite } from './support/fixture.js';
import { posixRecord } from './support/posix_run.js';
import { QuorvathPage } from './support/quorvath_page.js';

const shared = browserAndSite();
const name = 'MonStat.DAT';
const link = `#downloads a[download="${name}"]`;
const keptLink = `${link}[data-kept]`;
let posixBytes = null;
const recordOf = (answers) => posixRecord(['1', ...answers.map(([, a]) => a), 'n'], name);
const expectedBytes = () => (posixBytes ??= recordOf(ratings));

// Another monster than the worked one: a Coordination of 8.
const otherRatings = ratings.map(([row, answer], i) => [row, i === 0 ? '8' : answer]);

// A SAGA-to-AD&D conversion (the worked one unless told), up to its closing question.
async function convert(quorvath, answers = ratings) {
  await quorvath.waitForTitle();
  await quorvath.chooseFromMenu('1');
  await quorvath.answerAll(answers);
  await quorvath.waitForRow(18, '?');
}

// The bytes behind a link as the page has it now, without a click: the blob it points at.
function linkBytes(page) {
  return page.evaluate(async (selector) => {
    const response = await fetch(document.querySelector(selector).href);
    return [...new Uint8Array(await response.arrayBuffer())];
  }, link);
}

test('a kept record file is offered after a reload and in a new tab, until deleted', async () => {
  const first = await QuorvathPage.open(shared.browser, shared.url);
  const context = first.page.context();
  let quorvath = first;
  try {
    await convert(first);
    await first.page.locator(keptLink).waitFor({ timeout: 30_000 });

    await first.page.reload();
    await first.waitForTitle();
    await first.page.locator(keptLink).waitFor({ timeout: 10_000 });
    const download = await first.download(name);
    assert.deepEqual(download.bytes, expectedBytes(), 'the kept bytes are the POSIX record');
    assert.equal(await first.page.locator('#downloads a').count(), 1);
    assert.deepEqual(first.errors, []);
    await first.page.close();

    // The tab closed, a new one of the same browser finds it, and its program replaces it.
    quorvath = new QuorvathPage(await context.newPage());
    await quorvath.page.goto(shared.url);
    await quorvath.page.locator(keptLink).waitFor({ timeout: 10_000 });
    assert.deepEqual(Buffer.from(await linkBytes(quorvath.page)), expectedBytes());
    await convert(quorvath, otherRatings);
    await quorvath.page.locator(keptLink).waitFor({ timeout: 30_000 });
    const replaced = recordOf(otherRatings);
    assert.notDeepEqual(replaced, expectedBytes());
    assert.deepEqual(Buffer.from(await linkBytes(quorvath.page)), replaced);

    // A delete can be undone, the focus beside the button that did it.
    const deleteButton = quorvath.page.getByRole('button', { name: 'Delete record files' });
    const undo = quorvath.page.getByRole('button', { name: /^Undo/ });
    const focused = () => quorvath.page.evaluate(() => document.activeElement?.id);
    await deleteButton.click();
    assert.equal(await focused(), 'undo-delete');
    assert.equal(await quorvath.page.locator('#downloads a').count(), 0);
    await undo.click();
    await quorvath.page.locator(keptLink).waitFor({ timeout: 10_000 });
    assert.deepEqual(Buffer.from(await linkBytes(quorvath.page)), replaced);
    assert.equal(await focused(), 'delete-records');
    assert.ok(await undo.isHidden());

    await deleteButton.click();
    await quorvath.page.locator('#downloads[data-cleared]').waitFor({ state: 'attached' });
    assert.equal(await quorvath.page.locator('#downloads a').count(), 0);
    assert.ok(await deleteButton.isHidden(), 'nothing left to delete');

    await quorvath.page.reload();
    await quorvath.waitForTitle();
    await quorvath.page.locator('#downloads[data-restored]').waitFor({ state: 'attached' });
    assert.equal(await quorvath.page.locator('#downloads a').count(), 0, 'it stays deleted');
    assert.ok(await deleteButton.isHidden());
    assert.deepEqual(quorvath.errors, []);
  } finally {
    await context.close();
  }
});

const refusals = [
  {
    name: 'storage refused at the open (blocked, private mode)',
    initScript: () => {
      IDBFactory.prototype.open = () => {
        throw new DOMException('Storage is not allowed', 'SecurityError');
      };
    },
    says: /Record files cannot be kept in this browser: .*not allow.*Download them/,
  },
  {
    name: 'storage full at the write',
    initScript: () => {
      IDBObjectStore.prototype.put = () => {
        throw new DOMException('The quota has been exceeded', 'QuotaExceededError');
      };
    },
    says: /MonStat\.DAT could not be kept in this browser: .*full.*Download it/,
  },
];

for (const { name: refusal, initScript, says } of refusals) {
  test(`${refusal}: the status line says so, the link offers the bytes, the run ends`, async () => {
    const quorvath = await QuorvathPage.open(shared.browser, shared.url, { initScript });
    try {
      await convert(quorvath);
      await quorvath.page.locator(link).waitFor({ timeout: 30_000 });
      await quorvath.page.locator('#status').filter({ hasText: says }).waitFor();
      assert.deepEqual(Buffer.from(await linkBytes(quorvath.page)), expectedBytes());
      assert.equal(await quorvath.page.locator(keptLink).count(), 0, 'not marked as kept');

      await quorvath.type('n');
      await quorvath.press('Enter');
      await quorvath.waitForRow(2, 'Would you like to use another program? <Y/N>');
      await quorvath.type('n');
      await quorvath.press('Enter');
      await quorvath.waitForText('without your help.');
      await quorvath.type('x');
      await quorvath.waitForState('ended');
      assert.equal(await quorvath.exitStatus(), 0);
      assert.match(await quorvath.page.locator('#status').textContent(), says);
      assert.deepEqual(quorvath.errors, []);
    } finally {
      await quorvath.close();
    }
  });
}
