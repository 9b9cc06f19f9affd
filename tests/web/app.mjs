// The web build as a phone app: installable and offline.
// - The manifest parses with its fields and its icons load; the service
//   worker is registered and controls the page, and the first visit, the
//   worker's install included, had each file sent once.
// - With the server stopped after the first visit, a reload still starts the
//   game and the first quiz can be solved.
// - A newer build served at the same address runs from the next start, its
//   cache replaces the old one, and the saves made before are all there.
// - The browser's Back goes back one screen in the game.
// - 360 CSS pixels wide (or as narrow as the engine goes): no horizontal
//   scroll, the whole canvas shows.
// Leaves a screenshot of a landscape phone (the portrait screen letterboxed).
//
//     node app.mjs SITE [LANDSCAPE.png]
import crypto from "node:crypto";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import {
  ENGINE, ROAD, answerByTouch, can, fail, frames, game, launch, onScreen, run, savesWritten, screen, serve,
  skip, startOnPhone, tapButton, waitStarted, waitUntil, walk, watchConsole,
} from "./lib.mjs";

const site = path.resolve(process.argv[2] || fail("usage: app.mjs SITE [LANDSCAPE.png]"));
const landscapeShot = process.argv[3];
const ENGLISH = "LocalizationManager.LoadLocalizedText localizedText_en.json";

const controlled = (page) =>
  waitUntil("the service worker to control the page",
            () => page.evaluate(() => !!navigator.serviceWorker.controller));

async function checkManifest(page) {
  const m = await page.evaluate(async () => (await fetch("manifest.webmanifest")).json());
  for (const [field, want] of [["short_name", "Crossbar"], ["display", "standalone"],
                               ["orientation", "portrait"], ["start_url", "./"]])
    if (m[field] !== want) fail(`manifest: ${field} is ${m[field]}, not ${want}`);
  for (const field of ["name", "theme_color", "background_color"])
    if (!m[field]) fail("manifest: no " + field);
  const sizes = m.icons.map((i) => `${i.sizes} ${i.purpose}`).sort();
  if (JSON.stringify(sizes) !== JSON.stringify(["192x192 any", "512x512 any", "512x512 maskable"]))
    fail("manifest: icons " + sizes.join(", "));
  for (const icon of m.icons) {
    const width = await page.evaluate(async (src) => {
      const img = new Image();
      img.src = src;
      await img.decode();
      return img.naturalWidth;
    }, icon.src);
    if (`${width}x${width}` !== icon.sizes) fail(`manifest: ${icon.src} is ${width} wide`);
  }
}

async function solveFirstQuiz(page) {
  await walk(page, ROAD);
  const answer = await run(page, "get GameManager.elementoComprobar");
  // Back from the next quiz to the level screen, which counts it.
  await answerByTouch(page, answer);
  await waitUntil("the level screen to count the answer", async () =>
    (await screen(page)) === 2 && /^1\//.test((await run(page, "get NivelController.txtAciertosSeccion")).text));
  await savesWritten(page);
  return answer;
}

// A newer build of the same site: another service worker, another page script.
function newerBuild() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "crossbar-newer-"));
  fs.cpSync(site, folder, { recursive: true });
  const sw = path.join(folder, "sw.js");
  const pageScript = path.join(folder, "page.js");
  const hash = (file) => crypto.createHash("sha256").update(fs.readFileSync(file)).digest("hex");
  const oldPage = hash(pageScript);
  fs.appendFileSync(pageScript, '\nwindow.crossbarBuild = "newer";\n');
  // The worker keeps a file only with its build's bytes: the new page script's.
  fs.writeFileSync(sw, fs.readFileSync(sw, "utf8").replace(/const BUILD = "[^"]*"/, 'const BUILD = "newer"')
    .replace(oldPage, hash(pageScript)));
  return folder;
}

