// Typing reaches the program wherever the page's focus is. After a click on the background, a
// link or a button, the next key goes to the program as if typed on the screen, and the focus
// returns to the screen. A control reached with the keyboard (Tab) keeps the keys that act on
// it (Tab, Enter, Space), and a selection elsewhere keeps its copy keys. While the window itself
// has lost the focus, the status line says to click the screen.
'use strict';

window.quorvath = window.quorvath || {};

(() => {
  const controlKeys = new Set(['Tab', 'Enter', ' ']);

  function isCopy(event) {
    const copy =
      (event.ctrlKey || event.metaKey) && (event.key === 'c' || event.key === 'Insert');
    return copy && !window.getSelection()?.isCollapsed;
  }

  function keptByFocusedControl(event) {
    const target = event.target;
    if (!(target instanceof Element) || target === document.body) return false;
    return controlKeys.has(event.key) && target.matches(':focus-visible');
  }

  // screen: the terminal's element; runs: the status line's runs (program_runs.js).
  function keepTyping({ screen, terminal, keys, runs }) {
    document.addEventListener('keydown', (event) => {
      if (event.defaultPrevented || screen.contains(event.target)) return;
      if (keptByFocusedControl(event) || isCopy(event)) return;
      if (keys.typeFromElsewhere(event)) terminal.focus();
    });
    window.addEventListener('blur', () => runs.showAway(true));
    window.addEventListener('focus', () => runs.showAway(false));
    if (!document.hasFocus()) runs.showAway(true);
  }

  window.quorvath.keepTyping = keepTyping;
})();
