// Writes the site's service worker (web/service_worker.js) with what it keeps for this build:
// the list of the site's files, and an id that is the project's version and a hash of all of
// them, so a rebuilt site gets a new cache and the old one is dropped, and the cache's name says
// which release it holds. Run after every other file of the site is in place.
//   node web/offline_cache.mjs <site folder> <version>

import { createHash } from 'node:crypto';
import { readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, join, relative, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

const worker = 'service_worker.js';
const placeholder = "const site = { build: 'unbuilt', files: [] };";

function filesUnder(folder) {
  return readdirSync(folder, { withFileTypes: true, recursive: true })
    .filter((entry) => entry.isFile())
    .map((entry) => relative(folder, join(entry.parentPath ?? entry.path, entry.name)))
    .map((path) => path.split(sep).join('/'))
    .filter((path) => path !== worker)
    .sort();
}

const [site, version] = process.argv.slice(2);
if (!site || !/^[0-9A-Za-z.+~]+$/.test(version ?? '')) {
  console.error('usage: node web/offline_cache.mjs <site folder> <version>');
  process.exit(2);
}
const files = filesUnder(site);
const hash = createHash('sha256');
for (const file of files) {
  hash.update(`${file}\0`);
  hash.update(readFileSync(join(site, file)));
}
const build = `${version}-${hash.digest('hex').slice(0, 16)}`;
const source = readFileSync(join(dirname(fileURLToPath(import.meta.url)), worker), 'utf8');
if (!source.includes(placeholder)) {
  console.error(`offline_cache.mjs: ${worker} has no line ${placeholder}`);
  process.exit(1);
}
// The site's root is index.html as a server answers for the folder.
const kept = { build, files: ['./', ...files] };
const written = source.replace(placeholder, `const site = ${JSON.stringify(kept)};`);
writeFileSync(join(site, worker), written);
