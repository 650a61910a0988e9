// A server of a case's own in front of the suite's: it passes every request
// on, may change what it passes (`edit`), and can be shut, connections and all.
import { createServer, request } from 'node:http';

// `edit(path, body)` returns the body to send instead, or null to pass it unchanged.
export function relay(target, edit = () => null) {
  const sockets = new Set();
  const server = createServer((req, res) => {
    const path = new URL(req.url, target).pathname;
    const up = request(new URL(req.url, target), { method: req.method, headers: req.headers }, (r) => {
      const chunks = [];
      r.on('data', (c) => chunks.push(c));
      r.on('end', () => {
        const body = Buffer.concat(chunks);
        const changed = edit(path, body);
        const headers = { ...r.headers };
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
