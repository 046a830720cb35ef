// Plays the page on a phone and offline, in headless Chromium with a phone's screen (390 x 844
// CSS pixels, three device pixels each, touch on):
//   1. the picture fills the screen's width at 4:3, smoothly scaled, the canvas still 640 x 480;
//      the line saying the sound waits is there until the first tap, gone after it;
//   2. the mouse at CSS pixels of a table lands on the game pixel under each (a scale of 0.6);
//   3. a new game started, saved into slot 1 and a half month planned and run with taps and one
//      long press (the right click that takes the plan back to the top panel): the half month must
//      run the plan's six activities in order;
//   4. turned to landscape and back: the picture follows, the game's frame still shown;
//   5. offline: the site's server stopped and the browser offline, the page loaded again from its
//      service worker, slot 1 loaded from the start menu and the main screen reached;
//   6. a new build of the site: its worker replaces the cached files at the next start.
//   node phone_and_offline.js OUTDIR SITE REPO
// SITE is the built site (copied: the copy is served, by this script, and built again: its page
// changed and its worker written again by REPO's web/offline_site.py). Prints what it saw,
// "phone: ..." lines; shots into OUTDIR.
// Exits 1 at the first check that fails.
'use strict';
const childProcess = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const { KnownDevices } = require('puppeteer-core');
const chromium = require('./chromium');

const [outDir, siteDir, repo] = process.argv.slice(2);
if (!outDir || !siteDir || !repo) {
  console.error('usage: node phone_and_offline.js OUTDIR SITE REPO');
  process.exit(2);
}
const FRAME_W = 640, FRAME_H = 480;
const PORTRAIT = KnownDevices['iPhone 12 Pro'], LANDSCAPE = KnownDevices['iPhone 12 Pro landscape'];
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
function fail(what) { throw new Error(what); }
function say(what) { console.log('phone: ' + what); }

// A static server of the site's copy (the types a browser wants for a worker and a manifest).
const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.png': 'image/png',
                '.webmanifest': 'application/manifest+json' };
