// The floor the web page is measured against: the same xterm.js with the same options, showing
// the program's own title bytes (title.js, captured from the real page by bench/web_figures.mjs)
// in one write, and echoing typed keys in JavaScript. Nothing can load and draw the title in
// less; whatever Quorvath's page takes beyond this is its own.
'use strict';

(() => {
  const terminal = new Terminal({ cols: 80, rows: 25, ...window.floorOptions });
  terminal.open(document.getElementById('terminal'));
  terminal.focus();
  terminal.write(Uint8Array.from(atob(window.floorTitle), (c) => c.charCodeAt(0)));
  terminal.onData((data) => terminal.write(data === '\x7f' ? '\b \b' : data));
})();
