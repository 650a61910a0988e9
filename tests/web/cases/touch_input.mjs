// Real touch through the browser (DevTools' touch events at the phone's size
// and pixel ratio) on the app as a parent opens it: a tap opens the diary, a
// touch on a text field gives the page's hidden input the focus, which brings
// up the phone's keyboard, and what the keyboard composes there (an umlaut, a
// composed character) arrives in the app's field.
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

  await t.touch('#ButtonDiary');
  await t.waitForLine('expect screen diary');
  await pause(1000);  // the screen change runs out
  await t.touch('Neuen Eintrag erstellen');
  await t.waitForLine('expect text "Allergie"');  // the entry's kinds, on a sheet over the diary
  await pause(1000);
  await t.touch('Allergie');
  await t.waitForLine('expect screen diary-new');
  await pause(1000);

  // A touch on the field: the page's input element takes the focus there.
  const field = await t.locate('...');
  await t.page.tap(field.x, field.y);
  await pause(200);
  const focused = await t.page.evaluate(`(() => { const e = document.activeElement; const r = e.getBoundingClientRect();
    return { id: e.id, x: r.left, y: r.top }; })()`);
  t.check(focused.id === 'keys', `a touch on the text field left the focus on "${focused.id}"`);
  t.check(Math.abs(focused.y - field.y) < 60, `the hidden input lies at ${focused.y}, the field at ${field.y}`);

  // The phone's keyboard types through it: a composed word, then a committed
  // one with an umlaut, and a character composed from two keys (n, then ~ to ñ).
  const ime = (method, params) => t.page.send(method, params);
  await ime('Input.imeSetComposition', { text: 'Fie', selectionStart: 3, selectionEnd: 3 });
  await ime('Input.imeSetComposition', { text: 'Fieber', selectionStart: 6, selectionEnd: 6 });
  await ime('Input.insertText', { text: 'Fieber' });
  await ime('Input.insertText', { text: ' über 39' });
  await t.waitForLine('expect text "Fieber über 39"');
  await ime('Input.imeSetComposition', { text: ' n', selectionStart: 2, selectionEnd: 2 });
  await ime('Input.imeSetComposition', { text: ' ñ', selectionStart: 2, selectionEnd: 2 });
  await ime('Input.insertText', { text: ' ñ' });
  await t.waitForLine('expect text "Fieber über 39 ñ"');
}
