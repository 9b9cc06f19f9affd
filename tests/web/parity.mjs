// The in-page driver answers as the desktop driver does: the same short
// script, run through Module.crossbarScript in the web build and through
// the desktop game's --script, with the same seed and date, must give the
// same lines.
//
//     node parity.mjs SITE GAME
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { DATE, SEED, fail, frames, launch, line, serve, startOnPhone } from "./lib.mjs";

const [site, desktop] = process.argv.slice(2).map((p) => p && path.resolve(p));
if (!site || !desktop) fail("usage: parity.mjs SITE GAME");
if (!fs.existsSync(desktop)) fail("no desktop game at " + desktop);

const SCRIPT = [
  "screen",
  "get SeccionesManager.scoreTotal",
  "press Funciones.SetGDPR",
  "press LocalizationManager.LoadLocalizedText localizedText_en.json",
  "wait-screen 1",
  "screen",
  "get SeccionesManager.scoreTotal",
  "get SeccionesManager.jugador",
  "pref get idioma",
  "get SeccionesManager.txtPuntosTotales",
  "press NoSuchClass.Nothing",
];

// The desktop game headless, in a fresh data folder.
const work = fs.mkdtempSync(path.join(os.tmpdir(), "crossbar-parity-"));
const desktopRun = spawnSync(
  desktop,
  ["--headless", "--script", "-", "--data-dir", path.join(work, "files"), "--seed", SEED, "--date", DATE],
  { input: ["wait 1", ...SCRIPT, "quit"].join("\n") + "\n", encoding: "utf8",
    env: { ...process.env, SDL_VIDEODRIVER: "dummy", SDL_AUDIODRIVER: "dummy" }, timeout: 60000 });
fs.rmSync(work, { recursive: true, force: true });
if (desktopRun.status !== 0) fail("the desktop driver failed: " + desktopRun.stderr);
const desktopLines = desktopRun.stdout.trim().split("\n").slice(1, 1 + SCRIPT.length);

const server = await serve(site);
const browser = await launch();
const errors = [];
try {
  const page = await startOnPhone(browser, server, errors);
  await frames(page, 30);
  const pageLines = [];
  for (const command of SCRIPT) pageLines.push(await line(page, command));
  let differ = false;
  SCRIPT.forEach((command, i) => {
    if (pageLines[i] !== desktopLines[i]) {
      differ = true;
      console.error(`web test: ${command}\n  desktop: ${desktopLines[i]}\n  page:    ${pageLines[i]}`);
    }
  });
  if (differ) fail("the in-page driver and the desktop driver differ");
  if (errors.length) fail("the console showed errors:\n  " + errors.join("\n  "));
  console.log(`web test: the page and the desktop answer the same ${SCRIPT.length} commands alike`);
} finally {
  await browser.close();
  server.close();
}
