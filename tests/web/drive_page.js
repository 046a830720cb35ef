// Drives the game's page in headless Chromium through scripts in the headless run's form
// (TICK lclick|rclick|move X Y, TICK key CODE, TICK shot FILE, TICK quit), each event at the tick
// the native run would deliver it, and prints the page's trace lines.
//   node drive_page.js OUTDIR [--browser-language TAG] URL SCRIPT [[--browser-language TAG] URL SCRIPT]...
// Each URL and SCRIPT is one load of the page in the same tab: the later ones load it again (a
// reload; the saves the earlier loads kept in the browser stay). A URL may be a query alone
// ("?seed=1"), which goes on the first URL's page. --browser-language makes the browser's language
// TAG (its navigator.languages) for the loads after it; each load prints the browser's languages
// and the LANGUAGE the page gave the game. Besides the headless run's events a script may
// hold what only the page has (the stage leaves them out of the native run's copy):
//   TICK pageshot FILE      the page as shown (a PNG), and a line saying how much of its canvas
//                           differs from the game's frame and the colour of the canvas's top rows:
//                           a clip shows over the frame
//   TICK listen             a line with the loudest sample the page sent to the speakers since the
//                           last listen, and how many samples it sent
//   TICK upload SLOT FILE [yes|no]
//                           FILE through the page's upload control into SLOT, and the page's answer:
//                           the question it asked before replacing the slot (answered as the third
//                           word says, and the page as shown then kept as question_TTICK.png; a
//                           question with no answer given is declined and reported as unexpected),
//                           how many times it read the file, and whether the slot's file then holds
//                           FILE's bytes or is as it was
//   TICK nomemory           the page's next allocation (its _malloc) fails, returning 0
//   TICK download SLOT FILE the page's download control for SLOT (0: the autosave), kept as FILE
//   TICK labels             a line with the words of the page's own controls, as shown: its
//                           language (<html lang>), title, heading, the save controls, the slot
//                           list's first entry and the autosave's, the question's buttons (once
//                           the page has them; "…" when it never had)
// These take the page some ticks; they come at their tick or, when an earlier one took the page
// past it, at once. The headless run's events must come at their very tick. Files named in a
// script are in OUTDIR. Shots are the last presented frame as PNG. Prints "load N" and
// "first frame N ms" (from the start of the navigation, as the page's clock tells) for each load.
// Needs NODE_PATH to reach puppeteer-core and QEL_CHROMIUM (default: chromium on PATH; see chromium.js).
'use strict';
const fs = require('fs');
const path = require('path');
const chromium = require('./chromium');

const [outDir, ...loadArgs] = process.argv.slice(2);
// The loads: each URL and SCRIPT, with the browser's language given before it ('' the browser's own).
const loadSpecs = [];
for (let k = 0, language = ''; k < loadArgs.length;) {
  if (loadArgs[k] === '--browser-language' && k + 1 < loadArgs.length) { language = loadArgs[k + 1]; k += 2; continue; }
  if (k + 1 >= loadArgs.length) { loadSpecs.length = 0; break; }
  loadSpecs.push({ url: loadArgs[k], script: loadArgs[k + 1], language: language });
  k += 2;
}
if (!outDir || !loadSpecs.length) {
  console.error('usage: node drive_page.js OUTDIR [--browser-language TAG] URL SCRIPT [[--browser-language TAG] URL SCRIPT]...');
  process.exit(2);
}

// The keys a script names by their Windows virtual-key codes, as the headless run takes them.
const KEYS = { 9: 'Tab', 13: 'Enter', 27: 'Escape', 32: 'Space', 37: 'ArrowLeft', 38: 'ArrowUp', 39: 'ArrowRight',
               40: 'ArrowDown', 112: 'F1', 113: 'F2', 123: 'F12' };

// Each verb's numbers of arguments, and whether it must come at its very tick.
const VERBS = {
  lclick: [[2], true], rclick: [[2], true], move: [[2], true], key: [[1], true], shot: [[1], true], quit: [[0], true],
  pageshot: [[1], false], listen: [[0], false], upload: [[2, 3], false], download: [[2], false],
  nomemory: [[0], false], labels: [[0], false],
};

