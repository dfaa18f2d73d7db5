// The screen's fit to the window: the largest font size at which all 80x25 cells fit in the
// visible viewport, in whichever of the page's two layouts (page.css) gives the larger one, fitted
// again whenever the viewport changes: a resize, a turn of the device, a soft keyboard opening
// or closing (the visual viewport), or the page's own lines growing or shrinking.
'use strict';

window.quorvath = window.quorvath || {};

(() => {
  const layouts = ['under', 'beside'];
  // xterm.js measures its cells from the font, so a size is tried in steps this fine and the
  // rendered screen's size checked.
  const step = 0.25;
  const smallest = 4;
  // Turning the device is worth saying only for a clearly larger screen.
  const worthTurning = 1.2;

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

  // The height the screen's column takes besides the screen (the key bar, keys-web's #key-bar,
  // and the hint, with their gaps), or a key bar kept elsewhere in view takes from the viewport.
  // A key bar floating beside the screen (key_bar.js, above a soft keyboard) takes none of it.
  const besideTheScreen = (element) => element.dataset.place === 'beside';
  function columnExtra() {
    let extra = 0;
    for (const child of column.children) {
      if (child === box || !shown(child) || besideTheScreen(child)) continue;
      extra += child.getBoundingClientRect().height + px(getComputedStyle(column).rowGap);
    }
    const keyBar = document.getElementById('key-bar');
    if (keyBar && !column.contains(keyBar) && shown(keyBar) && !besideTheScreen(keyBar)) {
      extra += keyBar.getBoundingClientRect().height;
    }
    return extra;
  }

  // What the layouts leave around the screen, read off the page as it is laid out now and, for
  // the heading and side's heights, as laid out under the screen.
  function measureRoom() {
    const style = getComputedStyle(main);
    const before = body.dataset.layout;
    body.dataset.layout = 'under';
    const stacked = heading.getBoundingClientRect().height + side.getBoundingClientRect().height;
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
    const rect = box.getBoundingClientRect();
    return { width: rect.width, height: rect.height };
  }

  function fits(size, room) {
    return size.width <= room.width && size.height <= room.height;
  }

  // A first guess from the box's size now: the cells grow with the font, the box's padding and
  // border do not.
  function estimate(terminal, room) {
    const fontSize = terminal.options.fontSize;
    const screen = box.querySelector('.xterm-screen').getBoundingClientRect();
    const current = box.getBoundingClientRect();
    const chromeWidth = current.width - screen.width;
    const chromeHeight = current.height - screen.height;
    const scale = Math.min(
      (room.width - chromeWidth) / screen.width,
      (room.height - chromeHeight) / screen.height,
    );
    return Math.max(smallest, Math.floor((fontSize * scale) / step) * step);
  }

  // The largest size in steps at which the box fits the room, searched from the guess.
  function largestFitting(terminal, room, guess) {
    let fontSize = guess;
    while (fontSize > smallest && !fits(boxAt(terminal, fontSize), room)) fontSize -= step;
    while (fits(boxAt(terminal, fontSize + step), room)) fontSize += step;
    boxAt(terminal, fontSize);
    return fontSize;
  }

  function bestLayout(terminal, size, room) {
    let best = null;
    for (const layout of layouts) {
      const fontSize = estimate(terminal, roomFor(layout, size, room));
      if (!best || fontSize > best.fontSize) best = { layout, fontSize };
    }
    return best;
  }

  let turned = false;

  // Said while an upright phone could show a clearly larger screen turned, until it is turned.
  function updateTurnHint(terminal, size, room, fontSize) {
    const upright = size.height > size.width;
    if (!upright) turned = true;
    let show = false;
    if (upright && !turned && coarsePointer.matches) {
      const sideways = { width: size.height, height: size.width };
      show = bestLayout(terminal, sideways, room).fontSize >= fontSize * worthTurning;
    }
    if (turnHint.hidden === show) {
      turnHint.hidden = !show;
      return true;
    }
    return false;
  }

  function fit(terminal) {
    const size = viewport();
    let room = measureRoom();
    const chosen = bestLayout(terminal, size, room);
    body.dataset.layout = chosen.layout;
    let fontSize = largestFitting(terminal, roomFor(chosen.layout, size, room), chosen.fontSize);
    // The hint, and a key bar that wraps to the screen's new width, change the room once more.
    if (updateTurnHint(terminal, size, room, fontSize) || columnExtra() !== room.extra) {
      room = measureRoom();
      fontSize = largestFitting(terminal, roomFor(chosen.layout, size, room), fontSize);
    }
    body.dataset.fontSize = String(fontSize);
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
      for (const element of [heading, side, column]) observer.observe(element);
    }
    window.quorvath.refitScreen = refit;
    return refit;
  }

  window.quorvath.fitScreen = fitScreen;
})();
