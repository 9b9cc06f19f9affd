// A backup carried from the desktop to the browser and back, byte for byte:
// the desktop game solves a quiz and backs up; the page restores that file
// through its file picker (the menu shows the answer at once, and again
// after a reload, from IndexedDB), then backs up through its download,
// which is the very same file; a fresh desktop folder restores the page's
// file and backs up the same bytes again, with every save as the first
// desktop wrote it. On the way the page refuses a damaged and a foreign
// backup, and changes nothing for either.
//
//     node backup.mjs SITE GAME
import { spawn } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import {
  DATE, ROAD, SEED, STEP_TIMEOUT_MS, fail, launch, onScreen, run, savesWritten, serve, startOnPhone,
  tapButton, waitStarted, waitUntil, walk,
} from "./lib.mjs";

const [site, desktopGame] = process.argv.slice(2).map((p) => p && path.resolve(p));
if (!site || !desktopGame) fail("usage: backup.mjs SITE GAME");
if (!fs.existsSync(desktopGame)) fail("no desktop game at " + desktopGame);

// The desktop game headless on a data folder of its own, one command at a time.
function desktop(dataDir) {
  const child = spawn(desktopGame,
    ["--headless", "--script", "-", "--data-dir", dataDir, "--seed", SEED, "--date", DATE],
    { env: { ...process.env, SDL_VIDEODRIVER: "dummy", SDL_AUDIODRIVER: "dummy" },
      stdio: ["pipe", "pipe", "ignore"] });
  let buffer = "";
  const answers = [];
  let waiting = null;
  child.stdout.on("data", (chunk) => {
    buffer += chunk;
    for (let nl; (nl = buffer.indexOf("\n")) >= 0;) {
      answers.push(buffer.slice(0, nl));
      buffer = buffer.slice(nl + 1);
    }
    if (waiting && answers.length) waiting();
  });
  const ended = new Promise((resolve) => child.on("exit", resolve));
  const d = {
    line(command) {
      child.stdin.write(command + "\n");
      return new Promise((resolve) => {
        const timer = setTimeout(() => fail(`desktop: no answer to ${command}`), STEP_TIMEOUT_MS);
        const take = () => {
          waiting = null;
          clearTimeout(timer);
          resolve(answers.shift());
        };
        if (answers.length) take();
        else waiting = take;
      });
    },
    async run(command) {
      const out = await d.line(command);
      if (!out.startsWith("ok")) fail(`desktop: ${command} -> ${out}`);
      return out.length > 2 ? JSON.parse(out.slice(3)) : null;
    },
    async quit() {
      await d.line("quit");
      child.stdin.end();
      await ended;
    },
  };
  return d;
}

// From the language screen to the menu, with the consent accepted.
const TO_MENU = ["wait 1", "press Funciones.SetGDPR",
  "press LocalizationManager.LoadLocalizedText localizedText_en.json", "wait-screen 1", "wait 1"];

const work = fs.mkdtempSync(path.join(os.tmpdir(), "crossbar-backup-"));
const fromDesktop = path.join(work, "desktop.backup");
const fromPage = path.join(work, "page.backup");
const again = path.join(work, "again.backup");
const damaged = path.join(work, "damaged.backup");
const foreign = path.join(work, "foreign.backup");

// The desktop: the first quiz solved, the news seen, then the backup.
const first = desktop(path.join(work, "one", "files"));
for (const c of [...TO_MENU, "press SeccionesManager.CargarSeccion 1", "wait 1",
  "press SeccionesManager.CargarNivel 1", "wait-screen 2", "wait 1",
  "press NivelController.ElementoElegido 0", "wait-screen 3", "wait 1"])
  await first.run(c);
await first.line("press Funciones.Disabled Tutorial");
const answer = await first.run("get GameManager.elementoComprobar");
for (const c of ["type " + answer, "wait 2", "key back", "wait-screen 2", "wait 1", "key back",
  "wait-screen 1", "pref set novedad 1"])
  await first.run(c);
const player = await first.run("get SeccionesManager.jugador");
if (player.aciertos !== 1) fail("the desktop did not solve its quiz: " + JSON.stringify(player));
await first.run("backup " + fromDesktop);
await first.quit();
const original = fs.readFileSync(fromDesktop);
// The same file cut short, and a file of another kind.
fs.writeFileSync(damaged, original.subarray(0, original.length - 9));
fs.writeFileSync(foreign, Buffer.from("\x89PNG\r\n\x1a\nnot a backup at all"));

