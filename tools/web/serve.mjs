// Serves the browser build on this machine for a phone on the same network or a local browser:
//   node tools/web/serve.mjs [DIR] [--port N] [--host ADDRESS]
// DIR defaults to build/web. Files are served as they are, with the right types, or as their
// ".br" twin when one exists and the browser takes Brotli. Only files below DIR are served.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { networkInterfaces } from 'node:os';

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
};
const root = resolve(args.find((a, i) => !a.startsWith('--') && !(i > 0 && args[i - 1].startsWith('--'))) ?? 'build/web');
const port = Number(option('--port', '8080'));
const host = option('--host', '0.0.0.0');
if (!Number.isInteger(port) || port < 1 || port > 65535) {
  console.error('serve: --port needs a number from 1 to 65535');
  process.exit(2);
}

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.mjs': 'text/javascript',
  '.wasm': 'application/wasm', '.json': 'application/json', '.webmanifest': 'application/manifest+json',
  '.svg': 'image/svg+xml', '.png': 'image/png', '.txt': 'text/plain; charset=utf-8',
};

async function fileFor(urlPath) {
  let path;
  try {
    path = decodeURIComponent(urlPath.split('?')[0]);
  } catch {
    return null;
  }
  if (path.endsWith('/')) path += 'index.html';
  const full = normalize(join(root, path));
  if (full !== root && !full.startsWith(root + sep)) return null;  // nothing outside the folder
  try {
    if ((await stat(full)).isFile()) return full;
  } catch {}
  return null;
}

const server = createServer(async (request, response) => {
  const file = request.method === 'GET' || request.method === 'HEAD' ? await fileFor(request.url ?? '/') : null;
  if (!file) {
    response.writeHead(404, { 'content-type': 'text/plain' });
    response.end('not found');
    return;
  }
  const headers = { 'content-type': types[extname(file)] ?? 'application/octet-stream', 'cache-control': 'no-cache' };
  let body;
  const brotli = /\bbr\b/.test(String(request.headers['accept-encoding'] ?? ''));
  if (brotli) {
    try {
      body = await readFile(file + '.br');
      headers['content-encoding'] = 'br';
      headers['x-decoded-length'] = String((await stat(file)).size);
    } catch {}
  }
  body ??= await readFile(file);
  headers['content-length'] = String(body.length);
  response.writeHead(200, headers);
  response.end(request.method === 'HEAD' ? undefined : body);
});

server.listen(port, host, () => {
  console.log(`serving ${root} on http://localhost:${port}/`);
  if (host === '0.0.0.0') {
    for (const addresses of Object.values(networkInterfaces())) {
      for (const a of addresses ?? []) {
        if (a.family === 'IPv4' && !a.internal) console.log(`  from a phone on this network: http://${a.address}:${port}/`);
      }
    }
  }
});
