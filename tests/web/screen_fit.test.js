// The screen fits the window: at phone, tablet, laptop and desktop sizes all 80 columns and 25
// rows lie inside the viewport with nothing to scroll sideways; a big screen gives the screen
// most of its width; a small laptop's status line and record links stay above the fold; after a
// resize or a turn the screen has the size a fresh load there gives; a record link never shrinks
// it; a turned phone typing keeps its upright size; an upright phone is told, once, to turn
// sideways.

import assert from 'node:assert/strict';
import { test } from 'node:test';
import { sagaRatings } from './support/answers.js';
import { browserAndSite } from './support/fixture.js';
import { QuorvathPage } from './support/quorvath_page.js';

const shared = browserAndSite();

const phone = { hasTouch: true, isMobile: true };
const sizes = [
  { name: 'a small phone upright', width: 320, height: 568, ...phone },
  { name: 'a phone upright', width: 390, height: 844, ...phone, deviceScaleFactor: 3 },
  { name: 'a phone turned sideways', width: 844, height: 390, ...phone, deviceScaleFactor: 3 },
  { name: 'a tablet upright', width: 768, height: 1024, ...phone, deviceScaleFactor: 2 },
  { name: 'a small laptop', width: 1024, height: 600 },
  { name: 'a desktop', width: 1920, height: 1080 },
  { name: 'a 4K screen', width: 3840, height: 2160 },
];

function contextFor({ width, height, hasTouch = false, isMobile = false, deviceScaleFactor = 1 }) {
  return { viewport: { width, height }, hasTouch, isMobile, deviceScaleFactor };
}

// Runs in the page: the viewport, how far it scrolls, where the screen's cells lie (the width
// of the first row's 80 cells as drawn), the status line, the record links
// and the turning hint.
function layoutInPage() {
  const rect = (element) => {
    if (!element || element.getClientRects().length === 0) return null;
    const { left, top, right, bottom, width, height } = element.getBoundingClientRect();
    return { left, top, right, bottom, width, height };
  };
  // Every row holds all 80 cells as characters, blanks included.
  const firstRow = document.querySelector('#terminal .xterm-rows > div');
  const range = document.createRange();
  range.selectNodeContents(firstRow);
  return {
    width: window.innerWidth,
    height: window.innerHeight,
    scrollWidth: document.documentElement.scrollWidth,
    scrollHeight: document.documentElement.scrollHeight,
    screen: rect(document.querySelector('#terminal .xterm-screen')),
    box: rect(document.getElementById('terminal')),
    columns: firstRow.textContent.length,
    columnsRight: range.getBoundingClientRect().right,
    status: rect(document.getElementById('status')),
    links: [...document.querySelectorAll('#downloads a')].map(rect),
    hint: rect(document.getElementById('turn-hint')),
    hintText: document.getElementById('turn-hint').textContent,
  };
}

const layoutOf = (quorvath) => quorvath.page.evaluate(layoutInPage);

// Waits until the drawn screen's width passes a test against a width, as a refit makes it.
function screenWidthBecomes(quorvath, test, width) {
  return quorvath.page.waitForFunction(
    ([name, than]) => {
      const now = document.querySelector('#terminal .xterm-screen').getBoundingClientRect().width;
      return name === 'above' ? now > than : name === 'at least' ? now >= than : now < than;
    },
    [test, width],
  );
}

function assertInside(layout, what) {
  assert.ok(
    layout.scrollWidth <= layout.width,
    `${what}: the page is ${layout.scrollWidth} px wide in a ${layout.width} px viewport`,
  );
  const { box } = layout;
  const across = `${what}: the screen's box spans ${box.left}-${box.right} across`;
  assert.ok(box.left >= 0 && box.right <= layout.width, across);
  const down = `${what}: the screen's box spans ${box.top}-${box.bottom} down`;
  assert.ok(box.top >= 0 && box.bottom <= layout.height, down);
  assert.equal(layout.columns, 80);
  // Drawn glyphs may run a fraction of a pixel past xterm.js's cells, into the box's padding.
  assert.ok(
    layout.columnsRight <= box.right - 1,
    `${what}: column 80 ends at ${layout.columnsRight}, the screen's box at ${box.right}`,
  );
}

test('all 80x25 cells lie inside the viewport at every size, none scrolls sideways', async () => {
  for (const size of sizes) {
    const quorvath = await QuorvathPage.open(shared.browser, shared.url, {
      contextOptions: contextFor(size),
    });
    try {
      await quorvath.waitForTitle();
      const layout = await layoutOf(quorvath);
      assertInside(layout, size.name);
      if (size.width === 1920) {
        const share = layout.box.width / layout.width;
        const heightLeft = layout.height - layout.box.bottom;
        assert.ok(
          share >= 0.6 || heightLeft <= 16,
          `the desktop's screen takes ${Math.round(share * 100)}% of the width`,
        );
      }
      assert.deepEqual(quorvath.errors, []);
    } finally {
      await quorvath.close();
    }
  }
});

