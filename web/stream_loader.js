// Runs before the game's generated JavaScript (--pre-js): gives the game its data in /game while
// it runs, instead of preloading all of it (web/build_site.py writes files.json and the files).
// Before the game starts: every game file is made at its full size, holding its head (a package's
// directory), and the fonts whole. Then the rest streams in the background in the order the game
// wants it for its language (files.json "order"), and a read of bytes that have not arrived
// waits for them: the game's reads (qel/platform/StreamedFiles.h) suspend until the part holding
// them lands, fetched at once, ahead of the background's, while a short line on the canvas says
// that the game is loading.
Module.qelStream = (function () {
  'use strict';
  const GAME_DIR = '/game/';
  const BACKGROUND_FETCHES = 2;
  const manifestArrives = fetch('files.json', { cache: 'no-cache' }).then(function (r) {
    if (!r.ok) throw new Error('files.json: ' + r.status);
    return r.json();
  });
  let manifest = null;
  const byNode = new Map();   // file system node -> the file's state
  const byPath = new Map();   // game path (relative to /game) -> the file's state
  let queue = [];             // the parts the background fetches next, in order
  let fetching = 0;
  let waiting = 0;
  let frames = 0;
  let waitsStarted = 0;
  let failure = null;
  const earlyFetches = new Map();  // file -> its bytes' promise, for the parts fetched from the start

  function fetchBytes(url, tries) {
    return fetch(url).then(function (r) {
      if (!r.ok) throw new Error(url + ': ' + r.status);
      return r.arrayBuffer();
    }).then(function (b) { return new Uint8Array(b); }, function (error) {
      if (tries <= 1) throw error;
      return new Promise(function (resolve) { setTimeout(resolve, 500); }).then(function () { return fetchBytes(url, tries - 1); });
    });
  }

  // A part sent through a filter (web/build_site.py FILTERS) made back into the file's bytes:
  // "pcm16", 16-bit samples each sent as its difference from the straight line through the two
  // before it, the low bytes first, then the high bytes.
  function unfilterPcm16(sent) {
    const count = sent.length >> 1;
    const out = new Uint8Array(sent.length);
    let before = 0, last = 0;
    for (let i = 0; i < count; ++i) {
      const word = ((sent[i] | (sent[count + i] << 8)) + 2 * last - before) & 0xffff;
      out[2 * i] = word & 0xff;
      out[2 * i + 1] = word >> 8;
      before = last;
      last = word;
    }
    if (sent.length & 1) out[sent.length - 1] = sent[sent.length - 1];
    return out;
  }

  // The bytes of a part go into its file at its ranges.
  function place(file, part, sent) {
    const body = part.filter === 'pcm16' ? unfilterPcm16(sent) : sent;
    let at = 0;
    // (No destructuring here: the build's JavaScript optimizer does not read it.)
    part.ranges.forEach(function (range) {
      if (range[1] > range[0]) file.node.contents.set(body.subarray(at, at + range[1] - range[0]), range[0]);
      at += range[1] - range[0];
    });
    part.state = 'here';
    file.missing -= 1;
    const waiters = part.waiters;
    part.waiters = [];
    waiters.forEach(function (w) { w(); });
  }

  function fetchPart(file, part) {
    if (part.state !== 'idle') return;
    part.state = 'coming';
    fetching += 1;
    const arriving = earlyFetches.get(part.file) || fetchBytes(part.file, 4);
    earlyFetches.delete(part.file);
    arriving.then(function (body) {
      fetching -= 1;
      place(file, part, body);
      pump();
    }, function (error) {
      fetching -= 1;
      failure = String(error && error.message || error);
      console.warn('stream_loader: ' + failure);
      showLine();
    });
  }

  function pump() {
    while (fetching < BACKGROUND_FETCHES && queue.length) {
      const next = queue.shift();
      fetchPart(next[0], next[1]);
    }
    if (streaming && !queue.length && !fetching) keepForOffline();
  }

  // Once the language's files have all arrived, the page's service worker (web/service_worker.js)
  // is asked to keep every data file the game can want, for a start without the network; it
  // fetches only those not fetched already, after the stream, so nothing comes twice.
  let keepAsked = false;
  function keepForOffline() {
    if (keepAsked || !('serviceWorker' in navigator)) return;
    keepAsked = true;
    navigator.serviceWorker.ready.then(function (registration) {
      if (registration.active) registration.active.postMessage({ keep: streamedFolder });
    });
  }

  // The background order once the game has chosen its language: its picture set, and of the
  // reference set only the pictures the language does not replace.
  let streaming = false;
  let streamedFolder = '';
  function streamFor(code) {
    if (streaming || !manifest) return;
    streaming = true;
    const folder = manifest.order[code] ? code : '';
    streamedFolder = folder;
    for (const rel of manifest.order[folder]) {
      const file = byPath.get(rel);
      for (const part of file.parts)
        if (part.state === 'idle' && part.skipIn.indexOf(folder) < 0) queue.push([file, part]);
    }
    pump();
  }

  // The "loading" line over the canvas while the game waits (a catalogue text of the page's,
  // which index.html's Module.qelLoadingLine gives in the game's language).
  let line = null;
  function showLine() {
    if (!line) {
      line = document.createElement('div');
      line.id = 'loading';
      line.setAttribute('role', 'status');
      line.style.cssText = 'position:fixed;pointer-events:none;font:14px sans-serif;color:#e8dcc4;' +
        'background:rgba(0,0,0,0.6);padding:2px 8px;z-index:10;display:none';
      document.body.appendChild(line);
    }
    const shown = failure !== null || waiting > 0;
    if (shown) {
      const canvas = Module.canvas.getBoundingClientRect();
      line.textContent = Module.qelLoadingLine ? Module.qelLoadingLine(failure !== null, failure) : '…';
      line.style.left = Math.round(canvas.left + 8) + 'px';
      line.style.top = Math.round(canvas.bottom - 30) + 'px';
    }
    line.style.display = shown ? 'block' : 'none';
  }

  function wait(parts, done) {
    waiting += 1;
    waitsStarted += 1;
    showLine();
    let left = parts.length;
    parts.forEach(function (missing) {
      missing[1].waiters.push(function () {
        if (--left > 0) return;
        waiting -= 1;
        showLine();
        done();
      });
      fetchPart(missing[0], missing[1]);
    });
  }

  function stateOf(descriptor) {
    const stream = FS.getStream(descriptor);
    return stream ? byNode.get(stream.node) : undefined;
  }

  function partsMissing(file, from, to) {
    const missing = [];
    for (const part of file.parts) {
      if (part.state === 'here') continue;
      if (part.ranges.some(function (range) { return range[0] < to && range[1] > from; })) missing.push([file, part]);
    }
    return missing;
  }

  function stateAt(name) {
    try {
      return byNode.get(FS.lookupPath(name, { follow: true }).node);
    } catch (e) {
      return undefined;
    }
  }

  // The language folder the game will most likely choose, as it chooses from ?lang= or the
  // browser's first language: the reference's for Chinese, else the one of that code if the site
  // has its pictures. (The game's own choice, which its settings may change, decides the rest.)
  function guessedFolder() {
    const asked = new URLSearchParams(location.search).get('lang');
    const first = (asked || (navigator.languages && navigator.languages[0]) || navigator.language || '').replace(/-/g, '_');
    const code = first.split('_')[0].toLowerCase();
    if (code === 'zh' || !manifest.order[code]) return '';
    return code;
  }

  // Makes every game file at its full size with its head, and the first files whole.
  function makeFiles(heads, first) {
    Object.keys(manifest.game).forEach(function (rel) {
      const entry = manifest.game[rel];
      const path = GAME_DIR + rel;
      FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
      const contents = first.has(rel) ? first.get(rel) : new Uint8Array(entry.bytes);
      contents.set(heads.subarray(entry.head[0], entry.head[0] + entry.head[1]), 0);
      FS.writeFile(path, contents, { canOwn: true });
      const node = FS.lookupPath(path).node;
      const file = { node: node, parts: [], missing: 0 };
      for (const part of entry.parts) {
        const here = first.has(rel);
        file.parts.push({ file: part.file, ranges: part.ranges, skipIn: part.skipIn, filter: part.filter, state: here ? 'here' : 'idle', waiters: [] });
        if (!here) file.missing += 1;
      }
      byNode.set(node, file);
      byPath.set(rel, file);
    });
    (manifest.prefetch[guessedFolder()] || []).forEach(function (item) {
      if (byPath.has(item[0])) fetchPart(byPath.get(item[0]), byPath.get(item[0]).parts[item[1]]);
    });
  }

  // The first files: the heads and the fonts, fetched while the code arrives, and beside them what
  // the logo's screen reads first.
  const firstArrive = manifestArrives.then(function (m) {
    manifest = m;
    (m.prefetch[guessedFolder()] || []).forEach(function (item) {
      const file = m.game[item[0]].parts[item[1]].file;
      earlyFetches.set(file, fetchBytes(file, 4));
    });
    const wholes = m.first.map(function (rel) {
      return fetchBytes(m.game[rel].parts[0].file, 4).then(function (bytes) { return [rel, bytes]; });
    });
    return Promise.all([fetchBytes(m.heads, 4), Promise.all(wholes)]);
  });

  Module.preRun = [].concat(Module.preRun || [], [function () {
    addRunDependency('qel-stream-first');
    firstArrive.then(function (arrived) {
      makeFiles(arrived[0], new Map(arrived[1]));
      removeRunDependency('qel-stream-first');
    }, function (error) {
      failure = String(error && error.message || error);
      console.warn('stream_loader: ' + failure);
      showLine();
    });
  }]);

  // The game tells the page its language (qelNotify "language"), whose order the background
  // follows; it starts once the logo shows its first picture, so that nothing takes the link
  // from the code and the logo before (or a few seconds on, should no clip play).
  const LATEST_START_MS = 4000;
  let language = null;
  function startStream() { if (language !== null) streamFor(language); }
  const notified = Module.qelNotify;
  Module.qelNotify = function (what, value) {
    if (what === 'first-clip-picture') {
      performance.mark('qel-first-clip-picture');
      startStream();
    }
    if (what === 'language' && language === null) {
      setTimeout(function () { language = JSON.parse(UTF8ToString(Module._qel_page_texts())).code; }, 0);
      setTimeout(startStream, LATEST_START_MS);
    }
    if (notified) notified(what, value);
  };

  return {
    stillArriving: function (descriptor) {
      const file = stateOf(descriptor);
      return !!file && file.missing > 0;
    },
    awaitBytes: function (descriptor, from, to, wakeUp) {
      const file = stateOf(descriptor);
      const missing = file ? partsMissing(file, from, to) : [];
      if (!missing.length) { wakeUp(file && file.missing > 0 ? 1 : 0); return; }
      wait(missing, function () { wakeUp(file.missing > 0 ? 1 : 0); });
    },
    awaitFile: function (name, wakeUp) {
      const file = stateAt(name);
      const missing = file ? partsMissing(file, 0, Infinity) : [];
      if (!missing.length) { wakeUp(); return; }
      wait(missing, wakeUp);
    },
    // For the page's tests: the game's frames (its waits for an animation frame), the waits for
    // data begun so far and the waits going on now.
    frame: function () { frames += 1; },
    progress: function () { return { frames: frames, waitsStarted: waitsStarted, waiting: waiting, fetching: fetching, queued: queue.length }; },
  };
})();
