// The README's pictures of the page, made with the browser tests' own harness so they can be
// made again after a change: on a desktop, after a conversion, its record file offered; on a
// phone held upright, with touch, at the title. Run by scripts/web_pictures.sh.
//   node tests/web/pictures.mjs <folder for the PNGs>

import { mkdirSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { sagaRatings } from './support/answers.js';
import { launchChromium } from './support/chromium.js';
import { QuorvathPage } from './support/quorvath_page.js';
import { siteDirectory } from './support/settings.js';
import { serveSite } from './support/static_server.js';

const pictures = [
  {
    file: 'desktop.png',
    contextOptions: { viewport: { width: 1280, height: 800 } },
    async show(quorvath) {
      await quorvath.waitForTitle();
      await quorvath.chooseFromMenu('1');
      await quorvath.answerAll(sagaRatings);
      await quorvath.page.locator('#downloads a[download="MonStat.DAT"]').waitFor();
      await quorvath.waitForRow(18, '?');
    },
  },
  {
    file: 'phone.png',
    contextOptions: {
      viewport: { width: 390, height: 844 },
      deviceScaleFactor: 2,
      hasTouch: true,
      isMobile: true,
    },
    async show(quorvath) {
      await quorvath.waitForTitle();
    },
  },
];

const folder = resolve(process.argv[2] ?? 'doc/pictures');
mkdirSync(folder, { recursive: true });
const browser = await launchChromium();
const server = await serveSite(siteDirectory);
try {
  for (const { file, contextOptions, show } of pictures) {
    const quorvath = await QuorvathPage.open(browser, server.url, { contextOptions });
    try {
      await show(quorvath);
      // The cursor's blink and a refit's frame settle before the picture.
      await quorvath.page.evaluate(() => document.fonts.ready);
      await quorvath.page.waitForTimeout(300);
      await quorvath.page.screenshot({ path: join(folder, file), animations: 'disabled' });
      console.log(`web_pictures: ${join(folder, file)}`);
    } finally {
      await quorvath.close();
    }
  }
} finally {
  await browser.close();
  await server.close();
}
