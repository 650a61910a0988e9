// A diary entry with a fever reading, saved in the page; after a reload the
// fever list still shows it (it reached the browser's persistent storage), and
// the fever curve draws it. Readings show with the decimal comma, the unit
// after a no-break space. The list's picture is the desktop build's.
const LIST_SHOT = '/tmp/diary-list.png';

const SAVE = `alert none
clock 2026-12-23 08:15
start
tap #ButtonDiary
idle
expect screen diary
tap "Neuen Eintrag erstellen"
idle
tap "Fieber"
idle
expect screen diary-new
tap "Temperatur:"
idle
expect screen diary-fever
expect text "36,0"
drag 240 795 240 520 20
idle
expect text "38,5"
tap #buttonOk
idle
expect text "Temperatur: 38,5 °C"
drag 300 1000 300 100
idle
drag 300 1000 300 100
idle
tap "Speichern"
idle
expect screen diary
`;

// Reads the list back; the size is the phone's for the picture.
const LIST = `alert none
clock 2026-12-23 09:00
size 1082x2402
start
tap #ButtonDiary
idle
tap "Fieber"
idle
expect screen diary-list
expect text "Fieber: 38,5 °C"
expect text "23. Dezember 2026"
shot ${LIST_SHOT}
tap #btnCurve
idle
expect screen diary-curve
`;

export default async function (t) {
  await t.expectScript(`size 1080x1920\n${SAVE}`);
  // A new load of the page: nothing of the first is left but what the browser kept.
  await t.expectScript(LIST);
  const web = await t.readFile(LIST_SHOT);
  await t.save('list-web.png', web);
  const desktop = t.desktopShot([`size 1080x1920\n${SAVE}`, LIST], LIST_SHOT);
  await t.save('list-desktop.png', desktop);
  const share = await t.differingShare(web, desktop);
  t.note(`${(share * 100).toFixed(2)} % of the list's pixels differ from the desktop's`);
  t.check(share < 0.02, `the diary list differs from the desktop's in ${(share * 100).toFixed(2)} % of its pixels`);
}
