// A server of a case's own in front of the suite's: it passes every request
// on, may change what it passes (`edit`), and can be shut, connections and all.
import { createServer, request } from 'node:http';
import { gunzipSync } from 'node:zlib';

// `edit(path, body)` returns the body to send instead, or null to pass it
// unchanged; it sees the body uncompressed, and what it changed goes out
// uncompressed and without the original's validators.
export function relay(target, edit = null) {
  const sockets = new Set();
  const server = createServer((req, res) => {
    const path = new URL(req.url, target).pathname;
    const asked = { ...req.headers };
    // What the browser holds of a file is no answer where the file may be changed.
    if (edit) { delete asked['if-none-match']; delete asked['if-modified-since']; }
    const up = request(new URL(req.url, target), { method: req.method, headers: asked }, (r) => {
      const chunks = [];
      r.on('data', (c) => chunks.push(c));
      r.on('end', () => {
        const body = Buffer.concat(chunks);
        const headers = { ...r.headers };
        let changed = null;
        if (edit && r.statusCode === 200) {
          changed = edit(path, headers['content-encoding'] === 'gzip' && body.length ? gunzipSync(body) : body);
          if (changed !== null) for (const h of ['content-encoding', 'etag', 'last-modified']) delete headers[h];
        }
        delete headers['content-length'];
        delete headers['transfer-encoding'];
        res.writeHead(r.statusCode, headers);
        res.end(changed ?? body);
      });
    });
    up.on('error', () => { res.writeHead(502); res.end(); });
    req.pipe(up);
  });
  server.on('connection', (s) => { sockets.add(s); s.on('close', () => sockets.delete(s)); });
  return new Promise((ready) => server.listen(0, '127.0.0.1', () => ready({
    base: `http://127.0.0.1:${server.address().port}/`,
    close: () => new Promise((done) => { for (const s of sockets) s.destroy(); server.close(done); }),
  })));
}

// Waits in real time until `expression` is true in the case's page.
export async function waitFor(t, expression, what, ms = 60000) {
  const until = Date.now() + ms;
  while (!(await t.page.evaluate(expression))) {
    if (Date.now() > until) throw new Error(`${what} within ${ms} ms`);
    await new Promise((r) => setTimeout(r, 250));
  }
}
