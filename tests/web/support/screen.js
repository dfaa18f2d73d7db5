// The screen as the page shows it: xterm.js's DOM renderer puts every row in the page, each cell
// a character in a span whose computed style holds its colours. Reading it from the DOM tests
// what a user (and assistive technology) gets, not the program's own idea of the screen.

export const rows = 25;
export const columns = 80;

// Runs in the page. Cells are read span by span; colours are the computed ones, so palette
// classes and inline 24-bit styles read alike. A cell with no background of its own shows the
// terminal's.
function readScreenInPage({ withColours }) {
  const hex = (css) => {
    const parts = /rgba?\((\d+),\s*(\d+),\s*(\d+)(?:,\s*([\d.]+))?\)/.exec(css);
    if (!parts || parts[4] === '0') return null;
    return (
      '#' +
      parts
        .slice(1, 4)
        .map((n) => Number(n).toString(16).padStart(2, '0'))
        .join('')
    );
  };
  const terminal = document.querySelector('#terminal');
  const ownBackground = (element) => {
    for (let at = element; at && at !== terminal?.parentElement; at = at.parentElement) {
      const colour = hex(getComputedStyle(at).backgroundColor);
      if (colour) return colour;
    }
    return null;
  };
  const viewport = document.querySelector('#terminal .xterm-viewport');
  const terminalBackground = viewport ? hex(getComputedStyle(viewport).backgroundColor) : null;
  const rowElements = [...document.querySelectorAll('#terminal .xterm-rows > div')];
  return rowElements.map((row) => {
    const cells = [];
    const add = (text, element) => {
      const style = withColours ? getComputedStyle(element) : null;
      for (const character of text.replace(/\u00a0/g, ' ')) {
        cells.push(
          withColours
            ? {
                character,
                foreground: hex(style.color),
                background: ownBackground(element) ?? terminalBackground,
                classes: element === row ? '' : element.className,
              }
            : { character, classes: element === row ? '' : element.className },
        );
      }
    };
    for (const node of row.childNodes) {
      if (node.nodeType === Node.TEXT_NODE) add(node.textContent, row);
      else if (node.nodeType === Node.ELEMENT_NODE) add(node.textContent, node);
    }
    return cells;
  });
}

// The rows' texts, trailing blanks removed, and where the cursor is drawn (1-based), if it is.
export function textOf(cellRows) {
  const texts = cellRows.map((cells) =>
    cells
      .map((cell) => cell.character)
      .join('')
      .replace(/ +$/, ''),
  );
  let cursor = null;
  cellRows.forEach((cells, row) =>
    cells.forEach((cell, column) => {
      if (/\bxterm-cursor\b/.test(cell.classes)) {
        cursor = { row: row + 1, column: column + 1, classes: cell.classes };
      }
    }),
  );
  return { rows: texts, cursor };
}

export async function readScreen(page, { withColours = false } = {}) {
  const cells = await page.evaluate(readScreenInPage, { withColours });
  return { ...textOf(cells), cells };
}

export function dump(screen) {
  const numbered = screen.rows.map((text, i) => `${String(i + 1).padStart(2)}|${text}`);
  const cursor = screen.cursor
    ? `cursor ${screen.cursor.row} ${screen.cursor.column}`
    : 'no cursor';
  return [...numbered, cursor].join('\n');
}

// Polls the screen until the condition holds; a timeout fails with what the screen showed.
export async function waitForScreen(page, description, condition, timeoutMs = 30_000) {
  const deadline = Date.now() + timeoutMs;
  let screen = await readScreen(page);
  while (!condition(screen)) {
    if (Date.now() > deadline) {
      const state = await page.evaluate(() => document.body.dataset.state).catch(() => '?');
      throw new Error(
        `timed out waiting for ${description} (state ${state}); the screen:\n${dump(screen)}`,
      );
    }
    await new Promise((resolve) => setTimeout(resolve, 20));
    screen = await readScreen(page);
  }
  return screen;
}

export const rowIs = (row, text) => (screen) => screen.rows[row - 1] === text;
export const showsText = (text) => (screen) => screen.rows.some((row) => row.includes(text));
