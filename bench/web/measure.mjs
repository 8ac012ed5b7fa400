// The browser build's figures: download sizes (raw and gzip), the first frame on localhost, frames
// per second in software WebGL at a phone's size at pixel ratios 1 and 2.625, and the cost of a
// headless frame under Node against the native build's on the same run.
// Usage: node bench/web/measure.mjs [WEB_BUILD [NATIVE_BINARY]]   (build-web, build/tarmiro)
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';

import { Chromium } from '../../web/chromium.mjs';
import { serve } from '../../web/serve.mjs';

const buildDir = resolve(process.argv[2] || 'build-web');
const nativeBinary = resolve(process.argv[3] || 'build/tarmiro');
const mb = (bytes) => (bytes / 1e6).toFixed(2) + ' MB';

console.log('Download (raw / gzip -9):');
let raw = 0, packed = 0;
for (const file of ['index.html', 'tarmiro-page.js', 'tarmiro.js', 'tarmiro.wasm', 'tarmiro.data']) {
  const bytes = readFileSync(join(buildDir, file));
  const gz = gzipSync(bytes, { level: 9 }).length;
  raw += bytes.length;
  packed += gz;
  console.log(`  ${file.padEnd(16)} ${mb(bytes.length).padStart(9)} / ${mb(gz).padStart(9)}`);
}
console.log(`  ${'all'.padEnd(16)} ${mb(raw).padStart(9)} / ${mb(packed).padStart(9)}`);

// A run the bot plays without falling, so that every second of it is a second of riding.
const runArguments = ['--scene', 'SceneIngame', '--autoplay', '--invulnerable', '--seed', '7'];
const server = await serve(buildDir);
const address = `http://127.0.0.1:${server.address().port}/index.html?` +
  runArguments.map((a) => 'arg=' + encodeURIComponent(a)).join('&');
console.log('Chromium, software WebGL (SwiftShader), 411×914 CSS pixels, a run played by the bot:');
for (const ratio of [1, 2.625]) {
  const browser = await Chromium.launch();
  try {
    const page = await browser.openPhonePage({ ratio });
    await page.navigate(address);
    await page.waitFor('window.tarmiroPage && tarmiroPage.running()', 'the first frame', 60000);
    const firstFrame = await page.evaluate('tarmiroPage.firstFrameMs');
    const canvas = await page.evaluate('[canvas.width, canvas.height]');
    await new Promise((done) => setTimeout(done, 2000));  // past the start's shader and clip work
    const fps = await page.evaluate(`new Promise((done) => {
      let frames = 0; const from = performance.now();
      const count = () => { ++frames; if (performance.now() - from < 5000) requestAnimationFrame(count);
                            else done(frames * 1000 / (performance.now() - from)); };
      requestAnimationFrame(count);
    })`);
    console.log(`  ratio ${ratio}: canvas ${canvas[0]}×${canvas[1]} (${(canvas[0] * canvas[1] / 1e6).toFixed(2)} Mpx), ` +
                `first frame ${firstFrame} ms, ${fps.toFixed(1)} frames per second`);
  } finally {
    await browser.close();
  }
}
server.close();

// The same headless run, 3600 steps, native and under Node: the mean cost of a step.
const scratch = mkdtempSync(join(tmpdir(), 'tarmiro-web-bench-'));
const headless = ['--headless', ...runArguments, '--frames', '3600'];
const stats = (command, args, name) => {
  const file = join(scratch, name);
  // The web build reads its packed assets from the folder it runs in.
  execFileSync(command, [...args, ...headless, '--data-dir', join(scratch, name + '-data'), '--stats', file],
               { stdio: 'ignore', cwd: buildDir });
  return JSON.parse(readFileSync(file, 'utf8'));
};
try {
  const native = statSync(nativeBinary, { throwIfNoEntry: false }) ? stats(nativeBinary, [], 'native.json') : null;
  const web = stats(process.execPath, ['--no-experimental-fetch', 'tarmiro.js'], 'web.json');
  console.log('Headless, 3600 steps of that run, mean / median ms per step:');
  const line = (name, s) => console.log(`  ${name.padEnd(7)} ${s.frameMs.total.mean.toFixed(3)} / ` +
                                        `${s.frameMs.total.median.toFixed(3)}  (${s.wallSeconds.toFixed(2)} s)`);
  if (native) line('native', native);
  line('web', web);
  if (native) console.log(`  web / native: ${(web.frameMs.total.mean / native.frameMs.total.mean).toFixed(2)}×`);
  console.log(`  final state hash: ${native ? 'native ' + native.stateHash + ', ' : ''}web ${web.stateHash}`);
} finally {
  rmSync(scratch, { recursive: true, force: true });
}
