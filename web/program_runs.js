// The program's runs: its loader (createQuorvath, built from src/web), each run from start to
// exit status, the status line, and Run again.
//
// body's data-state: "loading", then "running" while a run lasts, "ended" once it has ended
// (window.quorvathExitStatus then holds its exit status), "failed" when it cannot run.
'use strict';

window.quorvath = window.quorvath || {};

(() => {
  const body = document.body;
  const status = document.getElementById('status');
  const runAgain = document.getElementById('run-again');

  // What the status line says of the run, and a notice beside it that outlasts the runs (the
  // record files that cannot be kept).
  let said = status.textContent;
  let notice = '';

  function show(state, message) {
    body.dataset.state = state;
    said = message;
    status.textContent = notice ? `${said} ${notice}` : said;
  }

  function notify(text) {
    notice = text;
    show(body.dataset.state, said);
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

  const fromDisk =
    'This page cannot run opened from a disk, as a file: the browser does not let it load ' +
    'its program beside it. Open quorvath.html instead, the whole of Quorvath in one file ' +
    'that runs from a disk, or serve this folder and open it from the server: for example, ' +
    'run "python3 -m http.server" in this folder, then open http://localhost:8000/ in the ' +
    'browser.';

  // Loads the program and runs it at once; Run again starts a new run once one has ended.
  function start({ terminal, keys, records }) {
    let instance = null;
    let running = false;

    // What the program calls (src/web/page.cpp).
    const page = {
      write(bytes) {
        terminal.write(bytes);
      },
      takeInput(heap, at, capacity) {
        return keys.take(heap, at, capacity);
      },
      waitForInput(milliseconds) {
        return keys.wait(milliseconds);
      },
      fileClosed(name) {
        records.offer(instance.FS, name);
      },
    };

    async function run() {
      keys.start();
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
        keys.stop();
        fail(`Quorvath stopped unexpectedly: ${reasonOf(error)}`);
        return;
      }
      running = false;
      keys.stop();
      window.quorvathExitStatus = exitStatus;
      show('ended', `Quorvath has ended (exit status ${exitStatus}). Run again to start anew.`);
      runAgain.hidden = false;
    }

    runAgain.addEventListener('click', () => {
      if (!running && instance) run();
    });

    function create() {
      if (typeof createQuorvath !== 'function') {
        fail('Quorvath could not be loaded: quorvath.js holds no program.');
        return;
      }
      createQuorvath({
        quorvathPage: page,
        print: (text) => console.log(text),
        printErr: (text) => console.error(text),
      }).then(
        async (loaded) => {
          instance = loaded;
          await records.attach(loaded.FS);
          run();
        },
        (error) => fail(`Quorvath could not be loaded: ${reasonOf(error)}`),
      );
    }

    // The page that is one file (quorvath.html) holds the program already.
    if (typeof createQuorvath === 'function') {
      create();
      return;
    }
    // Opened from a disk, the site cannot load its program's .wasm: browsers give such a page
    // no files beside it.
    if (window.location.protocol === 'file:') {
      fail(fromDisk);
      return;
    }
    // The program's loader, loaded only now that the browser is known to run WebAssembly.
    const loader = document.createElement('script');
    loader.src = 'quorvath.js';
    loader.onerror = () => fail('Quorvath could not be loaded: quorvath.js did not load.');
    loader.onload = create;
    document.body.append(loader);
  }

  window.quorvath.programRuns = { fail, notify, start };
})();
