// What is typed on the screen, queued for the program. Typed text (IME and soft keyboards too)
// comes as xterm.js's bytes. The PC's named keys (Enter, Backspace, Tab, Esc, the arrows and
// the editing block, F1 to F12) and its console keys (Pause, Ctrl-Break, Ctrl-PrtSc) come from
// the key event itself, with its modifiers: the bytes lose some of them (Ctrl-Enter is 13,
// Ctrl-Backspace 8) and the browser acts on others (Shift-Tab moves the focus). The program
// turns each into the PC's key by the same rules as on every host (src/web/key_stream.cpp).
'use strict';

window.quorvath = window.quorvath || {};

(() => {
  // A key event's code, as src/web/page.h gives it: a kind's base + 8 * the key + the modifier
  // bits. Meta counts as Alt, as in a terminal.
  const shiftBit = 1;
  const ctrlBit = 2;
  const altBit = 4;
  const namedKeyBase = 512;
  const consoleKeyBase = 768;
  const characterKeyBase = 1024;
  // The browser's names for page.h's namedKeys, in the same order; Clear is keypad 5 without
  // Num Lock.
  const namedKeys = Object.freeze([
    'Enter', 'Backspace', 'Tab', 'Escape', 'ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown',
    'Home', 'End', 'Insert', 'Delete', 'PageUp', 'PageDown', 'Clear',
    'F1', 'F2', 'F3', 'F4', 'F5', 'F6', 'F7', 'F8', 'F9', 'F10', 'F11', 'F12',
  ]);
  // terminal::ConsoleKey's order. A browser reports Ctrl with Pause as the key "Cancel".
  const consoleKeys = Object.freeze(['Pause', 'ScrollLock', 'NumLock', 'PrintScreen']);
  // The typewriter keys whose Ctrl forms xterm.js loses (Ctrl-6 and Ctrl-Shift-- send nothing),
  // by the character each types unshifted.
  const characterKeys = Object.freeze({ Digit6: '6', Minus: '-' });
  const modifierKeys = new Set(['Shift', 'Control', 'Alt', 'AltGraph', 'Meta', 'CapsLock']);

  function modifierBits(event) {
    return (
      (event.shiftKey ? shiftBit : 0) |
      (event.ctrlKey ? ctrlBit : 0) |
      (event.altKey || event.metaKey ? altBit : 0)
    );
  }

  // The input code of a key event (or of anything shaped like one: { key, ctrlKey, ... }), or
  // 0 when the key is typed text, left to xterm.js.
  function codeOf(event) {
    if (event.isComposing || event.keyCode === 229) return 0;
    const bits = modifierBits(event);
    if (event.key === 'Cancel') return consoleKeyBase + (bits | ctrlBit);
    let place = namedKeys.indexOf(event.key);
    if (place >= 0) return namedKeyBase + 8 * place + bits;
    place = consoleKeys.indexOf(event.key);
    if (place >= 0) return consoleKeyBase + 8 * place + bits;
    const plainCtrl = event.ctrlKey && !event.altKey && !event.metaKey;
    const character = plainCtrl ? characterKeys[event.code] : undefined;
    if (character) return characterKeyBase + 8 * character.charCodeAt(0) + bits;
    return 0;
  }

  // A character typed with AltGr (which Windows reports as Ctrl with Alt), or with the Mac's
  // Option: the character itself, not a Ctrl or Alt form.
  function isThirdLevel(event) {
    if (event.getModifierState?.('AltGraph')) return true;
    return event.altKey && (event.ctrlKey || event.key.charCodeAt(0) >= 128);
  }

  // Inputs typed and not yet taken by the program, and the wait that a new one ends. Nothing is
  // queued while no run lasts.
  function createKeyInput(terminal) {
    const input = [];
    let running = false;
    let wake = null;
    // Whether the program waits for a key with no time limit: it has taken all there was.
    let idle = false;

    function queue(codes) {
      if (!running) return;
      for (const code of codes) input.push(code);
      if (wake) wake();
    }

    const encoder = new TextEncoder();
    function queueText(text) {
      queue(encoder.encode(text));
    }

    // A key pressed: its code queued, and true, when the program takes it as a key event; the
    // browser does nothing more with it (Tab keeps the focus, Ctrl-PgDn stays in the tab).
    function press(event) {
      if (!running) return false;
      const code = codeOf(event);
      if (code === 0) return false;
      event.preventDefault?.();
      if (event.type === undefined || event.type === 'keydown') queue([code]);
      return true;
    }

    // xterm.js, in its screen reader mode, takes typed text from the key events and from a
    // composition, and leaves text that comes with no key event at all (some soft keyboards,
    // dictation, a character picker) in its textarea: that text is taken here.
    let keyEventBefore = false;
    terminal.onData(queueText);
    terminal.attachCustomKeyEventHandler((event) => {
      // Between runs the screen takes no key: the browser's own (Tab to Run again) stay.
      if (!running) return false;
      if (event.type === 'keydown' && !modifierKeys.has(event.key)) keyEventBefore = true;
      return !press(event);
    });
    terminal.textarea?.addEventListener('input', (event) => {
      const unseen = !keyEventBefore;
      keyEventBefore = false;
      if (unseen && event.inputType === 'insertText' && event.data && !event.isComposing) {
        queueText(event.data);
      }
    });

    // A key typed while the focus is elsewhere on the page: taken as the screen would take it,
    // and true; false for a key that types nothing.
    function typeFromElsewhere(event) {
      if (press(event)) return true;
      // Meta (the Mac's Command) combinations are the browser's.
      if (!running || event.isComposing || event.metaKey) return false;
      if ([...event.key].length !== 1) return false;
      const code = event.key.charCodeAt(0);
      if ((event.ctrlKey || event.altKey) && !isThirdLevel(event)) {
        if (code >= 128) return false;
        queue([characterKeyBase + 8 * code + modifierBits(event)]);
      } else {
        queueText(event.key);
      }
      event.preventDefault();
      return true;
    }

    return {
      press,
      typeFromElsewhere,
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
        idle = milliseconds < 0;
        return new Promise((resolve) => {
          let timer = null;
          wake = () => {
            wake = null;
            idle = false;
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
      // Resolves once the program has taken every key typed and waits for the next, and the
      // screen shows all it wrote: what a script driving the page waits for between keys.
      settled() {
        return new Promise((resolve) => {
          const look = () => {
            if (!(idle && input.length === 0)) {
              setTimeout(look, 5);
              return;
            }
            terminal.write('', () => requestAnimationFrame(() => resolve()));
          };
          look();
        });
      },
    };
  }

  window.quorvath.createKeyInput = createKeyInput;
})();
