// A static server for the web build's site, on loopback only.
//   node tests/web/serve.mjs SITE_DIR [PORT]     (PORT 0: any free one)
// Prints "serving http://127.0.0.1:PORT/" once it listens.
// It answers as a static host does: text, scripts, the wasm and fonts gzipped
// for a browser that takes gzip, with an ETag and Last-Modified, and 304 for a
// file the browser already holds (the offline worker's update check asks so).
import { createServer } from 'node:http';
import { readdir, readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { pathToFileURL } from 'node:url';
import { promisify } from 'node:util';
import { gzip } from 'node:zlib';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.json': 'application/json', '.webmanifest': 'application/manifest+json',
  '.svg': 'image/svg+xml', '.png': 'image/png', '.ttf': 'font/ttf', '.wav': 'audio/wav', '.css': 'text/css',
};
// What a static host compresses: not pictures and sounds, which gain little.
const COMPRESSED = new Set(['.html', '.js', '.mjs', '.wasm', '.json', '.webmanifest', '.svg', '.ttf', '.css']);

// Every response body any server here sent, in order: { path, bytes, status },
// bytes as they went over the wire (compressed where they were).
export const sent = [];

const gzipped = new Map();  // file -> { tag, body }, made once per version of a file
async function gzipOf(file, tag) {
  const kept = gzipped.get(file);
  if (kept && kept.tag === tag) return kept.body;
  const body = await promisify(gzip)(await readFile(file), { level: 9 });
  gzipped.set(file, { tag, body });
  return body;
}

// Compresses the site's files ahead, as a host that keeps them compressed
// beside the originals: no first request waits for it.
async function compressAhead(base) {
  try {
    for (const entry of await readdir(base, { recursive: true, withFileTypes: true })) {
      if (!entry.isFile() || !COMPRESSED.has(extname(entry.name))) continue;
      const file = join(entry.path ?? entry.parentPath, entry.name);
      const info = await stat(file);
      await gzipOf(file, `${info.size.toString(16)}-${Math.floor(info.mtimeMs).toString(16)}`);
    }
  } catch { /* each file is compressed when first asked for */ }
}

// Serves files under `root` only: a path that leaves it is not found.
export function serve(root, port = 0, host = '127.0.0.1') {
  const base = resolve(root);
  compressAhead(base);
  const server = createServer(async (req, res) => {
    let path = '';
    try {
      path = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
      let file = normalize(join(base, path));
      if (file !== base && !file.startsWith(base + sep)) throw new Error('outside');
      let info = await stat(file);
      if (info.isDirectory()) {
        file = join(file, 'index.html');
        info = await stat(file);
      }
      const zipped = COMPRESSED.has(extname(file)) && /\bgzip\b/.test(req.headers['accept-encoding'] || '');
      const version = `${info.size.toString(16)}-${Math.floor(info.mtimeMs).toString(16)}`;
      const tag = `"${version}${zipped ? '-gz' : ''}"`;
      const headers = {
        'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-cache',
        'X-Content-Type-Options': 'nosniff',
        'ETag': tag,
        'Last-Modified': info.mtime.toUTCString(),
        'Vary': 'Accept-Encoding',
      };
      const held = req.headers['if-none-match'];
      if (held && held.split(/\s*,\s*/).some((t) => t.replace(/^W\//, '') === tag)) {
        res.writeHead(304, headers);
        res.end();
        sent.push({ path, bytes: 0, status: 304 });
        return;
      }
      const body = zipped ? await gzipOf(file, version) : await readFile(file);
      if (zipped) headers['Content-Encoding'] = 'gzip';
      headers['Content-Length'] = body.length;
      res.writeHead(200, headers);
      res.end(req.method === 'HEAD' ? undefined : body);
      sent.push({ path, bytes: req.method === 'HEAD' ? 0 : body.length, status: 200 });
    } catch {
      res.writeHead(404, { 'Content-Type': 'text/plain' });
      res.end('not found');
      sent.push({ path, bytes: 9, status: 404 });
    }
  });
  return new Promise((ready) => server.listen(port, host, () => ready(server)));
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [root = 'build-web/site', port = '8080'] = process.argv.slice(2);
  const server = await serve(root, Number(port));
  console.log(`serving http://127.0.0.1:${server.address().port}/`);
}
