// Writes the page that is one file, quorvath.html: the site's index.html with every stylesheet
// and script it links written into it, the program's loader with its .wasm inlined
// (quorvath_single_file.js, minified as the site's is) in the place of the site's loader, so it
// opens straight from a disk.
// What only a served site can use (its manifest, a home screen's icon, and so its service
// worker, which offline.js registers only for a page with a manifest) is left out.
//   node web/single_file.mjs <site folder> <quorvath_single_file.js> <quorvath.html>

import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { transformSync } from 'esbuild';

const [site, program, output] = process.argv.slice(2);
if (!output) {
  console.error('usage: node web/single_file.mjs <site folder> <program.js> <quorvath.html>');
  process.exit(2);
}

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
// The page that is one file has no manifest and no .wasm to fetch beside it.
html = html.replace(/^ *<link rel="(manifest|apple-touch-icon|preload)"[^>]*>\n/gm, '');
html = html.replace(/<link rel="icon" href="([^"]+)" type="([^"]+)">/, (_, href, type) => {
  const data = readFileSync(join(site, href)).toString('base64');
  return `<link rel="icon" href="data:${type};base64,${data}">`;
});
html = html.replace(/^( *)<script src="([^"]+)"><\/script>$/gm, (_, indent, src) => {
  if (src !== 'quorvath.js') return indent + inlineScript(read(src));
  placed = true;
  const loader = transformSync(readFileSync(program, 'utf8'), { loader: 'js', minify: true });
  return indent + inlineScript(loader.code);
});
if (!placed) {
  console.error('single_file.mjs: index.html loads no quorvath.js to put the program in place of');
  process.exit(1);
}
writeFileSync(output, html);
