// The processes the engines start beside the browser: an X server of its
// own (Xvfb) on a free display, and the like. Whatever way the run ends,
// they end with it.
import { spawn } from "node:child_process";

// The processes this run started, ended with it whatever way it ends.
const children = new Set();
process.on("exit", () => {
  for (const child of children) child.kill("SIGKILL");
});

export function startChild(command, args, env, missing) {
  const child = spawn(command, args, { env: { ...process.env, ...env }, stdio: ["ignore", "pipe", "pipe"] });
  children.add(child);
  child.said = "";
  child.stderr.on("data", (d) => { child.said = (child.said + d).slice(-4000); });
  child.started = new Promise((resolve, reject) => {
    child.once("spawn", resolve);
    child.once("error", (e) => reject(new Error(e.code === "ENOENT" ? missing : String(e))));
  });
  child.once("exit", () => children.delete(child));
  return child;
}

export function stopChild(child, signal = "SIGTERM") {
  if (child.exitCode !== null || child.signalCode !== null) return Promise.resolve();
  const gone = new Promise((resolve) => child.once("exit", resolve));
  child.kill(signal);
  return gone;
}

// An X server of `width` x `height` pixels on a free display.
export async function startX(width, height) {
  const x = startChild("Xvfb", ["-displayfd", "1", "-screen", "0", `${width}x${height}x24`, "-nolisten", "tcp"],
                       {}, "Xvfb is missing (scripts/setup installs xvfb)");
  await x.started;
  x.display = await new Promise((resolve, reject) => {
    x.stdout.once("data", (d) => resolve(":" + String(d).trim()));
    x.once("exit", (code) => reject(new Error(`Xvfb ended (${code}): ${x.said}`)));
  });
  return x;
}
