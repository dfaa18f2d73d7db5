// What is typed on the screen, queued for the program by one path whatever delivers it. Text comes
// from the screen's input element (xterm.js's textarea) as the browser's edits of it: a hardware
// key's character, a soft keyboard's, dictation's and a character picker's insertText, a paste
// (from its paste event) or a drop, and a composition's committed text (an IME, a dead key), never
// the text while it is composed; a soft keyboard's insertLineBreak is Enter and its
// deleteContentBackward Backspace. Each edit is taken once and cancelled, and the element is
// emptied after any edit that cannot be, so no text stays there to be taken again; xterm.js's own
// reading of its textarea (its onData) is not listened to. The PC's named keys (Enter, Backspace,
// Tab, Esc, the arrows and the editing block, F1 to F12), its console keys (Pause, Ctrl-Break,
// Ctrl-PrtSc) and a character typed with Ctrl or Alt come from the keydown itself, with its
// modifiers: text would lose some of them (Ctrl-Enter, Ctrl-Backspace) and the browser acts on
// others (Shift-Tab moves the focus). The program turns each into the PC's key by the same rules as
// on every host (src/web/key_stream.cpp).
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
  // page.h's namedKeyNames, the browser's names for its named keys, in the same order (a test
  // holds the two together); Clear is keypad 5 without Num Lock.
  const namedKeys = Object.freeze([
    'Enter', 'Backspace', 'Tab', 'Escape', 'ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown',
    'Home', 'End', 'Insert', 'Delete', 'PageUp', 'PageDown', 'Clear',
    'F1', 'F2', 'F3', 'F4', 'F5', 'F6', 'F7', 'F8', 'F9', 'F10', 'F11', 'F12',
  ]);
  // page.h's consoleKeyNames, in terminal::ConsoleKey's order. A browser reports Ctrl with Pause
  // as the key "Cancel".
  const consoleKeys = Object.freeze(['Pause', 'ScrollLock', 'NumLock', 'PrintScreen']);
  // The typewriter keys whose Ctrl forms are taken by the key rather than by the character it
  // types, as the PC takes them (Ctrl-6 is Ctrl-^ with Shift or without), by the character each
  // types unshifted.
  const characterKeys = Object.freeze({ Digit6: '6', Minus: '-' });

  function modifierBits(event) {
    return (
      (event.shiftKey ? shiftBit : 0) |
      (event.ctrlKey ? ctrlBit : 0) |
      (event.altKey || event.metaKey ? altBit : 0)
    );
  }

  // The input code of a key event (or of anything shaped like one: { key, ctrlKey, ... }), or
  // 0 when the key types text, which comes as an edit of the input element.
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

  // The input code of an ASCII character typed with Ctrl or Alt, or 0. Meta (the Mac's Command)
  // combinations are the browser's: copy, paste.
  function modifiedCharacterCode(event) {
    if (event.metaKey || !(event.ctrlKey || event.altKey) || isThirdLevel(event)) return 0;
    if ([...event.key].length !== 1) return 0;
    const code = event.key.charCodeAt(0);
    return code < 128 ? characterKeyBase + 8 * code + modifierBits(event) : 0;
  }

  const enterCode = namedKeyBase + 8 * namedKeys.indexOf('Enter');
  const backspaceCode = namedKeyBase + 8 * namedKeys.indexOf('Backspace');
  const deleteCode = namedKeyBase + 8 * namedKeys.indexOf('Delete');

  // Text as the program takes it, UTF-8: every line end one Enter (a pasted CR LF too), a tab a
  // Tab, and no other control character, which no typing gives and which would otherwise act
  // as a key (Esc).
  const encoder = new TextEncoder();
  const kept = (code) => (code >= 32 ? code !== 127 : code === 9 || code === 13);
  function textBytes(text) {
    let plain = '';
    for (const character of text.replace(/\r\n?|\n/g, '\r')) {
      if (kept(character.charCodeAt(0))) plain += character;
    }
    return encoder.encode(plain);
  }

  // The edits of the input element that carry typed text.
  const textEdits = new Set(['insertText', 'insertFromPaste', 'insertFromDrop']);
  // The edits a soft keyboard makes for a key, and the key's code.
  const keyEdits = new Map([
    ['insertLineBreak', enterCode],
    ['insertParagraph', enterCode],
    ['deleteContentBackward', backspaceCode],
    ['deleteContentForward', deleteCode],
  ]);

  // Inputs typed and not yet taken by the program, and the wait that a new one ends. Nothing is
  // queued while no run lasts.
  function createKeyInput(terminal) {
    // Read from `head` on, so that a long paste taken a few hundred inputs at a time costs each
    // input once.
    let input = [];
    let head = 0;
    let running = false;
    let wake = null;
    // Whether the program waits for a key with no time limit: it has taken all there was.
    let idle = false;
    const waiting = () => input.length - head;

    function queue(codes) {
      if (!running) return;
      for (const code of codes) input.push(code);
      // xterm.js, told of the user's input as it is of the keys it takes itself, parses the
      // echo written next at once instead of on a timer, so it is drawn in the coming frame.
      terminal.input('', true);
      if (wake) wake();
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

    // A key on the screen: a key event's own code, or a Ctrl or Alt form. Any other key's text
    // comes as an edit of the input element, or with a composition.
    function keyDown(event) {
      if (press(event) || !running) return;
      if (event.isComposing || event.keyCode === 229) return;
      const code = modifiedCharacterCode(event);
      if (code === 0) return;
      event.preventDefault();
      queue([code]);
    }

    // xterm.js gets no key: what it would make of them is made here. Between runs the screen
    // takes none, so the browser's own keys (Tab to Run again) stay.
    terminal.attachCustomKeyEventHandler((event) => {
      if (event.type === 'keydown') keyDown(event);
      return false;
    });

    const field = terminal.textarea;
    // No keyboard may put a word of its own in place of what was typed, nor offer one.
    for (const [name, value] of [
      ['autocomplete', 'off'],
      ['autocorrect', 'off'],
      ['autocapitalize', 'off'],
      ['spellcheck', 'false'],
    ]) {
      field.setAttribute(name, value);
    }
    field.addEventListener('beforeinput', (event) => {
      // A composition's text is taken once, when it is committed.
      if (event.isComposing || /Composition/.test(event.inputType)) return;
      if (event.cancelable) event.preventDefault();
      if (textEdits.has(event.inputType)) {
        queue(textBytes(event.data ?? event.dataTransfer?.getData('text/plain') ?? ''));
      } else if (keyEdits.has(event.inputType)) {
        queue([keyEdits.get(event.inputType)]);
      }
    });
    // A paste's text is taken from its paste event, before xterm.js's own listeners, and the edit
    // it would make cancelled; the edit brings the text only where the event has none.
    terminal.element.addEventListener(
      'paste',
      (event) => {
        const text = event.clipboardData?.getData('text/plain');
        if (typeof text !== 'string') return;
        event.preventDefault();
        event.stopPropagation();
        queue(textBytes(text));
      },
      true,
    );
    field.addEventListener('compositionend', (event) => {
      queue(textBytes(event.data ?? ''));
      field.value = '';
    });
    field.addEventListener('input', (event) => {
      if (!event.isComposing) field.value = '';
    });

    // A key typed while the focus is elsewhere on the page: taken as the screen would take it,
    // and true; false for a key that types nothing.
    function typeFromElsewhere(event) {
      if (press(event)) return true;
      if (!running || event.isComposing || event.metaKey) return false;
      if ([...event.key].length !== 1) return false;
      const code = modifiedCharacterCode(event);
      if (code !== 0) queue([code]);
      else if ((event.ctrlKey || event.altKey) && !isThirdLevel(event)) return false;
      else queue(textBytes(event.key));
      event.preventDefault();
      return true;
    }

    return {
      press,
      typeFromElsewhere,
      start() {
        input = [];
        head = 0;
        running = true;
      },
      stop() {
        running = false;
      },
      take(heap, at, capacity) {
        const count = Math.min(capacity, waiting());
        for (let i = 0; i < count; ++i) heap[at + i] = input[head + i];
        head += count;
        if (head === input.length) {
          input = [];
          head = 0;
        } else if (head >= 4096 && head * 2 >= input.length) {
          input = input.slice(head);
          head = 0;
        }
        return count;
      },
      wait(milliseconds) {
        if (waiting() > 0) return Promise.resolve(1);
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
              resolve(waiting() > 0 ? 1 : 0);
            }, milliseconds);
          }
        });
      },
      // Resolves once the program has taken every key typed and waits for the next, and the
      // screen shows all it wrote: what a script driving the page waits for between keys.
      settled() {
        return new Promise((resolve) => {
          const look = () => {
            if (!(idle && waiting() === 0)) {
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
