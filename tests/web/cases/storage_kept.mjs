// A save is reported only once it reached the browser's persistent storage:
// the tab's page crashes the moment the script has seen the entry saved, with
// no time to copy anything on its way out, and a new tab still shows the
// entry; the database file lies in IndexedDB.
const SAVE = `size 1080x1920
alert none
clock 2026-11-02 17:40
start
tap #ButtonDiary
idle
tap "Neuen Eintrag erstellen"
idle
tap "Kopfschmerzen"
idle
expect screen diary-new
tap "Stärke:"
idle
tap "mittel"
idle
expect text "Stärke: mittel"
drag 300 1000 300 500
idle
drag 300 900 300 200
idle
tap "Speichern"
idle
expect screen diary
`;

const READ = `size 1080x1920
alert none
clock 2026-11-02 18:00
start
tap #ButtonDiary
idle
tap "Kopfschmerzen"
idle
expect screen diary-list
expect text "2. November 2026"
expect text "17:40"
`;

export default async function (t) {
  await t.expectScript(SAVE);
  // The tab dies at once, as a phone kills it: no pagehide, no visibility
  // change gets a copy through, only what was kept before the save was told.
  t.page.send('Page.crash').catch(() => {});
  await new Promise((r) => setTimeout(r, 500));
  await t.browser.send('Target.closeTarget', { targetId: t.page.targetId }).catch(() => {});
  t.page = await t.browser.newPage();
  await t.expectScript(READ);
  const kept = await t.page.evaluate(`new Promise((done) => {
    const open = indexedDB.open('/mimbelo');
    open.onerror = () => done([]);
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) return done([]);
      const keys = db.transaction('FILE_DATA').objectStore('FILE_DATA').getAllKeys();
      keys.onsuccess = () => done(keys.result.map(String));
      keys.onerror = () => done([]);
    };
  })`);
  t.check(kept.includes('/mimbelo/daten/app.sqlite'), `IndexedDB holds no database file: ${kept.join(', ')}`);
  const asked = await t.page.evaluate('typeof mimbeloModule.mimbeloPersisted');
  t.note(`navigator.storage.persist() answered: ${asked === 'boolean' ? 'yes' : 'not yet'}`);
}