const browser = await launch();
const errors = [];
let server = await serve(site);
const port = server.address().port;
const newer = newerBuild();
try {
  const sent = new Map();
  const count = (req, res) => res.on("finish", () => {
    if (res.statusCode !== 200) return;
    const name = new URL(req.url, "http://x").pathname;
    sent.set(name, (sent.get(name) || 0) + 1);
  });
  server.on("request", count);
  const page = await startOnPhone(browser, server, errors);
  await controlled(page);
  server.off("request", count);
  const twice = [...sent].filter(([name, n]) => n > 1 && name !== "/blank.html");
  if (!can("one-fetch")) skip("each file sent once on a first visit", "see engines/" + ENGINE + ".mjs");
  else if (twice.length) fail("the first visit had files sent more than once: " + twice.map((t) => t.join(" ")).join(", "));
  await checkManifest(page);

  // Offline: the server is gone, the game starts from the cache and plays.
  await server.stop();
  await page.reload();
  await waitStarted(page);
  const answer = await solveFirstQuiz(page);
  console.log(`web test: offline, the page started from its cache and ${answer} was solved`);

  // A newer build at the same address: fetched at this start, run at the next.
  server = await serve(newer, port);
  await page.reload();
  await waitStarted(page);
  await waitUntil("the newer build's cache to replace the old one", () =>
    page.evaluate(async () => JSON.stringify(await caches.keys()) === '["crossbar-newer"]'));
  await page.reload();
  await waitStarted(page);
  if ((await page.evaluate(() => window.crossbarBuild)) !== "newer") fail("the newer build did not run");
  await walk(page, [[ENGLISH, onScreen(1)]]);
  const total = (await run(page, "get SeccionesManager.txtPuntosTotales")).text;
  if (total !== "1/695") fail(`after the update the menu shows ${total}, not 1/695`);
  console.log("web test: the newer build runs from the next start, with the saves made before");

  // The browser's Back is the game's: one screen per press.
  await tapButton(page, "SeccionesManager.CargarSeccion 1");
  await tapButton(page, "SeccionesManager.CargarNivel 1");
  await waitUntil("the level screen", () => onScreen(2)(page));
  await page.goBack();
  // WebKit's Back passes over a history entry added before the player
  // touched the page, and leaves the game.
  if (!(await page.evaluate(() => !!window.Module))) fail("Back left the game: " + (await page.evaluate(() => location.href)));
  await waitUntil("Back to the menu", () => onScreen(1)(page));
  await frames(page, 30);
  if ((await screen(page)) !== 1) fail("one Back went further than one screen");
  await page.context().close();

  // A narrow phone: nothing scrolls sideways, the canvas is all in view.
  const narrow = await browser.newContext({ viewport: { width: 360, height: 740 }, deviceScaleFactor: 3,
                                            hasTouch: true, isMobile: true });
  const small = await narrow.newPage();
  small.crossbarBase = server.url;
  watchConsole(small, errors);
  await game(small);
  await waitStarted(small);
  const fit = await small.evaluate(() => {
    const r = document.getElementById("canvas").getBoundingClientRect();
    return { scroll: document.scrollingElement.scrollWidth, left: r.left, right: r.right,
             top: r.top, bottom: r.bottom, height: innerHeight };
  });
  // As narrow as the engine's window goes (see lib.mjs).
  const width = small.viewportSize().width;
  if (fit.scroll > width) fail(`at ${width} pixels the page scrolls sideways (${fit.scroll})`);
  if (fit.left < 0 || fit.right > width || fit.top < 0 || fit.bottom > fit.height)
    fail(`at ${width} pixels the canvas is not all in view: ` + JSON.stringify(fit));
  await narrow.close();

  // Upright, no turn-your-phone card; the privacy page is served beside the
  // game, and the About panel shows the version.
  const turnShown = (p) => p.evaluate(() =>
    getComputedStyle(document.getElementById("turn")).display !== "none");
  const upright = await browser.newContext({ viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.625,
                                             hasTouch: true, isMobile: true });
  const tall = await upright.newPage();
  tall.crossbarBase = server.url;
  watchConsole(tall, errors);
  await game(tall);
  await waitStarted(tall);
  if (await turnShown(tall)) fail("upright, the turn-your-phone card covers the game");
  const privacy = await tall.evaluate(async () => {
    const r = await fetch("privacy.html");
    return { ok: r.ok, text: await r.text() };
  });
  if (!privacy.ok || !privacy.text.includes("<h1>Crossbar privacy policy</h1>"))
    fail("no privacy page beside the game");
  await walk(tall, [[ENGLISH, onScreen(1)]]);
  await run(tall, "press Funciones.SetGDPR");
  await run(tall, "press Ajustes.Mostrar");
  await run(tall, "press Ajustes.MostrarAcerca");
  const version = (await run(tall, "get Ajustes.txtVersion")).text;
  if (!/^Crossbar \d/.test(version)) fail(`the web About shows "${version}", not the version`);
  await upright.close();

  if (landscapeShot) {
    const wide = await browser.newContext({ viewport: { width: 915, height: 412 }, deviceScaleFactor: 2.625,
                                            hasTouch: true, isMobile: true });
    const turned = await wide.newPage();
    turned.crossbarBase = server.url;
    watchConsole(turned, errors);
    await game(turned);
    await waitStarted(turned);
    await frames(turned, 30);
    // The page tells a phone by its finger for a pointer, which not every
    // engine's driver can give it.
    if (!(await turned.evaluate(() => matchMedia("(pointer: coarse)").matches)))
      skip("the turn-your-phone card", "its phone has no coarse pointer");
    else if (!(await turnShown(turned))) fail("landscape on a phone: no turn-your-phone card");
    await turned.screenshot({ path: landscapeShot });
    await wide.close();
  }
  const own = errors.filter((e) => !/Failed to load resource|ERR_CONNECTION_REFUSED/.test(e));
  if (own.length) fail("the console showed errors:\n  " + own.join("\n  "));
  console.log("web test: manifest, service worker, Back and a narrow phone as they should be");
} finally {
  await browser.close();
  await server.stop();
  fs.rmSync(newer, { recursive: true, force: true });
}
