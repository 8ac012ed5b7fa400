// Debian's Chromium, headless, driven through the DevTools protocol over a pipe (no port, no
// package): a page at a phone's metrics with touch, and the motion sensor under our control.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

// The browser: CHROMIUM if set, else chromium on PATH.
export function chromiumPath() {
  return process.env.CHROMIUM || 'chromium';
}

export class Chromium {
  static async launch({ extraFlags = [] } = {}) {
    const profile = mkdtempSync(join(tmpdir(), 'tarmiro-chromium-'));
    const flags = [
      '--headless=new', '--remote-debugging-pipe', `--user-data-dir=${profile}`,
      // WebGL 2 in software, the same on every machine.
      '--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
      // A closed network refuses Chromium's own connections; it need make none.
      '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--disable-quic', '--autoplay-policy=no-user-gesture-required',
      // Frames keep coming in a page nobody looks at.
      '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
      ...extraFlags,
    ];
    // Chromium's sandbox cannot start as root; a user's run keeps it.
    if (process.getuid?.() === 0) flags.push('--no-sandbox');
    const child = spawn(chromiumPath(), flags, { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
    const browser = new Chromium(child, profile);
    child.stderr.on('data', (d) => { browser.stderr += d; });
    return browser;
  }

  constructor(child, profile) {
    this.child = child;
    this.profile = profile;
    this.stderr = '';
    this.nextId = 1;
    this.waiting = new Map();
    this.listeners = [];
    let buffered = '';
    child.stdio[4].on('data', (chunk) => {
      buffered += chunk.toString('utf8');
      let end;
      while ((end = buffered.indexOf('\0')) >= 0) {
        const message = JSON.parse(buffered.slice(0, end));
        buffered = buffered.slice(end + 1);
        this.receive(message);
      }
    });
    this.exited = new Promise((done) => child.on('exit', done));
  }

  receive(message) {
    if (message.id && this.waiting.has(message.id)) {
      const { resolve, reject, method } = this.waiting.get(message.id);
      this.waiting.delete(message.id);
      if (message.error) reject(new Error(`${method}: ${message.error.message}`));
      else resolve(message.result);
      return;
    }
    for (const listen of this.listeners) listen(message);
  }

  send(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    this.child.stdio[3].write(JSON.stringify(message) + '\0');
    return new Promise((resolve, reject) => this.waiting.set(id, { resolve, reject, method }));
  }

  on(listen) {
    this.listeners.push(listen);
  }

  // A new tab, at a phone's size and pixel ratio, with touch; the page's console goes to `log`.
  // Without `sensor` the phone has no motion sensor at all.
  async openPhonePage({ width = 411, height = 914, ratio = 2.625, sensor = true, log = () => {} } = {}) {
    const { targetId } = await this.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await this.send('Target.attachToTarget', { targetId, flatten: true });
    const page = new PhonePage(this, sessionId);
    this.on((m) => {
      if (m.sessionId !== sessionId) return;
      if (m.method === 'Runtime.consoleAPICalled') log(m.params.args.map((a) => a.value ?? a.description).join(' '));
      if (m.method === 'Runtime.exceptionThrown') log('exception: ' + m.params.exceptionDetails.text);
    });
    await page.send('Runtime.enable');
    await page.send('Page.enable');
    await page.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: ratio, mobile: true });
    await page.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
    // A phone at rest, held upright; the tests lean it with tilt().
    if (sensor) {
      for (const type of ['accelerometer', 'linear-acceleration', 'gyroscope']) {
        await page.send('Emulation.setSensorOverrideEnabled', { enabled: true, type });
      }
      await page.tilt(0);
    } else {
      for (const type of ['accelerometer', 'linear-acceleration', 'gyroscope']) {
        await page.send('Emulation.setSensorOverrideEnabled', { enabled: true, type, metadata: { available: false } });
      }
    }
    return page;
  }

  async close() {
    try {
      await Promise.race([this.send('Browser.close'), new Promise((done) => setTimeout(done, 2000))]);
    } catch {
      // already gone
    }
    this.child.kill();
    await this.exited;
    // Chromium's helper processes may still be writing into the profile for a moment.
    for (let attempt = 0; ; ++attempt) {
      try {
        rmSync(this.profile, { recursive: true, force: true });
        return;
      } catch (error) {
        if (attempt >= 30) {
          console.warn(`chromium: left ${this.profile} behind: ${error.message}`);
          return;
        }
        await new Promise((done) => setTimeout(done, 100));
      }
    }
  }
}

export class PhonePage {
  constructor(browser, sessionId) {
    this.browser = browser;
    this.sessionId = sessionId;
  }

  send(method, params = {}) {
    return this.browser.send(method, params, this.sessionId);
  }

  async navigate(url) {
    await this.send('Page.navigate', { url });
  }

  async reload() {
    await this.send('Page.reload', { ignoreCache: false });
  }

  // The value of a page expression (JSON-serialisable).
  async evaluate(expression) {
    const { result, exceptionDetails } = await this.send('Runtime.evaluate', {
      expression, returnByValue: true, awaitPromise: true,
    });
    if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.exception?.description ?? exceptionDetails.text}`);
    return result.value;
  }

  // Waits until the expression is truthy, polling every 50 ms, and returns its value.
  async waitFor(expression, what, timeoutMs = 30000) {
    const until = Date.now() + timeoutMs;
    for (;;) {
      const value = await this.evaluate(expression).catch(() => undefined);
      if (value) return value;
      if (Date.now() > until) throw new Error(`timed out waiting for ${what} (${expression})`);
      await new Promise((done) => setTimeout(done, 50));
    }
  }

  // Leans the phone sideways by `g` (the share of gravity along its x axis: +0.5 is the right
  // edge down far enough to steer right at full), as the motion sensor reports it.
  async tilt(g) {
    const x = -g * 9.81;
    const z = Math.sqrt(Math.max(0, 9.81 * 9.81 - x * x));
    await this.send('Emulation.setSensorOverrideReadings', { type: 'accelerometer', reading: { xyz: { x, y: 0, z } } });
    await this.send('Emulation.setSensorOverrideReadings', { type: 'linear-acceleration', reading: { xyz: { x: 0, y: 0, z: 0 } } });
    await this.send('Emulation.setSensorOverrideReadings', { type: 'gyroscope', reading: { xyz: { x: 0, y: 0, z: 0 } } });
  }

  // Fingers down, moved or lifted: the points still down after the event.
  async touch(type, points) {
    await this.send('Input.dispatchTouchEvent', { type, touchPoints: points.map((p) => ({ x: p.x, y: p.y, id: 1 })) });
  }

  async tap(at) {
    await this.touch('touchStart', [at]);
    await this.frames(2);
    await this.touch('touchEnd', []);
  }

  // A finger drawn from `from` to `to` over a few frames.
  async swipe(from, to, steps = 6) {
    await this.touch('touchStart', [from]);
    for (let i = 1; i <= steps; ++i) {
      await this.frames(1);
      await this.touch('touchMove', [{ x: from.x + (to.x - from.x) * i / steps, y: from.y + (to.y - from.y) * i / steps }]);
    }
    await this.frames(1);
    await this.touch('touchEnd', []);
  }

  // Waits for `n` of the page's animation frames.
  async frames(n) {
    await this.evaluate(`new Promise((done) => { let left = ${n}; const next = () => (--left <= 0 ? done(true) : requestAnimationFrame(next)); requestAnimationFrame(next); })`);
  }

  async screenshot() {
    const { data } = await this.send('Page.captureScreenshot', { format: 'png' });
    return Buffer.from(data, 'base64');
  }
}
