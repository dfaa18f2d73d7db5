// The program's runs: its loader (createQuorvath, built from src/web), each run from start to
// exit status, the status line, and Run again.
//
// body's data-state: "loading", then "running" while a run lasts, "ended" once it has ended
// (its data-exit-status then holds the exit status), "failed" when it cannot run.
'use strict';

window.quorvath = window.quorvath || {};

(() => {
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

  // The program, started as soon as this script runs, before the page's other parts, so that
  // the .wasm is compiled while the page starts its terminal, not after it; index.html asks
  // for the .wasm itself at once (a preload), ahead of every script, and the loader's fetch
  // takes that answer. The page that is one file holds the loader with its .wasm inlined.
  // The instance finds the page's side (quorvathPage) when it runs.
  function loadProgram() {
    if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
      return new Promise(() => {}); // page.js says why the program cannot run
    }
    if (typeof createQuorvath !== 'function') {
      return Promise.reject(new Error('Quorvath could not be loaded: quorvath.js did not load.'));
    }
    return createQuorvath({
      quorvathPage: null,
      print: (text) => console.log(text),
      printErr: (text) => console.error(text),
    }).catch((error) => {
      // Opened from a disk, the site cannot fetch its .wasm: browsers give such a page no
      // files beside it. The page that is one file needs none.
      if (window.location.protocol === 'file:') throw new Error(fromDisk);
      throw new Error(`Quorvath could not be loaded: ${reasonOf(error)}`);
    });
  }
  const runningMessage = 'Quorvath is running: type at its prompts.';
  const paused = 'Paused by the Pause key. Press any key to go on: that key is not typed.';

  const program = loadProgram();
  program.catch(() => {}); // awaited once the page starts it

  // The runs shown on the page: body (its data-state), the status line and Run again.
  function createProgramRuns({ body, status, runAgain }) {
    // What the status line says of the run, and a notice beside it that outlasts the runs (the
    // record files that cannot be kept).
    let said = status.textContent;
    let notice = '';
    // Whether the window has lost the focus, so that typing goes elsewhere.
    let away = false;

    function show(state, message) {
      body.dataset.state = state;
      said = message;
      const run = away && state === 'running' ? 'Click the screen to type.' : said;
      status.textContent = notice ? `${run} ${notice}` : run;
    }

    function showAway(isAway) {
      away = isAway;
      show(body.dataset.state, said);
    }

    function notify(text) {
      notice = text;
      show(body.dataset.state, said);
    }

    // The rest of the page, left out until the title's first frame (page.css): the start
    // then lays out little more than the screen.
    function showWholePage() {
      body.dataset.shown = '';
    }

    function fail(message) {
      runAgain.hidden = true;
      show('failed', message);
      showWholePage();
    }

    // Loads the program and runs it at once; Run again starts a new run once one has ended.
    // keyBar: its keys work only while a run lasts; reading: what a screen reader hears of it.
    function start({ terminal, keys, keyBar, records, reading }) {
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
          reading.look();
          return keys.wait(milliseconds);
        },
        fileSize(name) {
          return records.read(name)?.length ?? -1;
        },
        readFile(name) {
          return records.read(name);
        },
        fileClosed(name, bytes) {
          records.closed(name, bytes);
          reading.say(`${name} is ready to download`);
        },
        holding(held) {
          show('running', held ? paused : runningMessage);
        },
      };

      async function run() {
        keys.start();
        keyBar.enable(true);
        running = true;
        runAgain.hidden = true;
        delete body.dataset.exitStatus;
        show('running', runningMessage);
        terminal.options.cursorBlink = true;
        terminal.focus();
        let exitStatus;
        try {
          const ran = instance.ccall('quorvath_run', 'number', [], [], { async: true });
          // What the run wrote before its first wait is drawn in the next frame; after it, the
          // rest of the page.
          if (!('shown' in body.dataset)) {
            terminal.write('', () => requestAnimationFrame(() => setTimeout(showWholePage)));
          }
          exitStatus = await ran;
        } catch (error) {
          running = false;
          keys.stop();
          keyBar.enable(false);
          fail(`Quorvath stopped unexpectedly: ${reasonOf(error)}`);
          return;
        }
        running = false;
        keys.stop();
        keyBar.enable(false);
        reading.look();
        body.dataset.exitStatus = String(exitStatus);
        // The screen is marked ended (page.css), its cursor still.
        terminal.options.cursorBlink = false;
        show('ended', `Quorvath has ended (exit status ${exitStatus}). Run again to start anew.`);
        runAgain.hidden = false;
      }

      runAgain.addEventListener('click', () => {
        if (!running && instance) run();
      });

      program.then(
        (loaded) => {
          instance = loaded;
          instance.quorvathPage = page;
          run();
        },
        (error) => fail(error.message),
      );
    }

    return { fail, notify, showAway, start };
  }

  window.quorvath.createProgramRuns = createProgramRuns;
})();
