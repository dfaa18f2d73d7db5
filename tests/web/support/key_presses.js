// The shared key cases' keys pressed on the page as a user's keyboard does: real key events
// through the browser's input (Playwright's keyboard), and for the one key Playwright cannot
// name, Ctrl-Break, the same event sent to the browser's input directly.

import { cp437Glyphs } from './cp437.js';

// The key names of tests/keys/README.md as Playwright presses them.
const plainKeys = {
  Enter: 'Enter',
  Esc: 'Escape',
  Tab: 'Tab',
  'Shift-Tab': 'Shift+Tab',
  Backspace: 'Backspace',
  'Ctrl-Backspace': 'Control+Backspace',
  'Ctrl-Enter': 'Control+Enter',
  Left: 'ArrowLeft',
  Right: 'ArrowRight',
  Up: 'ArrowUp',
  Down: 'ArrowDown',
  Home: 'Home',
  End: 'End',
  PgUp: 'PageUp',
  PgDn: 'PageDown',
  Ins: 'Insert',
  Del: 'Delete',
  'Ctrl-Left': 'Control+ArrowLeft',
  'Ctrl-Right': 'Control+ArrowRight',
  'Ctrl-Home': 'Control+Home',
  'Ctrl-End': 'Control+End',
  'Ctrl-PgUp': 'Control+PageUp',
  'Ctrl-PgDn': 'Control+PageDown',
  'Alt-Left': 'Alt+ArrowLeft',
  'Ctrl-[': 'Control+BracketLeft',
  'Ctrl-\\': 'Control+Backslash',
  'Ctrl-]': 'Control+BracketRight',
  // Ctrl with the character, as a US keyboard types it (the PC gives the same without Shift).
  'Ctrl-^': 'Control+Shift+Digit6',
  'Ctrl-_': 'Control+Shift+Minus',
  Pause: 'Pause',
  'Ctrl-PrtSc': 'Control+PrintScreen',
};

// Keys a browser keeps for itself, whatever the page does: they never reach it.
export const keptByTheBrowser = {
  'Ctrl-N': 'Ctrl+N opens a new window',
  'Ctrl-T': 'Ctrl+T opens a new tab',
  'Ctrl-W': 'Ctrl+W closes the tab',
};

// Playwright's key for a name, or null for Ctrl-Break (sent apart).
function playwrightKey(name) {
  if (plainKeys[name]) return plainKeys[name];
  if (/^F([1-9]|1[0-2])$/.test(name)) return name;
  let m = /^Alt-([a-z])$/.exec(name);
  if (m) return `Alt+${m[1]}`;
  m = /^Ctrl-([A-Z])$/.exec(name);
  if (m) return `Control+${m[1].toLowerCase()}`;
  if (name === 'Ctrl-Break') return null;
  throw new Error(`no such key name: ${name}`);
}

// Whether the page can be given the key at all, and if not, why.
export function whyNotDelivered(name) {
  return keptByTheBrowser[name] ?? null;
}

// The character a code is typed as: ASCII as itself, the others as the Unicode character code
// page 437 shows for them.
export function typedCharacter(code) {
  return code < 127 ? String.fromCharCode(code) : cp437Glyphs[code];
}

export async function pressKey(quorvath, name) {
  const key = playwrightKey(name);
  if (key === null) await quorvath.ctrlBreak();
  else await quorvath.press(key);
}

export async function typeCodes(quorvath, codes) {
  await quorvath.type(codes.map(typedCharacter).join(''));
}
