// The page as a parent uses it, with no script: a click on "Tagebuch" plays
// the screen's transition through to the diary, frame after frame, and ends
// on the picture the desktop build shows there.
const SHOT = '/tmp/diary-menu.png';
const DESKTOP = `size 1082x2402
alert none
start
tap #ButtonDiary
idle
expect screen diary
shot ${SHOT}
`;
export default async function (t) {
  await t.openApp();
  const page = t.page;
  // The first visit asks for the survey: "Später".
  await page.evaluate(`(async () => {
    for (let i = 0; i < 100; ++i) {
      const b = [...document.querySelectorAll('dialog button')].find((e) => e.textContent === 'Später');
      if (b) return b.click();
      await new Promise((r) => setTimeout(r, 50));
    }
  })()`);
  await new Promise((r) => setTimeout(r, 1000));
  const before = await page.screenshot();
  // "Tagebuch" on the start screen: the right tile of the second row.
  const at = { x: 300, y: 390 };
  for (const type of ['mousePressed', 'mouseReleased'])
    await page.send('Input.dispatchMouseEvent', { type, ...at, button: 'left', clickCount: 1 });
  let after = null;
  let settled = false;
  for (let i = 0; i < 30 && !settled; ++i) {
    await new Promise((r) => setTimeout(r, 250));
    const shot = await page.screenshot();
    settled = after !== null && (await t.differingShare(shot, after, '2%')) === 0;
    after = shot;
  }
  await t.save('before.png', before);
  await t.save('after.png', after);
  t.check(settled, 'the page kept changing, or never settled');
  const moved = await t.differingShare(before, after);
  t.check(moved > 0.3, `after the click only ${(moved * 100).toFixed(1)} % of the page changed`);
  const desktop = t.desktopShot(DESKTOP, SHOT);
  await t.save('desktop.png', desktop);
  const share = await t.differingShare(after, desktop);
  t.note(`${(share * 100).toFixed(2)} % of pixels differ from the desktop's diary menu`);
  t.check(share < 0.02, `the diary menu differs from the desktop's in ${(share * 100).toFixed(2)} % of its pixels`);
}
