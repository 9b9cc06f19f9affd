// Times the web build in headless chromium and prints its figures (a
// benchmark, not a test: nothing fails on a slow machine).
// - start: from navigation to the interactive start-up screen, on a first
//   visit and from the service worker's cache: reloads in the running
//   browser, and starts in a browser just launched (as from the home screen);
//   with the requests the server answered for each file on the first visit
//   (the page's and the service worker's install); and a first visit and
//   starts from the cache with the CPU throttled 4x;
//   each beside the same start of the floor page (bench/web_floor: an SDL2
//   page built as the game is that presents one frame), the two taking
//   turns, and the ratio of the game's to the floor's;
// - fades: the frames a second the browser shows, and the frames it drops,
//   through the right-answer tint, the wrong-answer flash and the section
//   panel sliding in and out (real touches, the game's own frames), beside
//   the floor page fading one cached picture under a translucent fill over
//   the same time;
// - frame: the steady cost of one frame of the puzzle screen (the busiest)
//   at 1080 x 1920 pixels, timed in the page;
// - memory: the JavaScript heap plus the wasm memory after 50 quizzes
//   (the crests' first level, then the players' first level).
//
//     node bench/web_bench.mjs [--runs N] [--floor FLOOR] [--only start,fades] [SITE]
//       (default build-web/site and build-web/floor; scripts/web --build
//       first; N starts from the cache, 5 unless told; --only measures
//       those parts alone: start, fades, frame, memory, launched)
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import {
  ROAD, frames, game, launch, launchKeeping, letters, line, run, screen, serve, steadyFrames, tapObject,
  toPage, waitStarted, waitUntil, walk,
} from "../tests/web/lib.mjs";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");
const args = process.argv.slice(2);
const runsAt = args.indexOf("--runs");
const RUNS = runsAt >= 0 ? Number(args.splice(runsAt, 2)[1]) || 5 : 5;
const floorAt = args.indexOf("--floor");
const floorSite = path.resolve(floorAt >= 0 ? args.splice(floorAt, 2)[1] : path.join(root, "build-web/floor"));
const onlyAt = args.indexOf("--only");
const PARTS = new Set(onlyAt >= 0 ? args.splice(onlyAt, 2)[1].split(",")
                                  : ["start", "fades", "frame", "memory", "launched"]);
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

// The floor page's start: navigation to its one frame presented.
async function floorSteps(page) {
  await waitUntil("the floor's frame", () => page.evaluate(() =>
    performance.getEntriesByName("crossbar:interactive").length > 0), 60000);
  return page.evaluate(() => {
    const at = {};
    for (const m of performance.getEntriesByType("mark"))
      if (m.name.startsWith("crossbar:")) at[m.name.slice(9)] = m.startTime;
    return { page: at.page ?? NaN, main: at.main ?? NaN, interactive: at.interactive ?? NaN };
  });
}

// The frames the browser shows over `ms` from now: the animation frames'
// times, in the page, as the player sees them (a frame of the game that
// runs long, or a GPU that falls behind, holds the next one back).
function watchFrames(page, ms) {
  return page.evaluate((span) => new Promise((resolve) => {
    const times = [];
    const end = performance.now() + span;
    const step = (t) => {
      times.push(t);
      if (t < end) requestAnimationFrame(step);
      else resolve(times);
    };
    requestAnimationFrame(step);
  }), ms);
}

// Frames a second, and the display's frames (60 Hz) that showed nothing new.
function frameRate(times) {
  const period = 1000 / 60;
  let dropped = 0;
  for (let i = 1; i < times.length; i++)
    dropped += Math.max(0, Math.round((times[i] - times[i - 1]) / period) - 1);
  const span = times[times.length - 1] - times[0];
  return { fps: span > 0 ? (1000 * (times.length - 1)) / span : 0, dropped, frames: times.length - 1 };
}

const ms = (t) => t.toFixed(0);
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

