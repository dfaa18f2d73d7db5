// The key bar: buttons for the PC keys a touch screen's keyboard lacks, all in view at once in a
// grid of three rows (page.css): under the screen when the page's lines are under it, at the
// top of the column beside it otherwise. It is open on a touch device (a coarse pointer) and
// elsewhere behind its "Keys" toggle. A tap sends the key the way a key event does
// (key_input.js), so the program's key queue treats it as the physical key, and never takes the
// focus from the screen, so a soft keyboard stays open. While a soft keyboard covers the bar's
// place, the bar is raised just above it.
'use strict';

window.quorvath = window.quorvath || {};

(() => {
  // Each button's name (its text, and so its accessible name), the key event it stands for and
  // its place in the grid (page.css): the editing keys together, Backspace and Enter the
  // largest, Pause and Ctrl-Break apart from them.
  const barKeys = Object.freeze([
    ['Esc', { key: 'Escape' }, 'esc'],
    ['Tab', { key: 'Tab' }, 'tab'],
    ['Home', { key: 'Home' }, 'home'],
    ['End', { key: 'End' }, 'end'],
    ['Ins', { key: 'Insert' }, 'ins'],
    ['Del', { key: 'Delete' }, 'del'],
    ['Left', { key: 'ArrowLeft' }, 'left'],
    ['Right', { key: 'ArrowRight' }, 'right'],
    ['Back|space', { key: 'Backspace' }, 'backspace'],
    ['Enter', { key: 'Enter' }, 'enter'],
    ['Pause', { key: 'Pause' }, 'pause'],
    ['Ctrl-Break', { key: 'Pause', ctrlKey: true }, 'break'],
  ]);

  // text's "|" marks where a narrow button may break its name.
  function button(text, className) {
    const element = document.createElement('button');
    element.type = 'button';
    element.className = className;
    text.split('|').forEach((part, i) => {
      if (i > 0) element.append(document.createElement('wbr'));
      element.append(part);
    });
    // A press on it leaves the focus where it was: on the screen, with its soft keyboard.
    element.addEventListener('pointerdown', (event) => event.preventDefault());
    element.addEventListener('mousedown', (event) => event.preventDefault());
    return element;
  }

  // Keeps the bar in view above a soft keyboard: where the visual viewport ends above the
  // bar's place, the bar is drawn raised to the visual viewport's bottom, over what lies there,
  // while its place in the page's layout stays as it is, so nothing else moves.
  // bar.dataset.place says which: "in place" or "raised".
  function keepAboveSoftKeyboard(bar) {
    const visual = window.visualViewport;
    if (!visual) return;
    let raisedBy = 0;
    const place = () => {
      const visibleBottom = (visual.offsetTop ?? 0) + visual.height;
      const covered = visual.height < window.innerHeight - 1;
      const bottom = bar.getBoundingClientRect().bottom + raisedBy;
      raisedBy = covered ? Math.max(0, Math.ceil(bottom - visibleBottom)) : 0;
      bar.dataset.place = raisedBy > 0 ? 'raised' : 'in place';
      bar.style.transform = raisedBy > 0 ? `translateY(${-raisedBy}px)` : '';
    };
    visual.addEventListener('resize', place);
    visual.addEventListener('scroll', place);
    window.addEventListener('resize', place);
    // The screen's fit changes the page's layout after the viewport's: placed again then.
    if (typeof ResizeObserver === 'function') {
      new ResizeObserver(place).observe(bar.parentElement);
    }
    place();
  }

  // The bar, put after `after`; `press` sends a key event's shape to the key input.
  function createKeyBar({ after, terminal, press }) {
    const bar = document.createElement('div');
    bar.id = 'key-bar';
    bar.className = 'key-bar';
    bar.dataset.place = 'in place';

    const toggle = button('Keys', 'key-bar-toggle');
    toggle.setAttribute('aria-controls', 'key-bar-keys');
    const group = document.createElement('div');
    group.id = 'key-bar-keys';
    group.className = 'key-bar-keys';
    group.setAttribute('role', 'group');
    group.setAttribute('aria-label', 'PC keys');
    const keys = [];
    for (const [name, event, area] of barKeys) {
      const key = button(name, `key-bar-key key-${area}`);
      key.addEventListener('click', () => {
        press({ ...event });
        terminal.focus();
      });
      keys.push(key);
    }
    group.append(...keys);
    bar.append(group, toggle);
    after.after(bar);

    function open(shown) {
      group.hidden = !shown;
      bar.dataset.open = String(shown);
      toggle.setAttribute('aria-expanded', String(shown));
    }
    const coarse = window.matchMedia('(pointer: coarse)');
    open(coarse.matches);
    coarse.addEventListener?.('change', () => open(coarse.matches));
    toggle.addEventListener('click', () => {
      open(group.hidden);
      terminal.focus();
    });
    keepAboveSoftKeyboard(bar);

    return {
      element: bar,
      // Between runs the keys have nothing to go to.
      enable(running) {
        for (const key of keys) key.disabled = !running;
      },
    };
  }

  window.quorvath.createKeyBar = createKeyBar;
})();
