// A mail's files leave the page through the share sheet where the browser
// has one, and as downloads where it has none: the files shared are the
// app's own bytes under their names and types; a refused or missing share
// sheet says so; a download arrives whole under its name.
import { mkdtemp, readFile, readdir } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const BACKUP = { path: '/tmp/share-test.sqlar', name: 'Mimbelo-Sicherung.sqlar', type: 'application/octet-stream' };

export default async function (t) {
  await t.openApp();
  await t.page.evaluate(`mimbeloModule.FS.writeFile('${BACKUP.path}', new Uint8Array([83, 81, 76, 0, 255, 7]))`);
  const message = JSON.stringify({ title: 'Mimbelo-Sicherung', text: 'Die Sicherung vom 2.11.2026', files: [BACKUP] });

  // The share sheet as each browser answers it; `shared` is what it was given.
  const cases = [
    { sheet: 'undefined', answer: 3, what: 'no share sheet' },
    { sheet: 'async (d) => { globalThis.shared = d; }', answer: 0, what: 'shared' },
    { sheet: 'async () => { throw new DOMException("x", "AbortError"); }', answer: 1, what: 'closed by the parent' },
    { sheet: 'async () => { throw new DOMException("x", "NotAllowedError"); }', answer: 2, what: 'a tap wanted first' },
  ];
  for (const c of cases) {
    const got = await t.page.evaluate(`(async () => {
      globalThis.shared = null;
      Object.defineProperty(navigator, 'share', { value: ${c.sheet}, configurable: true });
      Object.defineProperty(navigator, 'canShare', { value: () => true, configurable: true });
      return mimbeloShare.share(mimbeloModule.FS, ${message});
    })()`);
    t.check(got === c.answer, `${c.what}: answered ${got}, not ${c.answer}`);
  }
  await t.page.evaluate(`Object.defineProperty(navigator, 'share', { value: async (d) => { globalThis.shared = d; }, configurable: true })`);
  await t.page.evaluate(`mimbeloShare.share(mimbeloModule.FS, ${message})`);
  const shared = await t.page.evaluate(`(async () => ({ title: shared.title, text: shared.text,
      files: await Promise.all(shared.files.map(async (f) => ({ name: f.name, type: f.type, bytes: [...new Uint8Array(await f.arrayBuffer())] }))) }))()`);
  t.check(shared.title === 'Mimbelo-Sicherung' && shared.text === 'Die Sicherung vom 2.11.2026', `shared text: ${JSON.stringify(shared)}`);
  t.check(shared.files.length === 1 && shared.files[0].name === BACKUP.name && shared.files[0].type === BACKUP.type,
          `shared files: ${JSON.stringify(shared.files)}`);
  t.check(shared.files[0].bytes.join(',') === '83,81,76,0,255,7', `shared bytes: ${shared.files[0].bytes}`);
  // A file the app does not have is not shared as an empty one.
  const missing = await t.page.evaluate(`mimbeloShare.share(mimbeloModule.FS, { title: 'x', text: '', files: [{ path: '/tmp/none', name: 'a', type: '' }] })`);
  t.check(missing === 3, `a missing file was shared: ${missing}`);

  // The download: whole, under its name.
  const folder = await mkdtemp(join(tmpdir(), 'mimbelo-downloads-'));
  const done = new Promise((resolve) => t.browser.on((m) => {
    if (m.method === 'Browser.downloadProgress' && m.params.state !== 'inProgress') resolve(m.params);
  }));
  let suggested = null;
  t.browser.on((m) => { if (m.method === 'Browser.downloadWillBegin') suggested = m.params.suggestedFilename; });
  await t.browser.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder, eventsEnabled: true });
  await t.page.evaluate(`mimbeloShare.download(mimbeloModule.FS, '${BACKUP.path}', '${BACKUP.name}', '${BACKUP.type}')`);
  const end = await Promise.race([done, new Promise((r) => setTimeout(() => r({ state: 'timeout' }), 20000))]);
  t.check(end.state === 'completed', `download ${end.state}`);
  t.check(suggested === BACKUP.name, `downloaded as ${suggested}`);
  const bytes = [...(await readFile(join(folder, BACKUP.name)))];
  t.check(bytes.join(',') === '83,81,76,0,255,7', `downloaded bytes: ${bytes} (${(await readdir(folder)).join(', ')})`);
}
