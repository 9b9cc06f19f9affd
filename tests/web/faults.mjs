// The web build when the browser's storage or the network fails:
// - IndexedDB refused (private browsing, storage blocked): the game starts
//   and plays, the page says once that progress will not be kept, the log
//   says why;
// - a write-back that fails (storage full): logged, the game goes on, the
//   storage keeps the old files whole (a reload starts from them), and the
//   next save writes everything;
// - the data file or the program cut off while loading: the page says so
//   with a retry button, and the retry starts the game.
// None of these shows an error in the console.
//
//     node faults.mjs SITE
import path from "node:path";
import {
  fail, frames, game, launch, line, phone, run, savesWritten, screen, serve, tapButton,
  waitStarted, waitUntil, watchConsole,
} from "./lib.mjs";

const site = path.resolve(process.argv[2] || fail("usage: faults.mjs SITE"));
const CONSENT = "Funciones.SetGDPR";
const ENGLISH = "LocalizationManager.LoadLocalizedText localizedText_en.json";

async function fresh(browser, errors, init) {
  const context = await phone(browser);
  if (init) await context.addInitScript(init);
  const page = await context.newPage();
  page.crossbarBase = server.url;
  watchConsole(page, errors);
  return page;
}

const shown = async (page, press) => (await line(page, "where-button " + press)).startsWith("ok");

async function storageRefused(browser, errors) {
  const page = await fresh(browser, errors, () => {
    Object.defineProperty(window, "indexedDB", {
      get() { throw new DOMException("The user denied permission to access the database.", "SecurityError"); },
    });
  });
  await game(page);
  await waitStarted(page);
  const notice = await page.locator("#notice");
  if (!(await notice.isVisible())) fail("refused storage: the page does not say progress will not be kept");
  if (!/not be kept/.test(await notice.textContent())) fail("refused storage: the notice says " + (await notice.textContent()));
  const log = await run(page, "log");
  if (!log.some((l) => l.startsWith("warning: Saves: the browser keeps no storage")))
    fail("refused storage: not logged: " + JSON.stringify(log));
  await tapButton(page, CONSENT);
  await waitUntil("the consent to be taken", async () => !(await shown(page, CONSENT)));
  await tapButton(page, ENGLISH);
  await waitUntil("the menu", async () => (await screen(page)) === 1);
  await page.context().close();
  console.log("web test: storage refused: the game plays, the page and the log say so");
}

async function storageFull(browser, errors) {
  // While the session says so, every write to IndexedDB fails as a full disk does.
  const page = await fresh(browser, errors, () => {
    const put = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function (...args) {
      if (sessionStorage.getItem("crossbar-full"))
        throw new DOMException("The quota has been exceeded.", "QuotaExceededError");
      return put.apply(this, args);
    };
  });
  await game(page);
  await waitStarted(page);
  await savesWritten(page);
  await page.evaluate(() => sessionStorage.setItem("crossbar-full", "1"));
  await tapButton(page, CONSENT);
  await waitUntil("a failed write-back", () => page.evaluate(() => Module.crossbarSaves.failed > 0));
  const log = await run(page, "log");
  if (!log.some((l) => l.startsWith("warning: Saves: cannot write the saves") && l.includes("QuotaExceededError")))
    fail("full storage: not logged: " + JSON.stringify(log));
  if (await shown(page, CONSENT)) fail("full storage: the game did not go on");

  // The storage still holds the files from before, whole: the game starts from them.
  await page.reload();
  await waitStarted(page);
  await frames(page, 10);
  if (!(await shown(page, CONSENT))) fail("full storage: the failed write-back changed the stored saves");

  // With room again, the next save writes everything.
  await page.evaluate(() => sessionStorage.removeItem("crossbar-full"));
  await tapButton(page, CONSENT);
  await waitUntil("the consent to be taken", async () => !(await shown(page, CONSENT)));
  await page.evaluate(() => sessionStorage.setItem("crossbar-full", "1"));
  // A failure, then the retry at the next save.
  await tapButton(page, ENGLISH);
  await waitUntil("the menu", async () => (await screen(page)) === 1);
  await waitUntil("a failed write-back", () => page.evaluate(() => Module.crossbarSaves.failed > 0));
  await page.evaluate(() => sessionStorage.removeItem("crossbar-full"));
  await run(page, "pref set crossbarWebCheck 7");
  await savesWritten(page);
  const again = await run(page, "log");
  if (!again.some((l) => l === "info: Saves: written to the browser's storage again"))
    fail("full storage: the retry is not logged: " + JSON.stringify(again));
  const language = await run(page, "pref get idioma");
  await page.reload();
  await waitStarted(page);
  await frames(page, 10);
  if (await shown(page, CONSENT)) fail("full storage: the consent given was lost");
  const kept = await run(page, "pref get idioma");
  if (JSON.stringify(kept) !== JSON.stringify(language)) fail(`full storage: the language was lost (${JSON.stringify(kept)})`);
  await page.context().close();
  console.log("web test: storage full: logged, the old saves stay whole, the next save writes all");
}

// A file of the game cut off while loading, what the page then says, and
// the name the test gives it.
const CUTS = [
  ["crossbar.data", /network/i, "data file"],
  ["crossbar.wasm", /program could not be fetched/i, "program"],
];

async function cutOff(browser, errors, [file, says, what]) {
  const page = await fresh(browser, errors);
  server.cut.add(file);
  await game(page);
  const retry = page.locator("#retry");
  await retry.waitFor({ state: "visible", timeout: 30000 });
  const said = await page.locator("#loading-error").textContent();
  if (!says.test(said)) fail(`${what} cut: the page says ${said}`);
  server.cut.delete(file);
  await retry.tap();
  // Once the game's script has run, the retry loads the page again.
  await waitUntil("the game to start again", () =>
    page.evaluate(() => !!(window.Module && Module.crossbarStarted)).catch(() => false));
  if ((await screen(page)) !== 0) fail(`${what} cut: the retry did not start the game`);
  await page.context().close();
  console.log(`web test: ${what} cut off: the page says so, the retry starts the game`);
}

const server = await serve(site);
const browser = await launch();
const errors = [];
try {
  await storageRefused(browser, errors);
  await storageFull(browser, errors);
  for (const cut of CUTS) await cutOff(browser, errors, cut);
  // A failed fetch is the browser's own console line, not the page's.
  const own = errors.filter((e) => !/Failed to load resource/.test(e));
  if (own.length) fail("the console showed errors:\n  " + own.join("\n  "));
} finally {
  await browser.close();
  server.close();
}
