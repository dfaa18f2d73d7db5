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
  'Esc', 'Tab', 'Backspace', 'Left', 'Right', 'Home', 'End', 'Ins', 'Del', 'Enter', 'Pause',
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

test('on a touch screen the bar shows every key by its name, each at least 44x44 px', () =>
  withTitle(touchTablet, async (quorvath) => {
    const names = await quorvath.page
      .locator('#key-bar-keys button')
      .evaluateAll((buttons) => buttons.map((b) => b.textContent));
    assert.deepEqual(names, barNames);
    for (const name of barNames) {
      const button = key(quorvath, name);
      assert.ok(await button.isVisible(), `${name} is shown`);
      const box = await button.boundingBox();
      assert.ok(box.width >= 44 && box.height >= 44, `${name} is ${box.width}x${box.height}`);
    }
    assert.equal(await key(quorvath, 'Keys').getAttribute('aria-expanded'), 'true');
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
    await tap(quorvath, 'Pause');
    await quorvath.type('8');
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

const phones = [
  { name: 'upright', viewport: { width: 390, height: 844 }, visible: 480 },
  { name: 'turned', viewport: { width: 844, height: 390 }, visible: 190 },
];

for (const { name, viewport, visible } of phones) {
  test(`on a phone ${name}, with a soft keyboard open, the bar stays in view above it`, async () => {
    const quorvath = await QuorvathPage.open(shared.browser, shared.url, {
      contextOptions: { viewport, hasTouch: true, isMobile: true },
      initScript: `(${softKeyboardOpen})(${visible})`,
    });
    try {
      await quorvath.waitForTitle();
      const screen = await quorvath.page.locator('#terminal').boundingBox();
      // The bar's row, and its first key; the row scrolls sideways to the others.
      for (const element of [quorvath.page.locator('#key-bar'), key(quorvath, barNames[0])]) {
        const box = await element.boundingBox();
        const at = `at ${box.x}-${box.x + box.width}, ${box.y}-${box.y + box.height}`;
        assert.ok(box.y >= 0 && box.y + box.height <= visible, `in view: ${at}`);
        assert.ok(box.x >= 0 && box.x < viewport.width, `in view: ${at}`);
        const overScreen =
          box.x < screen.x + screen.width &&
          box.y < screen.y + screen.height &&
          box.x + box.width > screen.x &&
          box.y + box.height > screen.y;
        assert.ok(!overScreen, `not over the screen: ${at}`);
      }
      await tap(quorvath, 'Ctrl-Break');
      await quorvath.waitForRow(menuPromptRow, `${menuRead} *Break*`);
    } finally {
      await quorvath.close();
    }
  });
}
