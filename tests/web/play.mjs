// Plays the first quiz of the bundled catalog in the web build, in Debian's
// chromium at a phone's size with touch only: English by tap, the consent,
// section 1, level 1 and its first quiz, solved with taps on the pool's
// letters; the level screen shows it solved. After a reload the menu shows
// 1/695 and the same coins: the saves came back from IndexedDB. The console
// shows no error on the way. Leaves a screenshot of the phone's viewport.
//
//     node play.mjs SITE [SCREENSHOT]
import path from "node:path";
import {
  ROAD, answerByTouch, fail, frames, launch, line, onScreen, run, savesWritten, screen, serve,
  startOnPhone, waitStarted, waitUntil, walk,
} from "./lib.mjs";

const site = path.resolve(process.argv[2] || fail("usage: play.mjs SITE [SCREENSHOT]"));
const shotPath = process.argv[3];

const server = await serve(site);
const browser = await launch();
const errors = [];
try {
  const page = await startOnPhone(browser, server, errors);
  if ((await screen(page)) !== 0) fail("the game did not start at the language screen");
  await walk(page, ROAD);

  const answer = await run(page, "get GameManager.elementoComprobar");
  const coinsBefore = (await run(page, "get SeccionesManager.jugador")).coins;
  // Solved: the game says so and goes on to the next quiz; Back from it
  // shows the level screen with one solved.
  await answerByTouch(page, answer);
  await waitUntil("the level screen", () => onScreen(2)(page));
  let solved;
  await waitUntil("the level screen to count the answer", async () => {
    solved = (await run(page, "get NivelController.txtAciertosSeccion")).text;
    return /^1\/\d+$/.test(solved);
  }, 10000);
  await savesWritten(page);
  const coins = (await run(page, "get SeccionesManager.jugador")).coins;
  if (typeof coins !== "number") fail("no coins to compare");

  // A reload reads the saves back from IndexedDB.
  await page.reload();
  await waitStarted(page);
  await walk(page, [["LocalizationManager.LoadLocalizedText localizedText_en.json", onScreen(1)]]);
  const total = await run(page, "get SeccionesManager.txtPuntosTotales");
  if (total.text !== "1/695") fail(`after the reload the menu shows ${total.text}, not 1/695`);
  const after = (await run(page, "get SeccionesManager.jugador")).coins;
  if (after !== coins) fail(`after the reload the coins are ${after}, not ${coins}`);
  if (shotPath) {
    await frames(page, 20);
    await page.screenshot({ path: shotPath });
  }
  if (errors.length) fail("the console showed errors:\n  " + errors.join("\n  "));
  console.log(`web test: ${answer} solved by touch; after the reload 1/695 and ${coins} coins ` +
              `(${coinsBefore} before the answer)`);
} finally {
  await browser.close();
  server.close();
}
