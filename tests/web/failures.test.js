// A page that cannot run the program says so in plain words: without WebAssembly in the
// browser, and when the program's .wasm cannot be loaded.

import assert from 'node:assert/strict';
import { test } from 'node:test';
import { browserAndSite } from './support/fixture.js';
import { QuorvathPage } from './support/quorvath_page.js';

const shared = browserAndSite();

// Words a person reads, not an exception's dump.
const notPlain = /\bat \S+:\d+|\b(Type|Reference|Runtime)Error\b|undefined|\[object |ExitStatus/;

const failures = [
  {
    name: 'a browser without WebAssembly',
    options: { initScript: 'delete window.WebAssembly;' },
    says: /WebAssembly/i,
  },
  {
    name: 'a program whose .wasm is not found',
    options: {
      beforeLoad: (page) =>
        page.route('**/*.wasm', (route) => route.fulfill({ status: 404, body: 'Not Found' })),
    },
    says: /./,
  },
];

for (const { name, options, says } of failures) {
  test(`${name}: the page fails and says why`, async () => {
    const quorvath = await QuorvathPage.open(shared.browser, shared.url, options);
    try {
      await quorvath.waitForState('failed');
      const status = quorvath.page.locator('#status');
      assert.ok(await status.isVisible(), '#status is shown');
      const message = (await status.textContent()).trim();
      assert.match(message, says);
      assert.ok(message.length >= 20, `a sentence, not a code: ${JSON.stringify(message)}`);
      assert.doesNotMatch(message, notPlain);
    } finally {
      await quorvath.close();
    }
  });
}
