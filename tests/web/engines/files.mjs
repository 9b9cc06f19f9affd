// The page's file picker and downloads, for the engines whose drivers have
// neither here: the page's own clicks on a file input and on a download link
// are caught in the page. A picked file is handed to that input (its files
// set, its change told), and a download's bytes are read from its link.
// What the page does with them is its own, as with a real picker or
// download. Any page with evaluate() will do.
import fs from "node:fs";
import path from "node:path";

const POLL_MS = 100;

function catchClicks() {
  if (window.__crossbarCaught) return;
  const caught = (window.__crossbarCaught = []);
  const clickInput = HTMLInputElement.prototype.click;
  const clickLink = HTMLAnchorElement.prototype.click;
  HTMLInputElement.prototype.click = function () {
    if (this.type !== "file") return clickInput.call(this);
    caught.push({ kind: "filechooser", input: this });
  };
  HTMLAnchorElement.prototype.click = function () {
    if (!this.hasAttribute("download")) return clickLink.call(this);
    const entry = { kind: "download", name: this.download, bytes: null };
    caught.push(entry);
    fetch(this.href).then((r) => r.arrayBuffer()).then((buffer) => {
      const all = new Uint8Array(buffer);
      let text = "";
      for (let i = 0; i < all.length; i += 0x8000) text += String.fromCharCode(...all.subarray(i, i + 0x8000));
      entry.bytes = btoa(text);
    });
  };
}

// The first caught picker or download (`kind`) whose bytes are in, taken
// off the list: a picker's number among window.__crossbarPickers, or a
// download's name and bytes.
function takeCaught(kind) {
  const caught = window.__crossbarCaught || [];
  const at = caught.findIndex((c) => c.kind === kind && (kind !== "download" || c.bytes !== null));
  if (at < 0) return null;
  const [entry] = caught.splice(at, 1);
  if (kind === "download") return { name: entry.name, bytes: entry.bytes };
  const pickers = (window.__crossbarPickers = window.__crossbarPickers || []);
  pickers.push(entry.input);
  return { picker: pickers.length - 1 };
}

function pick({ picker, files }) {
  const input = window.__crossbarPickers[picker];
  const chosen = new DataTransfer();
  for (const f of files)
    chosen.items.add(new File([Uint8Array.from(atob(f.bytes), (c) => c.charCodeAt(0))], f.name));
  input.files = chosen.files;
  input.dispatchEvent(new Event("input", { bubbles: true }));
  input.dispatchEvent(new Event("change", { bubbles: true }));
}

// Waits for the page to open its file picker ("filechooser": setFiles(FILE
// or [FILES])) or to offer a download ("download": suggestedFilename(),
// saveAs(FILE)). Call it before the tap that opens or offers it.
let told = false;
export async function waitForFile(engine, page, kind, { timeout = 30000 } = {}) {
  if (kind !== "filechooser" && kind !== "download") throw new Error(`${engine}: no event ${kind} here`);
  if (!told) console.log(`web test: ${engine}: the file picker and downloads are caught in the page`);
  told = true;
  await page.evaluate(catchClicks);
  const deadline = Date.now() + timeout;
  let got;
  while (!(got = await page.evaluate(takeCaught, kind).catch(() => null))) {
    if (Date.now() > deadline) throw new Error(`no ${kind} in ${timeout} ms`);
    await new Promise((r) => setTimeout(r, POLL_MS));
  }
  if (kind === "download") {
    const bytes = Buffer.from(got.bytes, "base64");
    return {
      suggestedFilename: () => got.name,
      saveAs: async (file) => fs.writeFileSync(file, bytes),
    };
  }
  return {
    setFiles: (files) => page.evaluate(pick, {
      picker: got.picker,
      files: [].concat(files).map((f) => ({ name: path.basename(f), bytes: fs.readFileSync(f).toString("base64") })),
    }),
  };
}
