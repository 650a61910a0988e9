// The first visit's download, as the server sent it (compressed where a static
// host compresses): the page, the app and what the offline worker keeps stay
// within 10 MB, with no sound and no emoji font among them. A melody a parent
// then taps is fetched, plays, and is kept for a start without a network.
import { sent } from '../serve.mjs';
import { waitFor } from '../relay.mjs';
import { centreOf, answerFeedback, tap } from '../finger.mjs';

const LIMIT = 10 * 1000 * 1000;
const MELODY = '„Traumland“';
const TREE = '/tmp/first-visit-tree.json';
// Asked again and again until it holds: a worker whose install failed never
// becomes ready, so the question does not wait for it.
const keptApp = `(async () => {
  const worker = await Promise.race([navigator.serviceWorker.ready, new Promise((r) => setTimeout(r, 1000))]);
  if (!worker) return false;
  const meta = await caches.open('mimbelo-meta');
  return !!(await meta.match(new URL('__current', worker.scope).href));
})()`;

export default async function (t) {
  // Nothing of earlier cases in the browser's own cache: this is a first visit.
  await t.page.send('Network.clearBrowserCache');
  const from = sent.length;
  const ms = await t.openApp();
  await waitFor(t, keptApp, 'the offline worker did not keep the app');
  const first = sent.slice(from);
  const bytes = first.reduce((sum, r) => sum + r.bytes, 0);
  const biggest = [...first].sort((a, b) => b.bytes - a.bytes).slice(0, 3)
    .map((r) => `${r.path} ${(r.bytes / 1e6).toFixed(2)} MB`).join(', ');
  t.note(`first visit: ${(bytes / 1e6).toFixed(2)} MB in ${first.length} responses (${biggest}); first frame after ${ms} ms`);
  t.check(bytes <= LIMIT, `the first visit downloaded ${(bytes / 1e6).toFixed(2)} MB, more than 10 MB`);
  const early = first.filter((r) => r.path.startsWith('/melodies/') || r.path.startsWith('/fonts/'));
  t.check(early.length === 0, `the first visit fetched ${early.map((r) => r.path).join(', ')}`);

  const start = t.desktopShot(`size 1082x2402\nalert none\nstart\ntree ${TREE}\n`, TREE);
  const melodies = t.desktopShot(`size 1082x2402\nalert none\nstart\ntap #ButtonMelodies\nidle\ntree ${TREE}\n`, TREE);
  const height = await t.page.evaluate('innerHeight');
  for (let until = Date.now() + 5000; Date.now() < until && !(await answerFeedback(t));)
    await new Promise((r) => setTimeout(r, 250));
  await tap(t, centreOf(start, { name: 'ButtonMelodies' }, height));
  await new Promise((r) => setTimeout(r, 1500));
  const heard = t.page.console.length;
  await tap(t, centreOf(melodies, { text: MELODY }, height));
  const line = await t.page.waitForLine(/^mimbelo-sound-started /, { from: heard, ms: 20000 });
  const sound = line.split(' ')[1];
  t.check(sent.slice(from + first.length).some((r) => r.path === `/melodies/${sound}` && r.status === 200 && r.bytes > 0),
    `${sound} played without being fetched from melodies/`);
  await waitFor(t, `caches.keys().then(async (names) => {
    for (const n of names) if (n !== 'mimbelo-meta' && await (await caches.open(n)).match(new URL('melodies/${sound}', location.href).href)) return true;
    return false; })`, `${sound} was not kept for a start without a network`, 10000);
  t.note(`${sound} fetched and playing`);
}
