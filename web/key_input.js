// What is typed on the screen, queued for the program: xterm.js's bytes, and the keys that only
// key events carry.
'use strict';

window.quorvath = window.quorvath || {};

(() => {
  // Codes of the keys that only key events carry, above the bytes 0-255 (as src/web/page.h).
  const keyCodes = Object.freeze({ pause: 256, ctrlBreak: 257 });

  // Pause and Ctrl-Break send no bytes. A browser reports Ctrl+Pause as the key "Cancel" (some
  // as a Pause with Ctrl held).
  function eventCode(event) {
    if (event.key === 'Cancel') return keyCodes.ctrlBreak;
    if (event.key === 'Pause') return event.ctrlKey ? keyCodes.ctrlBreak : keyCodes.pause;
    return 0;
  }

  // Inputs typed and not yet taken by the program, and the wait that a new one ends. Nothing is
  // queued while no run lasts.
  function createKeyInput(terminal) {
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
    terminal.attachCustomKeyEventHandler((event) => {
      const code = eventCode(event);
      if (code === 0) return true;
      event.preventDefault();
      if (event.type === 'keydown') queue([code]);
      return false;
    });

    return {
      queue,
      start() {
        input.length = 0;
        running = true;
      },
      stop() {
        running = false;
      },
      take(heap, at, capacity) {
        const count = Math.min(capacity, input.length);
        for (let i = 0; i < count; ++i) heap[at + i] = input[i];
        input.splice(0, count);
        return count;
      },
      wait(milliseconds) {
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
    };
  }

  window.quorvath.keyCodes = keyCodes;
  window.quorvath.createKeyInput = createKeyInput;
})();
