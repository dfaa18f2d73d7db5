// The page around Quorvath, wired together: an 80x25 xterm.js terminal fitted to the window,
// what is typed on it queued for the program, the record files it leaves offered as downloads,
// and the program's runs. Each part is a file of its own, loaded before this one; this one
// finds the page's elements and hands each part those it works on. xterm.js loads after the
// page's own scripts, so that the program's loading (program_runs.js) starts before the
// browser spends its time on xterm.js: the wiring waits until the document is parsed, and with
// it every script.
'use strict';

(() => {
  function wire() {
    const quorvath = window.quorvath;
    const body = document.body;
    const byId = (id) => document.getElementById(id);
    const screen = byId('terminal');
    const column = document.querySelector('.screen-column');
    const runs = quorvath.createProgramRuns({
      body,
      status: byId('status'),
      runAgain: byId('run-again'),
    });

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
    const keyBar = quorvath.createKeyBar({
      after: column,
      terminal,
      press: (event) => keys.press(event),
    });
    const fit = quorvath.createScreenFit({
      body,
      main: document.querySelector('main'),
      column,
      box: screen,
      keyBar: keyBar.element,
      side: document.querySelector('.side'),
      turnHint: byId('turn-hint'),
    });
    terminal.options.fontSize = fit.firstFontSize(terminal.options);
    terminal.open(screen);
    fit.follow(terminal);
    terminal.focus();

    keys = quorvath.createKeyInput(terminal);
    // Read by scripts that drive the page: keys.settled() and bell.count().
    quorvath.keys = keys;
    quorvath.bell = quorvath.createBell(terminal);
    quorvath.keepTyping({ screen, description: byId('introduction'), terminal, keys, runs });
    runs.start({
      terminal,
      keys,
      keyBar,
      reading: quorvath.createScreenReading({ terminal, main: document.querySelector('main') }),
      records: quorvath.createRecordStore({
        downloads: byId('downloads'),
        deleteButton: byId('delete-records'),
        deleted: byId('records-deleted'),
        undoButton: byId('undo-delete'),
        notify: runs.notify,
      }),
    });
  }

  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', wire);
  else wire();
})();
