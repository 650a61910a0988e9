// A parent's finger on the page: where the desktop's display tree puts a node,
// and a tap there as the phone's browser reports it.

// Where a node with `text` (or `name`) lies on the phone, in CSS pixels: the
// desktop's display tree (a script's `tree` at the phone's pixels), in units
// of the app, which fills the display's height from its top left corner.
export function centreOf(tree, { text, name }, cssHeight) {
  const nodes = tree.toString().trim().split('\n').map((l) => JSON.parse(l));
  const app = nodes.find((o) => o.class === 'App'), scale = cssHeight / app.h;
  const n = nodes.find((o) => (text !== undefined ? o.text === text : o.name === name) && o.w > 0 && o.h > 0);
  if (!n) throw new Error(`no ${text ?? name} on the desktop's display`);
  return { x: (n.x + n.w / 2) * scale, y: (n.y + n.h / 2) * scale };
}

export async function tap(t, { x, y }) {
  await t.page.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
  await new Promise((r) => setTimeout(r, 80));
  await t.page.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

// Puts off the request for feedback that a start may show; whether there was one.
export function answerFeedback(t) {
  return t.page.evaluate(`(() => { const b = [...document.querySelectorAll('dialog[open] button')].find((e) => e.textContent === 'Später');
    if (b) b.click(); return !!b; })()`);
}
