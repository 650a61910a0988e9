// A finger's drag on a content page (DevTools' touch events at the phone's
// size and pixel ratio): the page follows the finger, and once it has settled it stays moved.
const pause = (ms) => new Promise((r) => setTimeout(r, ms));

export default async function (t) {
  await t.openApp();
  await t.waitForLine('expect screen welcome');
  const button = await t.page.evaluate(`(() => { const b = document.querySelector('dialog[open] button');
    if (!b) return null; const r = b.getBoundingClientRect(); return [r.left + r.width / 2, r.top + r.height / 2]; })()`);
  if (button) await t.page.tap(...button);
  await t.touch('#ButtonLexicon');
  await t.waitForLine('expect text "Richtig mit Fieber umgehen"');
  await pause(1000);  // the screen change runs out
  await t.touch('Richtig mit Fieber umgehen');
  await t.waitForLine('expect text "Was ist Fieber?"');
  await pause(1000);

  const before = await t.locate('Was ist Fieber?');
  await t.page.drag(200, 600, 200, 350, { steps: 25, frameMs: 30 });
  await pause(1000);
  const after = await t.locate('Was ist Fieber?');
  t.check(before.y - after.y > 15, `the page moved ${before.y - after.y} px up under a 250 px drag up`);
}
