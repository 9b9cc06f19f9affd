// WebKit: Debian's WebKitGTK through its WebDriver (WebKitWebDriver, from
// webkit2gtk-driver) driving its MiniBrowser. Each context is a browser of
// its own, with its own driver on an X server of its own (Xvfb) sized for
// it; the pages of a context are the windows of that browser.
//
// What this driver cannot do, and what stands in:
// - touch: MiniBrowser has no touch input; a tap is a mouse click there;
// - pixel ratio: GTK scales by whole numbers (GDK_SCALE); 2.625 runs at 3;
// - viewport: MiniBrowser's window has a least width (its toolbar), so a
//   narrower phone runs at that width;
// - a context's language: told the page through navigator.language(s);
// - scripts before the page's own, the console and uncaught errors: the
//   tests' server puts a script of its own first in the page (PAGE_HOOKS),
//   which runs what addInitScript left in localStorage and keeps what the
//   console said until the next command takes it;
// - the Storage API: off in MiniBrowser, turned on as Safari has it;
// - a profile kept across launches, and offline: none;
// - a first visit whose files are each sent once: the pages it is served
//   carry the hooks above, so they are not the build's bytes, and its
//   service worker fetches the page's files again rather than from the HTTP
//   cache.
import { EventEmitter } from "node:events";
import fs from "node:fs";
import net from "node:net";
import path from "node:path";
import { waitForFile } from "./files.mjs";
import { Locator } from "./locator.mjs";
import { startChild, startX, stopChild } from "./xvfb.mjs";

export const NAME = "webkit";
export const CAN = new Set(["init-scripts"]);

const INITS_KEY = "crossbar-test-init";
const COMMAND_TIMEOUT_MS = 120000;

export const PAGE_HOOKS = `<script>
(function () {
  var said = window.__crossbarSaid = [];
  ["log", "info", "warn", "error", "debug"].forEach(function (type) {
    var own = console[type];
    console[type] = function () {
      said.push([type === "warn" ? "warning" : type, Array.prototype.map.call(arguments, String).join(" ")]);
      return own.apply(console, arguments);
    };
  });
  addEventListener("error", function (e) { said.push(["pageerror", String(e.message)]); });
  addEventListener("unhandledrejection", function (e) {
    var r = e.reason;
    said.push(["pageerror", r && r.message ? r.message : String(r)]);
  });
  // WebKit may collect navigator.storage's object, and what a script set on
  // it with it, while the page holds no reference: this one holds it.
  window.__crossbarStorage = navigator.storage;
  var inits = [];
  try { inits = JSON.parse(localStorage.getItem("${INITS_KEY}") || "[]"); } catch (e) {}
  inits.forEach(function (source) { (0, eval)("(" + source + ")")(); });
})();
</script>`;

// Each stand-in is said once a run, so that a skipped check never passes
// unseen.
const noted = new Set();
function note(text) {
  if (noted.has(text)) return;
  noted.add(text);
  console.log("web test: webkit: " + text);
}

export function miniBrowser() {
  for (const lib of ["/usr/lib", "/usr/libexec"]) {
    if (!fs.existsSync(lib)) continue;
    for (const arch of ["", ...fs.readdirSync(lib)]) {
      for (const api of ["webkit2gtk-4.1", "webkit2gtk-4.0"]) {
        const p = path.join(lib, arch, api, "MiniBrowser");
        if (fs.existsSync(p)) return p;
      }
    }
  }
  throw new Error("WebKitGTK's MiniBrowser is missing (scripts/setup installs webkit2gtk-driver)");
}

function freePort() {
  return new Promise((resolve, reject) => {
    const s = net.createServer();
    s.once("error", reject);
    s.listen(0, "127.0.0.1", () => {
      const port = s.address().port;
      s.close(() => resolve(port));
    });
  });
}

export async function launch() {
  miniBrowser();
  return new Browser();
}

export async function launchKeeping() {
  throw new Error("webkit: MiniBrowser under its WebDriver keeps no profile across launches");
}

export async function setOffline() {
  throw new Error("webkit: WebKitGTK's WebDriver has no offline mode (stop the server instead)");
}

class Browser {
  constructor() {
    this.contexts = new Set();
  }

  async newContext(options = {}) {
    const context = new Context(this, options);
    this.contexts.add(context);
    try {
      await context.start();
    } catch (e) {
      await context.close();
      throw e;
    }
    return context;
  }

