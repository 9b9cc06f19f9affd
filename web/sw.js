// The page's service worker: on the first visit it keeps every file of this
// build in a cache named after the build, and from then on serves them from
// there, so the game starts with no network. A new build (a new sw.js) is
// installed in the background and runs from the next start; its activation
// drops the old build's cache. The saves live in IndexedDB, never here.
"use strict";
const BUILD = "@CROSSBAR_BUILD@";
const CACHE = "crossbar-" + BUILD;
const FILES = [
  "./", "index.html", "page.css", "page.js", "manifest.webmanifest", "privacy.html",
  "crossbar.js", "crossbar.wasm", "crossbar.data",
  "icons/icon-192.png", "icons/icon-512.png", "icons/icon-maskable-512.png",
];

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches.open(CACHE)
      .then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: "reload" }))))
      .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(
        names.filter((n) => n.startsWith("crossbar-") && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  // The page's own files, whatever its address's query (?seed=...).
  event.respondWith(
    caches.open(CACHE)
      .then((cache) => cache.match(request, { ignoreSearch: true }))
      .then((hit) => hit || fetch(request)));
});
