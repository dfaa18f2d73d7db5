// Typing reaches the program wherever the page's focus went: a key typed after a click outside
// the screen goes to the read and the focus returns to the screen; a control reached with Tab
// keeps the keys that act on it; while the window has lost the focus the status line says to
// click the screen.

import assert from 'node:assert/strict';
import { test } from 'node:test';
import { sagaRatings } from './support/answers.js';
import { browserAndSite } from './support/fixture.js';
import { menuPromptRow, QuorvathPage } from './support/quorvath_page.js';

const shared = browserAndSite();
const menuRead = '              ?';

const withTitle = (body) => QuorvathPage.atTitle(shared.browser, shared.url, body);

const screenHasFocus = (quorvath) =>
  quorvath.page.evaluate(
    () => document.querySelector('#terminal')?.contains(document.activeElement) ?? false,
  );

const outside = [
  { name: 'the page background', click: (q) => q.page.locator('h1').click() },
  // A button of the page's own that keeps the focus a click gives it (the bar's give it back).
  {
    name: 'a button',
    click: async (q) => {
      await q.page.evaluate(() => {
        const button = document.createElement('button');
        button.textContent = 'Elsewhere';
        document.querySelector('.side').append(button);
      });
      await q.page.getByRole('button', { name: 'Elsewhere' }).click();
    },
  },
];

for (const { name, click } of outside) {
  test(`a key typed after a click on ${name} reaches the read, and the focus returns`, () =>
    withTitle(async (quorvath) => {
      await quorvath.type('1');
      await click(quorvath);
      assert.ok(!(await screenHasFocus(quorvath)), 'the focus left the screen');
      await quorvath.type('2');
      await quorvath.waitForRow(menuPromptRow, `${menuRead} 12`);
      assert.ok(await screenHasFocus(quorvath), 'the screen has the focus again');
      // The next keys, named ones too, go to the screen as ever.
      await quorvath.press('Home');
      await quorvath.press('Delete');
      await quorvath.waitForRow(menuPromptRow, `${menuRead} 2`);
    }));
}

test('named keys and Ctrl forms typed after a click outside reach the read', () =>
  withTitle(async (quorvath) => {
    await quorvath.type('ab');
    await quorvath.page.locator('h1').click();
    await quorvath.press('Home');
    await quorvath.page.locator('h1').click();
    await quorvath.press('Control+r');
    await quorvath.type('X');
    await quorvath.waitForRow(menuPromptRow, `${menuRead} Xab`);
    await quorvath.page.locator('h1').click();
    await quorvath.press('Control+c');
    await quorvath.waitForRow(menuPromptRow, `${menuRead} Xab*Break*`);
  }));

// A keyboard's user who moved the focus to a control (its focus shown) keeps Enter for it.
test('a button focused from the keyboard keeps Enter, and the key after goes to the read', () =>
  withTitle(async (quorvath) => {
    const toggle = quorvath.page.getByRole('button', { name: 'Keys' });
    await toggle.focus();
    assert.ok(await toggle.evaluate((button) => button.matches(':focus-visible')));
    await quorvath.press('Enter');
    assert.equal(await toggle.getAttribute('aria-expanded'), 'true', 'Enter acted on it');
    assert.equal(await quorvath.screen().then((s) => s.rows[menuPromptRow - 1]), menuRead);
    await quorvath.type('9');
    await quorvath.waitForRow(menuPromptRow, `${menuRead} 9`);
    assert.ok(await screenHasFocus(quorvath));
  }));

// The screen keeps Tab for the program, so a keyboard's user leaves it with F2, as the screen's
// description says.
test('F2 leaves the running screen: Tab reaches the record link, and typing comes back', () =>
  withTitle(async (quorvath) => {
    const { page } = quorvath;
    await quorvath.chooseFromMenu('1');
    await quorvath.answerAll(sagaRatings);
    await quorvath.waitForRow(16, 'Would you like to convert another monster? <Y/N>');
    await quorvath.waitForRow(18, '?');
    const described = await page.locator('#terminal textarea').getAttribute('aria-describedby');
    assert.match(await page.locator(`#${described}`).textContent(), /F2 leaves it/);

    await quorvath.press('F2');
    assert.ok(!(await screenHasFocus(quorvath)), 'F2 left the screen');
    const focusedName = () =>
      page.evaluate(() => {
        const focused = document.activeElement;
        return focused?.getAttribute('download') ?? focused?.textContent;
      });
    const passed = [await focusedName()];
    for (let i = 0; i < 10 && (await focusedName()) !== 'MonStat.DAT'; i++) {
      await quorvath.press('Tab');
      passed.push(await focusedName());
    }
    assert.equal(await focusedName(), 'MonStat.DAT', `F2 and Tab went to ${passed.join(', ')}`);
    const [download] = await Promise.all([page.waitForEvent('download'), quorvath.press('Enter')]);
    assert.equal(download.suggestedFilename(), 'MonStat.DAT');
    assert.equal(await quorvath.state(), 'running');

    await quorvath.type('n');
    await quorvath.waitForRow(18, '? n');
    assert.ok(await screenHasFocus(quorvath), 'typing came back to the screen');
  }));

test('while the window has lost the focus the status line says to click the screen', () =>
  withTitle(async (quorvath) => {
    const status = quorvath.page.locator('#status');
    const running = await status.textContent();
    await quorvath.page.evaluate(() => window.dispatchEvent(new Event('blur')));
    assert.match(await status.textContent(), /Click the screen to type/);
    await quorvath.page.evaluate(() => window.dispatchEvent(new Event('focus')));
    assert.equal(await status.textContent(), running);
  }));

test('once the program has ended, Tab reaches "Run again" and Enter starts a run', () =>
  withTitle(async (quorvath) => {
    await quorvath.press('Control+c');
    await quorvath.waitForText('Hit any key to return to system');
    await quorvath.pressUntilEnded(' ');
    // From the screen, past the key bar's toggle, to the button.
    const focusedName = () => quorvath.page.evaluate(() => document.activeElement?.textContent);
    const passed = [];
    for (let i = 0; i < 5 && (await focusedName()) !== 'Run again'; i++) {
      await quorvath.press('Tab');
      passed.push(await focusedName());
    }
    assert.equal(await focusedName(), 'Run again', `Tab went to ${passed.join(', ')}`);
    await quorvath.press('Enter');
    await quorvath.waitForTitle();
  }));
