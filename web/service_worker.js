// The site kept for use offline: every file of one build cached at the first visit, in a cache
// named for that build, and served from there when the network or the server is gone. While
// the server answers, the page comes from it (revalidated, not from the browser's HTTP cache),
// so a rebuilt site is served at the next load; its new worker caches the new build and drops
// the old one.
'use strict';

// Written by web/offline_cache.mjs for each build: its id (a hash of the site's files) and the
// files to keep, relative to this worker.
const site = { build: 'unbuilt', files: [] };
const prefix = 'quorvath-';
const cacheName = `${prefix}${site.build}`;

self.addEventListener('install', (event) => {
  event.waitUntil(
    (async () => {
      const cache = await caches.open(cacheName);
      // From the server itself: the HTTP cache may still hold an older build's files.
      await cache.addAll(site.files.map((file) => new Request(file, { cache: 'reload' })));
      await self.skipWaiting();
    })(),
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    (async () => {
      for (const name of await caches.keys()) {
        if (name.startsWith(prefix) && name !== cacheName) await caches.delete(name);
      }
      await self.clients.claim();
    })(),
  );
});

async function fromServerOrCache(request) {
  try {
    return await fetch(request, { cache: 'no-cache' });
  } catch (error) {
    const cache = await caches.open(cacheName);
    const kept = await cache.match(request, { ignoreSearch: true });
    if (kept) return kept;
    throw error;
  }
}

self.addEventListener('fetch', (event) => {
  const { request } = event;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(fromServerOrCache(request));
});