// The page's SDL, like a window, takes a second press of a button within 500 ms and 32 pixels of
// the first as a double click, which the game's waits do not count and a headless run never
// delivers: such a pair in a script would make the page play otherwise than the native run.
const DOUBLE_CLICK_TICKS = 5, DOUBLE_CLICK_PIXELS = 32;

function readScript(file) {
  const events = [];
  const lastPress = {};
  fs.readFileSync(file, 'utf8').split('\n').forEach(function (line, n) {
    line = line.trim();
    if (!line || line.startsWith('#')) return;
    const [tick, verb, ...rest] = line.split(/\s+/);
    const where = file + ':' + (n + 1) + ': ';
    if (!/^[0-9]+$/.test(tick) || !(verb in VERBS) || !VERBS[verb][0].includes(rest.length) ||
        (verb === 'upload' && rest.length === 3 && !/^(yes|no)$/.test(rest[2])) || (verb === 'key' && !(rest[0] in KEYS)))
      throw new Error(where + 'cannot read "' + line + '"');
    const ev = { tick: Number(tick), verb: verb, args: rest };
    if (verb === 'lclick' || verb === 'rclick') {
      const last = lastPress[verb];
      const [x, y] = rest.map(Number);
      if (last && ev.tick - last.tick <= DOUBLE_CLICK_TICKS && Math.abs(x - last.x) < DOUBLE_CLICK_PIXELS &&
          Math.abs(y - last.y) < DOUBLE_CLICK_PIXELS)
        throw new Error(where + 'the page would take this ' + verb + ' as a double click (the one at ' + last.tick + ')');
      lastPress[verb] = { tick: ev.tick, x: x, y: y };
    }
    events.push(ev);
  });
  return events;
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function ticks(page) { return page.evaluate(() => Module._qel_page_ticks()); }

// Counts what the page sends to the speakers. SDL plays through a ScriptProcessorNode: each
// buffer its handler fills is looked at after the handler ran.
function listenToSpeakers() {
  window.qelHeard = { peak: 0, samples: 0 };
  const Context = window.AudioContext || window.webkitAudioContext;
  if (!Context) return;
  const create = Context.prototype.createScriptProcessor;
  const handlerSlot = Object.getOwnPropertyDescriptor(ScriptProcessorNode.prototype, 'onaudioprocess');
  Context.prototype.createScriptProcessor = function () {
    const node = create.apply(this, arguments);
    Object.defineProperty(node, 'onaudioprocess', {
      get: function () { return handlerSlot.get.call(node); },
      set: function (handler) {
        handlerSlot.set.call(node, handler && function (event) {
          const result = handler.call(this, event);
          const out = event.outputBuffer;
          for (let c = 0; c < out.numberOfChannels; ++c) {
            const data = out.getChannelData(c);
            for (let k = 0; k < data.length; ++k) {
              const v = Math.abs(data[k]);
              if (v > window.qelHeard.peak) window.qelHeard.peak = v;
            }
          }
          window.qelHeard.samples += out.length;
          return result;
        });
      },
    });
    return node;
  };
}

// Counts the page's reads of a chosen file, by any of the ways a page can read one.
function countFileReads() {
  window.qelFileReads = 0;
  const count = function (proto, name) {
    const real = proto[name];
    proto[name] = function () {
      if (this instanceof File || arguments[0] instanceof File) ++window.qelFileReads;
      return real.apply(this, arguments);
    };
  };
  ['arrayBuffer', 'text', 'stream', 'slice', 'bytes'].forEach((n) => { if (Blob.prototype[n]) count(Blob.prototype, n); });
  ['readAsArrayBuffer', 'readAsBinaryString', 'readAsDataURL', 'readAsText'].forEach((n) => count(FileReader.prototype, n));
}

// Waits for the first presented frame; returns the page's clock then (ms since navigation start).
async function firstFrame(page) {
  const handle = await page.waitForFunction(() => typeof Module !== 'undefined' && Module.calledRun &&
                                            Module._qel_page_frame_png() === 1 && performance.now(),
                                            { timeout: 120000, polling: 20 });
  return Math.round(await handle.jsonValue());
}

// What the page fetched by its first frame: the code's and the list's sizes and how long their
// downloads took, and how many of the data's files had come, in how many bytes.
async function fetched(page) {
  return page.evaluate(() => {
    const entries = performance.getEntriesByType('resource');
    const code = entries.filter((e) => /\/(game\.(js|wasm)|files\.json)$/.test(e.name))
      .map((e) => e.name.replace(/.*\//, '') + ' ' + e.encodedBodySize + ' bytes in ' + Math.round(e.duration) + ' ms');
    const data = entries.filter((e) => /\/data\/[^/]+$/.test(e.name));
    return code.concat([data.length + ' data files ' + data.reduce((n, e) => n + e.encodedBodySize, 0) + ' bytes']).join(', ');
  });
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

// The page as shown; its canvas against the game's frame of the same moment: the share of
// pixels where a channel differs by more than 8 (the frame's 5-bit channels are widened a little
// differently on screen), and the mean colour of the canvas's top 16 rows.
async function pageShot(page, file) {
  const shown = await page.screenshot({ type: 'png' });
  fs.writeFileSync(file, shown);
  const box = await (await page.$('#canvas')).boundingBox();
  return page.evaluate(async (shownB64, box) => {
    async function pixels(blob, area) {
      const bitmap = await createImageBitmap(blob);
      const [x, y, w, h] = area || [0, 0, bitmap.width, bitmap.height];
      const c = new OffscreenCanvas(w, h);
      const g = c.getContext('2d');
      g.drawImage(bitmap, x, y, w, h, 0, 0, w, h);
      return g.getImageData(0, 0, w, h);
    }
    const shownBytes = Uint8Array.from(atob(shownB64), (ch) => ch.charCodeAt(0));
    const a = await pixels(new Blob([shownBytes], { type: 'image/png' }),
                           [Math.round(box.x), Math.round(box.y), Math.round(box.width), Math.round(box.height)]);
    if (!Module._qel_page_frame_png()) return 'no frame';
    const b = await pixels(new Blob([FS.readFile('/tmp/frame.png')], { type: 'image/png' }));
    if (a.width !== b.width || a.height !== b.height)
      return 'shown ' + a.width + 'x' + a.height + ', frame ' + b.width + 'x' + b.height;
    let differ = 0;
    for (let k = 0; k < a.data.length; k += 4) {
      if (Math.abs(a.data[k] - b.data[k]) > 8 || Math.abs(a.data[k + 1] - b.data[k + 1]) > 8 ||
          Math.abs(a.data[k + 2] - b.data[k + 2]) > 8) ++differ;
    }
    const top = [0, 0, 0];
    const rows = Math.min(16, a.height);
    for (let k = 0; k < rows * a.width * 4; k += 4) for (let c = 0; c < 3; ++c) top[c] += a.data[k + c];
    const mean = top.map((v) => Math.round(v / (rows * a.width)));
    return (100 * differ / (a.width * a.height)).toFixed(1) + '% unlike the frame, top rows ' + mean.join(' ');
  }, shown.toString('base64'), box);
}

async function heard(page) {
  const h = await page.evaluate(() => {
    const now = window.qelHeard;
    window.qelHeard = { peak: 0, samples: 0 };
    return now;
  });
  return 'peak ' + h.peak.toFixed(3) + ' in ' + h.samples + ' samples';
}

// The bytes of a slot's file, or null when there is none.
async function slotBytes(page, slot) {
  const bytes = await page.evaluate((n) => {
    const p = UTF8ToString(Module._qel_page_slot_path(n));
    return FS.analyzePath(p).exists ? Array.from(FS.readFile(p)) : null;
  }, slot);
  return bytes && Buffer.from(bytes);
}

async function upload(page, slot, file, answer, shotFile) {
  await page.select('#slot', String(slot));
  const before = await slotBytes(page, slot);
  await page.$eval('#status', (e) => { e.textContent = ''; });
  await page.evaluate(() => { window.qelFileReads = 0; });
  await (await page.$('#upload')).uploadFile(file);
  await page.waitForFunction(() => document.getElementById('status').textContent !== '' || document.getElementById('replace').open,
                             { timeout: 10000 });
  // The page's question before it replaces the slot, answered as the script says.
  let asked = 'nothing';
  if (await page.$eval('#replace', (d) => d.open)) {
    asked = JSON.stringify(await page.$eval('#replace-question', (e) => e.textContent)) +
            (answer ? ' answered ' + answer : ' unexpectedly');
    fs.writeFileSync(shotFile, await page.screenshot({ type: 'png' }));
    await page.click(answer === 'yes' ? '#replace button[value=yes]' : '#replace button[value=no]');
    await page.waitForFunction(() => document.getElementById('status').textContent !== '', { timeout: 10000 });
  }
  const said = await page.$eval('#status', (e) => e.textContent);
  const reads = await page.evaluate(() => window.qelFileReads);
  const unusedFailure = await page.evaluate(() => window.qelFailMalloc === true);
  const after = await slotBytes(page, slot);
  // What the slot holds, whatever the page said (in its language): the stage matches the two.
  let kept;
  if (after && after.equals(fs.readFileSync(file)) && !(before && before.equals(after))) kept = 'The slot holds its bytes.';
  else kept = (before === null ? after === null : after !== null && after.equals(before)) ? 'The slot is as it was.' : 'The slot changed.';
  return 'asked ' + asked + '; read ' + reads + ' times' +
         (unusedFailure ? '; the failing allocation was not asked for' : '') + ': ' + said + ' ' + kept;
}

// The page's next _malloc returns 0, as when its memory cannot grow; the one after is real again.
async function failNextAllocation(page) {
  await page.evaluate(() => {
    const real = Module._malloc;
    window.qelFailMalloc = true;
    Module._malloc = function () {
      Module._malloc = real;
      window.qelFailMalloc = false;
      return 0;
    };
  });
}

// The words of the page's controls as shown, one "name=text" each ("\n" in a text as \n).
async function labels(page) {
  // The page fills them once the game has chosen its language: a moment after the game starts.
  await page.waitForFunction(() => document.querySelector('h1').textContent !== '…', { timeout: 10000 }).catch(() => {});
  return page.evaluate(() => {
    const text = (selector) => document.querySelector(selector).textContent.replace(/\n/g, '\\n');
    const slots = document.getElementById('slot').options;
    return ['lang=' + document.documentElement.lang, 'title=' + document.title, 'heading=' + text('h1'),
            'saves=' + text('#saves span'), 'slot1=' + slots[0].textContent, 'autosave=' + slots[slots.length - 1].textContent,
            'download=' + text('#download'), 'upload=' + text('#choose-upload'),
            'yes=' + text('#replace button[value=yes]'), 'no=' + text('#replace button[value=no]')].join(' | ');
  });
}

async function download(page, cdp, slot, file) {
  const dir = fs.mkdtempSync(path.join(outDir, 'download-'));
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: dir, eventsEnabled: true });
  const done = new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error('the download of slot ' + slot + ' did not end')), 10000);
    cdp.on('Browser.downloadProgress', function progress(e) {
      if (e.state === 'inProgress') return;
      clearTimeout(timer);
      cdp.off('Browser.downloadProgress', progress);
      resolve(e.state);
    });
  });
  await page.select('#slot', String(slot));
  await page.click('#download');
  const state = await done;
  const names = fs.readdirSync(dir);
  if (state !== 'completed' || names.length !== 1) return 'download ' + state + ': ' + names.join(' ');
  fs.renameSync(path.join(dir, names[0]), file);
  fs.rmdirSync(dir);
  return names[0] + ', ' + fs.statSync(file).size + ' bytes';
}

