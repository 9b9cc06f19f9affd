// Times the web build in headless chromium and prints its figures (a
// benchmark, not a test: nothing fails on a slow machine).
// - start: from navigation to the interactive start-up screen, on a first
//   visit and from the service worker's cache: reloads in the running
//   browser, and starts in a browser just launched (as from the home screen);
//   with the requests the server answered for each file on the first visit
//   (the page's and the service worker's install); and a first visit and
//   starts from the cache with the CPU throttled 4x;
// - frame: the steady cost of one frame of the puzzle screen (the busiest)
//   at 1080 x 1920 pixels, timed in the page;
// - memory: the JavaScript heap plus the wasm memory after 50 quizzes
//   (the crests' first level, then the players' first level).
//
//     node bench/web_bench.mjs [--runs N] [SITE]
//       (default build-web/site; scripts/web --build first; N starts from the
//       cache, 5 unless told)
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import {
  ROAD, frames, game, launch, launchKeeping, line, run, screen, serve, waitStarted, waitUntil, walk,
} from "../tests/web/lib.mjs";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");
const args = process.argv.slice(2);
const runsAt = args.indexOf("--runs");
const RUNS = runsAt >= 0 ? Number(args.splice(runsAt, 2)[1]) || 5 : 5;
const site = path.resolve(args[0] || path.join(root, "build-web/site"));

// The steps of one start, in ms from navigation, as the page marks them
// (web/page.js, app/web/WebMain.cpp, the web loop): the page's script run,
// the data file in, the program compiled, the game's script run and the
// program instantiated, main, the saves read, the game started, and its first
// screen shown and taking taps.
const STEPS = ["page", "data", "compiled", "script", "instantiated", "main", "saves", "started", "interactive"];

async function startSteps(page) {
  await waitStarted(page);
  await waitUntil("the start-up screen", () => page.evaluate(() => Module._crossbar_steady_frames() > 0), 60000);
  return page.evaluate((steps) => {
    const at = {};
    for (const m of performance.getEntriesByType("mark"))
      if (m.name.startsWith("crossbar:")) at[m.name.slice(9)] = m.startTime;
    return Object.fromEntries(steps.map((s) => [s, at[s] ?? NaN]));
  }, STEPS);
}

const ms = (t) => t.toFixed(0);
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor((xs.length - 1) / 2)];
const stepsLine = (s) => STEPS.map((k) => `${k} ${ms(s[k])}`).join(", ");

// Solves the shown quiz through the driver's taps (frames run at once).
async function solve(page) {
  await run(page, "log");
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
  // Counted only when the game took the answer.
  return (await run(page, "log")).includes("info: Correcto");
}

// A level done: back to the menu, into the section, and the level's first
// quiz; false when the way there is not open.
async function openLevel(page, section, level) {
  for (let k = 0; k < 3 && (await screen(page)) !== 1; k++) {
    await line(page, "key back");
    await line(page, "wait 1");
  }
  await line(page, "wait 2");
  // The menu may still show the last section's panel: Back closes it.
  let opened = false;
  for (let k = 0; k < 3 && !opened; k++) {
    opened = (await line(page, `press SeccionesManager.CargarSeccion ${section}`)).startsWith("ok");
    if (!opened) {
      await line(page, "key back");
      await line(page, "wait 2");
    }
  }
  if (!opened) return false;
  await line(page, "wait 2");
  // A later level is on a later page of the section panel: swipe to it.
  for (let k = 1; k < level; k++) {
    await line(page, "drag SeccionesManager.sc -700 0 10");
    await line(page, "wait 1");
  }
  if (!(await line(page, `press SeccionesManager.CargarNivel ${level}`)).startsWith("ok")) return false;
  await line(page, "wait-screen 2");
  await line(page, "press NivelController.ElementoElegido 0");
  await line(page, "wait-screen 3");
  await line(page, "press Funciones.Disabled Tutorial");
  return (await screen(page)) === 3;
}

// Starts from the cache in a browser just launched, as from the home screen:
// a first visit, the browser closed, then RUNS launches of a browser with
// the same profile.
async function freshStarts(server) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "crossbar-bench-"));
  const starts = [];
  try {
    for (let i = 0; i <= RUNS; i++) {
      const context = await launchKeeping(folder, PHONE);
      try {
        const page = context.pages()[0] || (await context.newPage());
        page.crossbarBase = server.url;
        await game(page);
        const steps = await startSteps(page);
        if (i === 0) {
          await waitUntil("the service worker", () => page.evaluate(() => !!navigator.serviceWorker.controller));
          // The worker's cache filled, and the first visit's saves written.
          await new Promise((r) => setTimeout(r, 2000));
        } else {
          starts.push(steps);
        }
      } finally {
        await context.close();
      }
    }
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
  return starts;
}

