// The web build's own store of the saves, with hostile storage:
// - a write that aborts at commit, as a full storage makes it: logged once,
//   the player told once, kept and made again by the timer once there is
//   room, with no new save needed; a reload then has it;
// - odd entries planted in the store (keys outside the saves folder, values
//   that are no file): each logged and left where it is, the rest loads, the
//   game starts with the stored preferences, and saving goes on;
// - saves in the earlier whole-folder storage: read once into the new store,
//   the earlier database left as it was;
// - the reset: the progress files leave the store too; the menu shows 0 at
//   once and after a reload; persistent storage is asked for after the first
//   solved quiz and the settings say it was granted;
// - installed, persistent storage is asked for at the start.
//
//     node saves.mjs SITE
import path from "node:path";
import {
  ROAD, fail, frames, game, launch, letters, line, onScreen, phone, run, savesWritten, screen,
  serve, tapButton, waitStarted, waitUntil, walk, watchConsole,
} from "./lib.mjs";

const site = path.resolve(process.argv[2] || fail("usage: saves.mjs SITE"));
const CONSENT = "Funciones.SetGDPR";
const ENGLISH = "LocalizationManager.LoadLocalizedText localizedText_en.json";
const STORE = "crossbar-saves";

async function fresh(browser, errors, ...inits) {
  const context = await phone(browser);
  for (const init of inits) await context.addInitScript(init);
  const page = await context.newPage();
  page.crossbarBase = server.url;
  watchConsole(page, errors);
  return page;
}

const shown = async (page, press) => (await line(page, "where-button " + press)).startsWith("ok");
const saysLog = (log, start) => log.filter((l) => l.startsWith(start)).length;

// The page's log from its start on, gathered across reads.
async function logOf(page, into) {
  into.push(...(await run(page, "log")));
  return into;
}

// While the session says so, every write transaction aborts at its commit
// with QuotaExceededError, after each of its requests went through: what a
// full storage does.
function fullAtCommit() {
  const left = new WeakMap();
  for (const name of ["put", "add", "delete"]) {
    const original = IDBObjectStore.prototype[name];
    IDBObjectStore.prototype[name] = function (...args) {
      const request = original.apply(this, args);
      const tx = this.transaction;
      if (sessionStorage.getItem("crossbar-full") === "1" && tx.mode === "readwrite") {
        left.set(tx, (left.get(tx) || 0) + 1);
        request.addEventListener("success", () => {
          left.set(tx, left.get(tx) - 1);
          if (left.get(tx) !== 0) return;
          const error = new DOMException("The quota has been exceeded.", "QuotaExceededError");
          Object.defineProperty(tx, "error", { get: () => error });
          tx.abort();
        });
      }
      return request;
    };
  }
}

// The stored records of the store, as [key, bytes as text or the value's kind].
function records(page) {
  return page.evaluate((name) => new Promise((resolve, reject) => {
    const open = indexedDB.open(name);
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains("files")) {
        db.close();
        reject(new Error("the game made no store " + name));
        return;
      }
      const store = db.transaction(["files"], "readonly").objectStore("files");
      const out = [];
      const cursor = store.openCursor();
      cursor.onsuccess = () => {
        const c = cursor.result;
        if (!c) {
          db.close();
          resolve(out);
          return;
        }
        out.push([c.key, c.value instanceof Uint8Array ? new TextDecoder().decode(c.value) : typeof c.value]);
        c.continue();
      };
    };
  }), STORE);
}

async function abortAtCommit(browser, errors) {
  const page = await fresh(browser, errors, fullAtCommit);
  await game(page);
  await waitStarted(page);
  await savesWritten(page);
  await page.evaluate(() => sessionStorage.setItem("crossbar-full", "1"));
  await tapButton(page, CONSENT);
  await waitUntil("a write aborted at commit", () => page.evaluate(() => Module.crossbarSaves.failed > 0));
  if (await shown(page, CONSENT)) fail("abort at commit: the game did not go on");
  const notice = page.locator("#notice");
  if (!(await notice.isVisible()) || !/cannot be saved right now/.test(await notice.textContent()))
    fail("abort at commit: the player is not told: " + (await notice.textContent()));
  // More saves while the storage is full: still failing, said once.
  await tapButton(page, ENGLISH);
  await waitUntil("the menu", async () => (await screen(page)) === 1);
  await waitUntil("a second failed write", () => page.evaluate(() => Module.crossbarSaves.failed > 1));
  const log = await logOf(page, []);
  const warned = saysLog(log, "warning: Saves: cannot write the saves to the browser's storage (QuotaExceededError");
  if (warned !== 1) fail(`abort at commit: logged ${warned} times, not once: ${JSON.stringify(log)}`);
  if (!(await page.evaluate(() => Module.crossbarSaves.again)))
    fail("abort at commit: the failed files are not kept to be written");

  // Room again: the timer writes them, with no save of the game's.
  await page.evaluate(() => sessionStorage.removeItem("crossbar-full"));
  await savesWritten(page);
  await logOf(page, log);
  if (!log.includes("info: Saves: written to the browser's storage again"))
    fail("abort at commit: the write once there is room is not logged: " + JSON.stringify(log));
  await page.reload();
  await waitStarted(page);
  await frames(page, 10);
  if (await shown(page, CONSENT)) fail("abort at commit: the consent given while full was lost");
  const language = await run(page, "pref get idioma");
  if (language.string !== "localizedText_en.json") fail("abort at commit: the language was lost: " + JSON.stringify(language));
  await page.context().close();
  console.log("web test: a write aborted at commit: logged once, told once, written by the timer once there is room");
}

