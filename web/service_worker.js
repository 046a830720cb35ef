// The page's service worker (web.sh writes it into the site as sw.js, filling in the two values
// below): it keeps every file of the site in a cache named by their hash, so that after one visit
// the page starts with the network off, and a new build, whose files differ, gets a cache of its
// own and the old one goes.
'use strict';
const CACHE = 'heavenly-ward-' + '@BUILD_HASH@';
const FILES = @SITE_FILES@;

self.addEventListener('install', function (event) {
  // Each file checked with the server first: one the browser keeps from the last build must not come
  // back, and one the page has just fetched comes from the browser's cache, not again.
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return cache.addAll(FILES.map(function (file) { return new Request(file, { cache: 'no-cache' }); }));
  }));
});

// The page tells a new build's worker to take over when it starts (index.html): never under a
// running game, whose later reads must come from its own build.
self.addEventListener('message', function (event) {
  if (event.data === 'take-over') self.skipWaiting();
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
  event.respondWith(caches.open(CACHE).then(function (cache) { return cache.match(key); }).then(function (kept) {
    return kept || fetch(request);
  }));
});
