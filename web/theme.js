// The terminal's look: the CGA palette and the options of the 80x25 xterm.js screen.
'use strict';

window.quorvath = window.quorvath || {};

(() => {
  // The program sends its colours as 24-bit colour; the theme matches it, so that the
  // terminal's own defaults (before the first frame, after the end) look the same.
  const theme = Object.freeze({
    foreground: '#aaaaaa',
    background: '#000000',
    cursor: '#aaaaaa',
    cursorAccent: '#000000',
    black: '#000000',
    red: '#aa0000',
    green: '#00aa00',
    yellow: '#aa5500',
    blue: '#0000aa',
    magenta: '#aa00aa',
    cyan: '#00aaaa',
    white: '#aaaaaa',
    brightBlack: '#555555',
    brightRed: '#ff5555',
    brightGreen: '#55ff55',
    brightYellow: '#ffff55',
    brightBlue: '#5555ff',
    brightMagenta: '#ff55ff',
    brightCyan: '#55ffff',
    brightWhite: '#ffffff',
  });

  // A fresh object each time: xterm.js keeps the options it is given.
  function terminalOptions() {
    return {
      cols: 80,
      rows: 25,
      scrollback: 0,
      theme: { ...theme },
      cursorStyle: 'underline',
      cursorBlink: true,
      // The page's --screen-font (page.css), which its key bar and status line share.
      fontFamily:
        getComputedStyle(document.documentElement).getPropertyValue('--screen-font').trim() ||
        'monospace',
      fontSize: 16,
      // Not xterm.js's own copy of the screen for assistive technology, which announces every
      // character written (the wait's dots too): screen_reading.js gives the rows and lines.
      screenReaderMode: false,
    };
  }

  window.quorvath.terminalOptions = terminalOptions;
})();
