// The page at its edges:
// - the page's driver answers any line as the desktop driver does: lines at
//   and just past the longest line (in bytes, of a text of two-byte
//   letters too), a line of 1,315,000 characters, a line holding a NUL;
//   the driver answers again after each;
// - `screenshot` into the saves folder is refused and the save kept;
// - opened from a file, the page says the game must be served over http or
//   https, with no Retry that cannot work.
//
//     node edges.mjs SITE GAME
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { DATE, SEED, fail, launch, line, phone, serve, startOnPhone } from "./lib.mjs";

const [site, desktop] = process.argv.slice(2).map((p) => p && path.resolve(p));
if (!site || !desktop) fail("usage: edges.mjs SITE GAME");
if (!fs.existsSync(desktop)) fail("no desktop game at " + desktop);

const LIMIT = 1 << 20;
// Each line, and what it is for the report.
const LINES = [
  ["get " + "a".repeat(LIMIT - 4), "the longest line"],
  ["get " + "a".repeat(LIMIT - 3), "a byte past it"],
  ["get " + "é".repeat((LIMIT - 4) / 2), "the longest line of two-byte letters"],
  ["get " + "é".repeat((LIMIT - 4) / 2) + "a", "a byte past it in two-byte letters"],
  ["get " + "x".repeat(1315000), "1,315,000 characters"],
  ["screen\0 x", "a NUL inside"],
  ["get Player\0.coins", "a NUL inside a reference"],
  ["screen", "a plain line after them"],
];

// The desktop game's answers to the same lines, in a fresh data folder.
const work = fs.mkdtempSync(path.join(os.tmpdir(), "crossbar-edges-"));
const run = spawnSync(
  desktop,
  ["--headless", "--script", "-", "--data-dir", path.join(work, "files"), "--seed", SEED, "--date", DATE],
  { input: LINES.map(([l]) => l).join("\n") + "\nquit\n", encoding: "utf8", maxBuffer: 64 << 20,
    env: { ...process.env, SDL_VIDEODRIVER: "dummy", SDL_AUDIODRIVER: "dummy" }, timeout: 60000 });
fs.rmSync(work, { recursive: true, force: true });
if (run.status !== 0) fail("the desktop driver failed: " + run.stderr);
const desktopLines = run.stdout.split("\n");

const server = await serve(site);
const browser = await launch();
const errors = [];
try {
  const page = await startOnPhone(browser, server, errors);
  let differ = false;
  for (const [i, [text, what]] of LINES.entries()) {
    const answer = await line(page, text);
    if (answer !== desktopLines[i]) {
      differ = true;
      console.error(`web test: ${what}\n  desktop: ${desktopLines[i].slice(0, 200)}\n  page:    ${answer.slice(0, 200)}`);
    }
    if ((await line(page, "screen")) !== "ok 0") fail(`after ${what} the driver does not answer`);
  }
  if (differ) fail("the page's driver answers long or odd lines otherwise than the desktop's");
  const tooLong = `error line longer than ${LIMIT} bytes; the rest of it skipped`;
  if (desktopLines[1] !== tooLong || desktopLines[4] !== tooLong) fail("the desktop's answer changed: " + desktopLines[1]);

  // No screenshot among the saves; one beside them is fine.
  if ((await line(page, "pref set crossbarWebCheck 1")) !== "ok") fail("no preference written");
  const before = await page.evaluate(() => Array.from(FS.readFile("/crossbar/files/preferences.json")));
  for (const target of ["/crossbar/files/preferences.json", "/crossbar/filesLogos1.kvd", "/crossbar/files/../files/shot.png"]) {
    const answer = await line(page, "screenshot " + target);
    if (!answer.startsWith("error a screenshot never goes among the saves")) fail(`screenshot ${target} -> ${answer}`);
  }
  const after = await page.evaluate(() => Array.from(FS.readFile("/crossbar/files/preferences.json")));
  if (JSON.stringify(after) !== JSON.stringify(before)) fail("a screenshot changed a save");
  if (await page.evaluate(() => FS.analyzePath("/crossbar/filesLogos1.kvd").exists)) fail("a screenshot made a progress file");
  const beside = await line(page, "screenshot /tmp/shot.png 40 71");
  if (beside !== "ok") fail("screenshot /tmp/shot.png -> " + beside);
  await page.context().close();

  // Opened as a file.
  const asFile = await (await phone(browser)).newPage();
  await asFile.goto("file://" + path.join(site, "index.html"));
  const says = asFile.locator("#loading-text");
  await says.waitFor({ state: "visible" });
  await asFile.waitForFunction(() => /served over http or https/.test(document.getElementById("loading-text").textContent), null, { timeout: 10000 })
    .catch(async () => fail("opened as a file, the page says: " + (await says.textContent())));
  if (await asFile.locator("#retry").isVisible()) fail("opened as a file, the page offers a Retry that cannot work");
  await asFile.context().close();
  if (errors.length) fail("the console showed errors:\n  " + errors.join("\n  "));
  console.log(`web test: ${LINES.length} long or odd driver lines answered as on the desktop; no screenshot among the saves; a page opened as a file says it must be served`);
} finally {
  await browser.close();
  server.close();
}
