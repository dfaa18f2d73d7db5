// The key bar: buttons under the screen for the PC keys a touch screen's keyboard lacks. It is
// open on a touch device (a coarse pointer) and elsewhere behind its "Keys" toggle. A tap sends
// the key the way a key event does (key_input.js), so the program's key queue treats it as
// the physical key, and never takes the focus from the screen, so a soft keyboard stays open.
// While a soft keyboard covers the bar's place, the bar floats just above it.
'use strict';

window.quorvath = window.quorvath || {};

(() => {
  // Each button's name (its text, and so its accessible name) and the key event it stands for.
  const barKeys = Object.freeze([
    ['Esc', { key: 'Escape' }],
    ['Tab', { key: 'Tab' }],
    ['Backspace', { key: 'Backspace' }],
    ['Left', { key: 'ArrowLeft' }],
    ['Right', { key: 'ArrowRight' }],
    ['Home', { key: 'Home' }],
    ['End', { key: 'End' }],
    ['Ins', { key: 'Insert' }],
    ['Del', { key: 'Delete' }],
    ['Enter', { key: 'Enter' }],
    ['Pause', { key: 'Pause' }],
    ['Ctrl-Break', { key: 'Pause', ctrlKey: true }],
  ]);

  function button(text, className) {
    const element = document.createElement('button');
    element.type = 'button';
    element.className = className;
    element.textContent = text;
    // A press on it leaves the focus where it was: on the screen, with its soft keyboard.
    element.addEventListener('pointerdown', (event) => event.preventDefault());
    element.addEventListener('mousedown', (event) => event.preventDefault());
    return element;
  }

  // Keeps the bar in view above a soft keyboard. Where the visual viewport ends above the
  // bar's place under the screen, the bar floats at the visual viewport's bottom: across the
  // page when the screen is over the rest ("under"), and in the room to the screen's right,
  // where it takes none of the screen's height, when the rest is beside it. bar.dataset.place
  // says which: "under", "floating" or "beside".
  function keepAboveSoftKeyboard(bar, screen) {
    const visual = window.visualViewport;
    if (!visual) return;
    const place = () => {
      const visibleBottom = (visual.offsetTop ?? 0) + visual.height;
      const box = screen.getBoundingClientRect();
      const gap = 8;
      const covered = visual.height < window.innerHeight - 1;
      const fitsUnder = box.bottom + gap + bar.offsetHeight <= visibleBottom + 1;
      let where = 'under';
      if (covered && (!fitsUnder || bar.dataset.place === 'beside')) {
        where = document.body.dataset.layout === 'beside' ? 'beside' : 'floating';
      }
      bar.dataset.place = where;
      bar.style.bottom = where === 'under' ? '' : `${window.innerHeight - visibleBottom}px`;
      bar.style.left = where === 'beside' ? `${box.right + gap}px` : '';
    };
    visual.addEventListener('resize', place);
    visual.addEventListener('scroll', place);
    window.addEventListener('resize', place);
    // The screen's fit changes its size after the viewport's: place the bar again then.
    if (typeof ResizeObserver === 'function') new ResizeObserver(place).observe(screen);
    place();
  }

  // The bar, put right under the screen; `keys` is the key input (createKeyInput).
  function createKeyBar(terminal, keys) {
    const screen = document.getElementById('terminal');
    const bar = document.createElement('div');
    bar.id = 'key-bar';
    bar.className = 'key-bar';

    const toggle = button('Keys', 'key-bar-toggle');
    toggle.setAttribute('aria-controls', 'key-bar-keys');
    const group = document.createElement('div');
    group.id = 'key-bar-keys';
    group.className = 'key-bar-keys';
    group.setAttribute('role', 'group');
    group.setAttribute('aria-label', 'PC keys');
    for (const [name, event] of barKeys) {
      const key = button(name, 'key-bar-key');
      key.addEventListener('click', () => {
        keys.press({ ...event });
        terminal.focus();
      });
      group.append(key);
    }
    bar.append(toggle, group);
    screen.after(bar);

    function open(shown) {
      group.hidden = !shown;
      toggle.setAttribute('aria-expanded', String(shown));
    }
    const coarse = window.matchMedia('(pointer: coarse)');
    open(coarse.matches);
    coarse.addEventListener?.('change', () => open(coarse.matches));
    toggle.addEventListener('click', () => {
      open(group.hidden);
      terminal.focus();
    });
    keepAboveSoftKeyboard(bar, screen);

    return {
      element: bar,
      // The height the bar takes under the screen, 0 when it is not shown.
      height: () => bar.getBoundingClientRect().height,
    };
  }

  window.quorvath.createKeyBar = createKeyBar;
})();
