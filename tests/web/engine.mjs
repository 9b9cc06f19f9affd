// What the other browser tests take from the engine, on a small page of its
// own, so that no check of theirs passes for want of an engine that sees:
// - the console's errors and uncaught exceptions reach the test, from the
//   page's load on and across a reload;
// - an init script runs before the page's own scripts, on every load;
// - a tap lands where it was aimed, as touch where the engine has touch;
// - the page is the size and pixel ratio the engine says it is;
// - a second page of the browser shares the first one's storage, and both
//   stay shown and keep drawing;
// - a file the server cuts off fails to load, blank.html is served;
// - a file picked is handed to the page's input; a download's bytes come
//   back whole.
//
//     node engine.mjs
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { ENGINE, can, fail, launch, phone, serve, waitUntil, watchConsole } from "./lib.mjs";

const PAGE = `<!doctype html>
<html><head><meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>engine</title><link rel="icon" href="data:,">
<style>html, body { margin: 0; height: 100%; } #pad { position: fixed; inset: 0; }</style>
</head><body><div id="pad"></div>
<script>
window.sawEarly = window.early === 1;
window.loads = (window.loads || 0) + 1;
console.error("said at load");
setTimeout(function () { throw new Error("thrown at load"); }, 0);
window.taps = [];
document.getElementById("pad").addEventListener("pointerdown", function (e) {
  taps.push({ x: e.clientX, y: e.clientY, type: e.pointerType });
});
window.picked = null;
window.pick = function () {
  var input = document.createElement("input");
  input.type = "file";
  input.addEventListener("change", function () {
    input.files[0].arrayBuffer().then(function (b) { picked = { name: input.files[0].name, bytes: Array.from(new Uint8Array(b)) }; });
  });
  input.click();
};
window.offer = function () {
  var link = document.createElement("a");
  link.href = URL.createObjectURL(new Blob([new Uint8Array([0, 1, 2, 255, 10, 13])]));
  link.download = "offered.bin";
  document.body.appendChild(link);
  link.click();
  link.remove();
};
</script></body></html>
`;

const site = fs.mkdtempSync(path.join(os.tmpdir(), "crossbar-engine-"));
fs.writeFileSync(path.join(site, "index.html"), PAGE);
fs.writeFileSync(path.join(site, "cut.txt"), "never seen");
fs.writeFileSync(path.join(site, "kept.txt"), "seen");
const picked = path.join(site, "picked.bin");
fs.writeFileSync(picked, Buffer.from([7, 0, 255, 128, 10]));

