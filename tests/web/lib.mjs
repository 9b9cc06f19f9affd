// What the browser tests share: a static server for the site, a browser of
// the engine the run names, the in-page driver, and taps at canvas points.
//
// The engine is CROSSBAR_WEB_ENGINE's: chromium (the default; Debian's
// chromium through playwright-core), firefox (firefox-esr through
// puppeteer-core over WebDriver BiDi) or webkit (WebKitGTK's MiniBrowser
// through WebKitWebDriver under Xvfb). This file and engines/ are the only
// ones that know engines; a test uses, in every engine, Playwright's names:
//   browser = await launch()             browser.newContext(options), close()
//   context = await launchKeeping(dir, options)   a profile kept in dir
//   context.newPage()                     a second page shares the storage
//   context.addInitScript(fn)             fn runs before the page's scripts
//   context.close()
//   page.goto(url), reload(), goBack()
//   page.evaluate(fn, arg), page.waitForFunction(fn, arg, { timeout })
//   page.touchscreen.tap(x, y), page.mouse.click(x, y)   in CSS pixels
//   page.screenshot({ path })
//   page.on("console", (m) => m.type(), m.text()), page.on("pageerror", (e) => e.message)
//   page.locator(css): isVisible(), textContent(), waitFor({ state, timeout }), tap(), click()
//   page.context(), page.viewportSize()
//   page.waitForEvent("filechooser") -> setFiles(FILE), page.waitForEvent("download")
//     -> suggestedFilename(), saveAs(FILE)   (called before the tap)
//   setOffline(context, offline)
// options are { viewport: { width, height }, deviceScaleFactor, hasTouch,
// isMobile, locale }. What an engine cannot do here, can(WHAT) says no to (see
// CAN in engines/*.mjs), and the engine says once what stands in.
import fs from "node:fs";
import http from "node:http";
import path from "node:path";

export const ENGINES = ["chromium", "firefox", "webkit"];
export const ENGINE = process.env.CROSSBAR_WEB_ENGINE || "chromium";
if (!ENGINES.includes(ENGINE)) {
  console.error(`web test: no engine ${ENGINE} (CROSSBAR_WEB_ENGINE is one of ${ENGINES.join(", ")})`);
  process.exit(1);
}
const engine = await import(`./engines/${ENGINE}.mjs`);

export const SEED = "5";
export const DATE = "2026-12-23";
export const CANVAS_W = 1080;
export const CANVAS_H = 1920;
// Real seconds a step may take at most (the page runs a release build, but
// the machine may be busy).
export const STEP_TIMEOUT_MS = 60000;

const TYPES = {
  ".html": "text/html", ".js": "text/javascript", ".css": "text/css",
  ".wasm": "application/wasm", ".data": "application/octet-stream",
  ".png": "image/png", ".json": "application/json",
  ".webmanifest": "application/manifest+json",
};

export function fail(message) {
  console.error("web test: " + message);
  process.exit(1);
}

// A page of the site's origin with nothing of the game's, where a test can
// set the origin's storage up before the game first starts.
const BLANK = "<!doctype html><title>blank</title><link rel=\"icon\" href=\"data:,\">";

// Serves `folder` on 127.0.0.1 on a free port (or `port`); `server.url` is
// its address, `server.stop()` closes it and every connection. It answers
// blank.html with an empty page (BLANK) when the site has none. A file whose
// name is in `server.cut` is cut off: its connection closes unanswered, as a
// network that fails does. Where the engine needs it, the pages get its
// hooks before their own scripts.
export async function serve(folder, port = 0) {
  if (!fs.existsSync(path.join(folder, "index.html"))) fail("no site in " + folder);
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, "http://x").pathname);
    const file = path.join(folder, name.endsWith("/") ? name + "index.html" : name);
    if (server.cut.has(path.basename(file))) {
      req.socket.destroy();
      return;
    }
    if (name === "/blank.html" && !fs.existsSync(file)) {
      res.writeHead(200, { "Content-Type": "text/html", "Cache-Control": "no-cache" }).end(BLANK);
      return;
    }
    if (!file.startsWith(folder) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404).end();
      return;
    }
    // As static servers do, a file is sent with a tag of its version, and a
    // browser checking the copy it has (no-cache) gets 304 while it holds.
    const stat = fs.statSync(file);
    const tag = `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}"`;
    const head = {
      "Content-Type": TYPES[path.extname(file)] || "application/octet-stream",
      "Cache-Control": "no-cache",
      "ETag": tag,
    };
    if (req.headers["if-none-match"] === tag) {
      res.writeHead(304, head).end();
      return;
    }
    if (engine.PAGE_HOOKS && path.extname(file) === ".html") {
      const page = Buffer.from(fs.readFileSync(file, "utf8").replace("<head>", "<head>\n" + engine.PAGE_HOOKS));
      res.writeHead(200, { ...head, "Content-Length": page.length }).end(page);
      return;
    }
    res.writeHead(200, { ...head, "Content-Length": stat.size });
    fs.createReadStream(file).pipe(res);
  });
  server.cut = new Set();
  await new Promise((resolve) => server.listen(port, "127.0.0.1", resolve));
  server.url = "http://127.0.0.1:" + server.address().port + "/";
  server.stop = () => new Promise((resolve) => {
    server.close(resolve);
    server.closeAllConnections();
  });
  return server;
}