async function run(page, cdp, events) {
  const canvas = await page.$('#canvas');
  const box = await canvas.boundingBox();
  for (const ev of events) {
    if (ev.verb === 'quit') return;  // the page goes on; nothing waits for this tick
    // The native run delivers an event of tick N after N timer messages: wait for that count.
    for (;;) {
      const now = await ticks(page);
      if (now === ev.tick || (now > ev.tick && !VERBS[ev.verb][1])) break;
      if (now > ev.tick) throw new Error('the page ran past tick ' + ev.tick + ' (at ' + now + ') before its event');
      await sleep(now < ev.tick - 1 ? 20 : 2);
    }
    const [a, b] = ev.args;
    const at = 'T' + ev.tick + ' ';
    if (ev.verb === 'shot') await saveFrame(page, path.join(outDir, a));
    else if (ev.verb === 'key') await page.keyboard.press(KEYS[a]);
    else if (ev.verb === 'move') await page.mouse.move(box.x + Number(a), box.y + Number(b));
    else if (ev.verb === 'lclick' || ev.verb === 'rclick')
      await page.mouse.click(box.x + Number(a), box.y + Number(b), { button: ev.verb === 'rclick' ? 'right' : 'left' });
    else if (ev.verb === 'pageshot') console.log(at + 'pageshot ' + a + ': ' + (await pageShot(page, path.join(outDir, a))));
    else if (ev.verb === 'listen') console.log(at + 'heard ' + (await heard(page)));
    else if (ev.verb === 'upload') {
      const said = await upload(page, Number(a), path.join(outDir, b), ev.args[2], path.join(outDir, 'question_T' + ev.tick + '.png'));
      console.log(at + 'upload ' + b + ' into ' + a + ': ' + said);
    }
    else if (ev.verb === 'nomemory') await failNextAllocation(page);
    else if (ev.verb === 'labels') console.log(at + 'labels ' + (await labels(page)));
    else if (ev.verb === 'download') console.log(at + 'download ' + a + ' as ' + b + ': ' + (await download(page, cdp, Number(a), path.join(outDir, b))));
  }
}

