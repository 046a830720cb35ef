// Drives the game's page in headless Chromium through a script in the headless run's form
// (TICK lclick|rclick|move X Y, TICK shot FILE, TICK quit), each event at the tick the native run
// would deliver it, and prints the page's trace lines.
//   node drive_page.js URL SCRIPT OUTDIR [--reload-then SCRIPT2]
// With --reload-then the page is reloaded after SCRIPT and SCRIPT2 runs in the reloaded page.
// With QEL_UPLOAD=FILE (a save of the desktop game) the page's upload control then gets a damaged
// save of the same size, which must be refused, and FILE, which must land in slot 5 byte for byte.
// Shots are the last presented frame as PNG, written into OUTDIR. Prints "first frame N ms" for
// each load. Needs NODE_PATH to reach puppeteer-core and QEL_CHROMIUM (default /usr/bin/chromium).
'use strict';
const fs = require('fs');
const path = require('path');
const puppeteer = require('puppeteer-core');

const [url, firstScript, outDir, reloadFlag, secondScript] = process.argv.slice(2);
if (!url || !firstScript || !outDir || (reloadFlag && reloadFlag !== '--reload-then') || (reloadFlag && !secondScript)) {
  console.error('usage: node drive_page.js URL SCRIPT OUTDIR [--reload-then SCRIPT2]');
  process.exit(2);
}

function readScript(file) {
  const events = [];
  fs.readFileSync(file, 'utf8').split('\n').forEach(function (line, n) {
    line = line.trim();
    if (!line || line.startsWith('#')) return;
    const [tick, verb, a, b] = line.split(/\s+/);
    if (!/^[0-9]+$/.test(tick) || !['lclick', 'rclick', 'move', 'shot', 'quit'].includes(verb))
      throw new Error(file + ':' + (n + 1) + ': cannot read "' + line + '"');
    events.push({ tick: Number(tick), verb: verb, x: Number(a), y: Number(b), file: a });
  });
  return events;
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function ticks(page) { return page.evaluate(() => Module._qel_page_ticks()); }

// Waits for the first presented frame and returns the milliseconds since navigation began.
async function loadPage(page, started) {
  await page.waitForFunction(() => typeof Module !== 'undefined' && Module.calledRun &&
                                   Module._qel_page_frame_png() === 1, { timeout: 120000, polling: 20 });
  return Date.now() - started;
}

async function saveFrame(page, file) {
  const b64 = await page.evaluate(() => {
    if (!Module._qel_page_frame_png()) return '';
    const bytes = FS.readFile('/tmp/frame.png');
    let text = '';
    for (let k = 0; k < bytes.length; ++k) text += String.fromCharCode(bytes[k]);
    return btoa(text);
  });
  if (!b64) throw new Error('the page has presented no frame');
  fs.writeFileSync(file, Buffer.from(b64, 'base64'));
}

async function run(page, events) {
  const canvas = await page.$('#canvas');
  const box = await canvas.boundingBox();
  for (const ev of events) {
    if (ev.verb === 'quit') return;  // the page goes on; nothing waits for this tick
    // The native run delivers an event of tick N after N timer messages: wait for that count.
    for (;;) {
      const now = await ticks(page);
      if (now === ev.tick) break;
      if (now > ev.tick) throw new Error('the page ran past tick ' + ev.tick + ' (at ' + now + ') before its event');
      await sleep(now < ev.tick - 1 ? 20 : 2);
    }
    const x = box.x + ev.x, y = box.y + ev.y;
    if (ev.verb === 'shot') await saveFrame(page, path.join(outDir, ev.file));
    else if (ev.verb === 'move') await page.mouse.move(x, y);
    else await page.mouse.click(x, y, { button: ev.verb === 'rclick' ? 'right' : 'left' });
  }
}

async function uploadInto(page, slot, file) {
  await page.select('#slot', String(slot));
  await page.$eval('#status', (e) => { e.textContent = ''; });
  await (await page.$('#upload')).uploadFile(file);
  await page.waitForFunction(() => document.getElementById('status').textContent !== '', { timeout: 10000 });
  return page.$eval('#status', (e) => e.textContent);
}

async function checkUpload(page, nativeSave) {
  const good = fs.readFileSync(nativeSave);
  const damaged = path.join(outDir, 'damaged.sav');
  fs.writeFileSync(damaged, Buffer.alloc(good.length, 0x5a));
  const refused = await uploadInto(page, 5, damaged);
  if (!/unchanged/.test(refused)) throw new Error('a damaged upload was not refused: ' + refused);
  const stored = await uploadInto(page, 5, nativeSave);
  if (!/now in slot 5/.test(stored)) throw new Error('the native save was not taken: ' + stored);
  const inPage = await page.evaluate(() => Array.from(FS.readFile('/saves/rui05.sav')));
  if (!Buffer.from(inPage).equals(good)) throw new Error('slot 5 does not hold the uploaded bytes');
  console.log('upload refused a damaged save and stored the native one byte for byte');
}

(async function () {
  fs.mkdirSync(outDir, { recursive: true });
  const browser = await puppeteer.launch({
    executablePath: process.env.QEL_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--headless=new', '--use-gl=swiftshader', '--enable-unsafe-swiftshader', '--no-sandbox',
           '--disable-background-timer-throttling', '--disable-renderer-backgrounding'],
  });
  let failed = false;
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 800, height: 640 });
    page.on('console', (m) => { if (/^T[0-9]+ /.test(m.text())) console.log(m.text()); });
    page.on('pageerror', (e) => { console.error('page error: ' + e.message); failed = true; });
    let started = Date.now();
    await page.goto(url, { waitUntil: 'load' });
    console.log('first frame ' + (await loadPage(page, started)) + ' ms');
    await run(page, readScript(firstScript));
    await page.screenshot({ path: path.join(outDir, 'page.png') });
    if (secondScript) {
      console.log('reload');
      started = Date.now();
      await page.reload({ waitUntil: 'load' });
      console.log('first frame ' + (await loadPage(page, started)) + ' ms');
      await run(page, readScript(secondScript));
      await page.screenshot({ path: path.join(outDir, 'page_reloaded.png') });
    }
    if (process.env.QEL_UPLOAD) await checkUpload(page, process.env.QEL_UPLOAD);
  } finally {
    await browser.close();
  }
  process.exit(failed ? 1 : 0);
})().catch(function (e) { console.error('drive_page: ' + e.message); process.exit(1); });
