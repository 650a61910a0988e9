// A browser store that is full is told like a full disk: the save is not
// reported done, the form stays with the parent's input, and the app's words
// for a full disk are shown.
// The app's own words for a full disk (store/WriteProblem.cpp).
const FULL = 'Der Speicher des Geräts ist voll, darum wurde nichts gespeichert. Ihre Eingaben sind noch da. ' +
  'Bitte geben Sie Speicherplatz frei (zum Beispiel Fotos oder Apps löschen) und tippen Sie dann noch einmal auf „Speichern“.';

const SAVE = `size 1080x1920
alert cancel
clock 2026-11-03 07:10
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
tap "stark"
idle
drag 300 1000 300 500
idle
drag 300 900 300 200
idle
tap "Speichern"
idle
expect screen diary-new
expect log "DB Error: not kept in the persistent store: No space left on device"
expect log "${FULL}"
`;

export default async function (t) {
  const origin = new URL(t.base).origin;
  // The page loads first, so that only the save meets the full store.
  await t.expectScript('alert none\nstart\nexpect screen welcome\n');
  await t.page.send('Storage.overrideQuotaForOrigin', { origin, quotaSize: 1 });
  try {
    await t.expectScript(SAVE);
  } finally {
    await t.page.send('Storage.overrideQuotaForOrigin', { origin });
  }
}
