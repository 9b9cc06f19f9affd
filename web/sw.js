// The page's service worker: on the first visit it keeps every file of this
// build in a cache named after the build, and from then on serves them from
// there, so the game starts with no network. A new build (a new sw.js) is
// installed in the background and runs from the next start; its activation
// drops the old build's cache. The saves live in IndexedDB, never here.
//
// The page registers the worker once the game has started, so every file it
// keeps has just been fetched by the page: it is taken from the browser's
// HTTP cache, not fetched again, when its bytes are this build's (their
// SHA-256 is written in below); a file the HTTP cache does not hold, or holds
// from another build, is fetched from the network.
"use strict";
const BUILD = "@CROSSBAR_BUILD@";
const CACHE = "crossbar-" + BUILD;
const FILES = @CROSSBAR_FILES@;

async function sha256(bytes) {
  const digest = new Uint8Array(await crypto.subtle.digest("SHA-256", bytes));
  return Array.from(digest, (b) => b.toString(16).padStart(2, "0")).join("");
}

// The index page is the site's root address, which the page was loaded from.
const SAME_AS = { "index.html": "./" };

async function keep(cache, file) {
  const cached = await fetch(new Request(SAME_AS[file] || file, { cache: "force-cache" }));
  if (cached.ok && (await sha256(await cached.clone().arrayBuffer())) === FILES[file])
    return cache.put(file, cached);
  // Not in the HTTP cache, or another build's: what the server has now.
  const fresh = await fetch(new Request(file, { cache: "reload" }));
  if (!fresh.ok) throw new Error(file + ": the server answered " + fresh.status);
  return cache.put(file, fresh);
}

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches.open(CACHE)
      .then((cache) => Promise.all(Object.keys(FILES).map((f) => keep(cache, f))))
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
