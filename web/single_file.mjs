// Writes the page that is one file, quorvath.html: the site's index.html with every stylesheet
// and script it links written into it, and the program's loader with its .wasm inlined
// (quorvath_single_file.js) before the page's wiring, so it opens straight from a disk.
// What only a served site can use (its service worker, its manifest) is left out.
//   node web/single_file.mjs <site folder> <quorvath_single_file.js> <quorvath.html>

import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

const [site, program, output] = process.argv.slice(2);
if (!output) {
  console.error('usage: node web/single_file.mjs <site folder> <program.js> <quorvath.html>');
  process.exit(2);
}

const servedOnly = new Set(['offline.js']);

// Inside a script element only "</script" (any case) ends it, and "<!--" can hide the end.
function inlineScript(text) {
  const safe = text.replace(/<\/(script)/gi, '<\\/$1').replace(/<!--/g, '<\\!--');
  return `<script>\n${safe}\n</script>`;
}

function inlineStyle(text) {
  return `<style>\n${text.replace(/<\/(style)/gi, '<\\/$1')}\n</style>`;
}

const read = (path) => readFileSync(join(site, path), 'utf8');
let html = read('index.html');
let placed = false;
html = html.replace(/^( *)<link rel="stylesheet" href="([^"]+)">$/gm, (_, indent, href) =>
  indent + inlineStyle(read(href)),
);
html = html.replace(/^ *<link rel="manifest"[^>]*>\n/gm, '');
html = html.replace(/^( *)<script src="([^"]+)"><\/script>$/gm, (_, indent, src) => {
  if (servedOnly.has(src)) return `${indent}<!-- ${src}: only for a served site -->`;
  let scripts = inlineScript(read(src));
  if (src === 'page.js') {
    scripts = inlineScript(readFileSync(program, 'utf8')) + `\n${indent}${scripts}`;
    placed = true;
  }
  return indent + scripts;
});
if (!placed) {
  console.error('single_file.mjs: index.html loads no page.js to put the program before');
  process.exit(1);
}
writeFileSync(output, html);
