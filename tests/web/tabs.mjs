// One game per site at a time, with two pages of one browser (two tabs, or
// the installed app and a tab):
// - page A plays; page B, opened meanwhile, says in the player's language
//   that Crossbar is open in another tab or window, and does not start;
// - A solves the first quiz; B's "Play here" takes the game over: B starts
//   with A's answer and coins, and A says it no longer saves;
// - what A does after that is never stored, what B does is, and a reload of
//   B has both A's answer and B's own change;
// - A's own "Play here" takes the game back, and B then says so.
// The browser speaks German; the game, in English, speaks English.
//
//     node tabs.mjs SITE
import path from "node:path";
import {
  ROAD, answerByTouch, fail, frames, game, launch, onScreen, run, savesWritten, screen, serve,
  waitStarted, waitUntil, walk, watchConsole,
} from "./lib.mjs";

const site = path.resolve(process.argv[2] || fail("usage: tabs.mjs SITE"));
const ENGLISH = "LocalizationManager.LoadLocalizedText localizedText_en.json";
const ELSEWHERE = "Crossbar is open in another tab or window.";
const MOVED = "Crossbar is now open in another tab or window, so nothing more is saved here.";

async function open(context, errors) {
  const page = await context.newPage();
  page.crossbarBase = server.url;
  watchConsole(page, errors);
  await game(page);
  return page;
}

// What the page's one-tab panel shows, or null while it is hidden.
const panel = (page) => page.evaluate(() => {
  const p = document.getElementById("tabs");
  return !p || p.hidden ? null : { text: document.getElementById("tabs-text").textContent,
                             button: document.getElementById("tabs-play").textContent };
});

async function waitPanel(page, text, who) {
  const shows = await waitUntil(`${who} to say ${text}`, async () => {
    const p = await panel(page);
    return p && p.text === text ? p : null;
  });
  if (shows.button !== "Play here") fail(`${who}: the button says ${shows.button}`);
}

// The page played comes to the front where the engine has one.
const front = (page) => (page.bringToFront ? page.bringToFront() : undefined);

const started = (page) => page.evaluate(() => !!(window.Module && Module.crossbarStarted));

const server = await serve(site);
const browser = await launch();
const errors = [];
try {
  const context = await browser.newContext({
    viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.625, hasTouch: true, isMobile: true,
    locale: "de-DE",
  });
  const a = await open(context, errors);
  await waitStarted(a);
  await walk(a, ROAD);
  await savesWritten(a);

  const b = await open(context, errors);
  await waitPanel(b, ELSEWHERE, "the second page");
  await frames(b, 30);
  if (await started(b)) fail("the second page started a game beside the first");

  // A plays on and stores its answer (a page in the background gets no
  // animation frames: the one played is brought to the front).
  await front(a);
  const answer = await run(a, "get GameManager.elementoComprobar");
  await answerByTouch(a, answer);
  await waitUntil("the level screen", () => onScreen(2)(a));
  await savesWritten(a);
  const coins = (await run(a, "get SeccionesManager.jugador")).coins;

  // B takes the game over.
  await front(b);
  await b.locator("#tabs-play").tap();
  await waitStarted(b);
  await waitPanel(a, MOVED, "the first page");
  if (!(await a.evaluate(() => Module.crossbarSaves.stopped))) fail("the first page did not stop writing");
  await walk(b, [[ENGLISH, onScreen(1)]]);
  let total = (await run(b, "get SeccionesManager.txtPuntosTotales")).text;
  if (total !== "1/695") fail(`the page that took over shows ${total}, not the first page's 1/695`);
  if ((await run(b, "get SeccionesManager.jugador")).coins !== coins) fail("the page that took over has other coins");

  // A writes nothing more; B writes what it changes and only that.
  await front(a);
  await run(a, "pref set crossbarWebCheck 7");
  await run(a, "key back");
  await run(a, "wait-screen 1 20");
  await front(b);
  await run(b, "pref set sonido 0");
  await savesWritten(b);
  // Time for a write A might still make.
  await new Promise((r) => setTimeout(r, 500));
  await b.reload();
  await waitStarted(b);
  await walk(b, [[ENGLISH, onScreen(1)]]);
  total = (await run(b, "get SeccionesManager.txtPuntosTotales")).text;
  if (total !== "1/695") fail(`after B's change and a reload the menu shows ${total}, not 1/695`);
  if ((await run(b, "get SeccionesManager.jugador")).coins !== coins) fail("after a reload the coins differ");
  if ((await run(b, "pref get sonido")).int !== 0) fail("the page that took over lost its own change");
  if ((await run(b, "pref get crossbarWebCheck")).int === 7) fail("the page that was taken over still wrote");
  if ((await screen(b)) !== 1) fail("the page that took over is not at the menu");

  // A takes it back: it starts afresh from what is stored, B stops.
  await front(a);
  await a.locator("#tabs-play").tap();
  await waitUntil("the first page to start again", () => started(a).catch(() => false));
  await waitPanel(b, MOVED, "the second page");
  if ((await run(a, "pref get sonido")).int !== 0) fail("the page that took the game back has old saves");
  if (errors.length) fail("the console showed errors:\n  " + errors.join("\n  "));
  console.log("web test: one page plays at a time; taking the game over moves it whole, the other page stops writing and says so");
} finally {
  await browser.close();
  server.close();
}
