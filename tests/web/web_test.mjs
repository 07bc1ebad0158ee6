// Browser test of the web build: serves build/web/ on 127.0.0.1, opens the page in Debian's chromium
// (headless, a phone's touch viewport), waits for the title, taps Start, goes through the hall into
// level 1, plays its guide and a few shots by touch, reloads and checks that the progress was kept.
//
//   node tests/web/web_test.mjs [build/web]       (MC_WEB_SHOTS=dir keeps screenshots there)
//
// It prints what it measured (download, time to the first frame, frames per second in the level);
// those are figures to read, not pass marks.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const webDir = path.resolve(process.argv[2] || path.join(here, '../../build/web'));
const shotsDir = process.env.MC_WEB_SHOTS || '';
const browserPath = process.env.MC_CHROMIUM || '/usr/bin/chromium';
const viewport = { width: 390, height: 844 };
const dpr = Number(process.env.MC_WEB_DPR || 3);  // a phone's pixel ratio
const refW = 640, refH = 1136;

function fail(msg) {
  console.error('web test: FAIL: ' + msg);
  process.exitCode = 1;
  throw new Error(msg);
}
function check(cond, msg) {
  if (!cond) fail(msg);
  console.log('web test: ok: ' + msg);
}

// A static server as a phone would meet one: gzip for what the browser accepts gzipped.
const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.png': 'image/png' };
const sent = {};
function serve() {
  const cache = new Map();
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    let rel = decodeURIComponent(url.pathname);
    if (rel.endsWith('/')) rel += 'index.html';
    const file = path.join(webDir, path.normalize(rel));
    if (!file.startsWith(webDir) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404);
      res.end();
      return;
    }
    let body = fs.readFileSync(file);
    const headers = { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                      'Cache-Control': 'no-cache' };
    if (/\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
      if (!cache.has(file)) cache.set(file, zlib.gzipSync(body, { level: 9 }));
      body = cache.get(file);
      headers['Content-Encoding'] = 'gzip';
    }
    headers['Content-Length'] = body.length;
    sent[path.basename(file)] = body.length;
    res.writeHead(200, headers);
    res.end(body);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// Reference-screen point (origin bottom left, as the game's scripts give it) to a page point: the
// canvas fills the viewport and the game letterboxes its 640 x 1136 screen in it.
function toPage(x, y) {
  const s = Math.min(viewport.width / refW, viewport.height / refH);
  const ox = (viewport.width - refW * s) / 2, oy = (viewport.height - refH * s) / 2;
  return { x: ox + x * s, y: oy + (refH - y) * s };
}

async function tap(page, x, y, pause = 900) {
  const p = toPage(x, y);
  await page.touchscreen.tap(p.x, p.y);
  await page.waitForTimeout(pause);
}

// Device pixels, and a copy at CSS pixels (name-small.png) small enough for the docs.
async function shot(page, name) {
  if (!shotsDir) return;
  fs.mkdirSync(shotsDir, { recursive: true });
  await page.screenshot({ path: path.join(shotsDir, name + '.png') });
  await page.screenshot({ path: path.join(shotsDir, name + '-small.png'), scale: 'css' });
  console.log('web test: screenshot ' + path.join(shotsDir, name + '.png'));
}

const record = (page) => page.evaluate(() => {
  const s = Module.ccall('mc_record_json', 'string', [], []);
  return s ? JSON.parse(s) : null;
});
const scene = (page) => page.evaluate(() => Module.mcScene || '');
async function waitScene(page, name, timeout = 20000) {
  await page.waitForFunction((n) => window.Module && Module.mcScene === n, name, { timeout })
    .catch(() => fail('the ' + name + ' scene did not come (scene: ' + name + ')'));
}

