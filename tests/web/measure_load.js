// Times the page's first screens over throttled networks (scripts/stage_web.sh runs it):
//   node measure_load.js URL [RUNS]
// For each network, RUNS loads (3 by default) with the browser's cache off and no service
// worker: the bytes each file took over the wire (headers included) by the start menu, the
// logo's first picture (the page marks it when the game shows it), and the start menu ready for
// a click (the logo clicked away at its first picture; ready once the start menu is the game's
// view and the game has gone three frames without waiting for data). Each time is set against the
// transfer floor of the same load: the bytes it had fetched by then over the link's rate, plus a
// round trip for each file fetched in turn before it. Prints one line a measure and a table of
// bytes by file; exits 1 when a time is past its budget, unless that budget is listed in
// tests/web/budgets.pending (then it says by how much it is over), and exits 1 too when a listed
// budget is met in every load (its line must go).
const chromium = require('./chromium');
const fs = require('fs');
const path = require('path');

const [baseUrl, runsGiven] = process.argv.slice(2);
if (!baseUrl) {
  console.error('usage: node measure_load.js URL [RUNS]');
  process.exit(2);
}
const runs = Number(runsGiven || 3);
const pending = readPending(path.join(__dirname, 'budgets.pending'));

// The budgets known to be unmet, one a line ("logo at 1.6 Mbit/s + 150 ms"); # starts a comment.
function readPending(file) {
  let text = '';
  try { text = fs.readFileSync(file, 'utf8'); } catch (e) { return new Set(); }
  return new Set(text.split('\n').map((line) => line.replace(/#.*/, '').trim()).filter((line) => line));
}

// A desktop and a mobile link, as web performance audits throttle them; the page's budgets on each.
const networks = [
  { name: '10 Mbit/s + 40 ms', bitsPerSecond: 10e6, latencyMs: 40, budgets: { logo: 2500, menu: 4000 } },
  { name: '1.6 Mbit/s + 150 ms', bitsPerSecond: 1.6e6, latencyMs: 150, budgets: { logo: 8000 } },
];

// In the page: the moment the start menu is ready for a click.
function watchStartMenu() {
  window.qelMeasure = { menuView: null, menuReady: null };
  const log = console.log;
  console.log = function (text) {
    if (/^T[0-9]+ view 10003$/.test(String(text)) && window.qelMeasure.menuView === null) window.qelMeasure.menuView = performance.now();
    return log.apply(console, arguments);
  };
  let idleSince = null, idleFrames = 0, lastFrames = 0;
  function look() {
    const m = window.qelMeasure;
    const stream = window.Module && Module.qelStream;
    if (m.menuView !== null && m.menuReady === null && stream) {
      const p = stream.progress();
      if (p.waiting > 0) { idleSince = null; idleFrames = 0; }
      else {
        if (idleSince === null) { idleSince = performance.now(); lastFrames = p.frames; }
        idleFrames = p.frames - lastFrames;
        if (idleFrames >= 3) m.menuReady = idleSince;
      }
    }
    requestAnimationFrame(look);
  }
  requestAnimationFrame(look);
}

async function load(browser, network) {
  // A fresh profile each load: no service worker or cache of an earlier one.
  const context = await (browser.createBrowserContext ? browser.createBrowserContext() : browser.createIncognitoBrowserContext());
  const page = await context.newPage();
  await page.setViewport({ width: 800, height: 640 });
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
  await cdp.send('Network.setBypassServiceWorker', { bypass: true });
  await cdp.send('Network.emulateNetworkConditions', {
    offline: false, latency: network.latencyMs, downloadThroughput: network.bitsPerSecond / 8,
    uploadThroughput: network.bitsPerSecond / 8,
  });
  const requests = new Map();
  // CDP's timestamps are seconds of a monotonic clock; wallTime tells the offset to the epoch.
  let epochOffset = null;
  cdp.on('Network.requestWillBeSent', (e) => {
    if (epochOffset === null) epochOffset = e.wallTime - e.timestamp;
    requests.set(e.requestId, { url: e.request.url });
  });
  cdp.on('Network.responseReceived', (e) => {
    const r = requests.get(e.requestId);
    if (r) r.encoding = (e.response.headers['content-encoding'] || e.response.headers['Content-Encoding'] || '');
  });
  cdp.on('Network.loadingFinished', (e) => {
    const r = requests.get(e.requestId);
    if (r) { r.wire = e.encodedDataLength; r.doneMs = (e.timestamp + epochOffset) * 1000; }
  });
  await page.evaluateOnNewDocument(watchStartMenu);
  await page.goto(new URL('?seed=1&trace&mute', baseUrl).href, { waitUntil: 'domcontentloaded' });
  const navigationStart = await page.evaluate(() => performance.timeOrigin);
  const logo = await (await page.waitForFunction(() => {
    const mark = performance.getEntriesByName('qel-first-clip-picture')[0];
    return mark ? mark.startTime : false;
  }, { timeout: 180000, polling: 10 })).jsonValue();
  const bytesByLogo = wireBytesBy(cdp, requests, navigationStart + logo);
  // The player clicks the logo away as soon as it shows.
  await page.mouse.click(...(await canvasPoint(page, 300, 200)));
  const menu = await (await page.waitForFunction(() => window.qelMeasure.menuReady, { timeout: 180000, polling: 10 })).jsonValue();
  const bytesByMenu = wireBytesBy(cdp, requests, navigationStart + menu);
  // QEL_MEASURE_SHOTS=DIR keeps the page as it is when the start menu counts as ready.
  if (process.env.QEL_MEASURE_SHOTS)
    await page.screenshot({ path: path.join(process.env.QEL_MEASURE_SHOTS, 'ready ' + network.name.replace(/[^0-9a-z]+/gi, '_') + '.png') });
  const files = [...requests.values()].filter((r) => r.wire !== undefined && r.doneMs <= navigationStart + menu + 1);
  await context.close();
  return { logo: logo, menu: menu, bytesByLogo: bytesByLogo, bytesByMenu: bytesByMenu, files: files };
}

// The bytes over the wire of the requests finished by `when` (ms, the page's clock), and how many.
function wireBytesBy(cdp, requests, when) {
  let bytes = 0, count = 0;
  for (const r of requests.values())
    if (r.wire !== undefined && r.doneMs <= when + 1) { bytes += r.wire; count += 1; }
  return { bytes: bytes, count: count };
}

async function canvasPoint(page, x, y) {
  const box = await (await page.$('#canvas')).boundingBox();
  return [box.x + x * box.width / 640, box.y + y * box.height / 480];
}

// The transfer floor: the bytes over the link's rate, plus a round trip for the page, one for
// the code and the list of files, and one for the data files fetched after it.
function floorMs(network, bytes) {
  return bytes.bytes * 8 / network.bitsPerSecond * 1000 + 3 * 2 * network.latencyMs;
}

(async function () {
  const browser = await chromium.launch(['--autoplay-policy=no-user-gesture-required']);
  let failed = false;
  const byFile = new Map();
  // The worst time of each budget over its loads: name -> { worst, budget }.
  const worst = new Map();
  const note = (name, time, budget) => {
    const seen = worst.get(name);
    if (!seen || time > seen.worst) worst.set(name, { worst: time, budget: budget });
  };
  try {
    for (const network of networks) {
      for (let run = 1; run <= runs; ++run) {
        const result = await load(browser, network);
        const logoFloor = floorMs(network, result.bytesByLogo), menuFloor = floorMs(network, result.bytesByMenu);
        const verdict = [];
        note('logo at ' + network.name, result.logo, network.budgets.logo);
        if (network.budgets.menu) note('start menu at ' + network.name, result.menu, network.budgets.menu);
        if (result.logo > network.budgets.logo) verdict.push('logo past its ' + network.budgets.logo + ' ms');
        if (network.budgets.menu && result.menu > network.budgets.menu) verdict.push('start menu past its ' + network.budgets.menu + ' ms');
        console.log('measure ' + network.name + ' run ' + run + ': logo ' + Math.round(result.logo) + ' ms (floor ' +
                    Math.round(logoFloor) + ' ms, ' + result.bytesByLogo.bytes + ' bytes in ' + result.bytesByLogo.count +
                    ' files), start menu ' + Math.round(result.menu) + ' ms (floor ' + Math.round(menuFloor) + ' ms, ' +
                    result.bytesByMenu.bytes + ' bytes in ' + result.bytesByMenu.count + ' files)' +
                    (verdict.length ? ' OVER: ' + verdict.join(', ') : ''));
        if (run === 1 && network === networks[0])
          for (const f of result.files) byFile.set(f.url.replace(/^[^/]*\/\/[^/]*\//, '').replace(/\?.*/, ''), f);
      }
    }
  } finally {
    await browser.close();
  }
  for (const [name, { worst: time, budget }] of worst) {
    const over = time > budget, listed = pending.has(name);
    const figures = Math.round(time) + ' ms at worst, budget ' + budget + ' ms';
    if (over && listed) console.log('budget PENDING: ' + name + ': ' + figures + ', over by ' + Math.round(time - budget) + ' ms (tests/web/budgets.pending)');
    else if (over) { console.log('budget FAILED: ' + name + ': ' + figures + ', over by ' + Math.round(time - budget) + ' ms'); failed = true; }
    else if (listed) { console.log('budget FAILED: ' + name + ': ' + figures + ', met: take its line out of tests/web/budgets.pending'); failed = true; }
    else console.log('budget met: ' + name + ': ' + figures);
  }
  for (const [name, f] of byFile) console.log('wire ' + name + ' ' + f.wire + ' bytes' + (f.encoding ? ' (' + f.encoding + ')' : ''));
  process.exit(failed ? 1 : 0);
})().catch(function (e) { console.error('measure_load: ' + e.message); process.exit(1); });
