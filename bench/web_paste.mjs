// A paste at the menu prompt of the web page, then Ctrl-C, in headless Chromium: the time from
// the paste event to "*Break*" drawn on the screen, for pastes of growing size. The paste goes
// the page's own way, a paste event on xterm.js's textarea, as a browser's Ctrl-V or menu sends
// it. Prints a table; asserts nothing.
//
// Usage: node bench/web_paste.mjs SITE_DIR [KILOBYTES...]   (default 25 100 200 400)
// QUORVATH_PASTE_RUNS pastes each size that many times (default 3) and shows the median.

import { resolve } from 'node:path';
import { launchChromium } from '../tests/web/support/chromium.js';
import { QuorvathPage } from '../tests/web/support/quorvath_page.js';
import { serveSite } from '../tests/web/support/static_server.js';

const [siteArgument, ...sizeArguments] = process.argv.slice(2);
if (!siteArgument) {
  console.error('usage: web_paste.mjs SITE_DIR [KILOBYTES...]');
  process.exit(2);
}
const sizes = sizeArguments.length ? sizeArguments.map(Number) : [25, 100, 200, 400];
const runs = Number(process.env.QUORVATH_PASTE_RUNS ?? 3);

// Text as a user pastes it into a prompt: words, digits and blanks, no line end.
function pasteOf(bytes) {
  const words = 'Troll 12 hit dice, armour 4; the quick brown fox 7 ';
  return words.repeat(Math.ceil(bytes / words.length)).slice(0, bytes);
}

// Runs in the page: pastes the text and notes when "*Break*" is in the screen's rows.
function pasteAndWatch(text) {
  const rows = document.querySelector('#terminal .xterm-rows');
  window.breakShown = new Promise((resolve) => {
    new MutationObserver((_, observer) => {
      if (!rows.textContent.includes('*Break*')) return;
      observer.disconnect();
      resolve(performance.now());
    }).observe(rows, { childList: true, subtree: true, characterData: true });
  });
  const data = new DataTransfer();
  data.setData('text/plain', text);
  const textarea = document.querySelector('#terminal textarea');
  window.pastedAt = performance.now();
  textarea.dispatchEvent(
    new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }),
  );
}

async function pasteToBreak(browser, url, kilobytes) {
  const quorvath = await QuorvathPage.open(browser, url);
  try {
    await quorvath.waitForTitle();
    await quorvath.page.evaluate(pasteAndWatch, pasteOf(kilobytes * 1000));
    await quorvath.press('Control+c');
    const shownAt = await quorvath.page.evaluate(() => window.breakShown);
    const pastedAt = await quorvath.page.evaluate(() => window.pastedAt);
    return (shownAt - pastedAt) / 1000;
  } finally {
    await quorvath.close();
  }
}

const median = (samples) => [...samples].sort((a, b) => a - b)[Math.floor(samples.length / 2)];

const browser = await launchChromium();
const server = await serveSite(resolve(siteArgument));
try {
  console.log(`median of ${runs} pastes at the menu prompt, then Ctrl-C: the time to "*Break*"`);
  console.log(`${'paste'.padEnd(10)} ${'page'.padStart(10)} ${'per KB'.padStart(10)}`);
  for (const kilobytes of sizes) {
    const times = [];
    for (let run = 0; run < runs; ++run) {
      times.push(await pasteToBreak(browser, server.url, kilobytes));
    }
    const seconds = median(times);
    console.log(
      `${`${kilobytes} KB`.padStart(10)} ${`${seconds.toFixed(3)} s`.padStart(10)} ` +
        `${`${((seconds * 1000) / kilobytes).toFixed(2)} ms`.padStart(10)}`,
    );
  }
} finally {
  await browser.close();
  await server.close();
}