async function main() {
  for (const f of ['index.html', 'index.js', 'index.wasm', 'index.data'])
    if (!fs.existsSync(path.join(webDir, f))) fail(path.join(webDir, f) + ' is missing (run scripts/web.sh)');
  const server = await serve();
  const base = 'http://127.0.0.1:' + server.address().port + '/';
  const browser = await chromium.launch({
    executablePath: browserPath,
    headless: true,
    // Playwright lets pages play sound without a touch by default; a phone does not.
    ignoreDefaultArgs: ['--autoplay-policy=no-user-gesture-required'],
    args: ['--autoplay-policy=user-gesture-required', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
           '--no-sandbox'],
  });
  const errors = [];
  let fps = 0, gameMs = 0;
  try {
    const context = await browser.newContext({ viewport, deviceScaleFactor: dpr, isMobile: true, hasTouch: true,
                                               locale: 'en-US' });
    const page = await context.newPage();
    page.on('pageerror', (e) => errors.push(String(e)));
    page.on('console', (m) => { if (process.env.MC_WEB_VERBOSE) console.log('page: ' + m.text().slice(0, 300)); });

    // Title: the load screen, then the first frame.
    const t0 = Date.now();
    await page.goto(base);
    await waitScene(page, 'Title', 30000);
    const firstFrame = await page.evaluate(() => Module.mcFirstFrameMs);
    console.log('web test: first frame of the title after ' + (firstFrame / 1000).toFixed(2) + ' s (' +
                ((Date.now() - t0) / 1000).toFixed(2) + ' s wall)');
    const download = Object.values(sent).reduce((a, b) => a + b, 0);
    console.log('web test: download ' + (download / 1048576).toFixed(2) + ' MB gzip (' +
                Object.entries(sent).map(([f, n]) => f + ' ' + (n / 1048576).toFixed(2)).join(', ') + ')');
    // Crisp: the canvas has the device's pixels, not the CSS pixels.
    const canvas = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      return { w: c.width, h: c.height, cw: c.clientWidth, ch: c.clientHeight };
    });
    check(canvas.cw === viewport.width && canvas.ch === viewport.height, 'the canvas fills the window (' +
          canvas.cw + ' x ' + canvas.ch + ')');
    // Crisp: the canvas has device pixels up to one per pixel of the game's 640 x 1136 screen, so the
    // page never stretches it.
    const s = Math.min(viewport.width / refW, viewport.height / refH);
    const ratio = Math.min(dpr, Math.max(1, 1 / s));
    check(Math.abs(canvas.w - viewport.width * ratio) <= 1 && Math.abs(canvas.h - viewport.height * ratio) <= 1,
          'the canvas draws ' + ratio.toFixed(2) + ' pixels per CSS pixel (' + canvas.w + ' x ' + canvas.h + ')');
    await page.waitForTimeout(1500);
    await shot(page, 'title');
    const fresh = await record(page);
    check(fresh && fresh.currentHeart === 30 && !fresh.dailyRewardTaken, 'a first visit starts a fresh record');
    // A headless browser lets sound play at once; a phone holds it until a touch. Hold it here too.
    check(await page.evaluate(async () => {
      const ctx = Module.SDL2 && Module.SDL2.audioContext;
      if (!ctx) return false;
      await ctx.suspend();
      return ctx.state === 'suspended';
    }), 'the game opened its sound device; sound held as a phone holds it before a touch');

    // Start, then the hall's first-day reward, its close, the piggy bank's close.
    await tap(page, 320, 250, 1200);
    await waitScene(page, 'Hall');
    check(await page.evaluate(() => Module.SDL2.audioContext.state === 'running'), 'sound starts on the first touch');
    await page.waitForTimeout(1000);
    await shot(page, 'hall-reward');
    await tap(page, 320, 223);
    await tap(page, 320, 361);
    await tap(page, 320, 361, 1500);
    await shot(page, 'hall');
    // Adventure, level 1 on the map, Start on the level screen.
    await tap(page, 320, 741, 1500);
    await tap(page, 250, 424, 1500);
    await tap(page, 320, 363);
    await waitScene(page, 'Game');
    const inLevel = await record(page);
    check(inLevel.currentLevel === 1 && inLevel.currentHeart === 25 && inLevel.dailyRewardTaken,
          'level 1 started: 5 lives spent, the reward taken (' + JSON.stringify(inLevel) + ')');

    // The guide stops the chain and waits for its button over the shooter.
    await page.waitForTimeout(4500);
    await shot(page, 'guide');
    const levelState = () => page.evaluate(() => {
      const s = Module.ccall('mc_level_json', 'string', [], []);
      return s ? JSON.parse(s) : null;
    });
    const before = await levelState();
    check(before && before.GameState === 'Ready', 'the guide holds the level (' + (before && before.GameState) + ')');
    await tap(page, 320, 568, 1200);
    const after = await levelState();
    check(after.GameState === 'Running', 'a tap on the guide\'s button lets the level run');
    // A few shots by touch at the chain, then a moment of play to measure the frame rate.
    for (const [x, y] of [[200, 900], [460, 880], [120, 700], [520, 640], [320, 960], [160, 420]])
      await tap(page, x, y, 700);
    const f0 = await page.evaluate(() => [Module.mcFrames, performance.now(), Module.mcFrameMs]);
    await page.waitForTimeout(5000);
    const f1 = await page.evaluate(() => [Module.mcFrames, performance.now(), Module.mcFrameMs]);
    fps = (f1[0] - f0[0]) / ((f1[1] - f0[1]) / 1000);
    gameMs = (f1[2] - f0[2]) / (f1[0] - f0[0]);
    console.log('web test: ' + fps.toFixed(1) + ' frames per second in level 1 (' + canvas.w + ' x ' + canvas.h +
                ' canvas), ' + gameMs.toFixed(2) + ' ms of game code a frame');
    await shot(page, 'level');
    const played = await levelState();
    check(await scene(page) === 'Game' && played.GameState === 'Running',
          'still in the level after the shots (score ' + played.score + ', ' + played.balls.length + ' balls on the track)');

    // A phone puts the page in the background before it closes it: the game saves and the save
    // reaches IndexedDB. (The record was also written when the level began.)
    await page.waitForFunction(() => Module.mcSaveFlushes > 0 && !Module.mcSyncing, null, { timeout: 10000 })
      .catch(() => fail('the save never reached IndexedDB'));
    const flushes = await page.evaluate(() => Module.mcSaveFlushes);
    const setHidden = (hidden) => page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    await setHidden(true);
    await page.waitForFunction((n) => Module.mcSaveFlushes > n && !Module.mcSyncing, flushes, { timeout: 10000 })
      .catch(() => fail('a hidden page did not save'));
    console.log('web test: ok: a hidden page saves to IndexedDB');
    await setHidden(false);
    await page.reload();
    await waitScene(page, 'Title', 30000);
    const again = await record(page);
    check(again && again.dailyRewardTaken && again.currentHeart < 30 && again.currentMoney === inLevel.currentMoney,
          'the progress is kept over a reload (' + JSON.stringify(again) + ')');
    await tap(page, 320, 250, 1500);
    await waitScene(page, 'Hall');
    check(again.language === 'English', 'the language is the browser\'s (en-US: ' + again.language + ')');

    // Another browser, another language: a desktop one, landscape, with a mouse.
    const wide = { width: 1280, height: 800 };
    const ru = await browser.newContext({ viewport: wide, deviceScaleFactor: 1, locale: 'ru-RU' });
    const ruPage = await ru.newPage();
    ruPage.on('pageerror', (e) => errors.push(String(e)));
    await ruPage.goto(base);
    await waitScene(ruPage, 'Title', 30000);
    const ruRecord = await record(ruPage);
    check(ruRecord.language === 'Russian' && ruRecord.currentHeart === 30,
          'a Russian desktop browser gets Russian and its own fresh record (' + JSON.stringify(ruRecord) + ')');
    // The portrait screen stands in the middle of the wide window; a click works as a tap.
    const ws = wide.height / refH;
    await ruPage.mouse.click((wide.width - refW * ws) / 2 + 320 * ws, (refH - 250) * ws);
    await waitScene(ruPage, 'Hall');
    console.log('web test: ok: a mouse click on Start opens the hall');
    await ruPage.waitForTimeout(1500);
    await shot(ruPage, 'hall-ru-desktop');
    await ru.close();
    check(errors.length === 0, 'no errors on the page' + (errors.length ? ': ' + errors.join('; ') : ''));
    if (shotsDir)
      fs.writeFileSync(path.join(shotsDir, 'figures.json'),
                       JSON.stringify({ firstFrameMs: firstFrame, downloadBytes: download, files: sent, fps, gameMs }, null, 2));
  } finally {
    await browser.close();
    server.close();
  }
}

main().then(() => {
  if (!process.exitCode) console.log('web test: passed');
}, (e) => {
  console.error('web test: ' + (e && e.stack || e));
  process.exitCode = 1;
});
