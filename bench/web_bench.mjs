// Times the web build in headless chromium and prints its figures (a
// benchmark, not a test: nothing fails on a slow machine).
// - start: from navigation to the interactive start-up screen, on a first
//   visit and from the service worker's cache;
// - frame: the steady cost of one frame of the puzzle screen (the busiest)
//   at 1080 x 1920 pixels, timed in the page;
// - memory: the JavaScript heap plus the wasm memory after 50 quizzes.
//
//     node bench/web_bench.mjs [SITE]     (default build-web/site; scripts/web --build first)
import path from "node:path";
import { fileURLToPath } from "node:url";
import {
  ROAD, frames, game, launch, line, run, screen, serve, waitStarted, waitUntil, walk,
} from "../tests/web/lib.mjs";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");
const site = path.resolve(process.argv[2] || path.join(root, "build-web/site"));

// From navigation to the start-up screen shown and taking taps.
async function startTime(page) {
  await waitStarted(page);
  await waitUntil("the start-up screen", () => page.evaluate(() => Module._crossbar_steady_frames() > 0), 60000);
  return page.evaluate(() => performance.now());
}

// Solves the shown quiz through the driver's taps (frames run at once).
async function solve(page) {
  const answer = await run(page, "get GameManager.elementoComprobar");
  const pool = [];
  const buttons = await run(page, "get GameManager.btnAleatorias");
  for (let i = 0; i < buttons.length; i++) {
    const labels = await run(page, `labels GameManager.btnAleatorias[${i}]`);
    if (labels.length && labels[0].shown && labels[0].text) pool.push({ i, text: labels[0].text });
  }
  for (const letter of answer) {
    const at = pool.findIndex((p) => p.text === letter);
    if (at < 0) return false;
    await run(page, `tap GameManager.btnAleatorias[${pool.splice(at, 1)[0].i}]`);
  }
  await run(page, "wait 3");
  return true;
}

const server = await serve(site);
const browser = await launch();
try {
  const context = await browser.newContext({
    viewport: { width: 412, height: 731 }, deviceScaleFactor: 1080 / 412, hasTouch: true, isMobile: true,
  });
  const page = await context.newPage();
  page.crossbarBase = server.url;
  await game(page);
  const first = await startTime(page);
  await waitUntil("the service worker", () => page.evaluate(() => !!navigator.serviceWorker.controller));
  await page.reload();
  const cached = await startTime(page);

  await walk(page, ROAD);
  await frames(page, 240);
  const frameMs = await page.evaluate(() => Module._crossbar_frame_ms());
  const canvas = await page.evaluate(() => [document.getElementById("canvas").width, document.getElementById("canvas").height]);

  let played = 0;
  for (let n = 0; n < 200 && played < 50; n++) {
    if ((await screen(page)) !== 3) {
      // A level done: back to the menu, the next level of the section.
      for (let k = 0; k < 3 && (await screen(page)) !== 1; k++) {
        await line(page, "key back");
        await line(page, "wait 1");
      }
      const level = 1 + Math.ceil(played / 28);
      await line(page, "wait 2");
      if (!(await line(page, `press SeccionesManager.CargarNivel ${level}`)).startsWith("ok")) {
        await line(page, "press SeccionesManager.CargarSeccion 1");
        await line(page, "wait 2");
        // The next level is on the next page of the section panel: swipe to it.
        for (let k = 1; k < level; k++) {
          await line(page, "drag SeccionesManager.sc -700 0 10");
          await line(page, "wait 1");
        }
        const pressed = await line(page, `press SeccionesManager.CargarNivel ${level}`);
        if (!pressed.startsWith("ok")) break;
      }
      await line(page, "wait-screen 2");
      await line(page, "press NivelController.ElementoElegido 0");
      await line(page, "wait-screen 3");
      await line(page, "press Funciones.Disabled Tutorial");
      if ((await screen(page)) !== 3) break;
      continue;
    }
    if (await solve(page)) played++;
    else await line(page, "wait 1");
  }
  const memory = await page.evaluate(() => ({
    heap: performance.memory ? performance.memory.usedJSHeapSize : 0,
    wasm: HEAP8.buffer.byteLength,
  }));
  console.log(`web bench: start (navigation to the start-up screen): first visit ${first.toFixed(0)} ms, ` +
              `from the service worker's cache ${cached.toFixed(0)} ms`);
  console.log(`web bench: puzzle screen frame at ${canvas[0]} x ${canvas[1]}: ${frameMs.toFixed(2)} ms`);
  console.log(`web bench: after ${played} quizzes: JavaScript heap ${(memory.heap / 1e6).toFixed(1)} MB + ` +
              `wasm memory ${(memory.wasm / 1e6).toFixed(1)} MB = ${((memory.heap + memory.wasm) / 1e6).toFixed(1)} MB`);
} finally {
  await browser.close();
  server.close();
}
