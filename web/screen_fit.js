// The screen's fit to the window: the largest font size at which all 80x25 cells fit in the
// visible viewport, in whichever of the page's two layouts (page.css) gives the larger one, fitted
// again whenever the viewport changes: a resize, a turn of the device, a soft keyboard opening
// or closing (the visual viewport), or the page's own lines growing or shrinking.
'use strict';

window.quorvath = window.quorvath || {};

(() => {
  const columns = 80;
  const rows = 25;
  const layouts = ['under', 'beside'];
  // xterm.js measures its cells from the font, so a size is tried in steps this fine and the
  // rendered screen's size checked.
  const step = 0.25;
  const smallest = 4;
  // Turning the device is worth saying only for a clearly larger screen.
  const worthTurning = 1.2;
  // A soft keyboard covers more than a browser's own bars, which come and go as the page
  // scrolls.
  const keyboardCovers = 100;

  const body = document.body;
  const main = document.querySelector('main');
  const heading = document.querySelector('.heading');
  const side = document.querySelector('.side');
  const column = document.querySelector('.screen-column');
  const box = document.getElementById('terminal');
  const turnHint = document.getElementById('turn-hint');
  const coarsePointer = window.matchMedia('(pointer: coarse)');

  // The visible viewport: the layout viewport without its scroll bars, less what a soft keyboard
  // covers; a pinch zoom changes neither.
  function viewport() {
    const root = document.documentElement;
    let width = root.clientWidth;
    let height = root.clientHeight;
    const visual = window.visualViewport;
    if (visual) {
      width = Math.min(width, Math.floor(visual.width * visual.scale));
      height = Math.min(height, Math.floor(visual.height * visual.scale));
    }
    return { width, height };
  }

  function px(value) {
    return parseFloat(value) || 0;
  }

  const shown = (element) => element.getClientRects().length > 0;

  // While a soft keyboard is open the user types: the page's lines under the screen may wait
  // below the fold and the introduction makes way (page.css), so the screen keeps the size
  // that its width allows rather than shrinking to leave room for all of them.
  function markTyping() {
    const visual = window.visualViewport;
    const layoutHeight = document.documentElement.clientHeight;
    const typing = Boolean(visual) && layoutHeight - visual.height * visual.scale >= keyboardCovers;
    if (typing === ('typing' in body.dataset)) return;
    if (typing) body.dataset.typing = '';
    else delete body.dataset.typing;
  }

  // The height the screen's column takes besides the screen: the key bar (key_bar.js) and the
  // hint, with their gaps. A part fixed in the viewport instead, as the key bar floating above a
  // soft keyboard, still takes its height off the screen's, unless it stands beside the screen
  // (its data-place "beside"), in the room to its right.
  function columnExtra() {
    const gap = px(getComputedStyle(column).rowGap);
    let extra = 0;
    for (const child of column.children) {
      if (child === box || !shown(child)) continue;
      const position = getComputedStyle(child).position;
      const height = child.getBoundingClientRect().height;
      if (position !== 'fixed' && position !== 'absolute') extra += height + gap;
      else if (child.dataset.place !== 'beside') extra += height;
    }
    return extra;
  }

  // What the layouts leave around the screen, read off the page as it is laid out now and, for
  // the heading and side's heights, as laid out under the screen.
  function measureRoom() {
    const style = getComputedStyle(main);
    const before = body.dataset.layout;
    body.dataset.layout = 'under';
    const above = heading.getBoundingClientRect().height;
    const stacked = 'typing' in body.dataset ? above : above + side.getBoundingClientRect().height;
    if (before) body.dataset.layout = before;
    else delete body.dataset.layout;
    return {
      padWidth: px(style.paddingLeft) + px(style.paddingRight),
      padHeight: px(style.paddingTop) + px(style.paddingBottom),
      gap: px(style.columnGap),
      sideWidth: px(getComputedStyle(side).minWidth),
      stacked,
      extra: columnExtra(),
    };
  }

  // The room for the screen's box (border included) in a layout.
  function roomFor(layout, size, room) {
    const width = size.width - room.padWidth;
    const height = size.height - room.padHeight - room.extra;
    if (layout === 'beside') return { width: width - room.gap - room.sideWidth, height };
    return { width, height: height - room.stacked - 2 * room.gap };
  }

  // The box's size at a font size, as xterm.js renders it.
  function boxAt(terminal, fontSize) {
    if (terminal.options.fontSize !== fontSize) terminal.options.fontSize = fontSize;
    return boxSize();
  }

  function boxSize() {
    const rect = box.getBoundingClientRect();
    return { width: rect.width, height: rect.height };
  }

  function fits(size, room) {
    return size.width <= room.width && size.height <= room.height;
  }

  // What the box's padding and border add around the cells.
  function chromeOf(element) {
    const style = getComputedStyle(element);
    const sum = (...names) => names.reduce((total, name) => total + px(style[name]), 0);
    return {
      width: sum('paddingLeft', 'paddingRight', 'borderLeftWidth', 'borderRightWidth'),
      height: sum('paddingTop', 'paddingBottom', 'borderTopWidth', 'borderBottomWidth'),
    };
  }

  // The screen's size for each pixel of font size, and its box's padding and border: before the
  // terminal exists from a line of the font's own characters, after it from the cells xterm.js
  // has drawn. Setting xterm.js's font size costs a full redraw, so the size is worked out from
  // these first and set once.
  const probeSize = 32;
  function metricsOfFont(options) {
    const probe = document.createElement('span');
    probe.style.cssText =
      'position: absolute; visibility: hidden; white-space: pre; line-height: normal;' +
      `font-size: ${probeSize}px`;
    probe.style.fontFamily = options.fontFamily;
    probe.textContent = 'W'.repeat(columns);
    box.append(probe);
    const rect = probe.getBoundingClientRect();
    probe.remove();
    return {
      width: rect.width / probeSize,
      height: (rect.height * rows) / probeSize,
      chrome: chromeOf(box),
    };
  }

  function metricsOfTerminal(terminal) {
    const fontSize = terminal.options.fontSize;
    const screen = box.querySelector('.xterm-screen').getBoundingClientRect();
    const whole = box.getBoundingClientRect();
    return {
      width: screen.width / fontSize,
      height: screen.height / fontSize,
      chrome: { width: whole.width - screen.width, height: whole.height - screen.height },
    };
  }

  // The font size at which the screen's box just fills the room, unbounded and unrounded.
  function estimate(metrics, room) {
    return Math.min(
      (room.width - metrics.chrome.width) / metrics.width,
      (room.height - metrics.chrome.height) / metrics.height,
    );
  }

  const rounded = (fontSize) => Math.max(smallest, Math.floor(fontSize / step) * step);

  // The guess, or the largest size below it in steps at which the box fits the room: xterm.js
  // rounds its cells to the device's pixels, so a guess may overshoot a little.
  function fittingFrom(terminal, room, guess) {
    let fontSize = guess;
    while (fontSize > smallest && !fits(boxAt(terminal, fontSize), room)) fontSize -= step;
    return fontSize;
  }

  // The layout that allows the larger screen, even where neither allows a readable one.
  function bestLayout(metrics, size, room) {
    let best = null;
    for (const layout of layouts) {
      const fontSize = estimate(metrics, roomFor(layout, size, room));
      if (!best || fontSize > best.fontSize) best = { layout, fontSize };
    }
    return { layout: best.layout, fontSize: rounded(best.fontSize) };
  }

  let turned = false;

  // Said while an upright phone could show a clearly larger screen turned, until it is turned.
  function updateTurnHint(metrics, size, room, fontSize) {
    const upright = size.height > size.width;
    if (!upright) turned = true;
    let show = false;
    if (upright && !turned && coarsePointer.matches) {
      const sideways = { width: size.height, height: size.width };
      show = bestLayout(metrics, sideways, room).fontSize >= fontSize * worthTurning;
    }
    if (turnHint.hidden === show) {
      turnHint.hidden = !show;
      return true;
    }
    return false;
  }

  // The font size to open the terminal with, and the layout for it.
  function firstFontSize(options) {
    markTyping();
    const metrics = metricsOfFont(options);
    const size = viewport();
    let room = measureRoom();
    let chosen = bestLayout(metrics, size, room);
    if (updateTurnHint(metrics, size, room, chosen.fontSize)) {
      room = measureRoom();
      chosen = bestLayout(metrics, size, room);
    }
    body.dataset.layout = chosen.layout;
    return chosen.fontSize;
  }

  // What the last fit was made for: the same again needs no new fit.
  let fittedFor = '';
  const situation = () => JSON.stringify([viewport(), measureRoom(), boxSize()]);

  function fit(terminal) {
    markTyping();
    if (situation() === fittedFor) return;
    const size = viewport();
    let room = measureRoom();
    const metrics = metricsOfTerminal(terminal);
    const chosen = bestLayout(metrics, size, room);
    body.dataset.layout = chosen.layout;
    let fontSize = fittingFrom(terminal, roomFor(chosen.layout, size, room), chosen.fontSize);
    // The hint, and a key bar that wraps to the screen's new width, change the room once more.
    if (updateTurnHint(metrics, size, room, fontSize) || columnExtra() !== room.extra) {
      room = measureRoom();
      fontSize = fittingFrom(terminal, roomFor(chosen.layout, size, room), fontSize);
    }
    body.dataset.fontSize = String(fontSize);
    fittedFor = situation();
  }

  // Fits now and after every change of the viewport or of the page's own lines, once a frame.
  function fitScreen(terminal) {
    let pending = false;
    const refit = () => {
      if (pending) return;
      pending = true;
      requestAnimationFrame(() => {
        pending = false;
        fit(terminal);
      });
    };
    fit(terminal);
    window.addEventListener('resize', refit);
    window.addEventListener('orientationchange', refit);
    window.visualViewport?.addEventListener('resize', refit);
    document.fonts?.ready.then(refit);
    if (typeof ResizeObserver === 'function') {
      const observer = new ResizeObserver(refit);
      for (const element of [heading, side, column, ...column.children]) {
        if (element !== box) observer.observe(element);
      }
    }
    window.quorvath.refitScreen = refit;
    return refit;
  }

  window.quorvath.firstFontSize = firstFontSize;
  window.quorvath.fitScreen = fitScreen;
})();