const PHONE = { viewport: { width: 412, height: 731 }, deviceScaleFactor: 1080 / 412, hasTouch: true, isMobile: true };
const sleep = (t) => new Promise((r) => setTimeout(r, t));

// A page of its own context, on the game (`floor` false) or the floor page,
// with the CPU throttled 4x (Chromium's own, a mid-range phone's stand-in)
// when asked.
async function opened(browser, floor, throttle) {
  const context = await browser.newContext(PHONE);
  const page = await context.newPage();
  if (throttle) {
    const cdp = await context.newCDPSession(page);
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: 4 });
  }
  page.crossbarBase = server.url;
  return {
    context, page,
    go: () => (floor ? page.goto(floorServer.url) : game(page)),
    steps: () => (floor ? floorSteps(page) : startSteps(page)),
  };
}

// A first visit, then (once the service worker keeps the files and the
// first visit's saves are written) RUNS reloads from the worker's cache,
// the game's and the floor's taking turns.
async function sideBySide(browser, throttle, counted) {
  const game = await opened(browser, false, throttle);
  const floor = await opened(browser, true, throttle);
  try {
    const first = {};
    for (const [name, o] of [["game", game], ["floor", floor]]) {
      await o.go();
      first[name] = await o.steps();
      await waitUntil("the service worker", () => o.page.evaluate(() => !!navigator.serviceWorker.controller), 60000);
      await sleep(throttle ? 4000 : 2000);
      if (name === "game" && counted) counted();
    }
    const cached = { game: [], floor: [] };
    for (let i = 0; i < RUNS; i++) {
      for (const [name, o] of [["game", game], ["floor", floor]]) {
        await o.page.reload();
        cached[name].push(await o.steps());
      }
    }
    return { first, cached };
  } finally {
    await game.context.close();
    await floor.context.close();
  }
}

// The frames through one motion that a touch at `point` (CSS pixels), or
// the driver's COMMAND, sets off, over `span` ms.
async function through(page, span, point, command) {
  const watching = watchFrames(page, span);
  if (point) await page.touchscreen.tap(point.x, point.y);
  else await line(page, command);
  const rate = frameRate(await watching);
  // What the game's own frames cost the page meanwhile (the mean of its
  // last 120, about the span watched).
  if (await page.evaluate(() => !!(window.Module && Module._crossbar_frame_ms)))
    rate.cost = await page.evaluate(() => Module._crossbar_frame_ms());
  return rate;
}

async function pointOf(page, ref) {
  const where = await run(page, "where " + ref);
  return toPage(page, where.canvas, where.below);
}

// Types all but the last of `keys` (the pool's buttons) by touch; the
// point of the last.
async function typeAllButLast(page, keys) {
  for (const i of keys.slice(0, -1)) {
    await tapObject(page, `GameManager.btnAleatorias[${i}]`);
    await frames(page, 3);
  }
  return pointOf(page, `GameManager.btnAleatorias[${keys[keys.length - 1]}]`);
}