// Records put straight into the store, beside the game's.
function plant(page, entries) {
  return page.evaluate(([name, list]) => new Promise((resolve, reject) => {
    const open = indexedDB.open(name);
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains("files")) {
        db.close();
        reject(new Error("the game made no store " + name));
        return;
      }
      const tx = db.transaction(["files"], "readwrite");
      const store = tx.objectStore("files");
      for (const [key, kind, text] of list) {
        const value = kind === "bytes" ? new TextEncoder().encode(text) : kind === "null" ? null
          : kind === "string" ? text : { mode: 4096, contents: null };
        store.put(value, key);
      }
      tx.oncomplete = () => { db.close(); resolve(); };
      tx.onabort = () => reject(tx.error);
    };
  }), [STORE, entries]);
}

const ODD = [
  ["../outside.kvd", "bytes", "x"],
  ["/crossbar/files/player.kvd", "bytes", "x"],
  ["files/./player.kvd", "bytes", "x"],
  ["files//x", "bytes", "x"],
  ["files/null.kvd", "null"],
  ["files/text.kvd", "string", "not bytes"],
  ["files/fifo", "node"],
  // A file where the data folder goes, a folder where a save goes, a file
  // that is none of the game's.
  ["files", "bytes", "x"],
  ["files/player.kvd/x", "bytes", "x"],
  ["other.kvd", "bytes", "x"],
];

async function oddEntries(browser, errors) {
  const page = await fresh(browser, errors, () => {
    // A browser that grants no persistent storage.
    navigator.storage.persisted = () => Promise.resolve(false);
    navigator.storage.persist = () => Promise.resolve(false);
  });
  await game(page);
  await waitStarted(page);
  await walk(page, ROAD.slice(0, 2));
  const coins = (await run(page, "get SeccionesManager.jugador")).coins;
  await savesWritten(page);
  await plant(page, [...ODD, ["filesPlanted.kvd", "bytes", "kept"]]);
  // A key that is not a string at all.
  await page.evaluate((name) => new Promise((resolve) => {
    const open = indexedDB.open(name);
    open.onsuccess = () => {
      const tx = open.result.transaction(["files"], "readwrite");
      tx.objectStore("files").put(new Uint8Array([1]), 42);
      tx.oncomplete = () => { open.result.close(); resolve(); };
    };
  }), STORE);

  await page.reload();
  await waitStarted(page);
  // The preferences were in before the game started: a returning player.
  const gdpr = await run(page, "pref get gdpr");
  if (gdpr.int !== 1) fail("odd entries: the game started without the stored preferences");
  if ((await screen(page)) !== 0) fail("odd entries: not at the start-up screen");
  const log = await logOf(page, []);
  const leftAside = log.filter((l) => /^warning: Saves: the stored entry .* is left aside: /.test(l));
  if (leftAside.length !== ODD.length + 1) fail(`odd entries: ${leftAside.length} left aside, not ${ODD.length + 1}: ${JSON.stringify(log)}`);
  if (await page.evaluate(() => FS.readFile("/crossbar/filesPlanted.kvd", { encoding: "utf8" })) !== "kept")
    fail("odd entries: the good entry beside them did not load");
  if (await page.evaluate(() => FS.analyzePath("/outside.kvd").exists)) fail("odd entries: a key outside the folder was written");
  await walk(page, [[ENGLISH, onScreen(1)]]);
  if ((await run(page, "get SeccionesManager.jugador")).coins !== coins) fail("odd entries: the coins were not kept");
  // Saving goes on, and the odd entries stay where they were.
  await run(page, "pref set crossbarWebCheck 7");
  await savesWritten(page);
  const stored = await records(page);
  for (const [key] of ODD)
    if (!stored.some(([k]) => k === key)) fail("odd entries: " + key + " was removed from the store");
  await page.reload();
  await waitStarted(page);
  if ((await run(page, "pref get crossbarWebCheck")).int !== 7) fail("odd entries: a save after them was lost");
  // A browser that keeps the site's data only while it has room: the
  // settings say so.
  await walk(page, [[ENGLISH, onScreen(1)]]);
  await waitUntil("the persistence's answer", () => page.evaluate(() => Module.crossbarSaves.persisted === false));
  await run(page, "press Ajustes.Mostrar");
  const said = (await run(page, "get Ajustes.txtGuardado")).text;
  if (said !== "The browser may clear progress when space runs low") fail("odd entries: the settings say " + said);
  await page.context().close();
  console.log(`web test: ${ODD.length + 1} odd entries logged and left aside, the rest loaded, saving goes on`);
}

