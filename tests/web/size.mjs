// What a phone downloads to play: the Brotli size of every file of the page.
//   node tests/web/size.mjs [DIR]      (DIR: GF_WEB_DIR, else build/web)
import { readFileSync, statSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const webDir = resolve(process.env.GF_WEB_DIR ?? resolve(dirname(fileURLToPath(import.meta.url)), '../../build/web'));

/// Every file the page fetches, the program first.
export const pageFiles = ['germflick.wasm', 'germflick.js', 'page.js', 'index.html', 'sw.js', 'manifest.webmanifest',
                          'icon.svg'];

/// Each file's size as it is and as its Brotli twin, and the twins' total, in bytes.
export function measure(dir = webDir) {
  const files = pageFiles.map((name) => ({
    name, bytes: statSync(join(dir, name)).size, brotliBytes: statSync(join(dir, name + '.br')).size,
  }));
  return { files, total: files.reduce((sum, f) => sum + f.brotliBytes, 0) };
}

const kb = (bytes) => (bytes < 1000 ? `${bytes} B` : `${Math.round(bytes / 1000)} KB`);

/// `web size: 333 KB Brotli (germflick.wasm 294 KB, germflick.js 36 KB, …)`
export function sizeLine({ files, total }) {
  return `web size: ${kb(total)} Brotli (` + files.map((f) => `${f.name} ${kb(f.brotliBytes)}`).join(', ') + ')';
}

export function readPair(name, dir = webDir) {
  return { plain: readFileSync(join(dir, name)), brotli: readFileSync(join(dir, name + '.br')) };
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  console.log(sizeLine(measure(process.argv[2] ? resolve(process.argv[2]) : webDir)));
}
