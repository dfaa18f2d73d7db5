// Quorvath's desktop icons, drawn from web/icon.txt as the site's are (web/icons.mjs):
//   node packaging/icons.mjs hicolor <folder>    the freedesktop hicolor theme's icons under
//                                                <folder>: <n>x<n>/apps/quorvath.png and
//                                                scalable/apps/quorvath.svg
//   node packaging/icons.mjs ico <file>          the Windows program's icon, a .ico
//   node packaging/icons.mjs ico <file> --check  the .ico only compared with the drawing's
// The .ico lives in the tree, so that quorvath.exe builds without Node.js; the check, which the
// lint runs, keeps it the drawing's.

import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { palette, pngOf, readDrawing, svgOf } from '../web/icons.mjs';

// Every hicolor size that is a whole multiple of the 16-pixel drawing.
export const hicolorSizes = [16, 32, 48, 64, 128, 256, 512];
// The sizes Windows picks from for Explorer, the taskbar and a console's title bar.
export const icoSizes = [16, 32, 48, 256];

// One image of a .ico below 256 pixels: a device-independent bitmap of 32-bit BGRA, its rows
// bottom up, its height doubled for the AND mask that follows (all clear: the alpha decides).
function bitmapOf(rows, size) {
  const scale = size / rows.length;
  const header = Buffer.alloc(40);
  header.writeUInt32LE(40, 0);
  header.writeInt32LE(size, 4);
  header.writeInt32LE(size * 2, 8);
  header.writeUInt16LE(1, 12); // planes
  header.writeUInt16LE(32, 14); // bits a pixel
  const pixels = Buffer.alloc(size * size * 4);
  for (let y = 0; y < size; y++) {
    const row = rows[Math.floor((size - 1 - y) / scale)];
    for (let x = 0; x < size; x++) {
      const [r, g, b] = palette.get(row[Math.floor(x / scale)]);
      pixels.set([b, g, r, 0xff], (y * size + x) * 4);
    }
  }
  const maskRow = Math.ceil(size / 32) * 4;
  return Buffer.concat([header, pixels, Buffer.alloc(maskRow * size)]);
}

// A .ico of the drawing at each of `sizes`; 256 pixels as a PNG, as Windows takes that size.
export function icoOf(rows, sizes) {
  const images = sizes.map((size) => (size >= 256 ? pngOf(rows, size) : bitmapOf(rows, size)));
  const header = Buffer.alloc(6);
  header.writeUInt16LE(1, 2); // an icon
  header.writeUInt16LE(sizes.length, 4);
  let offset = 6 + 16 * sizes.length;
  const entries = sizes.map((size, i) => {
    const entry = Buffer.alloc(16);
    entry[0] = size % 256; // 0 stands for 256
    entry[1] = size % 256;
    entry.writeUInt16LE(1, 4); // planes
    entry.writeUInt16LE(32, 6); // bits a pixel
    entry.writeUInt32LE(images[i].length, 8);
    entry.writeUInt32LE(offset, 12);
    offset += images[i].length;
    return entry;
  });
  return Buffer.concat([header, ...entries, ...images]);
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [what, target, check] = process.argv.slice(2);
  const rows = readDrawing(join(dirname(fileURLToPath(import.meta.url)), '..', 'web', 'icon.txt'));
  if (what === 'hicolor' && target) {
    for (const size of hicolorSizes) {
      const folder = join(target, `${size}x${size}`, 'apps');
      mkdirSync(folder, { recursive: true });
      writeFileSync(join(folder, 'quorvath.png'), pngOf(rows, size));
    }
    mkdirSync(join(target, 'scalable', 'apps'), { recursive: true });
    writeFileSync(join(target, 'scalable', 'apps', 'quorvath.svg'), svgOf(rows));
  } else if (what === 'ico' && target && check === '--check') {
    if (!readFileSync(target).equals(icoOf(rows, icoSizes))) {
      console.error(`${target} is not web/icon.txt's drawing: make it again with`);
      console.error(`  node packaging/icons.mjs ico ${target}`);
      process.exit(1);
    }
  } else if (what === 'ico' && target && !check) {
    writeFileSync(target, icoOf(rows, icoSizes));
  } else {
    console.error('usage: node packaging/icons.mjs hicolor <folder> | ico <file> [--check]');
    process.exit(2);
  }
}