(async function () {
  fs.mkdirSync(outDir, { recursive: true });
  const firstUrl = new URL(loadSpecs[0].url);
  const loads = loadSpecs.map((given) => ({ url: new URL(given.url, firstUrl).href, events: readScript(given.script),
                                           language: given.language }));
  const browser = await chromium.launch();
  let failed = false;
  try {
    const page = await browser.newPage();
    const cdp = await browser.target().createCDPSession();
    await page.setViewport({ width: 800, height: 640 });
    await page.evaluateOnNewDocument(listenToSpeakers);
    await page.evaluateOnNewDocument(countFileReads);
    page.on('console', (m) => { if (/^T[0-9]+ /.test(m.text())) console.log(m.text()); });
    page.on('pageerror', (e) => { console.error('page error: ' + e.message); failed = true; });
    const pageCdp = await page.createCDPSession();
    const userAgent = await browser.userAgent();
    for (const [k, load] of loads.entries()) {
      console.log('load ' + (k + 1) + ' ' + load.url);
      // The browser's language as a player's browser sets it: its navigator.languages and the
      // Accept-Language it sends. '' leaves the browser's own.
      await pageCdp.send('Network.setUserAgentOverride', { userAgent: userAgent, acceptLanguage: load.language });
      await page.goto(load.url, { waitUntil: 'load' });
      console.log('first frame ' + (await firstFrame(page)) + ' ms');
      console.log('browser languages ' + (await page.evaluate(() => navigator.languages.join(' '))) +
                  '; the game\'s LANGUAGE ' + (await page.evaluate(() => ENV.LANGUAGE || '(unset)')));
      console.log('fetched ' + (await fetched(page)));
      await run(page, cdp, load.events);
    }
  } finally {
    await browser.close();
  }
  process.exit(failed ? 1 : 0);
})().catch(function (e) { console.error('drive_page: ' + e.message); process.exit(1); });
