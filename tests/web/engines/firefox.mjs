// Firefox: Debian's firefox-esr through puppeteer-core over WebDriver BiDi.
// Its browser, contexts and pages are wrapped in the names the tests use
// (Playwright's), so that a test reads the same in every engine.
import { EventEmitter } from "node:events";
import fs from "node:fs";
import puppeteer from "puppeteer-core";
import { waitForFile } from "./files.mjs";
import { Locator } from "./locator.mjs";
import { startX, stopChild } from "./xvfb.mjs";

export const NAME = "firefox";
export const CAN = new Set(["touch", "pixel-ratio", "viewport", "keep-profile", "offline", "init-scripts", "one-fetch"]);
export const PAGE_HOOKS = null;

export function executable() {
  for (const p of ["/usr/bin/firefox-esr", "/usr/bin/firefox"])
    if (fs.existsSync(p)) return p;
  throw new Error("Debian's firefox-esr is missing (scripts/setup installs it)");
}

// Headless, yet on an X server of its own: with a display Firefox draws
// WebGL (through Mesa), without one it offers none.
// navigator.storage.persist() would ask the player, with no one here to
// answer: it is answered no at once, as chromium and WebKit answer a site
// that is not installed.
async function start({ prefs = {}, ...more } = {}) {
  const x = await startX(1920, 1920);
  const browser = await puppeteer.launch({
    browser: "firefox", executablePath: executable(), headless: true,
    env: { ...process.env, DISPLAY: x.display },
    extraPrefsFirefox: {
      "dom.storageManager.prompt.testing": true,
      "dom.storageManager.prompt.testing.allow": false,
      ...prefs,
    },
    ...more,
  });
  browser.ending = async () => {
    await browser.close();
    await stopChild(x);
  };
  return browser;
}

export async function launch() {
  return new Browser(await start());
}

// A browser keeping its profile in `folder` across launches; its one
// context, made with `options`, closes the browser with it.
export async function launchKeeping(folder, options = {}) {
  const browser = await start({ userDataDir: folder });
  const context = new Context(browser.defaultBrowserContext(), options, browser.ending);
  const [first] = await browser.pages();
  if (first) await context.adopt(first);
  return context;
}

export async function setOffline(context, offline) {
  context.offline = offline;
  for (const page of context.open) await page.raw.setOfflineMode(offline);
}

// Firefox runs preload scripts in a page's first blank document too, which
// Playwright's init scripts leave alone (and where navigator.storage and
// the like are missing): an init script runs in served pages only.
function onlyServed(init) {
  const body = typeof init === "function" ? `(${init})();` : init;
  return `if (/^(https?|file):$/.test(location.protocol)) { ${body} }`;
}

class Browser {
  constructor(raw) {
    this.raw = raw;
    // The browsers of its own of the contexts that speak another language.
    this.owned = new Set();
  }

  // A context speaking another language (`locale`) is a browser of its
  // own: Firefox's languages are the whole browser's.
  async newContext(options = {}) {
    if (options.locale) {
      const own = await start({ prefs: { "intl.accept_languages": options.locale } });
      this.owned.add(own);
      return new Context(own.defaultBrowserContext(), options, () => {
        this.owned.delete(own);
        return own.ending();
      });
    }
    return new Context(await this.raw.createBrowserContext(), options, null);
  }

  async close() {
    for (const own of this.owned) await own.ending();
    await this.raw.ending();
  }
}

class Context {
  constructor(raw, options, closing) {
    this.raw = raw;
    this.options = options;
    this.closing = closing;
    this.inits = [];
    this.open = [];
    this.offline = false;
  }

  async newPage() {
    // A window of its own, so that a second page leaves the first one shown.
    return this.adopt(await this.raw.newPage(this.open.length ? { type: "window" } : undefined));
  }

  async adopt(raw) {
    const page = new Page(this, raw);
    const { viewport, deviceScaleFactor = 1, hasTouch = false, isMobile = false } = this.options;
    if (viewport) await raw.setViewport({ ...viewport, deviceScaleFactor, hasTouch, isMobile });
    for (const init of this.inits) await raw.evaluateOnNewDocument(onlyServed(init));
    if (this.offline) await raw.setOfflineMode(true);
    this.open.push(page);
    return page;
  }

  async addInitScript(init) {
    this.inits.push(init);
    for (const page of this.open) await page.raw.evaluateOnNewDocument(onlyServed(init));
  }

  pages() {
    return [...this.open];
  }

  async close() {
    if (this.closing) await this.closing();
    else await this.raw.close();
  }
}

class Page extends EventEmitter {
  constructor(context, raw) {
    super();
    this.owner = context;
    this.raw = raw;
    this.touchscreen = { tap: (x, y) => raw.touchscreen.tap(x, y) };
    this.mouse = { click: (x, y) => raw.mouse.click(x, y) };
    raw.on("console", (m) => {
      const type = m.type() === "warn" ? "warning" : m.type();
      this.emit("console", { type: () => type, text: () => m.text() });
    });
    raw.on("pageerror", (e) => this.emit("pageerror", e));
  }

  context() {
    return this.owner;
  }

  evaluate(fn, arg) {
    return this.raw.evaluate(fn, arg);
  }

  goto(url) {
    return this.raw.goto(url);
  }

  waitForFunction(fn, arg, { timeout = 30000 } = {}) {
    return this.raw.waitForFunction(fn, { timeout }, arg);
  }

  reload() {
    return this.raw.reload();
  }

  goBack() {
    return this.raw.goBack();
  }

  screenshot(options) {
    return this.raw.screenshot(options);
  }

  locator(selector) {
    return new Locator(this, selector);
  }

  // "filechooser" or "download" (see files.mjs).
  waitForEvent(kind, options) {
    return waitForFile(NAME, this, kind, options);
  }

  viewportSize() {
    const v = this.raw.viewport();
    return v && { width: v.width, height: v.height };
  }

  close() {
    this.owner.open = this.owner.open.filter((p) => p !== this);
    return this.raw.close();
  }
}