// The game's fades, from the open puzzle: the right answer's tint, the next
// quiz answered wrong (its letters turned by one) for the flash, then the
// section panel sliding in at the menu and out again with Back.
const FADES = [["tint", 1500], ["flash", 2000], ["slide in", 1800], ["slide out", 1800]];
async function gameFades(page) {
  const out = {};
  let answer = await run(page, "get GameManager.elementoComprobar");
  out.tint = await through(page, 1500, await typeAllButLast(page, await letters(page, answer)));
  if (!(await run(page, "log")).includes("info: Correcto")) out.tint.note = " (the answer was not taken)";
  await waitUntil("the next quiz", async () => (await run(page, "get GameManager.elementoComprobar")) !== answer);
  await waitUntil("the next quiz to settle", async () => (await steadyFrames(page)) > 30);
  answer = await run(page, "get GameManager.elementoComprobar");
  const turned = [...answer].slice(1).join("") + [...answer][0];
  if (turned !== answer) {
    const keys = await letters(page, answer);
    out.flash = await through(page, 2000, await typeAllButLast(page, [...keys.slice(1), keys[0]]));
    if (!(await run(page, "log")).includes("info: Incorrecto")) out.flash.note = " (no wrong answer was seen)";
  }
  for (let k = 0; k < 4 && (await screen(page)) !== 1; k++) {
    await line(page, "key back");
    await waitUntil("the screen to change", async () => (await steadyFrames(page)) > 30);
  }
  await waitUntil("the menu to settle", async () => (await steadyFrames(page)) > 60);
  const where = await run(page, "where-button SeccionesManager.CargarSeccion 1");
  out["slide in"] = await through(page, 1800, await toPage(page, where.canvas, where.below));
  if (!(await line(page, "where-button SeccionesManager.CargarNivel 1")).startsWith("ok"))
    out["slide in"].note = " (the panel did not open)";
  await frames(page, 30);
  out["slide out"] = await through(page, 1800, null, "key back");
  return out;
}

// The floor page fading over each fade's span, each in a page of its own
// opened for it (a page left open would draw beside the game's).
async function floorFades(browser) {
  const out = {};
  const context = await browser.newContext(PHONE);
  try {
    for (const [name, span] of FADES) {
      const page = await context.newPage();
      await page.goto(floorServer.url + "?fade");
      await floorSteps(page);
      await frames(page, 30);
      out[name] = frameRate(await watchFrames(page, span));
      await page.close();
    }
  } finally {
    await context.close();
  }
  return out;
}

const server = await serve(site);
const floorServer = await serve(floorSite);
// The files the server sent, by path, while counting (the first visit and
// the service worker's install after it), and apart from them the checks it
// answered "304 Not Modified" (a browser asking whether its copy still holds).
const fetched = new Map();
const checked = new Map();
let counting = true;
server.on("request", (req, res) => {
  if (!counting) return;
  const name = new URL(req.url, "http://x").pathname;
  res.on("finish", () => {
    const count = res.statusCode === 304 ? checked : fetched;
    count.set(name, (count.get(name) || 0) + 1);
  });
});
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor((xs.length - 1) / 2)];
const ratio = (a, b) => (b > 0 ? (a / b).toFixed(2) : "-");
const rateLine = (r) => `${r.fps.toFixed(1)} frames a second, ${r.dropped} dropped of ${r.frames + r.dropped}` +
  (r.cost !== undefined ? `, its frames ${r.cost.toFixed(2)} ms in the page` : "") + (r.note || "");
// A browser a player has open has its GPU process going already: WebGL is
// started once, on a blank page of its own, before anything is measured,
// so that neither the game's first start nor the floor's pays for it.
async function warmGpu(browser) {
  const context = await browser.newContext(PHONE);
  const page = await context.newPage();
  await page.goto(server.url + "blank.html");
  await page.evaluate(() => {
    const gl = document.body.appendChild(document.createElement("canvas")).getContext("webgl");
    if (!gl) return;
    gl.clearColor(0, 0.5, 0, 1);
    gl.clear(gl.COLOR_BUFFER_BIT);
    gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, new Uint8Array(4));
  });
  await context.close();
}

