// A finger's drag on a content page (DevTools' touch events at the phone's
// size and pixel ratio): the page follows the finger and stays where it was left.
const byText = (nodes, text) => nodes.find((n) => n.text === text);
const pause = (ms) => new Promise((r) => setTimeout(r, ms));

async function tapText(t, text) {
  const node = byText(await t.displayTree(), text);
  t.check(node, `no "${text}" to touch`);
  await t.page.tap(node.cx, node.cy);
}

export default async function (t) {
  await t.openApp();
  await t.waitForLine('expect screen welcome');
  const button = await t.page.evaluate(`(() => { const b = document.querySelector('dialog[open] button');
    if (!b) return null; const r = b.getBoundingClientRect(); return [r.left + r.width / 2, r.top + r.height / 2]; })()`);
  if (button) await t.page.tap(...button);
  const lexicon = (await t.displayTree()).find((n) => n.name === 'ButtonLexicon');
  await t.page.tap(lexicon.cx, lexicon.cy);
  await t.waitForLine('expect text "Richtig mit Fieber umgehen"');
  await pause(1000);  // the screen change runs out
  await tapText(t, 'Richtig mit Fieber umgehen');
  await t.waitForLine('expect text "Was ist Fieber?"');
  await pause(1000);

  const before = byText(await t.displayTree(), 'Was ist Fieber?');
  await t.page.drag(200, 600, 200, 350, { steps: 25, frameMs: 30 });
  await pause(1000);
  const after = byText(await t.displayTree(), 'Was ist Fieber?');
  t.check(after && before.cy - after.cy > 15, `the page moved ${after ? before.cy - after.cy : 'away'} px up under a 250 px drag up`);
  const still = byText(await t.displayTree(), 'Was ist Fieber?');
  t.check(Math.abs(still.cy - after.cy) < 1, 'the page did not stay where the finger left it');
}
