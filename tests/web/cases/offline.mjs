// After one visit the app starts without a network: the site is served
// through a server of this case's own, which is shut once the service worker
// controls the page; a reload then starts the app and runs a script, and a
// page that is not the app's files (not kept) fails as it should.
import { createServer, request } from 'node:http';

// Passes every request on to the suite's server; `close()` ends it and every open connection.
function relay(target) {
  const sockets = new Set();
  const server = createServer((req, res) => {
    const up = request(new URL(req.url, target), { method: req.method, headers: req.headers }, (r) => {
      res.writeHead(r.statusCode, r.headers);
      r.pipe(res);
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

async function waitFor(t, expression, what, ms = 60000) {
  const until = Date.now() + ms;
  while (!(await t.page.evaluate(expression))) {
    if (Date.now() > until) throw new Error(`${what} within ${ms} ms`);
    await new Promise((r) => setTimeout(r, 250));
  }
}

export default async function (t) {
  const site = await relay(t.base);
  const suiteBase = t.base;
  t.base = site.base;
  try {
    await t.openApp();
    await waitFor(t, 'navigator.serviceWorker.controller !== null', 'no service worker controls the page');
    await site.close();
    const refused = await t.page.evaluate(`fetch('${site.base}nothing-kept.txt').then(() => 'served', () => 'refused')`);
    t.check(refused === 'refused', `a file that was never kept came back without a network: ${refused}`);
    const ms = await t.openApp();
    t.note(`first frame offline after ${ms} ms`);
    await t.expectScript('alert none\nstart\nexpect screen welcome\nexpect text "für Kinder bei Fieber und Schmerzen"\n');
  } finally {
    t.base = suiteBase;
    await site.close().catch(() => {});
  }
}