let browser = await launch();
try {
  await warmGpu(browser);
  fetched.clear();
  checked.clear();
  if (PARTS.has("start")) {
    const plain = await sideBySide(browser, false, () => { counting = false; });
    const slow = await sideBySide(browser, true);
    for (const [what, r] of [["start", plain], ["with the CPU throttled 4x", slow]]) {
      const g = r.cached.game.map((x) => x.interactive), f = r.cached.floor.map((x) => x.interactive);
      console.log(`web bench: ${what} (navigation to the interactive first screen / the floor's frame): ` +
                  `first visit ${ms(r.first.game.interactive)} ms against ${ms(r.first.floor.interactive)} ms, ` +
                  `ratio ${ratio(r.first.game.interactive, r.first.floor.interactive)} (goal at most 3); ` +
                  `from the service worker's cache, ${RUNS} starts: median ${ms(median(g))} ms ` +
                  `(${ms(Math.min(...g))} to ${ms(Math.max(...g))}) against ${ms(median(f))} ms ` +
                  `(${ms(Math.min(...f))} to ${ms(Math.max(...f))}), ratio ${ratio(median(g), median(f))} ` +
                  `(goal at most ${throttledGoal(what)})`);
      console.log(`web bench:   first visit: ${stepsLine(r.first.game)}; floor: main ${ms(r.first.floor.main)}`);
      r.cached.game.forEach((s, i) => console.log(`web bench:   cached start ${i + 1}: ${stepsLine(s)}`));
    }
    const list = (m) => [...m].map(([name, n]) => `${name} ${n}`).join(", ") || "none";
    console.log("web bench:   first visit's files sent (page and service worker): " + list(fetched) +
                "; copies checked and still holding (304): " + list(checked));
  }
  counting = false;

  // The frame and the fades on one page, the quizzes on a page of their own
  // (the fades answer the road's first quizzes), each from the road's quiz.
  for (const parts of [["frame", "fades"], ["memory"]]) {
    if (!parts.some((p) => PARTS.has(p))) continue;
    const context = await browser.newContext(PHONE);
    const page = await context.newPage();
    page.crossbarBase = server.url;
    await game(page);
    await waitStarted(page);
    await walk(page, ROAD);
    if (parts.includes("frame") && PARTS.has("frame")) {
      await frames(page, 240);
      const frameMs = await page.evaluate(() => Module._crossbar_frame_ms());
      const canvas = await page.evaluate(() => [document.getElementById("canvas").width, document.getElementById("canvas").height]);
      console.log(`web bench: puzzle screen frame at ${canvas[0]} x ${canvas[1]}: ${frameMs.toFixed(2)} ms`);
    }
    if (parts.includes("fades") && PARTS.has("fades")) {
      const fades = await gameFades(page);
      const floor = await floorFades(browser);
      for (const [name] of FADES) {
        if (!fades[name]) continue;
        console.log(`web bench: fade, ${name}: game ${rateLine(fades[name])}; floor ${rateLine(floor[name])} (goal 60, as the floor)`);
      }
    }
    if (parts.includes("memory") && PARTS.has("memory")) await memory(page);
    await context.close();
  }
  await browser.close();
  browser = null;
  if (PARTS.has("launched")) {
    const fresh = await freshStarts(server);
    const freshTimes = fresh.map((s) => s.interactive);
    console.log(`web bench: start from the cache in a browser just launched, ${RUNS} starts: ` +
                `median ${ms(median(freshTimes))} ms, ${ms(Math.min(...freshTimes))} to ${ms(Math.max(...freshTimes))} ms`);
    fresh.forEach((s, i) => console.log(`web bench:   launched start ${i + 1}: ${stepsLine(s)}`));
  }
} finally {
  if (browser) await browser.close();
  server.close();
  floorServer.close();
}

function throttledGoal(what) {
  return what === "start" ? 2 : 3;
}

// Level 1 of the crests (the road's), then level 1 of the players, which
// the crests' 28 open (at 15): 55 quizzes in all, the 50 played.
async function memory(page) {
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
  const used = await page.evaluate(() => ({
    heap: performance.memory ? performance.memory.usedJSHeapSize : 0,
    wasm: HEAP8.buffer.byteLength,
  }));
  console.log(`web bench: after ${played} quizzes: JavaScript heap ${(used.heap / 1e6).toFixed(1)} MB + ` +
              `wasm memory ${(used.wasm / 1e6).toFixed(1)} MB = ${((used.heap + used.wasm) / 1e6).toFixed(1)} MB`);
}
