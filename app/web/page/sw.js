// Keeps the game's files so that it plays offline after the first visit: each is served from
// the cache, and fetched anew (then cached) when the network has it. The cache name carries
// the build, so a new build replaces the old files.
'use strict';
const CACHE = 'germflick-@GF_BUILD_ID@';
const FILES = ['./', 'index.html', 'page.js', 'germflick.js', 'germflick.wasm', 'manifest.webmanifest', 'icon.svg'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
                      .then((names) => Promise.all(names.filter((n) => n !== CACHE).map((n) => caches.delete(n))))
                      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== location.origin || url.search) return;
  event.respondWith(caches.open(CACHE).then((cache) => cache.match(event.request, { ignoreSearch: true })
                                                        .then((hit) => hit || fetch(event.request).then((response) => {
                                                          if (response.ok) cache.put(event.request, response.clone());
                                                          return response;
                                                        }))));
});
