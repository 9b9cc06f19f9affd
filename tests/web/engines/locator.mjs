// An element of the page by its CSS selector, for the engines whose own
// objects are not Playwright's: whether it shows, its text, a wait for it to
// show or go, and a tap or click at its middle. Any page with evaluate(),
// touchscreen.tap() and mouse.click() will do.
const POLL_MS = 100;

export class Locator {
  constructor(page, selector) {
    this.page = page;
    this.selector = selector;
  }

  // The middle of the element in CSS pixels while it shows (a box of some
  // size, not hidden), else null.
  middle() {
    return this.page.evaluate((selector) => {
      const e = document.querySelector(selector);
      if (!e) return null;
      const r = e.getBoundingClientRect();
      if (r.width <= 0 || r.height <= 0 || getComputedStyle(e).visibility === "hidden") return null;
      return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
    }, this.selector);
  }

  async isVisible() {
    return (await this.middle()) !== null;
  }

  textContent() {
    return this.page.evaluate((selector) => {
      const e = document.querySelector(selector);
      return e ? e.textContent : null;
    }, this.selector);
  }

  // Waits until the element shows ("visible") or not ("hidden"); a page
  // that is loading anew meanwhile is asked again.
  async waitFor({ state = "visible", timeout = 30000 } = {}) {
    const deadline = Date.now() + timeout;
    for (;;) {
      const where = await this.middle().catch(() => undefined);
      if (where !== undefined && (state === "visible") === (where !== null)) return where;
      if (Date.now() > deadline) throw new Error(`${this.selector} did not become ${state} in ${timeout} ms`);
      await new Promise((r) => setTimeout(r, POLL_MS));
    }
  }

  async tap() {
    const where = await this.waitFor();
    await this.page.touchscreen.tap(where.x, where.y);
  }

  async click() {
    const where = await this.waitFor();
    await this.page.mouse.click(where.x, where.y);
  }
}
