// The served site offline and installable: Chromium finds its web app manifest installable;
// after one visit, with the server stopped, a reload shows the title and converts; after a
// rebuild the new build is served at the next load, and its cache replaces the old one.
// The site is a copy of its own here, since a rebuild changes it.

import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { sagaRatings as ratings } from './support/answers.js';
import { launchChromium } from './support/chromium.js';
import { QuorvathPage } from './support/quorvath_page.js';
import { repositoryRoot, siteDirectory } from './support/settings.js';
import { serveSite } from './support/static_server.js';

let browser = null;
let site = null;
before(async () => {
  browser = await launchChromium();
  site = mkdtempSync(join(tmpdir(), 'quorvath-offline-'));
  cpSync(siteDirectory, site, { recursive: true });
});
after(async () => {
  await browser?.close();
  if (site) rmSync(site, { recursive: true, force: true });
});

// A build's id: the project's version, then a hash of the site's files.
const buildOf = (folder) =>
  /const site = \{"build":"([^"]+)"/.exec(readFileSync(join(folder, 'service_worker.js')))?.[1];
const versionOf = (build) => /^(.+)-[0-9a-f]{16}$/.exec(build)?.[1];

// Runs in the page: the caches it has, once its service worker controls it.
async function cachesWhenControlled() {
  await navigator.serviceWorker.ready;
  while (!navigator.serviceWorker.controller) {
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
  return caches.keys();
}

// Polled in the page itself: Playwright's waitForFunction takes no promise for an answer.
function waitForCaches(page, names) {
  return page.evaluate(async (want) => {
    const deadline = Date.now() + 10_000;
    for (;;) {
      const now = JSON.stringify(await caches.keys());
      if (now === JSON.stringify(want)) return;
      if (Date.now() > deadline) throw new Error(`the caches stayed ${now}`);
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  }, names);
}

async function convertOnce(quorvath) {
  await quorvath.waitForTitle();
  await quorvath.chooseFromMenu('1');
  await quorvath.answerAll(ratings);
  await quorvath.page.locator('#downloads a[download="MonStat.DAT"]').waitFor({ timeout: 30_000 });
}

test('the site installs, works offline after one visit, and a rebuild replaces it', async () => {
  let server = await serveSite(site);
  const { port, url } = server;
  const quorvath = await QuorvathPage.open(browser, url);
  try {
    await quorvath.waitForTitle();
    const firstBuild = buildOf(site);
    // The cache is named for the version the page's footer shows, and for the site's files.
    const page = readFileSync(join(site, 'index.html'), 'utf8');
    const footerVersion = /Quorvath (\S+) ·/.exec(page)?.[1];
    assert.ok(footerVersion, "the page's footer shows a version");
    assert.equal(versionOf(firstBuild ?? ''), footerVersion, `the build ${firstBuild}`);
    assert.deepEqual(await quorvath.page.evaluate(cachesWhenControlled), [
      `quorvath-${firstBuild}`,
    ]);

    // What Chromium reads of the manifest, and whether it would offer to install the page.
    const cdp = await quorvath.page.context().newCDPSession(quorvath.page);
    const manifest = await cdp.send('Page.getAppManifest');
    assert.deepEqual(manifest.errors, []);
    const parsed = JSON.parse(manifest.data);
    assert.equal(parsed.name, 'Quorvath');
    assert.equal(parsed.display, 'standalone');
    assert.deepEqual(
      parsed.icons.map((icon) => icon.sizes),
      ['any', '192x192', '512x512'],
    );
    // Playwright's contexts are incognito windows, where Chromium installs nothing.
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    const ids = installabilityErrors.map((error) => error.errorId);
    assert.deepEqual(
      ids.filter((id) => id !== 'in-incognito'),
      [],
    );
    await cdp.detach();

    // The server gone: a reload still shows the title and converts.
    await server.close();
    await quorvath.page.reload();
    await convertOnce(quorvath);

    // A rebuild: a changed page and its worker written again, as scripts/web.sh does.
    const index = join(site, 'index.html');
    const mark = '<meta name="quorvath-test-build" content="rebuilt">';
    writeFileSync(index, readFileSync(index, 'utf8').replace('<title>', `${mark}\n  <title>`));
    const cacheScript = join(repositoryRoot, 'web/offline_cache.mjs');
    execFileSync('node', [cacheScript, site, versionOf(firstBuild)]);
    const secondBuild = buildOf(site);
    assert.notEqual(secondBuild, firstBuild);
    server = await serveSite(site, { port });

    const rebuilt = () =>
      quorvath.page.evaluate(
        () => document.querySelector('meta[name="quorvath-test-build"]') !== null,
      );
    await quorvath.page.reload();
    await quorvath.waitForTitle();
    assert.ok(await rebuilt(), 'the next load serves the new build');
    await waitForCaches(quorvath.page, [`quorvath-${secondBuild}`]);

    // Offline again, the new build is what the cache holds.
    await server.close();
    await quorvath.page.reload();
    await quorvath.waitForTitle();
    assert.ok(await rebuilt(), 'offline, the cache serves the new build');
    assert.deepEqual(quorvath.errors, []);
  } finally {
    await quorvath.close();
    await server.close();
  }
});
