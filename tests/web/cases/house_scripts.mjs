// Scripts of tests/scripts/ as they stand, run inside the page: the health
// guide's content pages, and the dose table and log with saved doses.
export default async function (t) {
  for (const name of ['lexicon.script', 'dose.script']) {
    const { lines } = await t.expectScript(t.houseScript(name));
    t.check(!lines.some((l) => /^FAIL/.test(l)), `${name}: ${lines.filter((l) => /^FAIL/.test(l)).join('; ')}`);
  }
}
