// The browser build played in a real Chromium at a phone's size (1080×2400 at 2.625), with touch and
// an emulated motion sensor, driven through the DevTools protocol. Assertions read the game's own
// state (the world's dump through the page's hook), not pixels; screenshots go to the build folder
// (web-screenshots/) for a person to look at.
// Usage: node --test tests/web/   (TARMIRO_WEB_BUILD: the web build folder, build-web by default)
import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { Chromium } from '../../web/chromium.mjs';
import { serve } from '../../web/serve.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const buildDir = resolve(process.env.TARMIRO_WEB_BUILD || join(root, 'build-web'));
const shots = join(buildDir, 'web-screenshots');

// Page-side helpers: the objects of the dump that match, with their place and their fields.
const helpers = `
  window.__objects = (match) => {
    const found = [];
    const walk = (o) => {
      if (o.active && match(o)) found.push(o);
      o.children.forEach(walk);
    };
    const state = tarmiroPage.state();
    if (state) state.objects.forEach(walk);
    return found;
  };
  window.__skater = () => {
    const s = __objects((o) => o.components.some((c) => c.type === 'Skater'))[0];
    return s ? { x: s.position[0], y: s.position[1], z: s.position[2] } : null;
  };
  window.__field = (type, field) => {
    const o = __objects((o) => o.components.some((c) => c.type === type))[0];
    return o ? o.components.find((c) => c.type === type).fields[field] : undefined;
  };
  true`;