const server = await serve(site);
const browser = await launch();
const errors = [];
try {
  const context = await phone(browser);
  await context.addInitScript(() => { window.early = 1; });
  const page = await context.newPage();
  watchConsole(page, errors);
  await page.goto(server.url);

  // The console and uncaught exceptions, from the load on.
  await waitUntil("the load's console error and exception", async () => {
    await page.evaluate(() => null);
    return errors.includes("said at load") && errors.some((e) => /^uncaught: .*thrown at load/.test(e));
  }, 10000);
  if (!(await page.evaluate(() => window.sawEarly))) fail("the init script ran after the page's own");
  await page.evaluate(() => console.error("said later"));
  await waitUntil("a later console error", async () => errors.includes("said later"), 10000);

  // The page's size and pixel ratio.
  const seen = await page.evaluate(() => ({ width: innerWidth, height: innerHeight, ratio: devicePixelRatio }));
  const size = page.viewportSize();
  if (seen.width !== size.width || seen.height !== size.height)
    fail(`the page is ${seen.width} x ${seen.height}, the engine says ${JSON.stringify(size)}`);
  if (can("viewport") && (seen.width !== 412 || seen.height !== 915)) fail(`the phone is ${seen.width} x ${seen.height}`);
  if (can("pixel-ratio") && seen.ratio !== 2.625) fail(`the pixel ratio is ${seen.ratio}`);

  // Taps where they were aimed.
  for (const [x, y] of [[10, 20], [200, 700], [size.width - 5, size.height - 5]]) {
    await page.touchscreen.tap(x, y);
    const tap = await waitUntil(`the tap at ${x}, ${y}`, () => page.evaluate(() => taps.shift()), 10000);
    if (Math.abs(tap.x - x) > 1 || Math.abs(tap.y - y) > 1) fail(`a tap at ${x}, ${y} landed at ${tap.x}, ${tap.y}`);
    const want = can("touch") ? "touch" : "mouse";
    if (tap.type !== want) fail(`a tap came as ${tap.type}, not ${want}`);
  }

  // A reload: the init script again, the console still heard.
  await page.evaluate(() => localStorage.setItem("from", "the first page"));
  errors.length = 0;
  await page.reload();
  await waitUntil("the reload's console error", async () => {
    await page.evaluate(() => null);
    return errors.includes("said at load");
  }, 10000);
  if (!(await page.evaluate(() => window.sawEarly))) fail("after a reload the init script ran after the page's own");

  // A second page: the same storage, and both keep drawing.
  const second = await context.newPage();
  watchConsole(second, errors);
  await second.goto(server.url);
  if ((await second.evaluate(() => localStorage.getItem("from"))) !== "the first page")
    fail("the second page does not share the first one's storage");
  for (const [who, p] of [["first", page], ["second", second]]) {
    const drawn = await Promise.race([
      p.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(() => r(true))))),
      new Promise((r) => setTimeout(() => r(false), 5000)),
    ]);
    if (!drawn) fail(`with two pages open the ${who} draws no frame`);
    // The game draws nothing while its page is hidden.
    const shown = await p.evaluate(() => document.visibilityState);
    if (shown !== "visible") fail(`with two pages open the ${who} is ${shown}`);
  }

  // The server's cut-off file and its blank page.
  server.cut.add("cut.txt");
  const fetched = await page.evaluate(async () => {
    const text = async (name) => fetch(name, { cache: "no-store" }).then((r) => (r.ok ? r.text() : "status " + r.status), () => "failed");
    return { cut: await text("cut.txt"), kept: await text("kept.txt"), blank: await text("blank.html") };
  });
  server.cut.delete("cut.txt");
  if (fetched.cut !== "failed") fail("a cut-off file loaded: " + fetched.cut);
  if (fetched.kept !== "seen") fail("a file beside the cut-off one did not load: " + fetched.kept);
  if (!/<title>blank<\/title>/.test(fetched.blank)) fail("blank.html is not served: " + fetched.blank);

  // The file picker and a download.
  const chooser = page.waitForEvent("filechooser", { timeout: 10000 });
  await page.evaluate(() => window.pick());
  await (await chooser).setFiles(picked);
  const got = await waitUntil("the picked file", () => page.evaluate(() => window.picked), 10000);
  if (got.name !== "picked.bin" || JSON.stringify(got.bytes) !== JSON.stringify([...fs.readFileSync(picked)]))
    fail("the picked file came as " + JSON.stringify(got));
  const download = page.waitForEvent("download", { timeout: 10000 });
  await page.evaluate(() => window.offer());
  const offered = await download;
  const saved = path.join(site, "saved.bin");
  await offered.saveAs(saved);
  if (offered.suggestedFilename() !== "offered.bin") fail("the download is named " + offered.suggestedFilename());
  if (!fs.readFileSync(saved).equals(Buffer.from([0, 1, 2, 255, 10, 13]))) fail("the download's bytes differ");

  const unwanted = errors.filter((e) => !/said at load|thrown at load|said later|Failed to load resource/.test(e));
  if (unwanted.length) fail("the console showed errors:\n  " + unwanted.join("\n  "));
  console.log(`web test: ${ENGINE}: console, init scripts, taps, size, two pages, cut-off files, ` +
              "file picker and download as the tests need them");
} finally {
  await browser.close();
  server.close();
  fs.rmSync(site, { recursive: true, force: true });
}