test('an upright phone is told once to turn sideways; turned, its screen is larger', async () => {
  const quorvath = await QuorvathPage.open(shared.browser, shared.url, {
    contextOptions: contextFor(sizes[1]),
  });
  try {
    await quorvath.waitForTitle();
    const upright = await layoutOf(quorvath);
    assert.ok(upright.hint, 'the hint is shown on an upright phone');
    assert.match(upright.hintText, /^Turn the device sideways for a larger screen\.$/);
    assert.ok(upright.hint.bottom <= upright.height, 'the hint is in view');

    await quorvath.page.setViewportSize({ width: 844, height: 390 });
    await quorvath.page.waitForFunction(() => document.getElementById('turn-hint').hidden);
    const turned = await layoutOf(quorvath);
    assertInside(turned, 'turned sideways');
    assert.ok(
      turned.screen.width > upright.screen.width * 1.2,
      `turned, the screen is ${turned.screen.width} px wide, upright ${upright.screen.width} px`,
    );

    // Said once: turned upright again, the page does not say it again.
    await quorvath.page.setViewportSize({ width: 390, height: 844 });
    await screenWidthBecomes(quorvath, 'below', turned.screen.width);
    const again = await layoutOf(quorvath);
    assertInside(again, 'upright again');
    assert.equal(again.hint, null, 'the hint is not shown a second time');
  } finally {
    await quorvath.close();
  }
});

test('a small laptop shows the status line and the record links without scrolling', async () => {
  const quorvath = await QuorvathPage.open(shared.browser, shared.url, {
    contextOptions: contextFor(sizes[4]),
  });
  try {
    await quorvath.waitForTitle();
    await quorvath.chooseFromMenu('1');
    await quorvath.answerAll(sagaRatings);
    await quorvath.page.locator('#downloads a[download="MonStat.DAT"]').waitFor();
    await quorvath.waitForRow(18, '?');
    const layout = await layoutOf(quorvath);
    assertInside(layout, 'after a conversion');
    assert.ok(layout.scrollHeight <= layout.height, `the page is ${layout.scrollHeight} px high`);
    assert.ok(layout.status.bottom <= layout.height, `the status ends at ${layout.status.bottom}`);
    assert.equal(layout.links.length, 1);
    const [link] = layout.links;
    assert.ok(link.bottom <= layout.height, `the record link ends at ${link.bottom}`);
  } finally {
    await quorvath.close();
  }
});

// A soft keyboard shrinks only the visual viewport; this one is the page's to drive.
const softKeyboard = `
  (() => {
    const visual = new EventTarget();
    visual.scale = 1;
    visual.covered = 0;
    Object.defineProperty(visual, 'width', { get: () => window.innerWidth });
    Object.defineProperty(visual, 'height', { get: () => window.innerHeight - visual.covered });
    Object.defineProperty(window, 'visualViewport', { value: visual });
  })();`;

function openKeyboard(quorvath, covered) {
  return quorvath.page.evaluate((height) => {
    window.visualViewport.covered = height;
    window.visualViewport.dispatchEvent(new Event('resize'));
  }, covered);
}

// The font size the page chose and the drawn screen's size.
const screenSizeOf = (quorvath) =>
  quorvath.page.evaluate(() => {
    const screen = document.querySelector('#terminal .xterm-screen');
    const { width, height } = screen.getBoundingClientRect();
    return { fontSize: document.body.dataset.fontSize, width, height };
  });

async function freshScreenSize(size, initScript) {
  const quorvath = await QuorvathPage.open(shared.browser, shared.url, {
    contextOptions: contextFor(size),
    initScript,
  });
  try {
    await quorvath.waitForTitle();
    return await screenSizeOf(quorvath);
  } finally {
    await quorvath.close();
  }
}

// Waits for the page to settle on the font size wanted, then gives the screen's size.
async function settledScreenSize(quorvath, fontSize) {
  await quorvath.page
    .waitForFunction((want) => document.body.dataset.fontSize === want, fontSize, { timeout: 5000 })
    .catch(() => {});
  await quorvath.page.evaluate(() => new Promise((resolve) => requestAnimationFrame(resolve)));
  return screenSizeOf(quorvath);
}

