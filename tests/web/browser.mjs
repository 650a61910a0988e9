// Debian's headless Chromium driven over the DevTools protocol through a pipe
// (--remote-debugging-pipe), in real time: one page at a phone's size with its
// pixel ratio and touch, its console collected.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

export const PHONE = { width: 412, height: 915, deviceScaleFactor: 2.625, mobile: true };

export class Browser {
  static async launch({ binary = process.env.CHROMIUM || '/usr/bin/chromium' } = {}) {
    const profile = mkdtempSync(join(tmpdir(), 'mimbelo-chromium-'));
    const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--disable-extensions', '--mute-audio',
      `--user-data-dir=${profile}`, '--remote-debugging-pipe', 'about:blank'];
    if (process.getuid && process.getuid() === 0) args.unshift('--no-sandbox');
    const child = spawn(binary, args, { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
    const browser = new Browser(child, profile);
    await browser.send('Target.setDiscoverTargets', { discover: true });
    return browser;
  }

  constructor(child, profile) {
    this.child = child;
    this.profile = profile;
    this.nextId = 1;
    this.waiting = new Map();
    this.listeners = [];
    this.stderr = '';
    child.stderr.on('data', (d) => { this.stderr = (this.stderr + d).slice(-20000); });
    // A pipe closed by the ending browser is no error of the run's.
    for (const stream of [child.stderr, child.stdio[3], child.stdio[4]]) stream.on('error', () => {});
    let buffer = '';
    child.stdio[4].on('data', (chunk) => {
      buffer += chunk.toString('utf8');
      let end;
      while ((end = buffer.indexOf('\0')) >= 0) {
        const message = JSON.parse(buffer.slice(0, end));
        buffer = buffer.slice(end + 1);
        if (message.id && this.waiting.has(message.id)) {
          const { resolve, reject } = this.waiting.get(message.id);
          this.waiting.delete(message.id);
          if (message.error) reject(new Error(`${message.error.message} ${message.error.data || ''}`));
          else resolve(message.result);
        } else if (message.method) {
          for (const l of this.listeners) l(message);
        }
      }
    });
    this.exited = new Promise((resolve) => child.on('exit', resolve));
  }

  send(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      this.waiting.set(id, { resolve, reject });
      this.child.stdio[3].write(JSON.stringify(message) + '\0');
    });
  }

  on(listener) { this.listeners.push(listener); }

  async newPage(metrics = PHONE) {
    const { targetId } = await this.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await this.send('Target.attachToTarget', { targetId, flatten: true });
    const page = new Page(this, sessionId, targetId);
    await page.send('Runtime.enable');
    await page.send('Page.enable');
    await page.send('Log.enable');
    await page.send('Network.enable');
    await page.send('Emulation.setDeviceMetricsOverride', metrics);
    await page.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
    return page;
  }

  // Ends the browser and removes its profile. Chromium's helper processes may
  // still write into the profile after the browser itself has exited, so the
  // removal is tried again for a while; a profile left behind in the temporary
  // folder is reported, never thrown: clean-up does not fail a run.
  async close() {
    try { await Promise.race([this.send('Browser.close'), new Promise((r) => setTimeout(r, 5000))]); } catch { /* gone */ }
    if (this.child.exitCode === null && this.child.signalCode === null) {
      const ended = await Promise.race([this.exited.then(() => true), new Promise((r) => setTimeout(() => r(false), 5000))]);
      if (!ended) this.child.kill('SIGKILL');
    }
    await this.exited;
    for (let attempt = 0; ; ++attempt) {
      try {
        rmSync(this.profile, { recursive: true, force: true });
        return;
      } catch (e) {
        if (attempt >= 50) {
          console.warn(`browser profile ${this.profile} left behind: ${e.code || e.message}`);
          return;
        }
        await new Promise((r) => setTimeout(r, 200));
      }
    }
  }
}

export class Page {
  constructor(browser, sessionId, targetId) {
    this.browser = browser;
    this.sessionId = sessionId;
    this.targetId = targetId;
    this.console = [];      // every console line and page error, in order
    this.waiters = [];
    browser.on((m) => {
      if (m.sessionId !== sessionId) return;
      let line = null;
      if (m.method === 'Runtime.consoleAPICalled')
        line = m.params.args.map((a) => (a.value !== undefined ? String(a.value) : a.description || '')).join(' ');
      else if (m.method === 'Runtime.exceptionThrown')
        line = `page error: ${m.params.exceptionDetails.exception?.description || m.params.exceptionDetails.text}`;
      else if (m.method === 'Log.entryAdded' && m.params.entry.level === 'error')
        line = `browser error: ${m.params.entry.text} ${m.params.entry.url || ''}`;
      if (line === null) return;
      this.console.push(line);
      for (const w of [...this.waiters]) w();
    });
  }

  send(method, params = {}) { return this.browser.send(method, params, this.sessionId); }

  // Waits (in real time, up to `ms`) until a console line since `from` matches; returns it.
  waitForLine(pattern, { from = 0, ms = 60000 } = {}) {
    return new Promise((resolve, reject) => {
      const check = () => {
        const i = this.console.findIndex((l, n) => n >= from && pattern.test(l));
        if (i < 0) return false;
        cleanup();
        resolve(this.console[i]);
        return true;
      };
      const timer = setTimeout(() => {
        cleanup();
        reject(new Error(`no console line like ${pattern} within ${ms} ms; last lines:\n  ${this.console.slice(-15).join('\n  ')}`));
      }, ms);
      const cleanup = () => { clearTimeout(timer); this.waiters = this.waiters.filter((w) => w !== check); };
      this.waiters.push(check);
      check();
    });
  }

  async goto(url) {
    await this.send('Page.navigate', { url });
  }

  async evaluate(expression) {
    const r = await this.send('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true });
    if (r.exceptionDetails) throw new Error(`evaluate failed: ${r.exceptionDetails.exception?.description || r.exceptionDetails.text}`);
    return r.result.value;
  }

  // A finger on the page (CSS pixels), as the phone's touch screen gives it:
  // down at the first point, through the others a frame apart, up at the last.
  async touchPath(points, { frameMs = 16 } = {}) {
    const at = ([x, y]) => [{ x, y, id: 1, radiusX: 4, radiusY: 4, force: 1 }];
    await this.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: at(points[0]) });
    for (const p of points.slice(1)) {
      await new Promise((r) => setTimeout(r, frameMs));
      await this.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: at(p) });
    }
    await this.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }

  tap(x, y) { return this.touchPath([[x, y]]); }

  // From (x1, y1) to (x2, y2) in `steps` moves.
  drag(x1, y1, x2, y2, { steps = 10, frameMs = 16 } = {}) {
    const points = [];
    for (let i = 0; i <= steps; ++i) points.push([x1 + ((x2 - x1) * i) / steps, y1 + ((y2 - y1) * i) / steps]);
    return this.touchPath(points, { frameMs });
  }

  // The page as a PNG (Buffer), at the device's pixels.
  async screenshot() {
    const { data } = await this.send('Page.captureScreenshot', { format: 'png' });
    return Buffer.from(data, 'base64');
  }
}
