// The emoji font is not part of the first download: the start fetches no
// part of it, and the first text with an emoji fetches it and draws with it.
const fetchedFont = `performance.getEntriesByType('resource').some((e) => e.name.endsWith('/fonts/NotoColorEmoji.ttf'))`;

export default async function (t) {
  await t.openApp();
  t.check(!(await t.page.evaluate(fetchedFont)), 'the start screen fetched the emoji font');
  await t.expectScript(`size 1080x1920
alert none
start
tap #ButtonBaby
idle
tap #btnEnter
idle
tap "..."
type "Lena 🌼"
idle
expect text "Lena 🌼"
`);
  const deadline = Date.now() + 20000;
  while (!(await t.page.evaluate(fetchedFont))) {
    t.check(Date.now() < deadline, 'a name with an emoji did not fetch the emoji font within 20 s');
    await new Promise((r) => setTimeout(r, 100));
  }
}
