// The start screen, as a parent opens the page: it shows, and a script inside
// the page finds its texts; its picture is the desktop build's at the same size.
const SHOT = '/tmp/start.png';
const SCRIPT = `size 1082x2402
start
expect screen welcome
expect text "Die Nr. 1*"
expect text "für Kinder bei Fieber und Schmerzen"
shot ${SHOT}
`;

export default async function (t) {
  const first = await t.openApp();
  // Again from the browser's cache and the offline worker, as on later starts.
  const cached = await t.openApp();
  t.note(`first frame ${first} ms after navigation on the first visit, ${cached} ms on a later one`);
  await t.save('page.png', await t.page.screenshot());
  await t.expectScript(SCRIPT);
  const web = await t.readFile(SHOT);
  await t.save('web.png', web);
  const desktop = t.desktopShot(SCRIPT, SHOT);
  await t.save('desktop.png', desktop);
  const share = await t.differingShare(web, desktop);
  t.note(`${(share * 100).toFixed(2)} % of pixels differ from the desktop's`);
  t.check(share < 0.02, `the start screen differs from the desktop's in ${(share * 100).toFixed(2)} % of its pixels`);
}
