// Chromium: Debian's chromium through playwright-core. Its objects are
// Playwright's own, which the other engines' pages copy the names of.
import fs from "node:fs";
import { chromium } from "playwright-core";

export const NAME = "chromium";
// What the page's driver can do here: all of it.
export const CAN = new Set(["touch", "pixel-ratio", "viewport", "keep-profile", "offline", "init-scripts", "one-fetch"]);
// No script of the tests' own goes into the served page.
export const PAGE_HOOKS = null;

export function executable() {
  for (const p of ["/usr/bin/chromium", "/usr/bin/chromium-browser"])
    if (fs.existsSync(p)) return p;
  throw new Error("Debian's chromium is missing (scripts/setup installs it)");
}

const LAUNCH = {
  headless: true,
  // WebGL through SwiftShader: no GPU here.
  args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
         "--ignore-gpu-blocklist", "--autoplay-policy=user-gesture-required"],
};

export function launch() {
  return chromium.launch({ executablePath: executable(), ...LAUNCH });
}

export function launchKeeping(folder, context) {
  return chromium.launchPersistentContext(folder, { executablePath: executable(), ...LAUNCH, ...context });
}

export function setOffline(context, offline) {
  return context.setOffline(offline);
}