// The earlier storage: emscripten's whole-folder database "/crossbar", its
// records keyed by full path, each with its mode and contents.
function plantEarlier(page, files) {
  return page.evaluate((list) => new Promise((resolve, reject) => {
    const open = indexedDB.open("/crossbar", 21);
    open.onupgradeneeded = () => open.result.createObjectStore("FILE_DATA");
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const db = open.result;
      const tx = db.transaction(["FILE_DATA"], "readwrite");
      const store = tx.objectStore("FILE_DATA");
      const when = new Date();
      store.put({ timestamp: when, mode: 16877 }, "/crossbar");
      store.put({ timestamp: when, mode: 16877 }, "/crossbar/files");
      for (const [key, bytes] of list)
        store.put({ timestamp: when, mode: 33188, contents: new Uint8Array(bytes) }, key);
      // One that is no file.
      store.put({ timestamp: when, mode: 33188, contents: null }, "/crossbar/files/broken.kvd");
      tx.oncomplete = () => { db.close(); resolve(); };
      tx.onabort = () => reject(tx.error);
    };
  }), files);
}

// Solves the open quiz by the driver's taps on the pool's letters.
async function solve(page) {
  const answer = await run(page, "get GameManager.elementoComprobar");
  for (const i of await letters(page, answer)) await run(page, `tap GameManager.btnAleatorias[${i}]`);
  await run(page, "wait 2");
  return answer;
}

async function toMenu(page) {
  await run(page, "key back");
  await run(page, "wait 1");
  await run(page, "key back");
  await run(page, "wait-screen 1 20");
  await run(page, "wait 1");
}

async function earlierStorage(browser, errors) {
  // The files of a player, made by the game itself.
  const maker = await fresh(browser, errors);
  await game(maker);
  await waitStarted(maker);
  await walk(maker, ROAD);
  await solve(maker);
  await toMenu(maker);
  const coins = (await run(maker, "get SeccionesManager.jugador")).coins;
  const files = await maker.evaluate(() => ["/crossbar/files/player.kvd", "/crossbar/files/preferences.json", "/crossbar/filesLogos1.kvd"]
    .map((p) => [p, Array.from(FS.readFile(p))]));
  await maker.context().close();

  const page = await fresh(browser, errors);
  // The earlier database is made on a page of the origin with nothing of
  // the game's, before the game first starts.
  await page.goto(server.url + "blank.html");
  await plantEarlier(page, files);
  await game(page);
  await waitStarted(page);
  const log = await logOf(page, []);
  if (!log.includes("info: Saves: 3 files read from the earlier storage")) fail("earlier storage: not read: " + JSON.stringify(log));
  if (!log.some((l) => /^warning: Saves: the entry "\/crossbar\/files\/broken.kvd" of the earlier storage is left aside there/.test(l)))
    fail("earlier storage: its odd entry is not told: " + JSON.stringify(log));
  for (const [p, bytes] of files) {
    const here = await page.evaluate((name) => Array.from(FS.readFile(name)), p);
    if (JSON.stringify(here) !== JSON.stringify(bytes)) fail("earlier storage: " + p + " is not byte for byte");
  }
  await savesWritten(page);
  const stored = (await records(page)).map(([k]) => k).sort();
  for (const key of ["files/player.kvd", "files/preferences.json", "filesLogos1.kvd"])
    if (!stored.includes(key)) fail("earlier storage: " + key + " is not in the new store: " + stored);
  await page.reload();
  await waitStarted(page);
  await logOf(page, log);
  if (log.filter((l) => l.includes("read from the earlier storage")).length !== 1) fail("earlier storage: read more than once");
  await walk(page, [[ENGLISH, onScreen(1)]]);
  const total = (await run(page, "get SeccionesManager.txtPuntosTotales")).text;
  if (total !== "1/695") fail("earlier storage: the menu shows " + total);
  if ((await run(page, "get SeccionesManager.jugador")).coins !== coins) fail("earlier storage: the coins differ");
  // The earlier database is as it was.
  const earlier = await page.evaluate(() => new Promise((resolve) => {
    const open = indexedDB.open("/crossbar");
    open.onsuccess = () => {
      const keys = open.result.transaction(["FILE_DATA"], "readonly").objectStore("FILE_DATA").count();
      keys.onsuccess = () => { open.result.close(); resolve(keys.result); };
    };
  }));
  if (earlier !== 6) fail("earlier storage: the earlier database holds " + earlier + " records, not 6");
  await page.context().close();
  console.log("web test: saves in the earlier storage read once, byte for byte; the earlier database left as it was");
}

