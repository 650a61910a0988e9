// The browser test: serves the web build's site on loopback, opens it in
// headless Chromium at a phone's size (412 x 915, pixel ratio 2.625, touch)
// and runs each case of tests/web/cases/ (or those named) in a new page.
//   node tests/web/run.mjs [--site build-web/site] [--desktop build/mimbelo] [--out DIR] [CASE...]
// A case is a module whose default export is `async (t) => {}` (see Case below);
// most run a script-driver script inside the page: the script is given in
// the page's address and its results come back on the console.
import { execFileSync, spawnSync } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { mkdir, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { basename, dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

import { Browser } from './browser.mjs';
import { serve } from './serve.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const options = { site: 'build-web/site', desktop: 'build/mimbelo', out: 'build-web/browser-test', cases: [] };
for (let i = 2; i < process.argv.length; ++i) {
  const a = process.argv[i];
  if (a === '--site' || a === '--desktop' || a === '--out') options[a.slice(2)] = process.argv[++i];
  else options.cases.push(a);
}

export class CaseFailed extends Error {}

// What a case works with: its own page of the shared browser, the site's address.
class Case {
  constructor(name, browser, page, base, out) {
    Object.assign(this, { name, browser, page, base, out });
    this.notes = [];
  }

  check(condition, message) {
    if (!condition) throw new CaseFailed(message);
  }

  note(text) { this.notes.push(text); }

  // Opens the app with a script in the address and waits for its status; returns
  // { status, lines } with the console lines the script printed.
  async runScript(script, { ms = 120000 } = {}) {
    const from = this.page.console.length;
    await this.page.goto(`${this.base}?script=${encodeURIComponent(script)}`);
    const done = await this.page.waitForLine(/^script-status \d+$/, { from, ms });
    const lines = this.page.console.slice(from);
    return { status: Number(done.split(' ')[1]), lines };
  }

  // Runs a script and fails the case unless every expectation held.
  async expectScript(script, options) {
    const result = await this.runScript(script, options);
    this.check(result.status === 0, `script status ${result.status}:\n  ${result.lines.slice(-25).join('\n  ')}`);
    return result;
  }

  // Opens the app as a parent does; returns the milliseconds from navigation to its first frame.
  async openApp({ ms = 60000 } = {}) {
    const from = this.page.console.length;
    await this.page.goto(this.base);
    const line = await this.page.waitForLine(/^mimbelo-first-frame \d+$/, { from, ms });
    return Number(line.split(' ')[1]);
  }

  // Runs one script-driver line (an `expect`, a `tree`) on the app running in
  // the page, as a parent left it; its exit status and the lines it printed.
  async checkLine(line) {
    const from = this.page.console.length;
    const status = await this.page.evaluate(`mimbeloModule.ccall('mimbelo_check', 'number', ['string'], [${JSON.stringify(line)}])`);
    return { status, lines: this.page.console.slice(from) };
  }

  // Fails the case unless the line holds on the running app.
  async expectLine(line) {
    const { status, lines } = await this.checkLine(line);
    this.check(status === 0, `"${line}" gave status ${status}:\n  ${lines.join('\n  ')}`);
  }

  // The page's CSS pixels of the centre of the topmost visible node with this
  // text (or, with '#', this name) in the running app, as the driver's `tap` finds it.
  async locate(key) {
    const byName = key.startsWith('#') ? 1 : 0;
    const where = await this.page.evaluate(`mimbeloModule.ccall('mimbelo_locate', 'string', ['string', 'number'], [${JSON.stringify(byName ? key.slice(1) : key)}, ${byName}])`);
    if (!where) throw new CaseFailed(`no visible node "${key}"`);
    const [x, y] = where.split(' ').map(Number);
    return { x, y };
  }

  // A finger's tap on the node that locate(key) finds.
  async touch(key) {
    const { x, y } = await this.locate(key);
    await this.page.tap(x, y);
  }

  // Polls the running app (real time) until `line` holds, up to `ms`.
  async waitForLine(line, { ms = 10000 } = {}) {
    const until = Date.now() + ms;
    for (;;) {
      const { status, lines } = await this.checkLine(line);
      if (status === 0) return;
      if (Date.now() > until) throw new CaseFailed(`"${line}" did not hold within ${ms} ms:\n  ${lines.join('\n  ')}`);
      await new Promise((r) => setTimeout(r, 100));
    }
  }

  // A file the app wrote in the page (a script's `shot`), as a Buffer.
  async readFile(path) {
    const b64 = await this.page.evaluate(`(() => {
      const bytes = mimbeloModule.FS.readFile(${JSON.stringify(path)});
      let s = ''; for (let i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      return btoa(s); })()`);
    return Buffer.from(b64, 'base64');
  }

  // A script of tests/scripts/ as it stands, for the same road in the browser; at
  // the driver's own default size where it names none (the page's is the phone's).
  houseScript(name) {
    const text = readFileSync(join(here, '..', 'scripts', name), 'utf8');
    return /^size /m.test(text) ? text : `size 1080x1920\n${text}`;
  }

  // Runs scripts one after the other on the desktop build (offscreen), on one
  // data folder; returns the PNG that the last one's `shot FILE` wrote.
  desktopShot(scripts, file) {
    const dir = mkdtempSync(join(tmpdir(), 'mimbelo-desktop-'));
    try {
      for (const [i, script] of [scripts].flat().entries()) {
        const path = join(dir, `${i}.script`);
        writeFileSync(path, script.replaceAll(file, join(dir, 'shot.png')));
        execFileSync(this.desktop, ['--script', path, '--data-dir', join(dir, 'data')],
          { env: { ...process.env, QT_QPA_PLATFORM: 'offscreen' }, stdio: 'pipe' });
      }
      return readFileSync(join(dir, 'shot.png'));
    } finally {
      rmSync(dir, { recursive: true, force: true });
    }
  }

  // The share of pixels that differ by more than `fuzz` (ImageMagick's compare), 0..1.
  async differingShare(a, b, fuzz = '20%') {
    const dir = mkdtempSync(join(tmpdir(), 'mimbelo-compare-'));
    try {
      await writeFile(join(dir, 'a.png'), a);
      await writeFile(join(dir, 'b.png'), b);
      const size = execFileSync('identify', ['-format', '%w %h', join(dir, 'a.png')]).toString().split(' ').map(Number);
      // compare writes its count on standard error and exits 1 when the pictures differ.
      const r = spawnSync('compare', ['-metric', 'AE', '-fuzz', fuzz, join(dir, 'a.png'), join(dir, 'b.png'), join(dir, 'diff.png')]);
      const out = r.stderr.toString().trim();
      if (r.status > 1 || !/^[\d.e+]+$/.test(out)) throw new Error(`compare failed: ${out}`);
      const count = parseFloat(out);
      return count / (size[0] * size[1]);
    } finally {
      rmSync(dir, { recursive: true, force: true });
    }
  }

  async save(name, bytes) {
    await mkdir(this.out, { recursive: true });
    const path = join(this.out, `${this.name}-${name}`);
    await writeFile(path, bytes);
    return path;
  }
}

async function main() {
  const caseDir = join(here, 'cases');
  const all = readdirSync(caseDir).filter((f) => f.endsWith('.mjs')).sort();
  const chosen = options.cases.length ? all.filter((f) => options.cases.includes(basename(f, '.mjs'))) : all;
  const server = await serve(resolve(options.site));
  const base = `http://127.0.0.1:${server.address().port}/`;
  const browser = await Browser.launch();
  let passed = 0, failed = 0;
  try {
    for (const file of chosen) {
      const name = basename(file, '.mjs');
      const page = await browser.newPage();
      // Each case starts on empty storage; within a case, what it saved stays for its reloads.
      await page.send('Storage.clearDataForOrigin', { origin: base.replace(/\/$/, ''), storageTypes: 'all' });
      const t = new Case(name, browser, page, base, resolve(options.out));
      t.desktop = resolve(options.desktop);
      const started = Date.now();
      try {
        const { default: run } = await import(pathToFileURL(join(caseDir, file)).href);
        await run(t);
        ++passed;
        console.log(`ok ${name} (${Date.now() - started} ms)${t.notes.length ? ': ' + t.notes.join('; ') : ''}`);
      } catch (e) {
        ++failed;
        console.log(`FAIL ${name}: ${e instanceof CaseFailed ? e.message : e.stack}`);
        const errors = page.console.filter((l) => /error/i.test(l)).slice(-10);
        if (errors.length) console.log(`  page errors:\n    ${errors.join('\n    ')}`);
      } finally {
        await browser.send('Target.closeTarget', { targetId: page.targetId }).catch(() => {});
      }
    }
  } finally {
    await browser.close().catch((e) => console.warn(`closing the browser: ${e.message}`));
    server.close();
  }
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed || !passed ? 1 : 0);
}

await main();