describe('the game in a phone browser', () => {
  let server;
  let browser;
  let page;
  const log = [];
  // The first launch asks for consent in the GDPR zone, so that the answer's keeping is seen.
  let address;

  const waitForScene = (name, timeoutMs = 30000) =>
    page.waitFor(`tarmiroPage.state() && tarmiroPage.state().scene === ${JSON.stringify(name)}`, `scene ${name}`,
                 timeoutMs);
  const pointOf = (name, camera = 'Gui Camera') =>
    page.waitFor(`tarmiroPage.screenPoint(${JSON.stringify(name)}, ${JSON.stringify(camera)})`, `${name} on screen`);
  const tapButton = async (name, camera) => page.tap(await pointOf(name, camera));
  const shoot = async (name) => writeFileSync(join(shots, name + '.png'), await page.screenshot());
  const start = async (extra = '') => {
    await page.navigate(address + extra);
    await page.waitFor('window.tarmiroPage && tarmiroPage.running()', 'the first frame', 60000);
    await page.evaluate(helpers);
  };

  before(async () => {
    mkdirSync(shots, { recursive: true });
    server = await serve(buildDir);
    address = `http://127.0.0.1:${server.address().port}/index.html?arg=--consent-zone&arg=gdpr`;
    browser = await Chromium.launch();
    page = await browser.openPhonePage({ log: (line) => log.push(line) });
    // The street gets going within seconds: the rides that look at the controls cannot crash, and the
    // run that ends at an obstacle is played on a page loaded without it.
    await start('&arg=--invulnerable');
  });

  after(async () => {
    if (browser) await browser.close();
    if (server) server.close();
    writeFileSync(join(shots, 'console.log'), log.join('\n') + '\n');
  });

  test('the first launch asks for consent, and its answer leads to the main menu', async () => {
    assert.equal(await page.evaluate('tarmiroPage.state().scene'), 'SceneStartup');
    await pointOf('btn_continue', 'Main Camera');
    await shoot('consent');
    await tapButton('btn_continue', 'Main Camera');
    await waitForScene('SceneMainMenu');
    await pointOf('btn_play');
    await shoot('main-menu');
    // The game knows it runs in a browser, and that the browser is online.
    assert.ok(log.includes('[info] TMRO: QbAds - Running Platform: WebGLPlayer'), 'the platform name');
    assert.ok(!log.some((l) => l.includes('No Internet Connection!')), 'online');
    // The page draws at most 1.6 million pixels, whatever the phone's ratio.
    const [width, height] = await page.evaluate('[canvas.width, canvas.height]');
    assert.ok(width * height <= 1.6e6 * 1.01, `${width}×${height}`);
    assert.ok(width * height >= 1.5e6, `${width}×${height}`);
  });

  test('PLAY opens the tutorial the first time, and tilting the phone passes its tilt lesson', async () => {
    await tapButton('btn_play');
    await waitForScene('SceneTutorial');
    const tiltLesson = 3;
    await page.waitFor(`__field('Tutorial', '_state') === ${tiltLesson}`, 'the tilt lesson');
    await page.frames(30);
    assert.equal(await page.evaluate(`__field('Tutorial', '_state')`), tiltLesson, 'the lesson waits for a tilt');
    await page.tilt(0.3);
    await page.waitFor(`__field('Tutorial', '_state') > ${tiltLesson}`, 'the lesson after tilt');
    await page.tilt(0);
    await shoot('tutorial');
  });

  test('the tutorial is left by SKIP, and PLAY then starts a run through the skater selection', async () => {
    await tapButton('btn_skip');
    await waitForScene('SceneMainMenu');
    await tapButton('btn_play');
    await waitForScene('SceneSkaterSelection');
    await tapButton('btn_play');
    await waitForScene('SceneIngame');
    const from = await page.waitFor('__skater()', 'the skater');
    await page.waitFor(`__skater() && __skater().z > ${from.z + 5}`, 'the skater rolling');
    await shoot('run');
  });

  test('a swipe up makes the skater jump', async () => {
    const height = await page.evaluate('innerHeight');
    const width = await page.evaluate('innerWidth');
    assert.equal(await page.evaluate(`__field('Skater', '_jump')`), false);
    // The jump lasts a fraction of a second: every frame is looked at while the finger moves.
    const jumped = page.evaluate(`new Promise((done) => {
      let frames = 0;
      const look = () => {
        if (__field('Skater', '_jump')) done(true);
        else if (++frames >= 90) done(false);
        else requestAnimationFrame(look);
      };
      requestAnimationFrame(look);
    })`);
    await page.swipe({ x: width / 2, y: height * 0.6 }, { x: width / 2, y: height * 0.35 });
    assert.equal(await jumped, true);
  });

  test('tilting the phone steers the skater into the next lane, and back', async () => {
    await page.tilt(0.5);
    await page.waitFor('__skater() && __skater().x > 1.5', 'the right lane', 10000);
    await shoot('tilted-right');
    await page.tilt(-0.5);
    await page.waitFor('__skater() && __skater().x < -1.5', 'the left lane', 10000);
    await page.tilt(0);
  });

  test('a held arrow key leans the phone as on the desktop', async () => {
    const key = (type) => page.send('Input.dispatchKeyEvent', {
      type, key: 'ArrowRight', code: 'ArrowRight', windowsVirtualKeyCode: 39, nativeVirtualKeyCode: 39,
    });
    await key('keyDown');
    try {
      await page.waitFor('__skater() && __skater().x > 1.5', 'the right lane by the key', 10000);
    } finally {
      await key('keyUp');
    }
  });

  test('the pause button stops the run and RESUME goes on with it', async () => {
    await tapButton('btn_pause');
    await page.waitFor('tarmiroPage.state().timeScale === 0', 'the pause');
    const paused = await page.evaluate('__skater().z');
    await page.frames(20);
    assert.equal(await page.evaluate('__skater().z'), paused);
    await shoot('paused');
    await tapButton('btn_back');
    await page.waitFor('tarmiroPage.state().timeScale > 0', 'the run again');
    await page.waitFor(`__skater().z > ${paused + 1}`, 'the skater rolling again');
  });

  test('in buttons mode, chosen in the pause menu, a held screen button steers', async () => {
    const chooseInPauseMenu = async (button) => {
      await tapButton('btn_pause');
      await page.waitFor('tarmiroPage.state().timeScale === 0', 'the pause');
      await tapButton(button);
      await tapButton('btn_back');
      await page.waitFor('tarmiroPage.state().timeScale > 0', 'the run again');
    };
    await chooseInPauseMenu('btn_inputButtons');
    // Across the street from where the skater is.
    const toLeft = (await page.evaluate('__skater().x')) > 0;
    await page.touch('touchStart', [await pointOf(toLeft ? 'btn_left' : 'btn_right')]);
    try {
      await page.waitFor(toLeft ? '__skater().x < -1.5' : '__skater().x > 1.5', 'the far lane by the button', 10000);
    } finally {
      await page.touch('touchEnd', []);
    }
    await shoot('buttons-mode');
    await chooseInPauseMenu('btn_inputGestures');
  });

  test('a run lost to an obstacle ends in the game over, which puts its coins in the stock', async () => {
    await page.waitFor('tarmiroPage.saved()', 'the data folder stored');
    await start();
    await waitForScene('SceneMainMenu');
    await tapButton('btn_play');
    await page.waitFor(`['SceneTutorial', 'SceneSkaterSelection'].includes(tarmiroPage.state().scene)`, 'a way in');
    if ((await page.evaluate('tarmiroPage.state().scene')) === 'SceneTutorial') {
      await tapButton('btn_skip');
      await waitForScene('SceneMainMenu');
      await tapButton('btn_play');
    }
    await waitForScene('SceneSkaterSelection');
    await tapButton('btn_play');
    await waitForScene('SceneIngame');
    await page.waitFor('__skater()', 'the skater');
    // The phone leans toward the nearest coin ahead, as a player would steer for it, until the
    // skater meets an obstacle; the run's coin count is followed to the end.
    const look = `(() => {
      if (__objects((o) => o.name === 'GuiContinue(Clone)' || o.name === 'GuiGameOver(Clone)').length) return null;
      const s = __skater();
      const ahead = __objects((o) => o.tag === 'Coin' && s && o.position[2] > s.z + 2 && o.position[2] < s.z + 30)
        .sort((a, b) => a.position[2] - b.position[2]);
      return { x: s ? s.x : 0, coin: ahead.length ? ahead[0].position[0] : null, run: __field('Game', '_coinsCount') };
    })()`;
    let run = 0;
    for (const until = Date.now() + 90000; Date.now() < until;) {
      const seen = await page.evaluate(look);
      if (!seen) break;
      run = seen.run ?? run;
      await page.tilt(seen.coin === null ? 0 : Math.max(-0.45, Math.min(0.45, (seen.coin - seen.x) * 0.3)));
      await page.frames(3);
    }
    await page.tilt(0);
    const coins = { run };
    if (await page.evaluate(`__objects((o) => o.name === 'GuiContinue(Clone)').length > 0`)) {
      await shoot('continue-offer');
      await tapButton('btn_skip');
    }
    await page.waitFor(`__objects((o) => o.name === 'GuiGameOver(Clone)').length > 0`, 'the game over');
    await page.waitFor('tarmiroPage.saved()', 'the inventory stored');
    await shoot('game-over');
    const inventory = await page.evaluate(`Module.FS.readFile('/data/inventory.json', { encoding: 'utf8' })`);
    log.push('inventory after the run (' + coins.run + ' coins): ' + inventory);
    assert.ok(coins.run > 0, 'the run collected coins');
    assert.equal(JSON.parse(inventory).Currencies.coin.Stock, String(coins.run));
  });

  test('a reload keeps the coins and the consent answer', async () => {
    // What the data folder holds, as the game wrote it, once the browser has stored all of it.
    const folder = `(() => {
      const FS = Module.FS, files = {};
      for (const name of FS.readdir('/data')) {
        if (name !== '.' && name !== '..' && FS.isFile(FS.stat('/data/' + name).mode))
          files[name] = FS.readFile('/data/' + name, { encoding: 'utf8' });
      }
      return files;
    })()`;
    await page.waitFor('tarmiroPage.saved()', 'the data folder stored');
    const before = await page.evaluate(folder);
    assert.ok(before['preferences.json'], Object.keys(before).join(', '));
    assert.match(before['preferences.json'], /"Consent_value"/);
    await page.reload();
    await page.waitFor('window.tarmiroPage && tarmiroPage.running()', 'the first frame again', 60000);
    await page.evaluate(helpers);
    // No consent dialog this time: the stored answer stands.
    await waitForScene('SceneMainMenu');
    const afterReload = await page.evaluate(folder);
    for (const [name, text] of Object.entries(before)) assert.equal(afterReload[name], text, name);
    assert.ok(Number(JSON.parse(afterReload['inventory.json']).Currencies.coin.Stock) > 0, 'the coins are back');
    assert.ok(!log.slice(-200).some((l) => l.includes('could not')), 'no storage faults');
    await shoot('after-reload');
  });

  test('the canvas fills phones of other shapes, drawing at most the capped pixels', async () => {
    // 9:16, 9:20 and 3:4, each at its own pixel ratio.
    const shapes = [
      { name: '9x16', width: 360, height: 640, ratio: 3 },
      { name: '9x20', width: 393, height: 873, ratio: 2.75 },
      { name: '3x4', width: 600, height: 800, ratio: 2 },
    ];
    for (const { name, width, height, ratio } of shapes) {
      await page.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: ratio, mobile: true });
      await page.frames(10);
      const [canvasWidth, canvasHeight, cssWidth, cssHeight] =
        await page.evaluate('[canvas.width, canvas.height, canvas.clientWidth, canvas.clientHeight]');
      assert.deepEqual([cssWidth, cssHeight], [width, height], name);
      assert.ok(canvasWidth * canvasHeight <= 1.6e6 * 1.01, `${name}: ${canvasWidth}×${canvasHeight}`);
      assert.ok(Math.abs(canvasWidth / canvasHeight - width / height) < 0.01, `${name}: ${canvasWidth}×${canvasHeight}`);
      await shoot('main-menu-' + name);
    }
  });
});

