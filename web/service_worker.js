// The page's service worker (web.sh writes it into the site as sw.js, filling in the two values
// below): it keeps the page's own files at once, and the data files files.json lists as they are
// fetched and, once the page asks, all the others, so that after one visit the page starts with
// the network off. A new build, whose files differ, gets a cache of its own and the old one goes.
// Only plain names are asked for: the server picks the encoding (a .br or .gz copy is never a file
// of its own here).
'use strict';
const CACHE = 'heavenly-ward-' + '@BUILD_HASH@';
const FILES = @SITE_FILES@;
const DATA = /\/data\/[^/]+\.bin$/;

self.addEventListener('install', function (event) {
  // Each file checked with the server first: one the browser keeps from the last build must not come
  // back, and one the page has just fetched is not sent again (the server answers "not modified").
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return cache.addAll(FILES.map(function (file) { return new Request(file, { cache: 'no-cache' }); }));
  }));
});

// The data files the game can want, in the order the game wants them in the page's language
// folder, then those of the other languages: each one not kept yet is fetched (from the browser's
// cache when the page has just fetched it: their names are their content's hash) and kept.
let keeping = null;
function keepAllData(folder) {
  return caches.open(CACHE).then(function (cache) {
    return cache.match(new URL('files.json', self.registration.scope).href).then(function (kept) {
      if (!kept) return;
      return kept.json().then(function (manifest) {
        const names = [];
        const add = function (name) { if (names.indexOf(name) < 0) names.push(name); };
        add(manifest.heads);
        (manifest.order[folder] || manifest.order['']).forEach(function (rel) {
          manifest.game[rel].parts.forEach(function (part) { add(part.file); });
        });
        manifest.files.forEach(function (file) { if (file.name.startsWith('data/')) add(file.name); });
        return names.reduce(function (previous, name) {
          return previous.then(function () {
            const url = new URL(name, self.registration.scope).href;
            return cache.match(url).then(function (here) {
              if (here) return;
              return fetch(url).then(function (response) { if (response.ok) return cache.put(url, response); });
            });
          });
        }, Promise.resolve());
      });
    });
  });
}

self.addEventListener('message', function (event) {
  // The page tells a new build's worker to take over when it starts (index.html): never under a
  // running game, whose later reads must come from its own build.
  if (event.data === 'take-over') self.skipWaiting();
  // The page's stream has brought what its language wants (web/stream_loader.js): the rest now.
  if (event.data && event.data.keep !== undefined && !keeping) {
    keeping = keepAllData(String(event.data.keep)).catch(function (error) { console.warn('sw: ' + error); })
      .then(function () { keeping = null; });
    event.waitUntil(keeping);
  }
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) { return name.startsWith('heavenly-ward-') && name !== CACHE; })
      .map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (event) {
  const request = event.request;
  const url = new URL(request.url);
  // Another site's files, and a part of a file, go to the network as they are.
  if (request.method !== 'GET' || url.origin !== self.location.origin || request.headers.has('range')) return;
  // The page, whatever its query (?seed=, ?lang=), is index.html.
  const key = request.mode === 'navigate' ? new URL('index.html', self.registration.scope).href : url.origin + url.pathname;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(key).then(function (kept) {
      if (kept) return kept;
      return fetch(request).then(function (response) {
        // A data file streamed in is kept as it passes: it is never fetched again.
        if (DATA.test(url.pathname) && response.ok && response.status === 200) {
          const copy = response.clone();
          event.waitUntil(cache.put(key, copy));
        }
        return response;
      });
    });
  }));
});
