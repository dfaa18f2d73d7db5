// What a screen reader gets of the screen. xterm.js hides its drawn rows from assistive
// technology, so the screen's rows are given again as text, each lying over the row it reads, so
// that exploring by touch finds them. And the lines the program writes are heard politely, once
// the program waits (for a key, or in a pause) or has ended: every row that changed since the
// last time, and not the one being typed on, which the typist hears from the keyboard. A row of
// one character over and over (the wait's dots) is no line to hear, and text drawn again
// unchanged, or only moved up by a scroll, is not heard again. The page's own news (a record
// file to download) goes to the same place.
'use strict';

window.quorvath = window.quorvath || {};

(() => {
  const rows = 25;
  // The lines kept in the log for a reader that goes back over them.
  const keptLines = 50;

  const isRule = (text) => {
    const shown = text.replace(/ /g, '');
    return shown.length > 1 && !/[\p{L}\p{N}]/u.test(shown) && new Set(shown).size === 1;
  };

  // How many of the rows that were there before are still there, moved up by `shift`.
  function keptRows(before, now, shift) {
    let kept = 0;
    for (let row = 0; row + shift < rows; row++) {
      if (now[row] !== '' && now[row] === before[row + shift]) kept++;
    }
    return kept;
  }

  // How far the rows moved up since the screen was last read: the shift that keeps the most rows
  // that were there before, the smallest of those. Where a scroll leaves rows of one pattern in
  // the same places (refusal after refusal), the line that was typed on tells it: accepted, it
  // went up with the rest (typed on further, it would have grown in its place).
  function scrolledBy(before, now, typedOn) {
    let best = 0;
    let bestKept = keptRows(before, now, 0);
    for (let shift = 1; shift < rows; shift++) {
      const kept = keptRows(before, now, shift);
      if (kept > bestKept) {
        best = shift;
        bestKept = kept;
      }
    }
    const line = before[typedOn];
    if (best > 0 || !line || now[typedOn].startsWith(line)) return best;
    for (let shift = 1; shift <= typedOn; shift++) {
      if (now[typedOn - shift] !== line) continue;
      return keptRows(before, now, shift) >= bestKept - shift ? shift : best;
    }
    return best;
  }

  // terminal: the xterm.js terminal, open; main: where the log goes. look() when the program waits
  // or has ended; say(text) for the page's own news.
  function createScreenReading({ terminal, main }) {
    // Polite, as a log: what is added is heard once the reader is done with what it says now.
    const log = document.createElement('div');
    log.className = 'screen-news';
    log.setAttribute('role', 'log');
    log.setAttribute('aria-label', 'What the screen says');
    main.append(log);

    const screenBox = terminal.element.querySelector('.xterm-screen');
    const list = document.createElement('div');
    list.className = 'screen-rows';
    list.setAttribute('role', 'list');
    list.setAttribute('aria-label', "Quorvath's screen");
    const rowElements = [];
    for (let row = 0; row < rows; row++) {
      const element = document.createElement('div');
      element.setAttribute('role', 'listitem');
      rowElements.push(element);
      list.append(element);
    }
    screenBox.append(list);
    terminal.textarea.setAttribute('aria-label', "Quorvath's screen");

    // Whether the program shows its cursor, which it does only while it reads a line.
    let cursorShown = true;
    for (const final of ['h', 'l']) {
      terminal.parser.registerCsiHandler({ prefix: '?', final }, (params) => {
        if (params.includes(25)) cursorShown = final === 'h';
        return false;
      });
    }

    function say(lines) {
      for (const line of lines) {
        const entry = document.createElement('p');
        entry.textContent = line;
        log.append(entry);
      }
      while (log.childElementCount > keptLines) log.firstElementChild.remove();
    }

    // The screen as last read, and as last heard: the same but the row typed on, which is heard
    // only once the cursor has left it.
    let shown = Array(rows).fill('');
    let heard = Array(rows).fill('');
    let typedBefore = -1;
    function read() {
      const buffer = terminal.buffer.active;
      const now = [];
      for (let row = 0; row < rows; row++) {
        now.push(buffer.getLine(buffer.viewportY + row)?.translateToString(true) ?? '');
        if (rowElements[row].textContent !== now[row]) rowElements[row].textContent = now[row];
      }
      const typedOn = cursorShown ? buffer.cursorY : -1;
      const shift = scrolledBy(shown, now, typedBefore);
      const lines = [];
      for (let row = 0; row < rows; row++) {
        const text = now[row];
        if (row === typedOn || text === heard[row + shift]) continue;
        if (text.trim() !== '' && !isRule(text)) lines.push(text.trim());
      }
      heard = now.map((text, row) => (row === typedOn ? heard[row + shift] ?? '' : text));
      shown = now;
      typedBefore = typedOn;
      say(lines);
    }

    // At a wait, xterm.js has been given all the program wrote before it, and reads what it
    // writes after it only after this: the screen as the wait found it, however soon the next key
    // ends the wait.
    const look = () => terminal.write('', read);

    return { look, say: (text) => say([text]) };
  }

  window.quorvath.createScreenReading = createScreenReading;
})();
