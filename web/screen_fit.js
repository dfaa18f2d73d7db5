// The screen's fit to the window: the font size of the 80x25 terminal.
'use strict';

window.quorvath = window.quorvath || {};

(() => {
  // The terminal keeps the font size of its options for now.
  function fitScreen(terminal) {
    return terminal;
  }

  window.quorvath.fitScreen = fitScreen;
})();