function serve(dir, port) {
  const server = http.createServer(function (request, response) {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
    const file = path.join(dir, name);
    if (!file.startsWith(dir + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
                              'Cache-Control': 'no-cache' });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(port || 0, '127.0.0.1', () => resolve(server)));
}

// The trace lines of the page since its last load.
let trace = [];
function traced(pattern) { return trace.find((line) => pattern.test(line)); }

async function ticks(page) { return page.evaluate(() => Module._qel_page_ticks()); }
async function untilTick(page, tick) {
  while ((await ticks(page)) < tick) await sleep(10);
}
async function firstFrame(page) {
  await page.waitForFunction(() => typeof Module !== 'undefined' && Module.calledRun && Module._qel_page_frame_png() === 1,
                             { timeout: 120000, polling: 50 });
}

// The canvas as laid out: its CSS box, its picture's size and how it is scaled.
async function canvasLayout(page) {
  return page.evaluate(() => {
    const c = document.getElementById('canvas');
    const r = c.getBoundingClientRect();
    return { x: r.x, y: r.y, width: r.width, height: r.height, pictureWidth: c.width, pictureHeight: c.height,
             rendering: getComputedStyle(c).imageRendering, windowWidth: innerWidth, windowHeight: innerHeight };
  });
}

// The largest 4:3 box a window of that size can hold beside or under the page's controls is at
// least this share of the window's limiting side.
function checkLayout(name, box, minShare) {
  if (box.pictureWidth !== FRAME_W || box.pictureHeight !== FRAME_H)
    fail(name + ': the canvas draws at ' + box.pictureWidth + 'x' + box.pictureHeight + ', not 640x480');
  if (Math.abs(box.width * 3 - box.height * 4) > 4) fail(name + ': the canvas is ' + box.width + 'x' + box.height + ', not 4:3');
  if (box.x < 0 || box.y < 0 || box.x + box.width > box.windowWidth || box.y + box.height > box.windowHeight)
    fail(name + ': the canvas ' + JSON.stringify(box) + ' leaves the window');
  if (!Number.isInteger(box.x) || !Number.isInteger(box.y)) fail(name + ': the canvas is not at whole CSS pixels: ' + JSON.stringify(box));
  const share = Math.max(box.width / box.windowWidth, box.height / box.windowHeight);
  if (share < minShare) fail(name + ': the canvas takes ' + share.toFixed(2) + ' of the window');
  if (box.width < FRAME_W && box.rendering === 'pixelated') fail(name + ': the canvas is scaled down pixelated, not smoothly');
  say(name + ': canvas ' + box.width + 'x' + box.height + ' at ' + box.x + ',' + box.y + ' in ' + box.windowWidth + 'x' +
      box.windowHeight + ', image-rendering ' + box.rendering + ', its picture ' + box.pictureWidth + 'x' + box.pictureHeight);
}

// The page as shown, and how closely its canvas shows the game's frame: both made 160 x 120 and
// compared, the share of those pixels whose channels all lie within 24.
async function shownFrame(page, file) {
  const shown = await page.screenshot({ type: 'png' });
  fs.writeFileSync(file, shown);
  const box = await canvasLayout(page);
  const dpr = await page.evaluate(() => devicePixelRatio);
  return page.evaluate(async (shownB64, box, dpr) => {
    async function small(blob, area) {
      const bitmap = await createImageBitmap(blob);
      const [x, y, w, h] = area || [0, 0, bitmap.width, bitmap.height];
      const c = new OffscreenCanvas(160, 120);
      const g = c.getContext('2d');
      g.imageSmoothingQuality = 'high';
      g.drawImage(bitmap, x, y, w, h, 0, 0, 160, 120);
      return g.getImageData(0, 0, 160, 120).data;
    }
    const bytes = Uint8Array.from(atob(shownB64), (ch) => ch.charCodeAt(0));
    const a = await small(new Blob([bytes], { type: 'image/png' }), [box.x * dpr, box.y * dpr, box.width * dpr, box.height * dpr]);
    if (!Module._qel_page_frame_png()) return 0;
    const b = await small(new Blob([FS.readFile('/tmp/frame.png')], { type: 'image/png' }));
    let alike = 0;
    for (let k = 0; k < a.length; k += 4)
      if (Math.abs(a[k] - b[k]) <= 24 && Math.abs(a[k + 1] - b[k + 1]) <= 24 && Math.abs(a[k + 2] - b[k + 2]) <= 24) ++alike;
    return alike / (160 * 120);
  }, shown.toString('base64'), box, dpr);
}
async function checkShown(page, name, file) {
  // The frame asked for and the screenshot are a moment apart: a changing picture may differ.
  for (let attempt = 0; ; ++attempt) {
    const alike = await shownFrame(page, path.join(outDir, file));
    if (alike >= 0.9) { say(name + ': ' + (100 * alike).toFixed(1) + '% of the shown canvas is the game\'s frame (' + file + ')'); return; }
    if (attempt === 4) fail(name + ': the canvas does not show the game\'s frame (' + (100 * alike).toFixed(1) + '% alike, ' + file + ')');
    await sleep(300);
  }
}

// The page point of game pixel (x, y): inside the CSS pixel that lands on it or on the one just
// right of it and below it (a CSS pixel covers more than one game pixel here).
function pagePoint(box, x, y) {
  return [box.x + Math.ceil(x * box.width / FRAME_W) + 0.25, box.y + Math.ceil(y * box.height / FRAME_H) + 0.25];
}
async function pointer(page) {
  const p = await page.evaluate(() => Module._qel_page_pointer());
  return p < 0 ? null : [p >> 16, p & 0xffff];
}
async function waitPointer(page, want) {
  for (let k = 0; k < 100; ++k) {
    const p = await pointer(page);
    if (p && p[0] === want[0] && p[1] === want[1]) return p;
    await sleep(10);
  }
  return pointer(page);
}

async function tap(page, box, x, y) {
  const [px, py] = pagePoint(box, x, y);
  await page.touchscreen.touchStart(px, py);
  await page.touchscreen.touchEnd();
}
// Held past the long press's 500 ms.
async function longPress(page, box, x, y) {
  const [px, py] = pagePoint(box, x, y);
  await page.touchscreen.touchStart(px, py);
  await sleep(700);
  await page.touchscreen.touchEnd();
}
// Events [tick, 'tap' | 'press', x, y], each at its tick or at once when the page is past it.
async function play(page, events) {
  const box = await canvasLayout(page);
  for (const [tick, what, x, y] of events) {
    await untilTick(page, tick);
    if (what === 'tap') await tap(page, box, x, y);
    else await longPress(page, box, x, y);
  }
}

// The way to the main screen and through a half month: the start menu's new game, the opening
// clicked through and the turtle chosen, the lines that follow tapped away (taps at one place six
// ticks apart, so that none is a double click); then the plan: the healing magic, three jobs, the
// long press back to the top panel, two lessons and a holiday; a save into slot 1; and the run.
const GO_ON = [234, 335];
function halfMonthEvents() {
  const events = [[3, 'tap', 300, 200], [6, 'tap', 60, 270], [20, 'tap', 300, 200], [30, 'tap', 379, 46]];
  let t = 92;
  for (; t <= 140; t += 6) events.push([t, 'tap', ...GO_ON]);
  const plan = [
    [587, 292, 0], [514, 330, 6], [570, 439, 56],           // the magic panel, healing, back once it is done
    [587, 330, 6], [514, 292, 6], [587, 330, 6], [514, 330, 6],  // jobs: farming, sewing, service
    [540, 300, 6, 'press'],                                  // back to the top panel
    [514, 330, 12], [514, 254, 6], [514, 292, 6], [570, 439, 6],  // lessons: needlework, letters
    [514, 368, 6], [514, 368, 8], [570, 439, 6],             // the holiday
    [587, 368, 6], [514, 292, 6], [500, 225, 6], [570, 439, 30],  // saved into slot 1
  ];
  for (const [x, y, after, what] of plan) { t += after; events.push([t, what || 'tap', x, y]); }
  t += 6;
  events.push([t, 'tap', 70, 446]);
  const ran = t;
  for (t += 6; t < ran + 400; t += 6) events.push([t, 'tap', ...GO_ON]);
  return events;
}
const HALF_MONTH_ACTIVITIES = '0 3 2 8 10 36';

// The game pixels of a table of CSS pixels of the canvas, against the pointer's game pixel: the
// first and last columns and rows, and those whose products with the scale are whole numbers,
// where a product computed a hair short would put the click a pixel to the left or above.
function wholeProducts(size, frameSize) {
  const found = [1, size - 2, size - 1];
  for (let k = 0; k < size; ++k) if ((k * frameSize) % size === 0) found.push(k, k + 1);
  return [...new Set(found)].filter((k) => k >= 0 && k < size).sort((a, b) => a - b);
}
async function checkMouseMapping(page) {
  const box = await canvasLayout(page);
  const columns = wholeProducts(box.width, FRAME_W), rows = wholeProducts(box.height, FRAME_H);
  const points = columns.map((k, n) => [k, rows[n % rows.length]]).concat(rows.map((j, n) => [columns[n % columns.length], j]));
  const wrong = [];
  let checked = 0;
  for (const [k, j] of points) {
    const want = [Math.floor(k * FRAME_W / box.width), Math.floor(j * FRAME_H / box.height)];
    await page.mouse.move(box.x + k + 0.25, box.y + j + 0.25);
    const got = await waitPointer(page, want);
    ++checked;
    if (!got || got[0] !== want[0] || got[1] !== want[1]) wrong.push('CSS ' + k + ',' + j + ' -> ' + got + ', not ' + want);
  }
  if (wrong.length) fail('the mouse does not land on the game pixel under it: ' + wrong.join('; '));
  say('the mouse at ' + checked + ' CSS pixels of the ' + box.width + 'x' + box.height + ' canvas (scale ' +
      (box.width / FRAME_W).toFixed(4) + ') landed on the game pixel under each');
}

// A phone's browser keeps a page's sound suspended until the first touch; headless Chromium lets
// any page play at once, whatever its switches say. Here each audio context is suspended as soon as
// it is made, and a resume is let through only in a touch's or a click's own handling.
function silentUntilTouched() {
  const Real = window.AudioContext;
  if (!Real) return;
  let touched = false;
  for (const type of ['touchend', 'mousedown', 'keydown'])
    window.addEventListener(type, function (event) { if (event.isTrusted) touched = true; }, true);
  const resume = Real.prototype.resume;
  Real.prototype.resume = function () { return touched ? resume.call(this) : Promise.resolve(); };
  window.AudioContext = function (options) {
    const context = new Real(options);
    context.suspend();
    return context;
  };
  window.AudioContext.prototype = Real.prototype;
}

async function soundNote(page) {
  return page.evaluate(() => {
    const note = document.getElementById('sound-note');
    return getComputedStyle(note).display === 'none' ? null : note.textContent;
  });
}

(async function () {
  fs.mkdirSync(outDir, { recursive: true });
  const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'phone-site-'));
  fs.cpSync(siteDir, copy, { recursive: true });
  let server = await serve(copy);
  const url = 'http://127.0.0.1:' + server.address().port + '/';
  const browser = await chromium.launch();
  let failed = false;
  try {
    const page = await browser.newPage();
    await page.emulate(PORTRAIT);
    await page.evaluateOnNewDocument(silentUntilTouched);
    page.on('console', (m) => { if (/^T[0-9]+ /.test(m.text())) trace.push(m.text()); });
    page.on('pageerror', (e) => { console.error('page error: ' + e.message); failed = true; });

    // 1. The first visit, in portrait, with sound.
    await page.goto(url + '?seed=1&trace', { waitUntil: 'load' });
    await firstFrame(page);
    await page.waitForFunction(() => document.querySelector('h1').textContent !== '…', { timeout: 10000 });
    checkLayout('portrait', await canvasLayout(page), 0.99);
    const note = await soundNote(page);
    if (!note || note === '…') fail('before the first touch no line says that the sound waits (' + note + ')');
    say('before the first touch the canvas says "' + note + '"');
    await checkShown(page, 'portrait, the logo', 'phone_logo.png');
    // 2. The mouse, during the logo (which a move leaves alone).
    await checkMouseMapping(page);
    // 3. The taps and the long press.
    const events = halfMonthEvents();
    const logoTap = events.shift();
    await untilTick(page, logoTap[0]);
    await tap(page, await canvasLayout(page), logoTap[2], logoTap[3]);
    const tapped = await waitPointer(page, [logoTap[2], logoTap[3]]);
    if (Math.abs(tapped[0] - logoTap[2]) > 1 || Math.abs(tapped[1] - logoTap[3]) > 1)
      fail('the tap at game pixel ' + logoTap.slice(2) + ' landed at ' + tapped);
    say('a tap meant for game pixel ' + logoTap.slice(2).join(',') + ' landed at ' + tapped.join(','));
    await page.waitForFunction(() => getComputedStyle(document.getElementById('sound-note')).display === 'none', { timeout: 5000 })
      .catch(() => fail('the line about the sound stayed after the first tap'));
    say('after the first tap the line about the sound is gone');
    await play(page, events);
    if (!traced(/^T[0-9]+ save 1 ok$/)) fail('the taps did not save into slot 1: ' + trace.slice(-20).join(' | '));
    const run = trace.slice(trace.findIndex((l) => / halfmonth 7\/1\/1$/.test(l)));
    const activities = run.map((l) => / activity ([0-9]+) /.exec(l)).filter(Boolean).map((m) => m[1]).slice(0, 6).join(' ');
    if (activities !== HALF_MONTH_ACTIVITIES)
      fail('the half month ran "' + activities + '", not the plan "' + HALF_MONTH_ACTIVITIES + '": ' + trace.slice(-30).join(' | '));
    if (!run.some((l) => / autosave ok$/.test(l))) fail('the half month did not end: ' + trace.slice(-10).join(' | '));
    say('with taps and one long press a new game was saved into slot 1 and its first half month planned and run: activities ' +
        activities);
    await checkShown(page, 'portrait, after the half month', 'phone_portrait.png');
    // 4. Turned to landscape and back.
    await page.emulate(LANDSCAPE);
    await sleep(300);
    checkLayout('landscape', await canvasLayout(page), 0.99);
    await checkShown(page, 'landscape', 'phone_landscape.png');
    await page.emulate(PORTRAIT);
    await sleep(300);
    checkLayout('portrait again', await canvasLayout(page), 0.99);
    await checkShown(page, 'portrait again', 'phone_portrait_again.png');

    // A width at which the largest box, 616 x 462, would map a few CSS pixels onto the game pixel
    // left of theirs: the page takes the next box that maps exactly.
    await page.setViewport({ width: 618, height: 1000, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
    await sleep(300);
    checkLayout('618 x 1000', await canvasLayout(page), 0.98);
    await checkMouseMapping(page);
    // The fullscreen button: its words say what it does; the picture fits the screen then.
    await page.emulate(PORTRAIT);
    const buttonSays = () => page.$eval('#fullscreen', (b) => b.textContent);
    const enter = await buttonSays();
    await page.click('#fullscreen');
    await page.waitForFunction((was) => document.fullscreenElement && document.getElementById('fullscreen').textContent !== was,
                               { timeout: 5000 }, enter).catch(() => fail('the fullscreen button "' + enter + '" did nothing'));
    const leave = await buttonSays();
    await sleep(300);
    checkLayout('full screen', await canvasLayout(page), 0.99);
    await page.click('#fullscreen');
    await page.waitForFunction((was) => !document.fullscreenElement && document.getElementById('fullscreen').textContent === was,
                               { timeout: 5000 }, enter).catch(() => fail('the button "' + leave + '" did not leave full screen'));
    if (enter === '…' || leave === '…') fail('the fullscreen button has no words: "' + enter + '", "' + leave + '"');
    say('the fullscreen button "' + enter + '" shows the page full screen, where it says "' + leave + '"');

    // 5. Offline: no server, no network; the page from its worker, slot 1 loaded. First the
    // worker must keep every file files.json lists, which it fetches once the stream is done.
    const listed = JSON.parse(fs.readFileSync(path.join(copy, 'files.json'), 'utf8')).files.map((f) => f.name);
    const unkept = await page.waitForFunction(async (names) => {
      const keys = await caches.keys();
      if (keys.length !== 1) return false;
      const here = new Set((await (await caches.open(keys[0])).keys()).map((r) => new URL(r.url).pathname.replace(/^\//, '')));
      const missing = names.filter((n) => !here.has(n));
      return missing.length === 0;
    }, { timeout: 120000, polling: 500 }, listed).catch(() => null);
    if (!unkept) fail('the service worker did not keep every file of files.json within two minutes');
    const kept = await page.evaluate(async () => {
      const registration = await navigator.serviceWorker.ready;
      const names = await caches.keys();
      const files = names.length ? (await (await caches.open(names[0])).keys()).length : 0;
      return { active: !!registration.active, names: names, files: files };
    });
    if (!kept.active || kept.names.length !== 1) fail('no service worker keeps the site: ' + JSON.stringify(kept));
    say('the service worker keeps ' + kept.files + ' files in ' + kept.names[0]);
    await new Promise((resolve) => server.close(resolve));
    server = null;
    await page.setOfflineMode(true);
    trace = [];
    await page.reload({ waitUntil: 'load' });
    await firstFrame(page);
    if (!(await page.evaluate(() => !!navigator.serviceWorker.controller))) fail('offline, the page is not the worker\'s');
    await play(page, [[3, 'tap', 300, 200], [6, 'tap', 60, 300], [9, 'tap', 240, 155],
                      ...Array.from({ length: 6 }, (_, n) => [15 + 6 * n, 'tap', ...GO_ON])]);
    await untilTick(page, 55);
    if (!traced(/^T[0-9]+ load 1 ok$/) || !traced(/^T[0-9]+ view 10006$/))
      fail('offline, slot 1 did not load to the main screen: ' + trace.join(' | '));
    say('offline (no server, the browser offline) the page started from its worker and loaded slot 1 to the main screen');
    await checkShown(page, 'offline, the main screen', 'phone_offline_main.png');
    await page.setOfflineMode(false);

    // 6. A new build: a changed page, its worker written again; it takes over at the next start.
    const before = kept.names[0];
    const page0 = path.join(copy, 'index.html');
    fs.writeFileSync(page0, fs.readFileSync(page0, 'utf8').replace('<meta charset="utf-8">', '<meta charset="utf-8"><meta name="build" content="next">'));
    const sizes = JSON.parse(fs.readFileSync(path.join(copy, 'manifest.webmanifest'), 'utf8')).icons.map((i) => i.sizes.split('x')[0]);
    childProcess.execFileSync('/usr/bin/python3', [path.join(repo, 'web/offline_site.py'), copy,
                                                   path.join(repo, 'packaging/org.heavenlyward.HeavenlyWard.desktop.in'),
                                                   path.join(repo, 'web/service_worker.js'), ...sizes], { stdio: 'inherit' });
    // The same origin as before, whose worker it is.
    server = await serve(copy, Number(new URL(url).port));
    // Loaded again, the page meets the new worker (installed meanwhile, or while it starts), which
    // takes over and loads the page again.
    let replaced = false;
    for (let load = 0; load < 5 && !replaced; ++load) {
      await page.goto(url + '?seed=1&mute', { waitUntil: 'load' });
      for (let k = 0; k < 40 && !replaced; ++k) {
        await sleep(150);
        replaced = await page.evaluate(() => !!document.querySelector('meta[name=build]')).catch(() => false);
      }
    }
    const after = await page.evaluate(() => caches.keys());
    if (!replaced || after.length !== 1 || after[0] === before)
      fail('the new build did not replace the cached files: caches ' + after.join(' ') + ', before ' + before);
    say('the new build replaced the cached files: ' + before + ' gave way to ' + after[0]);
  } finally {
    await browser.close();
    if (server) server.close();
    fs.rmSync(copy, { recursive: true, force: true });
  }
  process.exit(failed ? 1 : 0);
})().catch(function (e) { console.error('phone_and_offline: ' + e.message); process.exit(1); });
