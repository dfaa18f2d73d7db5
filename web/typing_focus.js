// Typing reaches the program wherever the page's focus is. After a click on the background, a
// link or a button, the next key goes to the program as if typed on the screen, and the focus
// returns to the screen. A control reached with the keyboard (Tab) keeps the keys that act on
// it (Tab, Enter, Space), and a selection elsewhere keeps its copy keys. While the window itself
// has lost the focus, the status line says to click the screen.
//
// The screen takes Tab and Shift-Tab for the program, so a keyboard leaves it with F2 for the
// page's next control: F2 is a key the program gives no effect, and the browsers pass it to the
// page on every system (F1, F3, F5, F6, F7 and F10 to F12 are some browser's or system's own).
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

  const leaveKey = 'F2';
  const withModifier = (event) => event.shiftKey || event.ctrlKey || event.altKey || event.metaKey;
  const controls = 'a[href], button, input, select, textarea, [tabindex]';

  // The first control after the screen that Tab would reach, if any.
  function controlAfter(screen) {
    for (const element of document.querySelectorAll(controls)) {
      const after = screen.compareDocumentPosition(element) & Node.DOCUMENT_POSITION_FOLLOWING;
      if (!after || screen.contains(element) || element.tabIndex < 0 || element.disabled) continue;
      const shown = element.getClientRects().length > 0;
      if (shown && getComputedStyle(element).visibility !== 'hidden') return element;
    }
    return null;
  }

  // description: the page's words that name the key, the screen's accessible description.
  function leaveWithKey(screen, terminal, description) {
    terminal.textarea.setAttribute('aria-describedby', description.id);
    // Before xterm.js's own listener, on the textarea inside: the program never sees the key.
    screen.addEventListener(
      'keydown',
      (event) => {
        if (event.key !== leaveKey || withModifier(event)) return;
        const next = controlAfter(screen);
        if (!next) return;
        event.preventDefault();
        event.stopPropagation();
        next.focus({ focusVisible: true });
      },
      true,
    );
  }

  // screen: the terminal's element; description: what names F2; runs: the status line's runs
  // (program_runs.js).
  function keepTyping({ screen, description, terminal, keys, runs }) {
    leaveWithKey(screen, terminal, description);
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
