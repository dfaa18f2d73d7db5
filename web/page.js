// The page around Quorvath, wired together: an 80x25 xterm.js terminal fitted to the window,
// what is typed on it queued for the program, the record files it leaves offered as downloads,
// and the program's runs. Each part is a file of its own, loaded before this one.
'use strict';

(() => {
  const quorvath = window.quorvath;
  const runs = quorvath.programRuns;

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    runs.fail('This browser cannot run WebAssembly, which Quorvath needs.');
    return;
  }
  if (typeof Terminal !== 'function') {
    runs.fail('Quorvath could not be loaded: its terminal (xterm/xterm.js) did not load.');
    return;
  }

  const terminal = new Terminal(quorvath.terminalOptions());
  // The key bar comes first, so that the screen opens at a size that leaves room for it: each
  // change of the font size costs xterm.js a full redraw. Its keys go to the key input, which
  // needs the open terminal.
  let keys = null;
  quorvath.keyBar = quorvath.createKeyBar(terminal, { press: (event) => keys.press(event) });
  terminal.options.fontSize = quorvath.firstFontSize(terminal.options);
  terminal.open(document.getElementById('terminal'));
  quorvath.fitScreen(terminal);
  terminal.focus();

  keys = quorvath.createKeyInput(terminal);
  quorvath.keys = keys;
  quorvath.bell = quorvath.createBell(terminal);
  quorvath.keepTyping(terminal, keys, runs);
  runs.start({
    terminal,
    keys,
    records: quorvath.createRecordStore(
      document.getElementById('downloads'),
      document.getElementById('delete-records'),
      runs.notify,
    ),
  });
})();