// Whether the engine's driver can do WHAT here: "touch", "pixel-ratio",
// "viewport" (any size), "keep-profile", "offline", "init-scripts",
// "one-fetch" (a first visit can have each file sent once).
export function can(what) {
  return engine.CAN.has(what);
}

// Says that a part of a test is left out in this engine, and why.
export function skip(what, why) {
  console.log(`web test: ${ENGINE}: SKIPPED ${what}: ${why}`);
}

export function chromiumPath() {
  for (const p of ["/usr/bin/chromium", "/usr/bin/chromium-browser"])
    if (fs.existsSync(p)) return p;
  fail("Debian's chromium is missing (scripts/setup installs it)");
}

export async function launch() {
  try {
    return await engine.launch();
  } catch (e) {
    fail(e.message);
  }
}

// A browser keeping its profile (service worker, caches, storage) in
// `folder` across launches, its one context made with `context`'s options.
export async function launchKeeping(folder, context) {
  try {
    return await engine.launchKeeping(folder, context);
  } catch (e) {
    fail(e.message);
  }
}

// The network gone (`offline` true) or back for every page of `context`.
export function setOffline(context, offline) {
  return engine.setOffline(context, offline);
}

// A phone: 412 x 915 CSS pixels at a pixel ratio of 2.625, touch only.
export async function phone(browser) {
  return browser.newContext({
    viewport: { width: 412, height: 915 },
    deviceScaleFactor: 2.625,
    hasTouch: true,
    isMobile: true,
  });
}

// Collects the page's console errors and uncaught exceptions.
export function watchConsole(page, errors, lines = []) {
  page.on("console", (m) => {
    lines.push(m.type() + ": " + m.text());
    if (m.type() === "error") errors.push(m.text());
  });
  page.on("pageerror", (e) => errors.push("uncaught: " + e.message + (process.env.CROSSBAR_WEB_STACKS ? "\n" + e.stack : "")));
}

export function game(page, query = "") {
  return page.goto(`${page.crossbarBase}?seed=${SEED}&date=${DATE}${query}`);
}

export async function waitUntil(what, test, timeout = STEP_TIMEOUT_MS) {
  const deadline = Date.now() + timeout;
  let last;
  while (Date.now() < deadline) {
    last = await test();
    if (last) return last;
    await new Promise((r) => setTimeout(r, 100));
  }
  fail("timed out waiting for " + what);
}

export async function waitStarted(page) {
  await waitUntil("the game to start", () => page.evaluate(() => !!(window.Module && Module.crossbarStarted)));
}

// One driver command in the page: its raw line.
export function line(page, command) {
  return page.evaluate((c) => Module.crossbarScript(c), command);
}

// One driver command that must succeed: its value.
export async function run(page, command) {
  const out = await line(page, command);
  if (!out.startsWith("ok")) fail(`${command} -> ${out}`);
  return out.length > 2 ? JSON.parse(out.slice(3)) : null;
}