const server = await serve(site);
const browser = await launch();
const errors = [];
try {
  const page = await startOnPhone(browser, server, errors);
  await walk(page, ROAD.slice(0, 2));
  const fresh = await run(page, "get SeccionesManager.jugador");

  // Picks `file` through the settings' Restore button.
  async function restore(file) {
    await tapButton(page, "Ajustes.Mostrar");
    const chooser = page.waitForEvent("filechooser", { timeout: STEP_TIMEOUT_MS });
    await tapButton(page, "Ajustes.RestaurarCopia");
    await (await chooser).setFiles(file);
  }
  async function said() {
    const card = await run(page, "get Ajustes.panelCopia");
    return card && card.shown ? (await run(page, "get Ajustes.txtCopiaMensaje")).text : null;
  }

  for (const [what, file, reason] of [["damaged", damaged, "checksum does not match"],
    ["foreign", foreign, "not a Crossbar backup"]]) {
    await restore(file);
    const text = await waitUntil(`the ${what} backup's refusal`, said);
    if (!text.startsWith("Nothing was restored:") || !text.includes(reason))
      fail(`the ${what} backup: the card says "${text}"`);
    const now = await run(page, "get SeccionesManager.jugador");
    if (JSON.stringify(now) !== JSON.stringify(fresh))
      fail(`the ${what} backup changed the player: ${JSON.stringify(now)}`);
    await tapButton(page, "Ajustes.CerrarCopia");
    await tapButton(page, "Ajustes.Cerrar");
  }

  await restore(fromDesktop);
  await waitUntil("the restored progress on the menu", async () =>
    JSON.stringify(await run(page, "get SeccionesManager.jugador")) === JSON.stringify(player) &&
    (await said()) === "Your progress has been restored.");
  const total = (await run(page, "get SeccionesManager.txtPuntosTotales")).text;
  if (total !== "1/695") fail(`after the restore the menu shows ${total}, not 1/695`);
  await savesWritten(page);

  // The restored saves are the page's own now: a reload reads them back.
  await page.reload();
  await waitStarted(page);
  await walk(page, [["LocalizationManager.LoadLocalizedText localizedText_en.json", onScreen(1)]]);
  const reloaded = await run(page, "get SeccionesManager.jugador");
  if (JSON.stringify(reloaded) !== JSON.stringify(player))
    fail(`after the reload the player is ${JSON.stringify(reloaded)}`);

  // The page's backup is a download, the very file the desktop made.
  await tapButton(page, "Ajustes.Mostrar");
  const download = page.waitForEvent("download", { timeout: STEP_TIMEOUT_MS });
  await tapButton(page, "Ajustes.HacerCopia");
  const file = await download;
  if (file.suggestedFilename() !== "crossbar.backup")
    fail("the download is named " + file.suggestedFilename());
  await file.saveAs(fromPage);
  if (!fs.readFileSync(fromPage).equals(original))
    fail("the page's backup differs from the desktop's it restored");
  if (errors.length) fail("the console showed errors:\n  " + errors.join("\n  "));
} finally {
  await browser.close();
  server.close();
}

// Back on the desktop, in a fresh folder: the page's file restores, and
// every save is the first desktop's, byte for byte.
const last = desktop(path.join(work, "two", "files"));
for (const c of TO_MENU) await last.run(c);
await last.run("restore " + fromPage);
const back = await last.run("get SeccionesManager.jugador");
if (JSON.stringify(back) !== JSON.stringify(player)) fail("the desktop restored " + JSON.stringify(back));
await last.run("backup " + again);
await last.quit();
if (!fs.readFileSync(again).equals(original)) fail("the desktop's second backup differs");
for (const save of ["files/player.kvd", "filesLogos1.kvd", "files/estadisticas.json"]) {
  const a = fs.readFileSync(path.join(work, "one", save));
  const b = fs.readFileSync(path.join(work, "two", save));
  if (!a.equals(b)) fail(`${save} differs after the round trip`);
}
fs.rmSync(work, { recursive: true, force: true });
console.log(`web test: a backup of ${original.length} bytes went desktop -> page -> desktop ` +
            "byte for byte; a damaged and a foreign one were refused with nothing changed");
