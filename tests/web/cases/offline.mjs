// After one visit the app starts without a network: the site is served
// through a server of this case's own, which is shut once the service worker
// controls the page; a reload then starts the app and runs a script, and a
// page that is not the app's files (not kept) fails as it should.
import { relay, waitFor } from '../relay.mjs';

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
