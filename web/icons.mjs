// Draws Quorvath's icons from web/icon.txt into the site: icon.svg (also the page's own icon)
// and the PNGs the web app manifest names, each pixel of the drawing a square of one colour.
//   node web/icons.mjs <site folder>

import { readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { deflateSync } from 'node:zlib';

export const palette = new Map([
  ['.', [0x00, 0x00, 0x00]],
  ['b', [0x00, 0x00, 0xaa]],
  ['Y', [0xff, 0xff, 0x55]],
  ['c', [0x55, 0xff, 0xff]],
]);
export const pngSizes = [192, 512];

export function readDrawing(path) {
  const rows = readFileSync(path, 'utf8')
    .split('\n')
    .filter((line) => line && !line.startsWith('#'));
  for (const row of rows) {
    if (row.length !== rows.length) throw new Error(`${path}: the drawing is not square`);
    for (const pixel of row) {
      if (!palette.has(pixel)) throw new Error(`${path}: no colour for ${JSON.stringify(pixel)}`);
    }
  }
  return rows;
}

const hex = (rgb) => '#' + rgb.map((part) => part.toString(16).padStart(2, '0')).join('');

// One path for each colour, of a rectangle for each run of it along a row.
export function svgOf(rows) {
  const runs = new Map();
  rows.forEach((row, y) => {
    for (let x = 0; x < row.length; ) {
      let end = x;
      while (end < row.length && row[end] === row[x]) end++;
      if (!runs.has(row[x])) runs.set(row[x], []);
      runs.get(row[x]).push(`M${x} ${y}h${end - x}v1h-${end - x}z`);
      x = end;
    }
  });
  const paths = [...runs].map(
    ([key, parts]) => `<path fill="${hex(palette.get(key))}" d="${parts.join('')}"/>`,
  );
  const size = rows.length;
  return (
    `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 ${size} ${size}" ` +
    `shape-rendering="crispEdges">\n${paths.join('\n')}\n</svg>\n`
  );
}

const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});

function crc32(bytes) {
  let c = 0xffffffff;
  for (const byte of bytes) c = crcTable[(c ^ byte) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function chunk(type, data) {
  const body = Buffer.concat([Buffer.from(type, 'latin1'), data]);
  const length = Buffer.alloc(4);
  length.writeUInt32BE(data.length);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(body));
  return Buffer.concat([length, body, crc]);
}

// A PNG of indexed colour, the drawing scaled up to `size` pixels square.
export function pngOf(rows, size) {
  const keys = [...palette.keys()];
  const scale = size / rows.length;
  if (!Number.isInteger(scale)) throw new Error(`${size} px is no whole multiple of the drawing`);
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header.set([8, 3, 0, 0, 0], 8); // 8-bit indices into the palette, no interlace
  const lines = [];
  for (const row of rows) {
    const line = Buffer.alloc(1 + size); // filter 0, then one index a pixel
    for (let x = 0; x < size; x++) line[1 + x] = keys.indexOf(row[Math.floor(x / scale)]);
    for (let i = 0; i < scale; i++) lines.push(line);
  }
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header),
    chunk('PLTE', Buffer.from(keys.flatMap((key) => palette.get(key)))),
    chunk('IDAT', deflateSync(Buffer.concat(lines), { level: 9 })),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const site = process.argv[2];
  if (!site) {
    console.error('usage: node web/icons.mjs <site folder>');
    process.exit(2);
  }
  const rows = readDrawing(join(dirname(fileURLToPath(import.meta.url)), 'icon.txt'));
  writeFileSync(join(site, 'icon.svg'), svgOf(rows));
  for (const size of pngSizes) writeFileSync(join(site, `icon-${size}.png`), pngOf(rows, size));
}