  async close() {
    for (const context of [...this.contexts]) await context.close();
  }
}

class Context {
  constructor(browser, options) {
    this.browser = browser;
    this.options = options;
    this.inits = [];
    this.open = [];
    // One command at a time: each goes to its page's window.
    this.queue = Promise.resolve();
  }

  async start() {
    const { viewport = { width: 1024, height: 768 }, deviceScaleFactor = 1, hasTouch = false } = this.options;
    const scale = Math.max(1, Math.round(deviceScaleFactor));
    if (scale !== deviceScaleFactor)
      note(`a pixel ratio of ${deviceScaleFactor} runs at ${scale} (GTK scales by whole numbers)`);
    if (hasTouch) note("taps are mouse clicks (MiniBrowser has no touch input)");
    this.viewport = viewport;
    if (this.options.locale) {
      // WebKitGTK speaks the languages of the system's locale, and only of
      // one that is installed: the page is told the context's instead.
      note("a context's language is told the page through navigator.language(s) only");
      this.inits.push(`() => {
        const languages = ${JSON.stringify([this.options.locale])};
        Object.defineProperty(Navigator.prototype, "language", { get: () => languages[0], configurable: true });
        Object.defineProperty(Navigator.prototype, "languages", { get: () => languages, configurable: true });
      }`);
    }
    this.x = await startX(Math.ceil((viewport.width + 300) * scale), Math.ceil((viewport.height + 300) * scale));
    const port = await freePort();
    this.driver = startChild("WebKitWebDriver", ["--port=" + port], { DISPLAY: this.x.display, GDK_SCALE: String(scale) },
                             "WebKitWebDriver is missing (scripts/setup installs webkit2gtk-driver)");
    await this.driver.started;
    this.address = "http://127.0.0.1:" + port;
    const deadline = Date.now() + 10000;
    while (!(await this.call("GET", "/status").then(() => true, () => false))) {
      if (Date.now() > deadline) throw new Error("webkit: WebKitWebDriver did not answer: " + this.driver.said);
      await new Promise((r) => setTimeout(r, 50));
    }
    const session = await this.call("POST", "/session", {
      capabilities: { alwaysMatch: { "webkitgtk:browserOptions": { binary: miniBrowser(), args: ["--automation", "--features=+StorageAPI,+StorageAPIEstimate"] } } },
    });
    this.session = "/session/" + session.sessionId;
    await this.call("POST", this.session + "/timeouts", { script: COMMAND_TIMEOUT_MS, pageLoad: COMMAND_TIMEOUT_MS });
    this.current = await this.call("GET", this.session + "/window");
    this.unused = this.current;
  }

  async call(method, where, body) {
    const response = await fetch(this.address + where, {
      method,
      headers: { "Content-Type": "application/json" },
      body: body === undefined ? undefined : JSON.stringify(body),
      signal: AbortSignal.timeout(COMMAND_TIMEOUT_MS + 10000),
    });
    const { value } = await response.json();
    if (!response.ok) throw new Error(`webkit: ${value.error}: ${value.message}`);
    return value;
  }

  // A command of the session's, in the window `handle`.
  inWindow(handle, method, where, body) {
    const step = this.queue.then(async () => {
      if (this.current !== handle) {
        await this.call("POST", this.session + "/window", { handle });
        this.current = handle;
      }
      return this.call(method, this.session + where, body);
    });
    this.queue = step.catch(() => {});
    return step;
  }

  async newPage() {
    let handle = this.unused;
    this.unused = null;
    if (!handle) handle = (await this.inWindow(this.current, "POST", "/window/new", { type: "window" })).handle;
    const page = new Page(this, handle);
    await page.fit(this.viewport);
    this.open.push(page);
    return page;
  }

  async addInitScript(init) {
    this.inits.push(String(init));
  }

  pages() {
    return [...this.open];
  }

  async close() {
    this.browser.contexts.delete(this);
    if (this.session) await this.call("DELETE", this.session).catch(() => {});
    this.session = null;
    if (this.driver) await stopChild(this.driver);
    if (this.x) await stopChild(this.x);
  }
}

class Page extends EventEmitter {
  constructor(context, handle) {
    super();
    this.owner = context;
    this.handle = handle;
    this.touchscreen = { tap: (x, y) => this.mouse.click(x, y) };
    this.mouse = { click: (x, y) => this.click(x, y) };
  }

