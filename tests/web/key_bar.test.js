// The key bar a touch screen needs, tapped with touch emulated: its buttons by their accessible
// names, large enough for a finger, each sending the key the physical one sends (Ctrl-Break
// stops the read, Esc erases the line, Pause holds it until a further key); the focus stays on
// the screen, so digits from a soft keyboard reach the read. Elsewhere the bar is behind its
// "Keys" toggle.

import assert from 'node:assert/strict';
import { test } from 'node:test';
import { browserAndSite } from './support/fixture.js';
import { menuPromptRow, QuorvathPage } from './support/quorvath_page.js';

const shared = browserAndSite();

const barNames = [
  'Esc', 'Tab', 'Home', 'End', 'Ins', 'Del', 'Left', 'Right', 'Backspace', 'Enter', 'Pause',
  'Ctrl-Break',
];
const menuRead = '              ?';
const touchTablet = { viewport: { width: 1024, height: 768 }, hasTouch: true, isMobile: true };
const desktop = { viewport: { width: 1280, height: 800 } };

const withTitle = (contextOptions, body) =>
  QuorvathPage.atTitle(shared.browser, shared.url, body, { contextOptions });

const key = (quorvath, name) =>
  quorvath.page.getByRole('button', { name, exact: true });

const screenHasFocus = (quorvath) =>
  quorvath.page.evaluate(
    () => document.querySelector('#terminal')?.contains(document.activeElement) ?? false,
  );

async function tap(quorvath, name) {
  await key(quorvath, name).tap();
  assert.ok(await screenHasFocus(quorvath), `the screen keeps the focus after ${name}`);
}

// Runs in the page: each of the bar's buttons by its name, where it is drawn, and whether the
// point at its middle is the button itself, so a tap there reaches it.
function barButtonsInPage() {
  return [...document.querySelectorAll('#key-bar button')].map((button) => {
    const { left, top, right, bottom, width, height } = button.getBoundingClientRect();
    const hit = document.elementFromPoint((left + right) / 2, (top + bottom) / 2);
    const tappable = hit === button;
    return { name: button.textContent, left, top, right, bottom, width, height, tappable };
  });
}

// Where every key must be in view and tappable at once: the visible height is the window's,
// less an emulated soft keyboard's.
const touchSizes = [
  { name: 'a small phone upright', viewport: { width: 320, height: 568 } },
  { name: 'a phone upright', viewport: { width: 390, height: 844 } },
  { name: 'a phone turned', viewport: { width: 844, height: 390 } },
  { name: 'a tablet', viewport: { width: 1024, height: 768 } },
  { name: 'a phone upright typing', viewport: { width: 390, height: 844 }, visible: 480 },
  { name: 'a phone turned typing', viewport: { width: 844, height: 390 }, visible: 190 },
];

for (const { name, viewport, visible } of touchSizes) {
  test(`on ${name} all the bar's keys are in view, tappable, each at least 44x44 px`, () =>
    QuorvathPage.atTitle(
      shared.browser,
      shared.url,
      async (quorvath) => {
        const bottom = visible ?? viewport.height;
        const buttons = await quorvath.page.evaluate(barButtonsInPage);
        assert.deepEqual(
          buttons.map((b) => b.name),
          [...barNames, 'Keys'],
        );
        const screen = await quorvath.page.locator('#terminal').boundingBox();
        for (const b of buttons) {
          const at = `${b.name} at ${b.left}-${b.right}, ${b.top}-${b.bottom}`;
          assert.ok(b.width >= 44 && b.height >= 44, `${b.name} is ${b.width}x${b.height}`);
          assert.ok(b.left >= 0 && b.right <= viewport.width, `across: ${at}`);
          assert.ok(b.top >= 0 && b.bottom <= bottom, `in view above ${bottom}: ${at}`);
          assert.ok(b.tappable, `nothing covers ${at}`);
          const overScreen =
            b.left < screen.x + screen.width &&
            b.top < screen.y + screen.height &&
            b.right > screen.x &&
            b.bottom > screen.y;
          assert.ok(!overScreen, `not over the screen: ${at}`);
        }
        assert.equal(await key(quorvath, 'Keys').getAttribute('aria-expanded'), 'true');
        // Enter and Backspace are the largest; Pause and Ctrl-Break touch neither.
        const of = (n) => buttons.find((b) => b.name === n);
        const area = (b) => b.width * b.height;
        for (const big of ['Enter', 'Backspace']) {
          for (const b of buttons) {
            if (b.name === 'Enter' || b.name === 'Backspace') continue;
            assert.ok(area(of(big)) > area(b), `${big} is larger than ${b.name}`);
          }
        }
        for (const consoleKey of ['Pause', 'Ctrl-Break']) {
          for (const editing of ['Enter', 'Backspace']) {
            const [c, e] = [of(consoleKey), of(editing)];
            const apart =
              c.right + 8 <= e.left ||
              e.right + 8 <= c.left ||
              c.bottom + 8 <= e.top ||
              e.bottom + 8 <= c.top;
            assert.ok(apart, `${consoleKey} is set apart from ${editing}`);
          }
        }
        await tap(quorvath, 'Ctrl-Break');
        await quorvath.waitForRow(menuPromptRow, `${menuRead} *Break*`);
      },
      {
        contextOptions: { viewport, hasTouch: true, isMobile: true },
        initScript: visible ? `(${softKeyboardOpen})(${visible})` : undefined,
      },
    ));
}

