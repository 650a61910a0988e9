// Real touch through the browser (DevTools' touch events at the phone's size
// and pixel ratio) on the app as a parent opens it: a tap opens the diary, a
// drag moves a form with the finger and a fling lets it run on after the
// finger lifts, a touch on a text field gives the page's hidden input the
// focus, which brings up the phone's keyboard.
const byName = (nodes, name) => nodes.find((n) => n.name === name);
const byText = (nodes, text) => nodes.find((n) => n.text === text);
const pause = (ms) => new Promise((r) => setTimeout(r, ms));

export default async function (t) {
  await t.openApp();
  await t.waitForLine('expect screen welcome');
  // The first start asks about the survey in the page's own dialog: a touch on its first button answers.
  const button = await t.page.evaluate(`(() => { const b = document.querySelector('dialog[open] button');
    if (!b) return null; const r = b.getBoundingClientRect(); return [r.left + r.width / 2, r.top + r.height / 2]; })()`);
  t.check(button, 'no survey question on the first start');
  await t.page.tap(...button);
  t.check(await t.page.evaluate(`!document.querySelector('dialog[open]')`), 'a touch on the dialog\'s button left it open');
  let nodes = await t.displayTree();
  const diary = byName(nodes, 'ButtonDiary');
  t.check(diary, 'no diary button on the start screen');
  await t.page.tap(diary.cx, diary.cy);
  await t.waitForLine('expect screen diary');
  await t.waitForLine('expect text "Neuen Eintrag erstellen"');
  await pause(1000);  // the screen change runs out

  nodes = await t.displayTree();
  const add = byText(nodes, 'Neuen Eintrag erstellen');
  await t.page.tap(add.cx, add.cy);
  // The entry's kinds open over the diary.
  await t.waitForLine('expect text "Allergie"');
  await pause(1000);
  nodes = await t.displayTree();
  const allergy = byText(nodes, 'Allergie');
  await t.page.tap(allergy.cx, allergy.cy);
  await t.waitForLine('expect screen diary-new');
  await t.waitForLine('expect text "..."');
  await pause(1000);  // the screen change runs out

  // A slow drag: the form follows the finger and stays where it was left.
  nodes = await t.displayTree();
  const before = byText(nodes, '...');
  t.check(before, 'no text field on the allergy form');
  await t.page.drag(200, 700, 200, 500, { steps: 20, frameMs: 30 });
  await pause(300);
  let moved = byText(await t.displayTree(), '...');
  t.check(moved && before.cy - moved.cy > 150, `the form moved ${moved ? before.cy - moved.cy : 'away'} px under a 200 px drag`);

  // A fling: the form runs on after the finger has lifted.
  const flung0 = moved.cy;
  await t.page.drag(200, 500, 200, 700, { steps: 4, frameMs: 16 });
  const lifted = byText(await t.displayTree(), '...');
  await pause(800);
  const settled = byText(await t.displayTree(), '...');
  t.check(settled.cy > lifted.cy + 20, `after the fling the form ran on ${settled.cy - lifted.cy} px (${flung0} → ${lifted.cy} → ${settled.cy})`);

  // A touch on the field: the page's input element takes the focus there.
  const field = byText(await t.displayTree(), '...');
  await t.page.tap(field.cx, field.cy);
  await pause(200);
  const focused = await t.page.evaluate(`(() => { const e = document.activeElement; const r = e.getBoundingClientRect();
    return { id: e.id, x: r.left, y: r.top }; })()`);
  t.check(focused.id === 'keys', `a touch on the text field left the focus on "${focused.id}"`);
  t.check(Math.abs(focused.y - field.cy) < 60, `the hidden input lies at ${focused.y}, the field at ${field.cy}`);
}