  call(method, where, body) {
    return this.owner.inWindow(this.handle, method, where, body);
  }

  // Sizes the window so that the page inside is `viewport` big, as near as
  // MiniBrowser lets it.
  async fit({ width, height }) {
    const inside = () => this.evaluate(() => ({ width: innerWidth, height: innerHeight }));
    await this.call("POST", "/window/rect", { width, height });
    let got = await inside();
    await this.call("POST", "/window/rect", { width: 2 * width - got.width, height: 2 * height - got.height });
    got = await inside();
    this.size = got;
    if (got.width !== width || got.height !== height)
      note(`the page is ${got.width} x ${got.height} CSS pixels, not ${width} x ${height} (MiniBrowser's window goes no smaller)`);
  }

  context() {
    return this.owner;
  }

  viewportSize() {
    return this.size;
  }

  // Runs `fn(arg)` in the page (a promise is waited for) and brings back its
  // value and what the console said meanwhile.
  async evaluate(fn, arg) {
    const body = typeof fn === "function" ? `(${fn})` : `(() => (${fn}))`;
    const script = `const f = ${body};
      return Promise.resolve(f(arguments[0])).then((v) => [v === undefined ? "u" : "v", v === undefined ? null : v,
        window.__crossbarSaid ? window.__crossbarSaid.splice(0) : []]);`;
    const [kind, value, said] = await this.call("POST", "/execute/sync", { script, args: [arg === undefined ? null : arg] });
    for (const [type, text] of said) {
      if (type === "pageerror") this.emit("pageerror", new Error(text));
      else this.emit("console", { type: () => type, text: () => text });
    }
    return kind === "u" ? undefined : value;
  }

  // What the console said before the page goes.
  drain() {
    return this.evaluate(() => null).catch(() => {});
  }

  // Leaves the scripts of addInitScript where the page's hooks find them
  // (localStorage of the origin of `url`), by way of the server's blank page
  // when this page is elsewhere.
  async plant(url) {
    if (!this.owner.inits.length) return;
    const origin = new URL(url).origin;
    const here = await this.evaluate(() => location.origin).catch(() => null);
    if (here !== origin) await this.call("POST", "/url", { url: origin + "/blank.html" });
    await this.evaluate(([key, inits]) => localStorage.setItem(key, inits), [INITS_KEY, JSON.stringify(this.owner.inits)]);
  }

  async goto(url) {
    await this.drain();
    await this.plant(url);
    await this.call("POST", "/url", { url });
  }

  async reload() {
    await this.drain();
    await this.plant(await this.evaluate(() => location.href));
    await this.call("POST", "/refresh", {});
  }

  // Waits until `fn(arg)` in the page gives a true value, and gives it.
  async waitForFunction(fn, arg, { timeout = 30000 } = {}) {
    const deadline = Date.now() + timeout;
    for (;;) {
      const value = await this.evaluate(fn, arg).catch(() => undefined);
      if (value) return value;
      if (Date.now() > deadline) throw new Error(`webkit: waited ${timeout} ms in vain for ${fn}`);
      await new Promise((r) => setTimeout(r, 100));
    }
  }

  async goBack() {
    await this.drain();
    await this.call("POST", "/back", {});
  }

  async click(x, y) {
    await this.call("POST", "/actions", {
      actions: [{
        type: "pointer", id: "mouse", parameters: { pointerType: "mouse" },
        actions: [
          { type: "pointerMove", x: Math.round(x), y: Math.round(y), origin: "viewport" },
          { type: "pointerDown", button: 0 },
          { type: "pointerUp", button: 0 },
        ],
      }],
    });
  }

  async screenshot({ path: file } = {}) {
    const png = Buffer.from(await this.call("GET", "/screenshot"), "base64");
    if (file) fs.writeFileSync(file, png);
    return png;
  }

  locator(selector) {
    return new Locator(this, selector);
  }

  // "filechooser" or "download" (see files.mjs).
  waitForEvent(kind, options) {
    return waitForFile(NAME, this, kind, options);
  }

  async close() {
    await this.drain();
    this.owner.open = this.owner.open.filter((p) => p !== this);
    await this.call("DELETE", "/window").catch(() => {});
  }
}
