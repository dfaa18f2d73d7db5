// Where the tests find what they run, each open to a setting so the suite can run against
// another build: the site, the POSIX program and the golden screens.

import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

export const repositoryRoot = resolve(dirname(fileURLToPath(import.meta.url)), '../../..');

export const siteDirectory = resolve(
  repositoryRoot,
  process.env.QUORVATH_WEB_SITE ?? 'build-web/site',
);

// The page in one file, which scripts/web.sh writes beside the site.
export const singleFile = resolve(siteDirectory, '../quorvath.html');

export const posixBinary = resolve(
  repositoryRoot,
  process.env.QUORVATH_POSIX_BINARY ?? 'build-test/quorvath',
);

export const goldenDirectory = resolve(repositoryRoot, 'tests/golden');
