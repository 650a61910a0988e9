// The hidden elements for a screen reader, read as the browser's screen reader
// reads them (the accessibility tree over DevTools): nothing before the entry
// takes the focus; then the start screen's "Tagebuch" is a button with that
// name, its element's DOM click opens the diary, and the layer follows.
async function axTree(page) {
  const { nodes } = await page.send('Accessibility.getFullAXTree');
  return nodes.filter((n) => !n.ignored);
}

const named = (nodes, role, name) =>
  nodes.filter((n) => n.role?.value === role && n.name?.value === name);

// Polls the accessibility tree until `found` gives something, up to `ms`.
async function waitForTree(t, found, what, ms = 20000) {
  const until = Date.now() + ms;
  for (;;) {
    const nodes = await axTree(t.page);
    const hit = found(nodes);
    if (hit) return { hit, nodes };
    if (Date.now() > until) {
      const shown = nodes.filter((n) => n.name?.value).slice(0, 40).map((n) => `${n.role?.value} "${n.name.value}"`);
      t.check(false, `${what} did not appear; the tree has:\n  ${shown.join('\n  ')}`);
    }
    await new Promise((r) => setTimeout(r, 200));
  }
}

// Milliseconds the app has spent on the layer so far.
const spent = (t) => t.page.evaluate('mimbeloModule.ccall("mimbelo_access_spent", "number", [], [])');

export default async function (t) {
  await t.page.send('Accessibility.enable');
  await t.page.send('DOM.enable');
  await t.openApp();
  // The first start asks for the survey in the page's own dialog, which keeps the rest
  // out of reach while it is open: "Später" closes it.
  const later = await waitForTree(t, (nodes) => named(nodes, 'button', 'Später')[0], 'the survey\'s "Später"');
  const { object: laterButton } = await t.page.send('DOM.resolveNode', { backendNodeId: later.hit.backendDOMNodeId });
  await t.page.send('Runtime.callFunctionOn', { objectId: laterButton.objectId, functionDeclaration: 'function () { this.click(); }' });
  // Let the start screen settle: nothing may be built while no one asked for it.
  await new Promise((r) => setTimeout(r, 1000));
  const before = await axTree(t.page);
  t.check(named(before, 'button', 'Tagebuch').length === 0, 'the layer was built before anything asked for it');
  t.check(await t.page.evaluate('mimbeloAccess.count') === 0, 'elements exist before the entry took the focus');
  t.check(named(before, 'button', 'Mimbelo').length === 1, 'the entry "Mimbelo" is not a button in the tree');
  const spentOff = await spent(t);
  t.check(spentOff === 0, `the layer worked ${spentOff} ms while off`);

  // A screen reader's first swipe lands on the entry, the first element; its
  // focus follows (as the browser moves the focus with the reader's).
  const entry = named(before, 'button', 'Mimbelo')[0];
  await t.page.send('DOM.focus', { backendNodeId: entry.backendDOMNodeId });
  t.check(await t.page.evaluate('mimbeloAccess.on'), 'the entry took the focus and the layer stayed off');
  const start = await waitForTree(t, (nodes) => named(nodes, 'button', 'Tagebuch')[0], 'the button "Tagebuch"');
  const count = await t.page.evaluate('mimbeloAccess.count');
  const spentStart = await spent(t);
  // The entry leaves the reading order and hands the focus to the first element.
  const focusedName = await t.page.evaluate('document.activeElement.getAttribute("aria-label")');
  t.check(focusedName === 'Mein Baby', `the focus went to ${focusedName}, not to the first button`);
  t.check(named(start.nodes, 'button', 'Mimbelo').length === 0, 'the entry stays in the tree beside the app\'s elements');
  // Placed like its node: inside the canvas, of a button's size.
  const box = await t.page.evaluate(`(() => {
    const e = [...document.querySelectorAll('#access [role=button]')].find((e) => e.getAttribute('aria-label') === 'Tagebuch');
    const r = e.getBoundingClientRect(), c = document.getElementById('mimbelo').getBoundingClientRect();
    return { inside: r.left >= c.left && r.top >= c.top && r.right <= c.right + 1 && r.bottom <= c.bottom + 1,
             w: r.width, h: r.height, pointer: getComputedStyle(e).pointerEvents };
  })()`);
  t.check(box.inside && box.w >= 40 && box.h >= 30, `the element of "Tagebuch" lies at ${JSON.stringify(box)}`);
  t.check(box.pointer === 'none', 'the element of "Tagebuch" takes pointers');

  // A DOM click on its element, as a screen reader's press: the diary opens.
  const { object } = await t.page.send('DOM.resolveNode', { backendNodeId: start.hit.backendDOMNodeId });
  await t.page.send('Runtime.callFunctionOn', { objectId: object.objectId, functionDeclaration: 'function () { this.click(); }' });
  const diary = await waitForTree(t, (nodes) => named(nodes, 'heading', 'Gesundheitstagebuch')[0], 'the diary screen');
  t.check(named(diary.nodes, 'button', 'Tagebuch').length === 0, 'the start screen\'s buttons are still there');
  t.check(named(diary.nodes, 'listitem', 'Fieber').length === 1, 'the diary\'s "Fieber" is not a list item');
  const tab = named(diary.nodes, 'tab', 'Tagebuch')[0];
  const selected = tab?.properties?.find((p) => p.name === 'selected')?.value.value;
  t.check(selected === true, `the tab "Tagebuch" is not the selected one (${JSON.stringify(tab?.properties)})`);

  const spentDiary = await spent(t);
  t.note(`${count} elements on the start screen, ${await t.page.evaluate('mimbeloAccess.count')} on the diary's; `
    + `the layer took ${spentStart.toFixed(1)} ms to make the start screen's, ${(spentDiary - spentStart).toFixed(1)} ms `
    + 'for the press and the diary\'s changes, 0 ms while off');
}
