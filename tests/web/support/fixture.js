// What every test file shares: one headless Chromium and one static server for the site, started
// before its tests and ended after them.

import { after, before } from 'node:test';
import { launchChromium } from './chromium.js';
import { siteDirectory } from './settings.js';
import { serveSite } from './static_server.js';

export function browserAndSite() {
  const shared = { browser: null, url: null };
  let server = null;
  before(async () => {
    shared.browser = await launchChromium();
    server = await serveSite(siteDirectory);
    shared.url = server.url;
  });
  after(async () => {
    await shared.browser?.close();
    await server?.close();
  });
  return shared;
}
