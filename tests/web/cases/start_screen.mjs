// The start screen, as a parent opens the page: it shows within the time a
// phone gives it, and a script inside the page finds its texts and art.
export default async function (t) {
  const ms = await t.openApp();
  t.note(`first frame after ${ms} ms`);
  await t.expectScript(`
start
expect screen welcome
expect text "Die Nr. 1*"
expect text "für Kinder bei Fieber und Schmerzen"
shot /tmp/start.png
`);
  await t.save('start.png', await t.readFile('/tmp/start.png'));
}
