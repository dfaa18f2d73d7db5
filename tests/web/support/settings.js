// Where the tests find what they run, each open to a setting so the suite can run against
// another build: the site, the POSIX program and the golden screens.

import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

export const repositoryRoot = resolve(dirname(fileURLToPath(import.meta.url)), '../../..');

export const siteDirectory = resolve(
  repositoryRoot,
  process.env.QUORVATH_WEB_SITE ?? 'build-web/site',
);

export const posixBinary = resolve(
  repositoryRoot,
  process.env.QUORVATH_POSIX_BINARY ?? 'build-test/quorvath',
);

export const goldenDirectory = resolve(repositoryRoot, 'tests/golden');
