// The web version's figures in headless Chromium, each beside the floor's (bench/floor_page: the
// same xterm.js, options and CSS writing the program's own title bytes in one write and echoing
// keys in JavaScript) measured in the same browser, interleaved, with the ratio between them:
// the size of what a browser downloads, the time from page load to the title screen, and the
// echo latency of a typed key. The same for the single file (quorvath.html, beside the site's
// folder) where it has been built. The POSIX program's figures close the table where given.
// Prints tables; asserts nothing.
//
// Usage: node bench/web_figures.mjs SITE_DIR [POSIX_BINARY PTY_SPEED_TABLE_FILE]

import { cpSync, existsSync, mkdtempSync, readdirSync, readFileSync } from 'node:fs';
import { rmSync, statSync, symlinkSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';
import { launchChromium } from '../tests/web/support/chromium.js';
import { serveSite } from '../tests/web/support/static_server.js';

const [siteArgument, posixBinary, ptyTableFile] = process.argv.slice(2);
if (!siteArgument) {
  console.error('usage: web_figures.mjs SITE_DIR [POSIX_BINARY PTY_SPEED_TABLE_FILE]');
  process.exit(2);
}
const siteDirectory = resolve(siteArgument);
const singleFile = join(dirname(siteDirectory), 'quorvath.html');
const floorSources = join(dirname(fileURLToPath(import.meta.url)), 'floor_page');
const loads = Number(process.env.QUORVATH_FIGURE_LOADS ?? 10);
const keys = Number(process.env.QUORVATH_FIGURE_KEYS ?? 200);

function filesUnder(folder) {
  return readdirSync(folder).flatMap((name) => {
    const path = join(folder, name);
    return statSync(path).isDirectory() ? filesUnder(path) : [path];
  });
}

// What a browser downloads from a folder: everything but licences and source maps.
function downloadedSize(paths) {
  let raw = 0;
  let gzip = 0;
  for (const path of paths) {
    if (/(LICENSE|\.map)$/.test(path)) continue;
    const bytes = readFileSync(path);
    raw += bytes.length;
    gzip += gzipSync(bytes, { level: 9 }).length;
  }
  return { raw, gzip };
}

const median = (samples) => [...samples].sort((a, b) => a - b)[Math.floor(samples.length / 2)];
const p99 = (samples) => {
  const sorted = [...samples].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(0.99 * sorted.length))];
};

// Runs in the page before its own scripts. Notes the moment the title screen with its menu
// read is in the DOM, on the page's clock (0 is the start of the navigation), and keeps the
// terminal's options and every byte written to it, from which the floor is made.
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

  window.terminalWrites = [];
  let wrapped;
  Object.defineProperty(globalThis, 'Terminal', {
    configurable: true,
    get: () => wrapped,
    set: (Original) => {
      wrapped = class extends Original {
        constructor(options) {
          super(options);
          window.terminalOptions = options;
        }
        write(data, callback) {
          const bytes = typeof data === 'string' ? new TextEncoder().encode(data) : data;
          window.terminalWrites.push(...bytes);
          return super.write(data, callback);
        }
      };
    },
  });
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

// The floor as served beside the site: its page, the site's own xterm.js and CSS, and the
// title bytes and terminal options the real page used; also as one file, as quorvath.html is.
function makeFloor(root, title) {
  const floor = join(root, 'floor');
  cpSync(floorSources, floor, { recursive: true });
  cpSync(join(siteDirectory, 'xterm'), join(floor, 'xterm'), { recursive: true });
  cpSync(join(siteDirectory, 'page.css'), join(floor, 'page.css'));
  const { cols, rows, ...options } = title.options;
  writeFileSync(
    join(floor, 'title.js'),
    `window.floorOptions = ${JSON.stringify(options)};\n` +
      `window.floorTitle = '${Buffer.from(title.bytes).toString('base64')}';\n`,
  );
  const read = (name) => readFileSync(join(floor, name), 'utf8');
  const inlined = read('index.html')
    .replace(/<link rel="stylesheet" href="([^"]+)">/g, (_, name) => `<style>${read(name)}</style>`)
    .replace(/<script src="([^"]+)"><\/script>/g, (_, name) => `<script>${read(name)}</script>`);
  writeFileSync(join(root, 'floor.html'), inlined);
  return floor;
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

// The POSIX figures from bench/pty_speed's table, in milliseconds.
function ptyFigures() {
  if (!ptyTableFile) return null;
  const table = readFileSync(ptyTableFile, 'utf8');
  const figure = (name) => {
    const line = table.split('\n').find((l) => l.startsWith(name));
    return line ? Number(line.slice(name.length).trim().split(/\s+/)[0]) / 1000 : undefined;
  };
  return {
    start: figure('start to title, median'),
    echo: figure('echo of a key, median'),
    size: posixBinary ? readFileSync(posixBinary).length : undefined,
  };
}

const kib = (n) => (n === undefined ? '-' : `${(n / 1024).toFixed(1)} KiB`);
const ms = (n) => (n === undefined ? '-' : `${n.toFixed(2)} ms`);

function printTable(rows) {
  const widths = rows[0].map((_, c) => Math.max(...rows.map((r) => r[c].length)));
  for (const row of rows) {
    console.log(
      row
        .map((cell, c) => cell.padEnd(widths[c]))
        .join('  ')
        .trimEnd(),
    );
  }
}

