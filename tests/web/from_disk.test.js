// Quorvath opened straight from a disk: quorvath.html, the page in one file, shows the title and
// converts with nothing fetched from anywhere else, keeping its record file as the browser
// allows; the multi-file site opened as a file says in plain words what to open instead.

import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { pathToFileURL } from 'node:url';
import { after, before, test } from 'node:test';
import { sagaRatings as ratings } from './support/answers.js';
import { launchChromium } from './support/chromium.js';
import { posixRecord } from './support/posix_run.js';
import { QuorvathPage } from './support/quorvath_page.js';
import { siteDirectory, singleFile } from './support/settings.js';

let browser = null;
before(async () => {
  if (!existsSync(singleFile)) {
    throw new Error(`no ${singleFile}: build it with bash scripts/web.sh`);
  }
  browser = await launchChromium();
});
after(() => browser?.close());

// What a page opened from a disk has registered for offline use, once it has loaded and idled:
// its service workers and caches, where the browser has them at all for a file.
async function keptForOffline(page) {
  await page.waitForLoadState('load');
  return page.evaluate(async () => {
    await new Promise((resolve) => requestIdleCallback(resolve, { timeout: 2000 }));
    await new Promise((resolve) => setTimeout(resolve, 100));
    const workers = (await navigator.serviceWorker?.getRegistrations().catch(() => [])) ?? [];
    const kept = (await globalThis.caches?.keys().catch(() => [])) ?? [];
    return [...workers.map((worker) => worker.scope), ...kept];
  });
}

const singleFileUrl = pathToFileURL(singleFile).href;
const link = '#downloads a[download="MonStat.DAT"]';

test('quorvath.html from a disk shows the title, converts and keeps its record file', async () => {
  const quorvath = await QuorvathPage.open(browser, singleFileUrl);
  const elsewhere = [];
  quorvath.page.on('request', (request) => {
    const url = request.url();
    if (url !== singleFileUrl && !/^(data|blob):/.test(url)) elsewhere.push(url);
  });
  try {
    await quorvath.waitForTitle();
    await quorvath.chooseFromMenu('1');
    await quorvath.answerAll(ratings);
    await quorvath.waitForRow(18, '?');
    const download = await quorvath.download('MonStat.DAT');
    const posixBytes = posixRecord(['1', ...ratings.map(([, a]) => a), 'n'], 'MonStat.DAT');
    assert.deepEqual(download.bytes, posixBytes);

    // Chromium gives a page from a disk its storage: the file is there after a reload.
    await quorvath.page.locator(`${link}[data-kept]`).waitFor({ timeout: 10_000 });
    await quorvath.page.reload();
    await quorvath.waitForTitle();
    await quorvath.page.locator(`${link}[data-kept]`).waitFor({ timeout: 10_000 });
    assert.deepEqual(elsewhere, [], 'nothing is fetched but the file itself');
    assert.deepEqual(await keptForOffline(quorvath.page), [], 'nothing is cached from a disk');
    assert.deepEqual(quorvath.errors, []);
  } finally {
    await quorvath.close();
  }
});

test('quorvath.html without storage keeps the record in memory and says so', async () => {
  const quorvath = await QuorvathPage.open(browser, singleFileUrl, {
    initScript: () => {
      IDBFactory.prototype.open = () => {
        throw new DOMException('Storage is not allowed', 'SecurityError');
      };
    },
  });
  try {
    await quorvath.waitForTitle();
    await quorvath.page
      .locator('#status')
      .filter({ hasText: /Record files cannot be kept in this browser/ })
      .waitFor();
    await quorvath.chooseFromMenu('1');
    await quorvath.answerAll(ratings);
    await quorvath.page.locator(link).waitFor({ timeout: 30_000 });
    assert.equal(await quorvath.page.locator(`${link}[data-kept]`).count(), 0);
    assert.deepEqual(quorvath.errors, []);
  } finally {
    await quorvath.close();
  }
});

test('the site opened from a disk says to open quorvath.html or serve the folder', async () => {
  const url = pathToFileURL(`${siteDirectory}/index.html`).href;
  const quorvath = await QuorvathPage.open(browser, url);
  try {
    await quorvath.waitForState('failed');
    const said = await quorvath.page.locator('#status').textContent();
    assert.match(said, /opened from a disk/);
    assert.match(said, /Open quorvath\.html instead/);
    assert.match(said, /serve this folder/);
    assert.match(said, /python3 -m http\.server.*http:\/\/localhost:8000\//);
    assert.ok(await quorvath.page.locator('#run-again').isHidden());
    assert.deepEqual(await keptForOffline(quorvath.page), [], 'nothing is cached from a disk');
    assert.deepEqual(quorvath.errors, []);
  } finally {
    await quorvath.close();
  }
});
