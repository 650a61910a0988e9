// A new version of the site is offered, never forced: after a change on the
// server the running page keeps its version and shows the offer; the page
// reloads only when the parent taps "Neu laden", and then shows the new one.
import { relay, waitFor } from '../relay.mjs';

const MARK = 'mimbelo-new-version';

export default async function (t) {
  let changed = false;
  const site = await relay(t.base, (path, body) =>
    changed && (path === '/' || path === '/index.html') ? body.toString().replace('</body>', `<!-- ${MARK} --></body>`) : null);
  const suiteBase = t.base;
  t.base = site.base;
  const isNew = `document.body.innerHTML.includes('${MARK}')`;
  try {
    await t.openApp();
    await waitFor(t, 'navigator.serviceWorker.controller !== null', 'no service worker controls the page');
    changed = true;
    await t.openApp();
    t.check(!(await t.page.evaluate(isNew)), 'the new version came without being offered');
    const loaded = await t.page.evaluate('performance.timeOrigin');
    await waitFor(t, `document.getElementById('mimbelo-update') !== null`, 'no new version was offered');
    await new Promise((r) => setTimeout(r, 2000));
    t.check((await t.page.evaluate('performance.timeOrigin')) === loaded, 'the page reloaded without being asked');
    t.check(!(await t.page.evaluate(isNew)), 'the running page changed its version by itself');
    const from = t.page.console.length;
    await t.page.evaluate(`[...document.querySelectorAll('#mimbelo-update button')].find((b) => b.textContent === 'Neu laden').click()`);
    await t.page.waitForLine(/^mimbelo-first-frame \d+$/, { from, ms: 60000 });
    t.check(await t.page.evaluate(isNew), 'after "Neu laden" the page still shows the old version');
  } finally {
    t.base = suiteBase;
    await site.close().catch(() => {});
  }
}