describe('a phone without a motion sensor', () => {
  test('a finger drawn sideways and held there leans the phone, and lifting it sets it upright', async () => {
    const server = await serve(buildDir);
    const browser = await Chromium.launch();
    const log = [];
    try {
      const page = await browser.openPhonePage({ sensor: false, log: (line) => log.push(line) });
      await page.navigate(`http://127.0.0.1:${server.address().port}/index.html?arg=--scene&arg=SceneIngame`);
      await page.waitFor('window.tarmiroPage && tarmiroPage.running()', 'the first frame', 60000);
      await page.evaluate(helpers);
      await page.waitFor('__skater()', 'the skater');
      assert.equal(await page.evaluate('tarmiroPage.sensorAnswered'), false);
      const width = await page.evaluate('innerWidth');
      const height = await page.evaluate('innerHeight');
      // A quarter of the screen's width to the right leans it all the way, and the finger stays.
      const from = { x: width * 0.4, y: height * 0.5 };
      await page.touch('touchStart', [from]);
      for (let i = 1; i <= 5; ++i) {
        await page.frames(1);
        await page.touch('touchMove', [{ x: from.x + (width * 0.3 * i) / 5, y: from.y }]);
      }
      await page.waitFor('__skater().x > 1.5', 'the right lane by the finger', 10000);
      await page.touch('touchEnd', []);
      assert.deepEqual(await page.evaluate('Module.tiltReading.map((v) => v + 0)'), [0, 0, 9.81]);
    } finally {
      writeFileSync(join(shots, 'console-no-sensor.log'), log.join('\n') + '\n');
      await browser.close();
      server.close();
    }
  });
});