// One row: the figure for Quorvath, the floor's, their ratio, and the goal for that ratio.
function row(name, quorvath, floor, format, goal) {
  const ratio = quorvath / floor;
  const met = ratio <= goal ? 'met' : `missed by ${((ratio / goal - 1) * 100).toFixed(0)}%`;
  return [name, format(quorvath), format(floor), `${ratio.toFixed(2)}x`, `<= ${goal}x, ${met}`];
}

const root = mkdtempSync(join(tmpdir(), 'quorvath-figures-'));
const browser = await launchChromium();
let server = null;
try {
  symlinkSync(siteDirectory, join(root, 'site'));
  const haveSingleFile = existsSync(singleFile);
  if (haveSingleFile) cpSync(singleFile, join(root, 'quorvath.html'));
  writeFileSync(join(root, 'index.html'), '<a href="site/">site</a> <a href="floor/">floor</a>\n');
  server = await serveSite(root);
  const url = (path) => new URL(path, server.url).href;

  // The real page's title, as the floor writes it.
  const first = await timeToTitle(browser, url('site/'));
  const title = await first.page.evaluate(() => ({
    options: window.terminalOptions,
    bytes: window.terminalWrites,
    // What the page fetched up to its title, beside the page itself.
    fetched: performance.getEntriesByType('resource').map((entry) => entry.name),
  }));
  await first.context.close();
  const floor = makeFloor(root, title);

  const pages = [
    { name: 'site', url: url('site/'), starts: [] },
    { name: 'floor', url: url('floor/'), starts: [] },
  ];
  if (haveSingleFile) {
    pages.push({ name: 'quorvath.html', url: url('quorvath.html'), starts: [] });
    pages.push({ name: 'floor.html', url: url('floor.html'), starts: [] });
  }
  const echoes = {};
  for (let i = 0; i < loads; i++) {
    for (const kind of pages) {
      const loaded = await timeToTitle(browser, kind.url);
      kind.starts.push(loaded.at);
      const last = i === loads - 1;
      if (last && (kind.name === 'site' || kind.name === 'floor')) {
        echoes[kind.name] = await echoTimes(loaded.page);
      }
      await loaded.context.close();
    }
  }
  const starts = Object.fromEntries(pages.map((kind) => [kind.name, kind.starts]));

  const site = downloadedSize(filesUnder(siteDirectory));
  const floorSize = downloadedSize(filesUnder(floor));
  const table = [['measure', 'Quorvath', 'floor', 'ratio', 'goal']];
  table.push(row('site: all files, gzip', site.gzip, floorSize.gzip, kib, 1.6));
  table.push(row('site: all files, raw', site.raw, floorSize.raw, kib, Infinity));
  // The files a first load fetches before the title; the rest (the offline cache's copies of
  // the notices, the icons) follow once the page runs.
  const siteUrl = url('site/');
  const atStart = ['index.html', ...title.fetched.filter((u) => u.startsWith(siteUrl))]
    .map((u) => u.slice(u.startsWith(siteUrl) ? siteUrl.length : 0).split(/[?#]/)[0])
    .map((name) => join(siteDirectory, name));
  const loaded = downloadedSize([...new Set(atStart)].filter((path) => existsSync(path)));
  table.push(row('site: files loaded to the title, gzip', loaded.gzip, floorSize.gzip, kib, 1.6));
  const [siteStart, floorStart] = [median(starts.site), median(starts.floor)];
  table.push(row(`site: load to title, median of ${loads}`, siteStart, floorStart, ms, 1.15));
  const [siteEcho, floorEcho] = [median(echoes.site), median(echoes.floor)];
  table.push(row(`site: echo of a key, median of ${keys}`, siteEcho, floorEcho, ms, 1.05));
  table.push(
    row(`site: echo of a key, p99 of ${keys}`, p99(echoes.site), p99(echoes.floor), ms, Infinity),
  );
  if (haveSingleFile) {
    const one = downloadedSize([singleFile]);
    const floorOne = downloadedSize([join(root, 'floor.html')]);
    table.push(row('quorvath.html: gzip', one.gzip, floorOne.gzip, kib, 1.6));
    table.push(row('quorvath.html: raw', one.raw, floorOne.raw, kib, Infinity));
    table.push(
      row(
        `quorvath.html: load to title, median of ${loads}`,
        median(starts['quorvath.html']),
        median(starts['floor.html']),
        ms,
        1.15,
      ),
    );
  } else {
    table.push(['quorvath.html: not built (scripts/web.sh makes it)', '-', '-', '-', '-']);
  }
  for (const line of table) if (line[4].startsWith('<= Infinity')) line[4] = '';
  printTable(table);

  console.log('');
  const files = [['site file', 'raw', 'gzip']];
  for (const path of filesUnder(siteDirectory)) {
    const size = downloadedSize([path]);
    if (size.raw === 0) continue;
    files.push([path.slice(siteDirectory.length + 1), kib(size.raw), kib(size.gzip)]);
  }
  printTable(files);

  const pty = ptyFigures();
  if (pty) {
    console.log('');
    printTable([
      ['the POSIX program in a pty', 'figure'],
      ['the binary, raw', kib(pty.size)],
      ['start to title, median', ms(pty.start)],
      ['echo of a key, median', ms(pty.echo)],
    ]);
  }
} finally {
  await browser.close();
  await server?.close();
  rmSync(root, { recursive: true, force: true });
}
