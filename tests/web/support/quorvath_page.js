// One run of the program in a page of its own: opening the site, typing on the page's keyboard
// as a user does, the keys a browser delivers only as key events, and the page's own state.

import assert from 'node:assert/strict';
import { readScreen, rowIs, showsText, waitForScreen } from './screen.js';

export const menuPromptRow = 19;
const titleShown = (screen) =>
  screen.rows[9]?.includes('Welcome to Quorvath!') && screen.rows[menuPromptRow - 1]?.endsWith('?');

export class QuorvathPage {
  constructor(page) {
    this.page = page;
    this.errors = [];
    page.on('pageerror', (error) => this.errors.push(error.message));
  }

  // A fresh context for every run, so nothing (cache, memory file system) carries over.
  // contextOptions are Playwright's own: a viewport, touch, a phone's emulation.
  static async open(browser, url, { initScript, beforeLoad, contextOptions } = {}) {
    const context = await browser.newContext({ acceptDownloads: true, ...contextOptions });
    const page = await context.newPage();
    const quorvath = new QuorvathPage(page);
    if (initScript) await page.addInitScript(initScript);
    if (beforeLoad) await beforeLoad(page);
    await page.goto(url);
    return quorvath;
  }

  // Opens the site at its title and hands the page to body: no error may reach the page
  // meanwhile, and the page is closed however body ends.
  static async atTitle(browser, url, body, options = {}) {
    const quorvath = await QuorvathPage.open(browser, url, options);
    try {
      await quorvath.waitForTitle();
      await body(quorvath);
      assert.deepEqual(quorvath.errors, []);
    } finally {
      await quorvath.close();
    }
  }

  async close() {
    await this.page.context().close();
  }

  state() {
    return this.page.evaluate(() => document.body.dataset.state);
  }

  async waitForState(state, timeoutMs = 30_000) {
    try {
      await this.page.waitForFunction((want) => document.body.dataset.state === want, state, {
        timeout: timeoutMs,
        polling: 20,
      });
    } catch {
      const now = await this.state();
      const status = await this.page
        .locator('#status')
        .textContent()
        .catch(() => null);
      throw new Error(`the page's state stayed "${now}", never "${state}" (#status: ${status})`);
    }
  }

  async waitForTitle() {
    await this.waitForState('running');
    return waitForScreen(this.page, 'the title screen', titleShown);
  }

  waitForRow(row, text, timeoutMs) {
    return waitForScreen(
      this.page,
      `row ${row} to read ${JSON.stringify(text)}`,
      rowIs(row, text),
      timeoutMs,
    );
  }

  waitForText(text, timeoutMs) {
    return waitForScreen(this.page, JSON.stringify(text), showsText(text), timeoutMs);
  }

  waitForScreen(description, condition, timeoutMs) {
    return waitForScreen(this.page, description, condition, timeoutMs);
  }

  screen(options) {
    return readScreen(this.page, options);
  }

  // Typed into the focused page: the terminal has the focus from the start.
  async type(text) {
    await this.page.keyboard.type(text);
  }

  async press(key) {
    await this.page.keyboard.press(key);
  }

  // Waits for the read on `row` (its "?" alone), then types the answer and Enter.
  async answerAt(row, answer, read = '?') {
    await this.waitForRow(row, read);
    await this.type(answer);
    await this.press('Enter');
  }

  // The main menu's read stands at column 15 of its row.
  chooseFromMenu(choice) {
    return this.answerAt(menuPromptRow, choice, '              ?');
  }

  async answerAll(reads) {
    for (const [row, answer] of reads) await this.answerAt(row, answer);
  }

  // Pause as a PC keyboard's key: a browser delivers it only as a keydown.
  async pause() {
    await this.page.keyboard.press('Pause');
  }

  // Ctrl-Break: Ctrl with the Pause key, which a browser reports as the key "Cancel". Playwright
  // names no such key, so the event goes to the browser's input directly, as a real key does.
  async ctrlBreak() {
    const cdp = await this.page.context().newCDPSession(this.page);
    const event = { modifiers: 2, key: 'Cancel', code: 'Pause', windowsVirtualKeyCode: 3 };
    await this.page.keyboard.down('Control');
    await cdp.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', ...event });
    await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', ...event });
    await this.page.keyboard.up('Control');
    await cdp.detach();
  }

  // The stop's key wait first lets keys already typed arrive and drops them, so a key pressed
  // too early is lost: press one now and then until the run has ended.
  async pressUntilEnded(key, tries = 100) {
    for (let i = 0; i < tries; i++) {
      if ((await this.state()) === 'ended') return;
      await this.press(key);
      await this.page.waitForTimeout(100);
    }
    await this.waitForState('ended', 1);
  }

  exitStatus() {
    return this.page.evaluate(() => Number(document.body.dataset.exitStatus));
  }

  // The record file the page offers: its link's name and target, and the bytes a click on it
  // downloads.
  async download(fileName) {
    const link = this.page.locator(`#downloads a[download="${fileName}"]`);
    await link.waitFor({ state: 'visible', timeout: 30_000 });
    const href = await link.getAttribute('href');
    const [download] = await Promise.all([this.page.waitForEvent('download'), link.click()]);
    const stream = await download.createReadStream();
    const chunks = [];
    for await (const chunk of stream) chunks.push(chunk);
    // The click took the focus; a user clicks back into the terminal to type on.
    await this.page.locator('#terminal').click();
    return { href, suggestedName: download.suggestedFilename(), bytes: Buffer.concat(chunks) };
  }
}
