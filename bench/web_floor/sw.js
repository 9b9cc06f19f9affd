// The floor page's service worker: it keeps the page's files (taken from the
// browser's HTTP cache, where the page has just put them) and answers from
// them, as the game's worker does.
"use strict";
const CACHE = "crossbar-floor";
const FILES = ["./", "floor.js", "floor.wasm"];

self.addEventListener("install", (event) => {
  self.skipWaiting();
  event.waitUntil(caches.open(CACHE).then((cache) =>
    cache.addAll(FILES.map((f) => new Request(f, { cache: "force-cache" })))));
});
self.addEventListener("activate", (event) => event.waitUntil(self.clients.claim()));
self.addEventListener("fetch", (event) => {
  event.respondWith(caches.match(event.request, { ignoreSearch: true })
    .then((kept) => kept || fetch(event.request)));
});
