// The screen's fit to the window: the largest font size at which all 80x25 cells fit in the
// visible viewport, in whichever of the page's two layouts (page.css) gives the larger one. The
// size is a function of the window alone, worked out the same way at the first load and after a
// resize, a turn of the device or a soft keyboard opening or closing: never from what the screen
// or the page's lines happen to show now.
'use strict';

window.quorvath = window.quorvath || {};

(() => {
  const columns = 80;
  const rows = 25;
  const layouts = ['under', 'beside'];
  // Font sizes are tried in quarter pixels.
  const step = 0.25;
  const smallest = 4;
  // Turning the device is worth saying only for a clearly larger screen.
  const worthTurning = 1.2;
  // A soft keyboard covers more than a browser's own bars, which come and go as the page
  // scrolls.
  const keyboardCovers = 100;

  function px(value) {
    return parseFloat(value) || 0;
  }

  const shown = (element) => element.getClientRects().length > 0;

  // The size of xterm.js's cells at a font size, as xterm.js itself works it out: the advance
  // and font box of "W" from a canvas's text metrics, rounded to the device's pixels. So the
  // screen's size at any font size is known before it is drawn, and set once. Where a browser
  // has no such metrics xterm.js measures a line of the font's characters in the page; so does
  // this, once, and scales it.
  function cellMeasure(fontFamily) {
    let context = null;
    try {
      context = new OffscreenCanvas(1, 1).getContext('2d');
      const probe = context.measureText('W');
      if (!('fontBoundingBoxAscent' in probe)) context = null;
    } catch {
      context = null;
    }
    if (context) {
      return (fontSize) => {
        context.font = `${fontSize}px ${fontFamily}`;
        const metrics = context.measureText('W');
        return {
          width: metrics.width,
          height: metrics.fontBoundingBoxAscent + metrics.fontBoundingBoxDescent,
        };
      };
    }
    let scaled = null;
    return (fontSize) => {
      if (!scaled) {
        const probeSize = 32;
        const probe = document.createElement('span');
        probe.style.cssText =
          `position: absolute; visibility: hidden; white-space: pre; font-size: ${probeSize}px`;
        probe.style.fontFamily = fontFamily;
        probe.textContent = 'W'.repeat(32);
        document.body.append(probe);
        scaled = {
          width: probe.offsetWidth / 32 / probeSize,
          height: probe.offsetHeight / probeSize,
        };
        probe.remove();
      }
      return { width: scaled.width * fontSize, height: scaled.height * fontSize };
    };
  }

  // Where the fit reads the page: body (its data-layout and data-typing), main, the screen's
  // column and the screen's box in it, the key bar, the side panel and the hint to turn the
  // device.
  function createScreenFit({ body, main, column, box, keyBar, side, turnHint }) {
    const coarsePointer = window.matchMedia('(pointer: coarse)');
    let measure = null;
    let chrome = null;

    // The visible viewport: the layout viewport without its scroll bars, less what a soft
    // keyboard covers; a pinch zoom changes neither.
    function viewport() {
      const root = document.documentElement;
      let width = root.clientWidth;
      let height = root.clientHeight;
      const visual = window.visualViewport;
      if (visual) {
        width = Math.min(width, Math.floor(visual.width * visual.scale));
        height = Math.min(height, Math.floor(visual.height * visual.scale));
      }
      return { width, height, layoutWidth: root.clientWidth, layoutHeight: root.clientHeight };
    }

    // While a soft keyboard is open the user types: the introduction makes way (page.css).
    function markTyping(size) {
      const typing = size.layoutHeight - size.height >= keyboardCovers;
      if (typing === 'typing' in body.dataset) return typing;
      if (typing) body.dataset.typing = '';
      else delete body.dataset.typing;
      return typing;
    }

    // The box's size at a font size, as xterm.js will draw it (DomRenderer's dimensions).
    function boxAt(fontSize) {
      const cell = measure(fontSize);
      const ratio = window.devicePixelRatio || 1;
      const cellHeight = Math.ceil(cell.height * ratio);
      return {
        width: Math.round((cell.width * ratio * columns) / ratio) + chrome.width,
        height: Math.round((cellHeight * rows) / ratio) + chrome.height,
      };
    }

    const fits = (size, room) => size.width <= room.width && size.height <= room.height;

    // The largest font size, in steps, at which the box fits the room (the smallest when none
    // does): from the proportional guess, a step or two either way.
    function fontFor(room) {
      const unit = boxAt(32);
      const per = {
        width: (unit.width - chrome.width) / 32,
        height: (unit.height - chrome.height) / 32,
      };
      const guess = Math.min(
        (room.width - chrome.width) / per.width,
        (room.height - chrome.height) / per.height,
      );
      let fontSize = Math.max(smallest, Math.floor(guess / step) * step + 2 * step);
      while (fontSize > smallest && !fits(boxAt(fontSize), room)) fontSize -= step;
      return fontSize;
    }

    // What the layouts leave around the screen. Under it, the key bar, the hint to turn an
    // upright phone and the least height of the side panel (its status line, Run again and a
    // line of record links) are kept above the fold, and while a soft keyboard is open only the
    // key bar; the heading and the footer come after them. So no text that changes, such as a
    // record link that appears, shrinks the screen, and the first fit needs no other part of
    // the page laid out. Beside it, the column takes its least width.
    function measureRoom(typing) {
      const style = getComputedStyle(main);
      const gap = px(style.rowGap);
      const columnGap = px(getComputedStyle(column).rowGap);
      let extra = 0;
      for (const child of column.children) {
        if (child === box || !shown(child)) continue;
        extra += child.getBoundingClientRect().height + columnGap;
      }
      const bar = shown(keyBar) ? keyBar.getBoundingClientRect().height + gap : 0;
      const rest = typing ? 0 : px(getComputedStyle(side).minHeight) + gap;
      return {
        padWidth: px(style.paddingLeft) + px(style.paddingRight),
        padHeight: px(style.paddingTop) + px(style.paddingBottom),
        gap: px(style.columnGap),
        sideWidth: px(getComputedStyle(side).minWidth),
        under: extra + bar + rest,
        beside: extra,
      };
    }

    // The room for the screen's box (border included) in a layout.
    function roomFor(layout, size, room) {
      const width = size.width - room.padWidth;
      const height = size.height - room.padHeight;
      if (layout === 'beside') {
        return { width: width - room.gap - room.sideWidth, height: height - room.beside };
      }
      return { width, height: height - room.under };
    }

    // The layout that allows the larger screen, even where neither allows a readable one. With
    // a soft keyboard open, the screen beside the rest keeps at least the size that the device's
    // narrower side gives it upright, where the screen is all that is in the way: what is typed
    // matters more than seeing all of the screen at once above the keyboard. (Under the screen
    // the key bar must stay in view above the keyboard, and the screen makes room for it.)
    function bestLayout(size, room, typing = false) {
      let best = null;
      for (const layout of layouts) {
        const space = roomFor(layout, size, room);
        let fontSize = fontFor(space);
        if (typing && layout === 'beside') {
          const narrower = Math.min(size.layoutWidth, size.layoutHeight);
          const width = Math.min(space.width, narrower - room.padWidth);
          fontSize = Math.max(fontSize, fontFor({ width, height: Infinity }));
        }
        if (!best || fontSize > best.fontSize) best = { layout, fontSize };
      }
      return best;
    }

    let turned = false;

    // Said while an upright phone could show a clearly larger screen turned, until it is turned.
    function updateTurnHint(size, room, fontSize) {
      const upright = size.layoutHeight > size.layoutWidth;
      if (!upright) turned = true;
      let show = false;
      if (upright && !turned && coarsePointer.matches) {
        const sideways = { width: size.layoutHeight, height: size.layoutWidth };
        show = bestLayout(sideways, room).fontSize >= fontSize * worthTurning;
      }
      if (turnHint.hidden === show) {
        turnHint.hidden = !show;
        return true;
      }
      return false;
    }

    // The font size for the window as it is now, and its layout.
    function choose() {
      const size = viewport();
      const typing = markTyping(size);
      let room = measureRoom(typing);
      let chosen = bestLayout(size, room, typing);
      if (updateTurnHint(size, room, chosen.fontSize)) {
        room = measureRoom(typing);
        chosen = bestLayout(size, room, typing);
      }
      if (body.dataset.layout !== chosen.layout) body.dataset.layout = chosen.layout;
      body.dataset.fontSize = String(chosen.fontSize);
      return chosen.fontSize;
    }

    // The font size to open the terminal with, worked out before it opens.
    function firstFontSize(options) {
      measure = cellMeasure(options.fontFamily);
      const style = getComputedStyle(box);
      const sum = (...names) => names.reduce((total, name) => total + px(style[name]), 0);
      chrome = {
        width: sum('paddingLeft', 'paddingRight', 'borderLeftWidth', 'borderRightWidth'),
        height: sum('paddingTop', 'paddingBottom', 'borderTopWidth', 'borderBottomWidth'),
      };
      const fontSize = choose();
      fittedFor = situation();
      return fontSize;
    }

    // What the fit depends on besides the window's width: the same again needs no new fit.
    let fittedFor = '';
    function situation() {
      const visual = window.visualViewport;
      const root = document.documentElement;
      return JSON.stringify([
        root.clientWidth,
        root.clientHeight,
        visual && [visual.width, visual.height, visual.scale],
        window.devicePixelRatio,
        keyBar.dataset.open,
        turnHint.hidden,
      ]);
    }

    // Fits after every change of the viewport or of the key bar, at most once a frame, from the
    // frame after the first on.
    function follow(terminal) {
      let pending = false;
      const fit = () => {
        const now = situation();
        if (now === fittedFor) return;
        fittedFor = now;
        const fontSize = choose();
        if (terminal.options.fontSize !== fontSize) terminal.options.fontSize = fontSize;
      };
      const refit = () => {
        if (pending) return;
        pending = true;
        requestAnimationFrame(() => {
          pending = false;
          fit();
        });
      };
      window.addEventListener('resize', refit);
      window.addEventListener('orientationchange', refit);
      window.visualViewport?.addEventListener('resize', refit);
      // Fonts that load late change the cells' metrics: measured afresh.
      document.fonts?.ready.then(() => {
        fittedFor = '';
        refit();
      });
      if (typeof ResizeObserver === 'function') {
        const observer = new ResizeObserver(refit);
        for (const element of [keyBar, turnHint]) observer.observe(element);
      }
    }

    return { firstFontSize, follow };
  }

  window.quorvath.createScreenFit = createScreenFit;
})();
