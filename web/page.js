// The page around Quorvath: an 80x25 xterm.js terminal that shows the program's bytes and
// queues what is typed, the program's runs (createQuorvath, built from src/web), the record
// files it leaves in the memory file system as downloads, and plain words when it cannot run.
//
// body's data-state: "loading", then "running" while a run lasts, "ended" once it has ended
// (window.quorvathExitStatus then holds its exit status), "failed" when it cannot run.
'use strict';

(() => {
  // Codes of the keys that only key events carry, above the bytes 0-255 (as src/web/page.h).
  const pauseCode = 256;
  const ctrlBreakCode = 257;

  // The CGA palette. The program sends its colours as 24-bit colour; the theme matches it, so
  // that the terminal's own defaults (before the first frame, after the end) look the same.
  const theme = {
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
  };

  const body = document.body;
  const status = document.getElementById('status');
  const runAgain = document.getElementById('run-again');
  const downloads = document.getElementById('downloads');

  function show(state, message) {
    body.dataset.state = state;
    status.textContent = message;
  }

  function fail(message) {
    runAgain.hidden = true;
    show('failed', message);
  }

  // The reason in plain words: Emscripten's aborts come as "Aborted(what). Build with ...".
  function reasonOf(error) {
    const message = error instanceof Error ? error.message : String(error);
    if (/fetching of the wasm failed/.test(message)) {
      return 'its program (quorvath.wasm) did not load.';
    }
    const aborted = /^(?:RuntimeError: )?Aborted\((.*)\)(?:\. Build with .*)?$/s.exec(message);
    return aborted ? aborted[1] : message;
  }

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    fail('This browser cannot run WebAssembly, which Quorvath needs.');
    return;
  }
  if (typeof Terminal !== 'function') {
    fail('Quorvath could not be loaded: its terminal (xterm/xterm.js) did not load.');
    return;
  }

  const terminal = new Terminal({
    cols: 80,
    rows: 25,
    scrollback: 0,
    theme,
    cursorStyle: 'underline',
    cursorBlink: true,
    fontFamily: '"DejaVu Sans Mono", "Cascadia Mono", Consolas, "Liberation Mono", monospace',
    fontSize: 16,
    // The drawn rows are hidden from assistive technology; this keeps a readable copy of the
    // screen beside them and announces new output.
    screenReaderMode: true,
  });
  terminal.open(document.getElementById('terminal'));
  terminal.focus();

  // Inputs typed and not yet taken by the program, and the wait that a new one ends.
  const input = [];
  let running = false;
  let wake = null;

  function queue(codes) {
    if (!running) return;
    for (const code of codes) input.push(code);
    if (wake) wake();
  }

  const encoder = new TextEncoder();
  terminal.onData((data) => queue(encoder.encode(data)));
  // Pause and Ctrl-Break send no bytes. A browser reports Ctrl+Pause as the key "Cancel" (some
  // as a Pause with Ctrl held).
  function eventCode(event) {
    if (event.key === 'Cancel') return ctrlBreakCode;
    if (event.key === 'Pause') return event.ctrlKey ? ctrlBreakCode : pauseCode;
    return 0;
  }
  terminal.attachCustomKeyEventHandler((event) => {
    const code = eventCode(event);
    if (code === 0) return true;
    event.preventDefault();
    if (event.type === 'keydown') queue([code]);
    return false;
  });

  const links = new Map();

  // The record file as it is now, with its exact bytes, in place of the link offered before.
  function offer(instance, name) {
    let bytes;
    try {
      bytes = instance.FS.readFile(name);
    } catch {
      return; // it is not there (a failed open): the link offered before stays
    }
    const link = document.createElement('a');
    link.download = name;
    link.textContent = name;
    link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    const old = links.get(name);
    if (old) {
      URL.revokeObjectURL(old.href);
      old.replaceWith(link);
    } else {
      downloads.append(link);
    }
    links.set(name, link);
  }

  let instance = null;

  // What the program calls (src/web/page.cpp).
  const page = {
    write(bytes) {
      terminal.write(bytes);
    },
    takeInput(heap, at, capacity) {
      const count = Math.min(capacity, input.length);
      for (let i = 0; i < count; ++i) heap[at + i] = input[i];
      input.splice(0, count);
      return count;
    },
    waitForInput(milliseconds) {
      if (input.length > 0) return Promise.resolve(1);
      return new Promise((resolve) => {
        let timer = null;
        wake = () => {
          wake = null;
          clearTimeout(timer);
          resolve(1);
        };
        if (milliseconds >= 0) {
          timer = setTimeout(() => {
            wake = null;
            resolve(input.length > 0 ? 1 : 0);
          }, milliseconds);
        }
      });
    },
    fileClosed(name) {
      offer(instance, name);
    },
  };

  async function run() {
    input.length = 0;
    running = true;
    runAgain.hidden = true;
    window.quorvathExitStatus = undefined;
    show('running', 'Quorvath is running: type at its prompts.');
    terminal.focus();
    let exitStatus;
    try {
      exitStatus = await instance.ccall('quorvath_run', 'number', [], [], { async: true });
    } catch (error) {
      running = false;
      fail(`Quorvath stopped unexpectedly: ${reasonOf(error)}`);
      return;
    }
    running = false;
    window.quorvathExitStatus = exitStatus;
    show('ended', `Quorvath has ended (exit status ${exitStatus}). Run again to start anew.`);
    runAgain.hidden = false;
  }

  runAgain.addEventListener('click', () => {
    if (!running && instance) run();
  });

  // The program's loader, loaded only now that the browser is known to run WebAssembly.
  const loader = document.createElement('script');
  loader.src = 'quorvath.js';
  loader.onerror = () => fail('Quorvath could not be loaded: quorvath.js did not load.');
  loader.onload = () => {
    if (typeof createQuorvath !== 'function') {
      fail('Quorvath could not be loaded: quorvath.js holds no program.');
      return;
    }
    createQuorvath({
      quorvathPage: page,
      print: (text) => console.log(text),
      printErr: (text) => console.error(text),
    }).then(
      (loaded) => {
        instance = loaded;
        run();
      },
      (error) => fail(`Quorvath could not be loaded: ${reasonOf(error)}`),
    );
  };
  document.body.append(loader);
})();
