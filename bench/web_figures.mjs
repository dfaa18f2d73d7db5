// The web version's figures in headless Chromium, beside the POSIX program's where it has the
// same one: the size of what a browser downloads, the time from page load to the title screen,
// and the echo latency of a typed key. Prints a table; asserts nothing.
//
// Usage: node bench/web_figures.mjs SITE_DIR POSIX_BINARY [PTY_SPEED_TABLE_FILE]

import { readdirSync, readFileSync, statSync } from 'node:fs';
import { join, relative } from 'node:path';
import { gzipSync } from 'node:zlib';
import { launchChromium } from '../tests/web/support/chromium.js';
import { serveSite } from '../tests/web/support/static_server.js';

const [siteDirectory, posixBinary, ptyTableFile] = process.argv.slice(2);
if (!siteDirectory || !posixBinary) {
  console.error('usage: web_figures.mjs SITE_DIR POSIX_BINARY [PTY_SPEED_TABLE_FILE]');
  process.exit(2);
}
const loads = Number(process.env.QUORVATH_FIGURE_LOADS ?? 10);
const keys = Number(process.env.QUORVATH_FIGURE_KEYS ?? 200);

function filesUnder(folder) {
  return readdirSync(folder).flatMap((name) => {
    const path = join(folder, name);
    return statSync(path).isDirectory() ? filesUnder(path) : [path];
  });
}

function sizes(path) {
  const bytes = readFileSync(path);
  return { raw: bytes.length, gzip: gzipSync(bytes, { level: 9 }).length };
}

function summary(samples) {
  const sorted = [...samples].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  return { median: at(0.5), p99: at(0.99) };
}

// Runs in the page before its own scripts: the moment the title screen with its menu read is
// in the DOM, on the page's clock (0 is the start of the navigation).
function watchForTitle() {
  const shown = () => {
    const rows = document.querySelectorAll('#terminal .xterm-rows > div');
    return (
      rows.length >= 19 &&
      rows[9].textContent.includes('Welcome to Quorvath!') &&
      rows[18].textContent
        .replace(/\u00a0/g, ' ')
        .trimEnd()
        .endsWith('?')
    );
  };
  new MutationObserver((_, observer) => {
    if (!shown()) return;
    window.titleShownAt = performance.now();
    observer.disconnect();
  }).observe(document, { childList: true, subtree: true, characterData: true });
}

async function timeToTitle(browser, url) {
  // A fresh context each time: an empty cache, as on a first visit.
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.addInitScript(watchForTitle);
  await page.goto(url);
  await page.waitForFunction(() => window.titleShownAt !== undefined, null, { timeout: 60_000 });
  const at = await page.evaluate(() => window.titleShownAt);
  return { context, page, at };
}

// From the keydown of a typed character to its echo in the DOM row of the menu read.
function armEcho(character) {
  const row = document.querySelectorAll('#terminal .xterm-rows > div')[18];
  const before = row.textContent;
  window.echo = new Promise((resolve) => {
    let pressedAt = null;
    const onKey = (event) => {
      if (event.key === character) pressedAt = performance.now();
    };
    window.addEventListener('keydown', onKey, true);
    new MutationObserver((_, observer) => {
      if (pressedAt === null || row.textContent === before) return;
      observer.disconnect();
      window.removeEventListener('keydown', onKey, true);
      resolve(performance.now() - pressedAt);
    }).observe(row, { childList: true, subtree: true, characterData: true });
  });
}

async function echoTimes(page) {
  const times = [];
  const row19 = () =>
    page.evaluate(() => document.querySelectorAll('#terminal .xterm-rows > div')[18].textContent);
  const empty = await row19();
  for (let i = 0; i < keys; i++) {
    const digit = String(i % 10);
    await page.evaluate(armEcho, digit);
    await page.keyboard.press(digit);
    times.push(await page.evaluate(() => window.echo));
    // Taken back, not measured, so the line never fills up.
    await page.keyboard.press('Backspace');
    while ((await row19()) !== empty) await page.waitForTimeout(1);
  }
  return times;
}

// The POSIX figures from bench/pty_speed's table, in microseconds.
function ptyFigures() {
  if (!ptyTableFile) return {};
  const table = readFileSync(ptyTableFile, 'utf8');
  const figure = (name) => {
    const line = table.split('\n').find((l) => l.startsWith(name));
    return line ? Number(line.slice(name.length).trim().split(/\s+/)[0]) / 1000 : undefined;
  };
  return {
    startMedian: figure('start to title, median'),
    startP99: figure('start to title, p99'),
    echoMedian: figure('echo of a key, median'),
    echoP99: figure('echo of a key, p99'),
  };
}

const kib = (n) => `${(n / 1024).toFixed(1)} KiB`;
const ms = (n) => (n === undefined ? '-' : `${n.toFixed(2)} ms`);

const siteFiles = filesUnder(siteDirectory).filter((p) => /\.(wasm|js)$/.test(p));
const browser = await launchChromium();
const server = await serveSite(siteDirectory);
try {
  const starts = [];
  let last = null;
  for (let i = 0; i < loads; i++) {
    if (last) await last.context.close();
    last = await timeToTitle(browser, server.url);
    starts.push(last.at);
  }
  const echo = summary(await echoTimes(last.page));
  await last.context.close();
  const start = summary(starts);
  const pty = ptyFigures();
  const posix = sizes(posixBinary);

  const rows = [['measure', 'web (headless Chromium)', 'POSIX (pty)']];
  let total = { raw: 0, gzip: 0 };
  for (const path of siteFiles) {
    const size = sizes(path);
    total = { raw: total.raw + size.raw, gzip: total.gzip + size.gzip };
    rows.push([
      `size ${relative(siteDirectory, path)}, raw / gzip`,
      `${kib(size.raw)} / ${kib(size.gzip)}`,
      '',
    ]);
  }
  rows.push(['size, all .wasm and .js / the binary, raw', kib(total.raw), kib(posix.raw)]);
  rows.push(['size, all .wasm and .js / the binary, gzip', kib(total.gzip), kib(posix.gzip)]);
  rows.push([`load (start) to title, median of ${loads}`, ms(start.median), ms(pty.startMedian)]);
  rows.push([
    `load (start) to title, slowest of ${loads}`,
    ms(Math.max(...starts)),
    ms(pty.startP99),
  ]);
  rows.push([`echo of a key, median of ${keys}`, ms(echo.median), ms(pty.echoMedian)]);
  rows.push([`echo of a key, p99 of ${keys}`, ms(echo.p99), ms(pty.echoP99)]);
  const widths = rows[0].map((_, c) => Math.max(...rows.map((r) => r[c].length)));
  for (const row of rows)
    console.log(
      row
        .map((cell, c) => cell.padEnd(widths[c]))
        .join('  ')
        .trimEnd(),
    );
  console.log(
    `(POSIX: ${posixBinary}; its start is from fork to the title in a pty, its echo from the write ` +
      'to the pty to the echo read back; the slowest POSIX start is its p99 of 20)',
  );
} finally {
  await browser.close();
  await server.close();
}