async function resetAndReload(browser, errors) {
  const page = await fresh(browser, errors, () => {
    // A browser that grants persistent storage once asked.
    let granted = false;
    navigator.storage.persisted = () => Promise.resolve(granted);
    navigator.storage.persist = () => { granted = true; return Promise.resolve(true); };
  });
  await game(page);
  await waitStarted(page);
  await walk(page, ROAD);
  if ((await page.evaluate(() => Module.crossbarSaves.persisted)) !== null)
    fail("persistence: asked for before there was progress to keep");
  await solve(page);
  await solve(page);
  await toMenu(page);
  let total = (await run(page, "get SeccionesManager.txtPuntosTotales")).text;
  if (total !== "2/695") fail("reset: before it the menu shows " + total);
  // Asked for after the first solved quiz; the answer is logged and shown.
  await waitUntil("the persistence's answer", () => page.evaluate(() => Module.crossbarSaves.persisted === true));
  const log = await logOf(page, []);
  if (!log.includes("info: Saves: the browser keeps them until the player clears them (persistent storage)"))
    fail("persistence: the answer is not logged: " + JSON.stringify(log.filter((l) => l.includes("Saves"))));
  await run(page, "press Ajustes.Mostrar");
  const said = (await run(page, "get Ajustes.txtGuardado")).text;
  if (said !== "Progress kept safely on this device") fail("persistence: the settings say " + said);
  await run(page, "press Ajustes.Cerrar");
  await savesWritten(page);

  await run(page, "press SeccionesManager.PreguntarResetear");
  await run(page, "frames 30");
  await run(page, "press Funciones.ResetearJuego");
  await run(page, "wait-screen 1 20");
  total = (await run(page, "get SeccionesManager.txtPuntosTotales")).text;
  if (total !== "0/695") fail("reset: the menu shows " + total + " at once");
  if (await page.evaluate(() => FS.analyzePath("/crossbar/filesLogos1.kvd").exists)) fail("reset: the level file is still found");
  await savesWritten(page);
  const stored = (await records(page)).map(([k]) => k);
  if (stored.some((k) => /^files[A-Z]/.test(k) && k !== "filesEmojis.kvd")) fail("reset: level files stay in the store: " + stored);
  await page.reload();
  await waitStarted(page);
  await walk(page, [[ENGLISH, onScreen(1)]]);
  total = (await run(page, "get SeccionesManager.txtPuntosTotales")).text;
  if (total !== "0/695") fail("reset: after a reload the menu shows " + total);
  await page.context().close();
  console.log("web test: the reset leaves 0/695 at once and after a reload; persistent storage asked for and shown");
}

// Installed (the page shows standalone), persistent storage is asked for
// at the start, with no progress yet.
async function installed(browser, errors) {
  const page = await fresh(browser, errors, () => {
    const real = window.matchMedia.bind(window);
    window.matchMedia = (query) => (query === "(display-mode: standalone)" ? { matches: true, media: query } : real(query));
    let granted = false;
    navigator.storage.persisted = () => Promise.resolve(granted);
    navigator.storage.persist = () => { granted = true; return Promise.resolve(true); };
  });
  await game(page);
  await waitStarted(page);
  await waitUntil("the persistence's answer", () => page.evaluate(() => Module.crossbarSaves.persisted === true));
  if (await page.evaluate(() => FS.readdir("/crossbar").some((n) => /^files./.test(n))))
    fail("installed: a progress file was there before the question");
  await page.context().close();
  console.log("web test: installed, persistent storage is asked for at the start");
}

const server = await serve(site);
const browser = await launch();
const errors = [];
try {
  await abortAtCommit(browser, errors);
  await oddEntries(browser, errors);
  await earlierStorage(browser, errors);
  await resetAndReload(browser, errors);
  await installed(browser, errors);
  if (errors.length) fail("the console showed errors:\n  " + errors.join("\n  "));
} finally {
  await browser.close();
  server.close();
}
