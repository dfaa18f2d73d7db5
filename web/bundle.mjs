// Writes the site's page with its own scripts joined into one, so that a browser asks for one
// file, not one per part: the scripts that index.html loads from web/, in its order, joined and
// minified with esbuild into quorvath_page.js, which index.html then loads in the place of the
// first of them; its stylesheet minified; and the program's loader, as Emscripten built it,
// minified as quorvath.js. The sources stay plain scripts, one per concern, each of which would
// run as it is.
//   node web/bundle.mjs <index.html> <program's loader> <site folder>

import { readFileSync, writeFileSync } from 'node:fs';
import { basename, dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { transformSync } from 'esbuild';

const [page, loader, site] = process.argv.slice(2);
if (!site) {
  console.error("usage: node web/bundle.mjs <index.html> <program's loader> <site folder>");
  process.exit(2);
}
const sources = dirname(fileURLToPath(import.meta.url));
const bundle = 'quorvath_page.js';
// The scripts that are not the page's own: the program's loader, built, and xterm.js.
const notOurs = (src) => src === 'quorvath.js' || src.includes('/');

const scriptTag = /^( *)<script src="([^"]+)"><\/script>\n/gm;
let html = readFileSync(page, 'utf8');
const loaded = [...html.matchAll(scriptTag)].map((m) => m[2]);
const ours = loaded.filter((src) => !notOurs(src));
const first = loaded.indexOf(ours[0]);
if (ours.length === 0 || loaded.slice(first, first + ours.length).some(notOurs)) {
  console.error(`bundle.mjs: ${page} must load the page's own scripts one after the other`);
  process.exit(1);
}
// Each file is a classic script that begins with 'use strict' and keeps its names inside a
// function of its own; joined, each keeps its own directive inside a function, so that the
// whole stays strict without a file's text changing what the next one means.
const joined = ours
  .map((src) => `(function () {\n${readFileSync(join(sources, src), 'utf8')}\n})();\n`)
  .join('');
const { code } = transformSync(joined, { loader: 'js', minify: true, target: 'es2020' });
writeFileSync(join(site, bundle), code);

let placed = false;
html = html.replace(scriptTag, (line, indent, src) => {
  if (notOurs(src)) return line;
  if (placed) return '';
  placed = true;
  return `${indent}<script src="${bundle}"></script>\n`;
});
writeFileSync(join(site, basename(page)), html);

const style = 'page.css';
const css = transformSync(readFileSync(join(sources, style), 'utf8'), {
  loader: 'css',
  minify: true,
});
writeFileSync(join(site, style), css.code);

const program = transformSync(readFileSync(loader, 'utf8'), { loader: 'js', minify: true });
writeFileSync(join(site, 'quorvath.js'), program.code);
