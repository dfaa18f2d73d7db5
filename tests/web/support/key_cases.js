// The shared table of line-editor key cases (tests/keys/line_keys.txt), read as its README
// describes: each case a name, the keys pressed at the title's menu read, and what they leave.

import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { repositoryRoot } from './settings.js';

export const keyCasesFile = resolve(repositoryRoot, 'tests/keys/line_keys.txt');

// Splits on `|` outside quoted texts.
function fieldsOf(line) {
  const fields = [''];
  let quoted = false;
  for (let i = 0; i < line.length; i++) {
    const c = line[i];
    if (quoted && c === '\\') {
      fields[fields.length - 1] += c + (line[i + 1] ?? '');
      i++;
    } else if (c === '"') {
      quoted = !quoted;
      fields[fields.length - 1] += c;
    } else if (c === '|' && !quoted) {
      fields.push('');
    } else {
      fields[fields.length - 1] += c;
    }
  }
  if (quoted) throw new Error('a text is not closed');
  return fields.map((field) => field.trim());
}

// A quoted text's codes (0-255). `anyCode` allows every \xHH, as the line field does.
function textCodes(inner, anyCode) {
  const codes = [];
  for (let i = 0; i < inner.length; i++) {
    const c = inner[i];
    if (c !== '\\') {
      const code = c.charCodeAt(0);
      if (code < 32 || code > 126) throw new Error(`${JSON.stringify(c)} must be written \\xHH`);
      codes.push(code);
      continue;
    }
    const next = inner[i + 1];
    if (next === '"' || next === '\\') {
      codes.push(next.charCodeAt(0));
      i++;
    } else if (next === 'x' && /^[0-9A-Fa-f]{2}$/.test(inner.slice(i + 2, i + 4))) {
      const code = parseInt(inner.slice(i + 2, i + 4), 16);
      if (!anyCode && code < 32) throw new Error(`\\x${inner.slice(i + 2, i + 4)} is a Ctrl key`);
      codes.push(code);
      i += 3;
    } else {
      throw new Error(`unknown escape \\${next ?? ''}`);
    }
  }
  return codes;
}

// Tokens separated by blanks; a quoted text may hold blanks.
function tokensOf(field) {
  return field.match(/"(?:\\.|[^"\\])*"(?:\*\d+)?|\S+/g) ?? [];
}

function repeatOf(token) {
  const m = /^(.*?)(?:\*(\d+))?$/s.exec(token);
  const count = m[2] === undefined ? 1 : Number(m[2]);
  if (count < 1) throw new Error(`${token}: a repeat is 1 or more`);
  return { body: m[1], count };
}

// Keys: [{ text: [codes] } | { key: name }], repeats unrolled.
function keysOf(field) {
  const keys = [];
  for (const token of tokensOf(field)) {
    const { body, count } = repeatOf(token);
    const press = body.startsWith('"')
      ? { text: textCodes(body.slice(1, -1), false) }
      : { key: body };
    for (let i = 0; i < count; i++) keys.push(press);
  }
  return keys;
}

function lineOf(field) {
  const codes = [];
  for (const token of tokensOf(field)) {
    const { body, count } = repeatOf(token);
    if (!body.startsWith('"')) throw new Error(`the line is texts, not ${token}`);
    const text = textCodes(body.slice(1, -1), true);
    for (let i = 0; i < count; i++) codes.push(...text);
  }
  return codes;
}

export function parseKeyCases(source) {
  const cases = [];
  const names = new Set();
  source.split('\n').forEach((raw, index) => {
    const line = raw.trim();
    if (line === '' || line.startsWith('#')) return;
    try {
      const fields = fieldsOf(line);
      if (fields.length !== 7) throw new Error(`${fields.length} fields, not 7`);
      const [name, keys, then, text, cursor, mode, bells] = fields;
      if (!/^[a-z0-9-]+$/.test(name)) throw new Error(`the name ${JSON.stringify(name)}`);
      if (names.has(name)) throw new Error(`${name} is there twice`);
      names.add(name);
      if (!['waits', 'accepts', 'breaks'].includes(then)) throw new Error(`then is ${then}`);
      const waits = then === 'waits';
      if (waits !== (mode !== '-') || waits !== (cursor !== '-')) {
        throw new Error('cursor and mode are given exactly when the read waits');
      }
      if (waits && !['overwrite', 'insert'].includes(mode)) throw new Error(`mode is ${mode}`);
      cases.push({
        name,
        keys: keysOf(keys),
        then,
        line: lineOf(text),
        cursor: waits ? Number(cursor) : null,
        mode: waits ? mode : null,
        bells: Number(bells),
      });
    } catch (error) {
      throw new Error(`${keyCasesFile}:${index + 1}: ${error.message}`);
    }
  });
  return cases;
}

export function readKeyCases(file = keyCasesFile) {
  return parseKeyCases(readFileSync(file, 'utf8'));
}
