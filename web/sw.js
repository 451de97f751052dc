// Keeps one edition of the book whole for reading offline: all of its files cached together under
// the edition's name, and a new edition taking over only once all of it has arrived.
'use strict';
const edition = 'kuprevi-@KUPREVI_EDITION@';
const files = @KUPREVI_CACHED@;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(edition).then((cache) => cache.addAll(files)));
});

// The page lets a new edition in only before the book is opened, and names what it fetched beyond the
// edition's own list (the pictures' twins), to be kept with it.
self.addEventListener('message', (event) => {
  if (event.data === 'take over') self.skipWaiting();
  else if (event.data && event.data.keep) {
    event.waitUntil(caches.open(edition).then((cache) => cache.addAll(event.data.keep)));
  }
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('kuprevi-') && n !== edition).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  // The page itself is one file whatever its parameters.
  const page = request.mode === 'navigate';
  event.respondWith(caches.open(edition)
    .then((cache) => cache.match(page ? 'index.html' : request, { ignoreSearch: page }))
    .then((kept) => kept || fetch(request)));
});
