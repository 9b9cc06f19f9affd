#!/usr/bin/env python3
"""The screens as two builds of the game draw them, compared pixel by pixel.

Both builds play the same walk through the script driver (the language
choice, the section menu, a section, the level screen and puzzles of the
screenshots' catalog) on fresh data folders with the same seed, date,
assets and catalog, take a screenshot of every stop, and the pairs are
compared: the pixels that differ by more than a few levels of 255, and the
largest difference. Exits 1 when any does.

    bench/same_look.py BEFORE_BUILD AFTER_BUILD [--assets DIR] [--catalog FILE] [--moving]

With --moving, both builds also play a wrong answer and then the right one
on the first puzzle, with a screenshot of every frame of the flash and of
the tint (70 each): those frames must be the same, byte for byte.
"""

import argparse
import json
import os
import re
import struct
import subprocess
import sys
import tempfile
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LEVELS = 5
WALK = """screenshot {out}/startup.png
press LocalizationManager.LoadLocalizedText localizedText_en.json
wait-screen 1
press Funciones.SetGDPR
screenshot {out}/menu.png
press SeccionesManager.CargarSeccion 1
wait 2
screenshot {out}/section.png
press SeccionesManager.CargarNivel 1
wait-screen 2
screenshot {out}/level.png
"""
KINDS = ["picture", "question", "four-pictures", "transfer", "career", "line-up", "emoji"]


def walk(out):
    lines = WALK.format(out=out)
    for i, kind in enumerate(KINDS):
        lines += f"press NivelController.ElementoElegido {i}\nwait-screen 3\n"
        if i == 0:
            lines += "press Funciones.Disabled Tutorial\n"
        lines += f"wait 0.5\nscreenshot {out}/puzzle-{kind}.png\nkey back\nwait-screen 2\n"
    return lines + "quit\n"


def moving(build, out, data, args, env):
    """Every frame of a wrong answer's flash and a right answer's tint."""
    game = subprocess.Popen([os.path.join(build, "crossbar"), "--headless", "--script", "-",
                             "--data-dir", data, "--seed", "7", "--date", "2026-12-23",
                             "--assets", args.assets, "--catalog", args.catalog],
                            stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL, text=True, env=env)

    def run(command):
        game.stdin.write(command + "\n")
        game.stdin.flush()
        reply = game.stdout.readline().strip()
        if not reply.startswith("ok"):
            sys.exit(f"{build}: {command}: {reply}")
        return json.loads(reply[3:]) if len(reply) > 2 else None

    for command in WALK.splitlines()[1:-1] + ["press NivelController.ElementoElegido 0",
                                              "wait-screen 3", "press Funciones.Disabled Tutorial",
                                              "wait 0.5"]:
        if not command.startswith("screenshot"):
            run(command)
    letters = [c for c in run("get GameManager.elementoComprobar") if c not in " ._-*"]
    pool = []
    for label in run("labels GameManager.btnAleatorias[0]^"):
        found = re.fullmatch(r"Letra(\d+)Texto", label.get("name", ""))
        if found and label.get("text"):
            pool.append((int(found.group(1)), label["text"]))

    def taps(right):
        used, out = set(), []
        for k, letter in enumerate(letters):
            for i, text in pool:
                if i in used or (right and text != letter) or (not right and k == 0 and text == letter):
                    continue
                used.add(i)
                out.append(i)
                break
        return out

    frame = 0
    for right in (False, True):
        for i in taps(right):
            run(f"tap GameManager.btnAleatorias[{i}]")
        for _ in range(70):
            run("frames 1")
            run(f"screenshot {out}/{'tint' if right else 'flash'}-{frame:03d}.png")
            frame += 1
        run("wait 1")
        run("press GameManager.Borrar")
        run("wait 0.5")
    run("quit")
    game.wait()


def load_png(path):
    """RGB or RGBA, 8 bits, not interlaced: what SDL_image writes."""
    data = open(path, "rb").read()
    pos, idat, width, height, colour = 8, b"", 0, 0, 0
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            width, height, _, colour = struct.unpack(">IIBB", body[:10])
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    bpp = 4 if colour == 6 else 3
    raw, stride = zlib.decompress(idat), width * bpp
    out, prev = bytearray(), bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        out += line
        prev = line
    return (width, height, bpp), out


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("before")
    parser.add_argument("after")
    parser.add_argument("--assets", default=os.path.join(ROOT, "assets"))
    parser.add_argument("--catalog", default=os.path.join(ROOT, "docs/screenshots/kinds-catalog.json"))
    parser.add_argument("--moving", action="store_true",
                        help="also every frame of the wrong-answer flash and the right-answer tint")
    args = parser.parse_args()
    folder = tempfile.mkdtemp(prefix="crossbar-look-")
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    for who, build in (("before", args.before), ("after", args.after)):
        out = os.path.join(folder, who)
        os.makedirs(out)
        subprocess.run([os.path.join(build, "crossbar"), "--headless", "--script", "-",
                        "--data-dir", os.path.join(folder, who + "-data", "files"), "--seed", "7",
                        "--date", "2026-12-23", "--assets", args.assets, "--catalog", args.catalog],
                       input=walk(out), text=True, env=env, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, check=True)
    failed = False
    if args.moving:
        for who, build in (("before", args.before), ("after", args.after)):
            out = os.path.join(folder, who + "-moving")
            os.makedirs(out)
            moving(build, out, os.path.join(folder, who + "-moving-data", "files"), args, env)
        names = sorted(os.listdir(os.path.join(folder, "before-moving")))
        differ = [n for n in names
                  if open(os.path.join(folder, "before-moving", n), "rb").read()
                  != open(os.path.join(folder, "after-moving", n), "rb").read()]
        print(f"the flash and the tint: {len(names)} frames, {len(differ)} differ"
              + (f" (first {differ[0]})" if differ else ""))
        failed = bool(differ) or not names
    for name in sorted(os.listdir(os.path.join(folder, "before"))):
        shape_a, a = load_png(os.path.join(folder, "before", name))
        shape_b, b = load_png(os.path.join(folder, "after", name))
        if shape_a != shape_b:
            print(f"{name}: sizes differ")
            failed = True
            continue
        bpp, count, worst = shape_a[2], 0, 0
        for i in range(0, len(a), bpp):
            d = max(abs(a[i + k] - b[i + k]) for k in range(bpp))
            count += d > LEVELS
            worst = max(worst, d)
        print(f"{name}: {count} pixels differ by more than {LEVELS} levels (largest difference {worst})")
        failed = failed or count > 0
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