// A first visit and RUNS reloads from the cache with the CPU throttled 4x
// (Chromium's own throttling, a mid-range phone's stand-in), in a context
// of their own.
async function throttledStarts(browser) {
  const context = await browser.newContext(PHONE);
  try {
    const page = await context.newPage();
    page.crossbarBase = server.url;
    const cdp = await context.newCDPSession(page);
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: 4 });
    await game(page);
    const first = await startSteps(page);
    await waitUntil("the service worker", () => page.evaluate(() => !!navigator.serviceWorker.controller), 60000);
    await new Promise((r) => setTimeout(r, 4000));
    const cached = [];
    for (let i = 0; i < RUNS; i++) {
      await page.reload();
      cached.push(await startSteps(page));
    }
    return { first, cached };
  } finally {
    await context.close();
  }
}

const PHONE = { viewport: { width: 412, height: 731 }, deviceScaleFactor: 1080 / 412, hasTouch: true, isMobile: true };
const server = await serve(site);
// The requests the server answered, by path, while counting (the first visit
// and the service worker's install after it).
const fetched = new Map();
let counting = true;
server.on("request", (req) => {
  if (!counting) return;
  const name = new URL(req.url, "http://x").pathname;
  fetched.set(name, (fetched.get(name) || 0) + 1);
});
const browser = await launch();
try {
  const context = await browser.newContext(PHONE);
  const page = await context.newPage();
  page.crossbarBase = server.url;
  await game(page);
  const first = await startSteps(page);
  await waitUntil("the service worker", () => page.evaluate(() => !!navigator.serviceWorker.controller));
  // The worker's cache filled and the first visit's saves written, as for a
  // player who comes back later.
  await new Promise((r) => setTimeout(r, 2000));
  counting = false;
  const cached = [];
  for (let i = 0; i < RUNS; i++) {
    await page.reload();
    cached.push(await startSteps(page));
  }

  const throttled = await throttledStarts(browser);

  await walk(page, ROAD);
  await frames(page, 240);
  const frameMs = await page.evaluate(() => Module._crossbar_frame_ms());
  const canvas = await page.evaluate(() => [document.getElementById("canvas").width, document.getElementById("canvas").height]);

  // Level 1 of the crests (the road's), then level 1 of the players, which
  // the crests' 28 open (at 15): 55 quizzes in all, the 50 played.
  const LEVELS = [[1, 1], [2, 1]];
  let played = 0;
  let next = 1;
  for (let n = 0; n < 200 && played < 50; n++) {
    if ((await screen(page)) !== 3) {
      if (next >= LEVELS.length || !(await openLevel(page, ...LEVELS[next++]))) break;
      continue;
    }
    if (await solve(page)) played++;
    else await line(page, "wait 1");
  }
  const memory = await page.evaluate(() => ({
    heap: performance.memory ? performance.memory.usedJSHeapSize : 0,
    wasm: HEAP8.buffer.byteLength,
  }));
  await browser.close();
  const fresh = await freshStarts(server);
  const times = cached.map((s) => s.interactive);
  console.log(`web bench: start (navigation to the interactive start-up screen): first visit ${ms(first.interactive)} ms; ` +
              `from the service worker's cache, ${RUNS} starts: median ${ms(median(times))} ms, ` +
              `${ms(Math.min(...times))} to ${ms(Math.max(...times))} ms`);
  console.log(`web bench:   first visit: ${stepsLine(first)}`);
  console.log("web bench:   first visit's requests (page and service worker): " +
              [...fetched].map(([name, n]) => `${name} ${n}`).join(", "));
  cached.forEach((s, i) => console.log(`web bench:   cached start ${i + 1}: ${stepsLine(s)}`));
  const freshTimes = fresh.map((s) => s.interactive);
  console.log(`web bench: start from the cache in a browser just launched, ${RUNS} starts: ` +
              `median ${ms(median(freshTimes))} ms, ${ms(Math.min(...freshTimes))} to ${ms(Math.max(...freshTimes))} ms`);
  fresh.forEach((s, i) => console.log(`web bench:   launched start ${i + 1}: ${stepsLine(s)}`));
  const slowTimes = throttled.cached.map((s) => s.interactive);
  console.log(`web bench: with the CPU throttled 4x: first visit ${ms(throttled.first.interactive)} ms; ` +
              `from the cache, ${RUNS} starts: median ${ms(median(slowTimes))} ms, ` +
              `${ms(Math.min(...slowTimes))} to ${ms(Math.max(...slowTimes))} ms`);
  console.log(`web bench:   throttled first visit: ${stepsLine(throttled.first)}`);
  console.log(`web bench: puzzle screen frame at ${canvas[0]} x ${canvas[1]}: ${frameMs.toFixed(2)} ms`);
  console.log(`web bench: after ${played} quizzes: JavaScript heap ${(memory.heap / 1e6).toFixed(1)} MB + ` +
              `wasm memory ${(memory.wasm / 1e6).toFixed(1)} MB = ${((memory.heap + memory.wasm) / 1e6).toFixed(1)} MB`);
} finally {
  await browser.close();
  server.close();
}