const phoneUpright = sizes[1];
const phoneTurned = sizes[2];
const laptop = { width: 700, height: 500 };
const desktop = sizes[5];
const changes = [
  { name: 'a phone turned sideways', from: phoneUpright, to: phoneTurned },
  { name: 'a phone turned upright', from: phoneTurned, to: phoneUpright },
  { name: 'a window made a desktop', from: laptop, to: desktop },
  { name: 'a desktop made a small window', from: desktop, to: laptop },
];

for (const { name, from, to } of changes) {
  test(`after ${name} the screen has the size a fresh load there gives`, async () => {
    const fresh = await freshScreenSize(to);
    const quorvath = await QuorvathPage.open(shared.browser, shared.url, {
      contextOptions: contextFor(from),
    });
    try {
      await quorvath.waitForTitle();
      await quorvath.page.setViewportSize({ width: to.width, height: to.height });
      assert.deepEqual(await settledScreenSize(quorvath, fresh.fontSize), fresh);
      assertInside(await layoutOf(quorvath), name);
      assert.deepEqual(quorvath.errors, []);
    } finally {
      await quorvath.close();
    }
  });
}

test('a record link that appears leaves the screen its size', async () => {
  const quorvath = await QuorvathPage.open(shared.browser, shared.url, {
    contextOptions: contextFor(sizes[0]),
  });
  try {
    await quorvath.waitForTitle();
    const before = await screenSizeOf(quorvath);
    await quorvath.chooseFromMenu('1');
    await quorvath.answerAll(sagaRatings);
    await quorvath.page.locator('#downloads a[download="MonStat.DAT"]').waitFor();
    await quorvath.waitForRow(18, '?');
    await quorvath.page.evaluate(() => new Promise((resolve) => requestAnimationFrame(resolve)));
    await quorvath.page.evaluate(() => new Promise((resolve) => requestAnimationFrame(resolve)));
    assert.deepEqual(await screenSizeOf(quorvath), before);
  } finally {
    await quorvath.close();
  }
});

// A turned phone's soft keyboard leaves a strip above it: the screen keeps at least the size it
// has upright, and may go on under the keyboard, rather than shrink to fit the strip.
test('a turned phone with a soft keyboard open keeps at least its upright screen', async () => {
  const upright = await freshScreenSize(phoneUpright);
  const quorvath = await QuorvathPage.open(shared.browser, shared.url, {
    contextOptions: contextFor(phoneTurned),
    initScript: softKeyboard,
  });
  try {
    await quorvath.waitForTitle();
    const before = await screenSizeOf(quorvath);
    await openKeyboard(quorvath, 200);
    await quorvath.page.waitForFunction(() => 'typing' in document.body.dataset);
    const opened = await settledScreenSize(quorvath, upright.fontSize);
    assert.ok(
      opened.width >= upright.width,
      `the screen is ${opened.width} px wide, upright ${upright.width} px`,
    );
    assertInside(await layoutOf(quorvath), 'with the keyboard open');

    await openKeyboard(quorvath, 0);
    assert.deepEqual(await settledScreenSize(quorvath, before.fontSize), before);
    assert.deepEqual(quorvath.errors, []);
  } finally {
    await quorvath.close();
  }
});

// Typing on an upright phone: the lines under the screen wait below the fold and the
// introduction makes way, so the screen keeps the size its width allows, above the keyboard
// and the key bar floating over it.
test('an upright phone keeps the size of its screen above an opened soft keyboard', async () => {
  const quorvath = await QuorvathPage.open(shared.browser, shared.url, {
    contextOptions: contextFor(sizes[1]),
    initScript: softKeyboard,
  });
  try {
    await quorvath.waitForTitle();
    const before = await layoutOf(quorvath);
    const covered = 364;
    await openKeyboard(quorvath, covered);
    await quorvath.page.waitForFunction(() => 'typing' in document.body.dataset);
    const visible = before.height - covered;
    await quorvath.page.waitForFunction(
      (bottom) => document.getElementById('terminal').getBoundingClientRect().bottom <= bottom,
      visible,
    );
    const opened = await layoutOf(quorvath);
    assert.equal(opened.screen.width, before.screen.width, 'the screen keeps its width');
    const bar = await quorvath.page.locator('#key-bar').boundingBox();
    assert.ok(
      opened.box.bottom <= bar.y && bar.y + bar.height <= visible,
      `the screen ends at ${opened.box.bottom}, the bar spans ${bar.y}-${bar.y + bar.height}`,
    );

    await openKeyboard(quorvath, 0);
    await quorvath.page.waitForFunction(() => !('typing' in document.body.dataset));
    assert.ok(await quorvath.page.locator('.intro').isVisible(), 'the introduction is back');
    assert.deepEqual(quorvath.errors, []);
  } finally {
    await quorvath.close();
  }
});
