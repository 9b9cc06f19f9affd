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

// The addresses the browser's HTTP cache may hold a file under. The index
// page (kept as itself and as the site's root) was loaded from the address
// the player opened, query and all (?seed=..., a shared link's), which the
// HTTP cache keeps apart from the root: the open pages' own addresses are
// tried before the root.
async function addresses(file) {
  if (file !== "index.html" && file !== "./") return [file];
  const pages = await self.clients.matchAll({ type: "window", includeUncontrolled: true });
  const scope = self.registration.scope;
  const root = new URL(scope).pathname;
  const opened = pages.map((p) => p.url.split("#")[0]).filter((url) => url.startsWith(scope) &&
    [root, root + "index.html"].includes(new URL(url).pathname));
  return [...new Set([...opened, "./"])];
}

async function keep(cache, file) {
  for (const address of await addresses(file)) {
    const cached = await fetch(new Request(address, { cache: "force-cache" })).catch(() => null);
    if (cached && cached.ok && (await sha256(await cached.clone().arrayBuffer())) === FILES[file])
      return cache.put(file, cached);
  }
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