// A canvas point (y up) to CSS pixels of the page, as the canvas letterboxes
// the portrait screen and the banner strip below it.
export async function toPage(page, point, below) {
  const box = await page.evaluate(() => {
    const r = document.getElementById("canvas").getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
  const tall = CANVAS_H + below;
  const scale = Math.min(box.width / CANVAS_W, box.height / tall);
  const left = box.left + (box.width - CANVAS_W * scale) / 2;
  const top = box.top + (box.height - tall * scale) / 2;
  return { x: left + point[0] * scale, y: top + (CANVAS_H - point[1]) * scale };
}

// Taps a button (Class.Operation [ARG]) where the page shows it, once it
// has stayed in one place for a few frames (a screen that is still coming in
// moves its buttons, or takes no taps yet).
export async function tapButton(page, press) {
  const where = async () => {
    const out = await line(page, "where-button " + press);
    return out.startsWith("ok") ? out.slice(3) : null;
  };
  const settled = await waitUntil(press + " to show and settle", async () => {
    const first = await where();
    if (!first || (await steadyFrames(page)) < 20) return null;
    await frames(page, 10);
    return (await where()) === first ? JSON.parse(first) : null;
  });
  const p = await toPage(page, settled.canvas, settled.below);
  await page.touchscreen.tap(p.x, p.y);
}

// The frames the shown screen has run and been seen for.
export function steadyFrames(page) {
  return page.evaluate(() => Module._crossbar_steady_frames());
}

export async function tapObject(page, ref) {
  const where = await run(page, "where " + ref);
  const p = await toPage(page, where.canvas, where.below);
  await page.touchscreen.tap(p.x, p.y);
}

export async function screen(page) {
  return run(page, "screen");
}

// Lets a few animation frames pass (the screen settles where it is drawn).
export function frames(page, n = 10) {
  return page.evaluate(
    (count) => new Promise((resolve) => {
      const step = () => (count-- <= 0 ? resolve() : requestAnimationFrame(step));
      step();
    }), n);
}

// Waits until every save has reached the browser's storage.
export async function savesWritten(page) {
  await waitUntil("the saves to reach IndexedDB", () =>
    page.evaluate(() => {
      const s = Module.crossbarSaves;
      return s && !s.busy && !s.again;
    }));
}

// The road to the first quiz: the button to tap, and what shows that the tap
// was taken. The consent panel shows from the first screen on, over it.
export const gone = (press) => async (page) => !(await line(page, "where-button " + press)).startsWith("ok");
export const onScreen = (n) => async (page) => (await screen(page)) === n;
export const shows = (press) => async (page) => (await line(page, "where-button " + press)).startsWith("ok");
export const ROAD = [
  ["Funciones.SetGDPR", gone("Funciones.SetGDPR")],
  ["LocalizationManager.LoadLocalizedText localizedText_en.json", onScreen(1)],
  ["SeccionesManager.CargarSeccion 1", shows("SeccionesManager.CargarNivel 1")],
  ["SeccionesManager.CargarNivel 1", onScreen(2)],
  ["NivelController.ElementoElegido 0", onScreen(3)],
  ["Funciones.Disabled Tutorial", gone("Funciones.Disabled Tutorial")],
];

export async function walk(page, road) {
  for (const [press, taken] of road) {
    await tapButton(page, press);
    await waitUntil(press + " to be taken", () => taken(page));
    await frames(page, 5);
  }
}

// The pool's letters for the answer, in the answer's order.
export async function letters(page, answer) {
  const pool = [];
  const buttons = await run(page, "get GameManager.btnAleatorias");
  for (let i = 0; i < buttons.length; i++) {
    const labels = await run(page, `labels GameManager.btnAleatorias[${i}]`);
    if (labels.length && labels[0].shown && labels[0].text) pool.push({ i, text: labels[0].text });
  }
  return [...answer].map((letter) => {
    const at = pool.findIndex((p) => p.text === letter);
    if (at < 0) fail(`the pool has no ${letter} for ${answer}`);
    return pool.splice(at, 1)[0].i;
  });
}

// Types the open quiz's answer with taps on the pool's letters, waits for the
// game to take it and for the next quiz to come in, and goes Back from that
// one to the level screen.
export async function answerByTouch(page, answer) {
  for (const i of await letters(page, answer)) {
    await tapObject(page, `GameManager.btnAleatorias[${i}]`);
    await frames(page, 3);
  }
  const said = [];
  await waitUntil("the answer to be taken", async () => {
    said.push(...(await run(page, "log")));
    return said.includes("info: Correcto");
  });
  await waitUntil("the next quiz", async () => (await run(page, "get GameManager.elementoComprobar")) !== answer);
  await tapButton(page, "GameManager.IrEscena 2");
}

// A phone's page on the game at the server, its console errors gathered in
// `errors`, once the game has started.
export async function startOnPhone(browser, server, errors) {
  const page = await (await phone(browser)).newPage();
  page.crossbarBase = server.url;
  watchConsole(page, errors);
  await game(page);
  await waitStarted(page);
  return page;
}