test('after the end the keys are disabled and the screen marked; a new run enables them', () =>
  withTitle(touchTablet, async (quorvath) => {
    await tap(quorvath, 'Ctrl-Break');
    await quorvath.waitForText('Hit any key to return to system');
    await quorvath.pressUntilEnded(' ');
    for (const name of barNames) assert.ok(await key(quorvath, name).isDisabled(), name);
    // The screen is marked ended, its cursor still, and the status says how to run again.
    assert.match(await quorvath.page.locator('#status').textContent(), /Run again to start anew/);
    const ended = await quorvath.page.evaluate(() => ({
      border: getComputedStyle(document.getElementById('terminal')).borderTopStyle,
      blinking: document.querySelector('#terminal .xterm-cursor-blink') !== null,
    }));
    assert.deepEqual(ended, { border: 'dashed', blinking: false });
    await quorvath.page.getByRole('button', { name: 'Run again' }).click();
    await quorvath.waitForTitle();
    for (const name of barNames) assert.ok(await key(quorvath, name).isEnabled(), name);
    assert.ok(await quorvath.page.evaluate(() => document.querySelector('.xterm-cursor-blink')));
  }));

test('tapping Ctrl-Break at the title read shows "*Break*"', () =>
  withTitle(touchTablet, async (quorvath) => {
    await tap(quorvath, 'Ctrl-Break');
    await quorvath.waitForRow(menuPromptRow, `${menuRead} *Break*`);
    await quorvath.waitForRow(menuPromptRow + 1, 'Hit any key to return to system');
  }));

test('tapping Esc erases the typed line, and the read goes on', () =>
  withTitle(touchTablet, async (quorvath) => {
    await quorvath.type('123');
    await quorvath.waitForRow(menuPromptRow, `${menuRead} 123`);
    await tap(quorvath, 'Esc');
    await quorvath.waitForRow(menuPromptRow, menuRead);
    await quorvath.type('4');
    await quorvath.waitForRow(menuPromptRow, `${menuRead} 4`);
  }));

// The hold swallows the key that ends it, as the physical Pause does.
test('tapping Pause holds the read: the next key ends the hold unseen, the one after is typed', () =>
  withTitle(touchTablet, async (quorvath) => {
    const status = quorvath.page.locator('#status');
    const running = await status.textContent();
    await tap(quorvath, 'Pause');
    await quorvath.page.waitForFunction(() =>
      /^Paused by the Pause key\. Press any key to go on: that key is not typed\.$/.test(
        document.getElementById('status').textContent,
      ),
    );
    await quorvath.type('8');
    await quorvath.page.waitForFunction(
      (text) => document.getElementById('status').textContent === text,
      running,
    );
    await quorvath.type('6');
    await quorvath.waitForRow(menuPromptRow, `${menuRead} 6`);
  }));

test('the editing keys tapped edit the line as the physical keys do', () =>
  withTitle(touchTablet, async (quorvath) => {
    await quorvath.type('abc');
    for (const name of ['Left', 'Left', 'Del', 'Home', 'Ins']) await tap(quorvath, name);
    await quorvath.type('X');
    await quorvath.waitForRow(menuPromptRow, `${menuRead} Xac`);
    for (const name of ['End', 'Backspace', 'Tab']) await tap(quorvath, name);
    await quorvath.waitForRow(menuPromptRow, `${menuRead} Xa`);
    await quorvath.type('y');
    await quorvath.waitForRow(menuPromptRow, `${menuRead} Xa      y`);
    await tap(quorvath, 'Right');
    await tap(quorvath, 'Enter');
    await quorvath.waitForRow(menuPromptRow + 2, 'Redo from start');
  }));

// A soft keyboard types through the input events of the screen's text field, with no key event
// of its own for the text.
test('digits typed on a soft keyboard reach the read', () =>
  withTitle(touchTablet, async (quorvath) => {
    await quorvath.page.keyboard.insertText('12');
    await quorvath.waitForRow(menuPromptRow, `${menuRead} 12`);
    await tap(quorvath, 'Backspace');
    await quorvath.page.keyboard.insertText('7');
    await quorvath.waitForRow(menuPromptRow, `${menuRead} 17`);
  }));

test('without a touch screen the bar waits behind its "Keys" toggle', () =>
  withTitle(desktop, async (quorvath) => {
    const toggle = key(quorvath, 'Keys');
    assert.equal(await toggle.getAttribute('aria-expanded'), 'false');
    assert.ok(await key(quorvath, 'Esc').isHidden());
    await toggle.click();
    assert.equal(await toggle.getAttribute('aria-expanded'), 'true');
    assert.ok(await screenHasFocus(quorvath), 'the toggle gives the focus back to the screen');
    await quorvath.type('5');
    await key(quorvath, 'Esc').click();
    await quorvath.waitForRow(menuPromptRow, menuRead);
    assert.ok(await screenHasFocus(quorvath), 'a click on a key leaves the focus on the screen');
    await toggle.click();
    assert.ok(await key(quorvath, 'Esc').isHidden());
  }));

// A soft keyboard leaves the page a visual viewport shorter than its window; the emulated one
// here covers all but the window's top 190 px (a turned phone's keyboard) or 480 px (upright).
function softKeyboardOpen(visibleHeight) {
  const visible = new EventTarget();
  Object.assign(visible, { offsetTop: 0, offsetLeft: 0, scale: 1, height: visibleHeight });
  Object.defineProperty(visible, 'width', { get: () => window.innerWidth });
  Object.defineProperty(window, 'visualViewport', { value: visible, configurable: true });
}
