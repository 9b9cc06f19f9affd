#!/usr/bin/env python3
"""Plays the first quiz of the bundled catalog in the real window, under Xvfb.

The game is started as a player starts it (no --headless), in a fresh data
folder with a fixed seed and date, and driven with xdotool: once with mouse
clicks only, once typing the answer on the keyboard. Each run must end with
the right answer recorded in the level's progress file.

Where to click comes from a headless run of the same game with the same seed
and date: the driver's `where` and `where-button` commands give canvas points,
and the window's letterbox (the canvas and the banner strip below it, fitted
to the window and centred) turns them into window pixels. The pool's letters
come from the same run: with the same seed, the window's pool is the same.

When to click comes from the same run: its `pixel` command gives the colour
around each button as the frame shows it once the button has come to rest
(the same point and colour a tenth of a second apart), and the window is read
(xwd) until it shows the same there twice in a row, however fast or slow the
game runs (a sanitizer build runs slowly).

    window_play_test.py GAME

Exits 77 (skipped) when Xvfb, xdotool or xwd is missing.
"""

import json
import os
import struct
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import window_run  # noqa: E402

CANVAS_W, CANVAS_H = 1080, 1920
SEED, DATE = "5", "2026-12-23"
# A size that letterboxes the portrait canvas with bars at the sides.
WINDOW_W, WINDOW_H = 720, 1000

# The road from the language choice to the first quiz: the button to press,
# and what the headless run waits for after pressing it.
# Every button but the first is one that only its own screen shows, so seeing
# it means the screen before is gone (a press that spans a screen change is
# lost); the consent panel shows over the menu, once the language is chosen.
ROAD = [
    ("LocalizationManager.LoadLocalizedText localizedText_en.json", "wait-screen 1"),
    ("Funciones.SetGDPR", "wait 0.5"),
    ("SeccionesManager.CargarSeccion 1", "wait 2"),
    ("SeccionesManager.CargarNivel 1", "wait-screen 2"),
    ("NivelController.ElementoElegido 0", "wait-screen 3"),
    ("Funciones.Disabled Tutorial", "wait 0.5"),
]
# Canvas units around a button's centre whose mean colour tells it is there,
# and how far apart the window's colour and the headless frame's may be.
PATCH = 24
TOLERANCE = 28
# Real seconds a step may take at most, however slow the build.
STEP_TIMEOUT = 60
# Tenths of a second of game time a button may take to come to rest.
SETTLE_TRIES = 50


def fail(message):
    print("window test: " + message, file=sys.stderr)
    sys.exit(1)


class Driver:
    """The game headless, driven through standard input line by line."""

    def __init__(self, game, data_dir):
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
        self.proc = subprocess.Popen(
            [game, "--headless", "--script", "-", "--data-dir", data_dir,
             "--seed", SEED, "--date", DATE],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
            text=True, env=env)

    def run(self, line):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()
        out = self.proc.stdout.readline().strip()
        if not out.startswith("ok"):
            fail("headless: %s -> %s" % (line, out))
        return json.loads(out[3:]) if len(out) > 2 else None

    def close(self):
        self.run("quit")
        self.proc.wait(timeout=30)


def plan(game, work):
    """The road's canvas points with their colours, the answer, its letters' points."""
    driver = Driver(game, os.path.join(work, "plan", "files"))

    def colour(point):
        return driver.run("pixel %g %g %d" % (point[0], point[1], PATCH))

    def settled(press):
        """The button's point and colour once it has stopped moving."""
        last = None
        for _ in range(SETTLE_TRIES):
            where = driver.run("where-button " + press)["canvas"]
            now = (where, colour(where))
            if now == last:
                return now
            last = now
            driver.run("wait 0.1")
        fail("%s never came to rest in the headless run" % press)

    road = []
    driver.run("wait 1")
    for press, wait in ROAD:
        where, seen = settled(press)
        road.append((press, where, seen))
        driver.run("press " + press)
        driver.run(wait)
    answer = driver.run("get GameManager.elementoComprobar")
    pool = []
    for i in range(len(driver.run("get GameManager.btnAleatorias"))):
        labels = driver.run("labels GameManager.btnAleatorias[%d]" % i)
        if labels and labels[0]["shown"] and labels[0]["text"]:
            where = driver.run("where GameManager.btnAleatorias[%d]" % i)
            pool.append([labels[0]["text"], where["canvas"], colour(where["canvas"])])
    below = where["below"]
    driver.close()
    letters = []
    for letter in answer:
        for entry in pool:
            if entry[0] == letter:
                letters.append((letter, entry[1], entry[2]))
                entry[0] = None
                break
        else:
            fail("the pool has no %s for %s" % (letter, answer))
    # A pool letter the answer does not use, for a slip to take back.
    spare = next((e[0] for e in pool if e[0] and e[0] not in answer), None)
    return road, answer, letters, below, spare


def read_xwd(data):
    """Width, height and a pixel reader of an xwd dump (32-bit ZPixmap)."""
    fields = struct.unpack(">25I", data[:100])
    header_size, bits, bytes_per_line = fields[0], fields[11], fields[12]
    byte_order, masks, ncolors = fields[7], fields[14:17], fields[19]
    width, height = fields[4], fields[5]
    if fields[2] != 2 or bits != 32:
        fail("xwd: not a 32-bit ZPixmap")
    start = header_size + ncolors * 12
    order = "<I" if byte_order == 0 else ">I"
    shifts = [(m & -m).bit_length() - 1 for m in masks]

    def pixel(x, y):
        (v,) = struct.unpack_from(order, data, start + y * bytes_per_line + 4 * x)
        return [(v & m) >> sh for m, sh in zip(masks, shifts)]

    return width, height, pixel


def parse_hex(text):
    return [int(text[i:i + 2], 16) for i in (1, 3, 5)]


def to_window(point, width, height, below):
    """A canvas point (y up) to window pixels, as the window letterboxes it."""
    tall = CANVAS_H + below
    scale = min(width / CANVAS_W, height / tall)
    left = (width - CANVAS_W * scale) / 2
    top = (height - tall * scale) / 2
    return round(left + point[0] * scale), round(top + (CANVAS_H - point[1]) * scale)


class Display:
    """A private Xvfb display."""

    def __init__(self):
        read, write = os.pipe()
        self.proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1100x24", "-nolisten", "tcp"],
            pass_fds=(write,), stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as f:
            number = f.readline().strip()
        if not number:
            fail("Xvfb did not start")
        self.name = ":" + number

    def close(self):
        self.proc.terminate()
        self.proc.wait(timeout=10)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


def patch_colour(display, window, point, patch, width, height, below):
    """The window's mean colour over the patch around a canvas point, or None
    when no shot can be taken."""
    shot = subprocess.run(["xwd", "-id", window, "-silent"], capture_output=True,
                          env=dict(os.environ, DISPLAY=display.name), timeout=30)
    if shot.returncode != 0:
        return None
    w, h, pixel = read_xwd(shot.stdout)
    x0, y0 = to_window((point[0] - patch, point[1] + patch), width, height, below)
    x1, y1 = to_window((point[0] + patch, point[1] - patch), width, height, below)
    sums, n = [0, 0, 0], 0
    for y in range(max(0, y0), min(h, y1 + 1)):
        for x in range(max(0, x0), min(w, x1 + 1)):
            for c, v in enumerate(pixel(x, y)):
                sums[c] += v
            n += 1
    return [v / n for v in sums] if n else None


def xdotool(display, *args):
    out = subprocess.run(["xdotool", *args], env=dict(os.environ, DISPLAY=display.name),
                         capture_output=True, text=True, timeout=30)
    if out.returncode != 0:
        fail("xdotool %s: %s" % (" ".join(args), out.stderr.strip()))
    return out.stdout


def second_window(game, display, data, work, env):
    """A second game on the folder of a running one says so and offers to quit."""
    log_path = os.path.join(work, "second.log")
    before = {f: open(os.path.join(data, f), "rb").read() for f in sorted(os.listdir(data))}
    with open(log_path, "w") as log:
        proc = subprocess.Popen([game, "--data-dir", data, "--seed", SEED, "--date", DATE],
                                stdout=subprocess.DEVNULL, stderr=log, env=env)
    try:
        box = xdotool(display, "search", "--sync", "--onlyvisible", "--name",
                      "^Crossbar is already open$").split()[0]
        time.sleep(0.5)
        xdotool(display, "windowfocus", "--sync", box)
        xdotool(display, "key", "Escape")
        status = proc.wait(timeout=STEP_TIMEOUT)
    finally:
        if proc.poll() is None:
            proc.kill()
    if status != 1:
        fail("second window: exit status %s, not 1 (log %s)" % (status, log_path))
    if "the game is already open on the data folder" not in open(log_path).read():
        fail("second window: no message in %s" % log_path)
    after = {f: open(os.path.join(data, f), "rb").read() for f in sorted(os.listdir(data))}
    if after != before:
        fail("second window: the data folder changed")
    print("window test: a second window offered to quit", flush=True)


def play(game, work, display, name, road, answer, letters, below, spare, keyboard):
    data = os.path.join(work, name, "files")
    os.makedirs(os.path.dirname(data))
    log_path = os.path.join(work, name + ".log")
    env = dict(os.environ, DISPLAY=display.name, SDL_VIDEODRIVER="x11", SDL_AUDIODRIVER="dummy")
    with open(log_path, "w") as log:
        proc = subprocess.Popen([game, "--data-dir", data, "--seed", SEED, "--date", DATE,
                                 "--verbose"],
                                stdout=subprocess.DEVNULL, stderr=log, env=env)
    try:
        window = xdotool(display, "search", "--sync", "--onlyvisible", "--name", "^Crossbar$")
        window = window.split()[0]
        xdotool(display, "windowmove", "--sync", window, "0", "0")
        xdotool(display, "windowsize", "--sync", window, str(WINDOW_W), str(WINDOW_H))
        time.sleep(1.5)
        geometry = xdotool(display, "getwindowgeometry", "--shell", window)
        size = dict(line.split("=") for line in geometry.split())
        width, height = int(size["WIDTH"]), int(size["HEIGHT"])

        def window_colour(point):
            return patch_colour(display, window, point, PATCH, width, height, below)

        def wait_for(point, expected, what):
            """Waits until the window shows what the headless frame showed there,
            on two reads in a row: the button is there and has stopped."""
            want = parse_hex(expected)
            deadline = time.time() + STEP_TIMEOUT
            seen, matched = None, 0
            while time.time() < deadline:
                seen = window_colour(point)
                if seen and max(abs(a - b) for a, b in zip(seen, want)) <= TOLERANCE:
                    matched += 1
                    if matched == 2:
                        return
                else:
                    matched = 0
                time.sleep(0.1)
            fail("%s: %s never showed (window %s, expected %s)" % (name, what, seen, expected))

        def click(point):
            x, y = to_window(point, width, height, below)
            xdotool(display, "mousemove", "--window", window, str(x), str(y))
            time.sleep(0.1)
            xdotool(display, "click", "1")

        for press, point, expected in road:
            wait_for(point, expected, press)
            click(point)
        # The board is ready once the pool's letters show.
        for letter, point, expected in letters:
            wait_for(point, expected, "the pool's " + letter)
        if keyboard:
            xdotool(display, "windowfocus", "--sync", window)
            # Lower case, with a slip taken back by Backspace on the way.
            typed = answer.lower()
            xdotool(display, "type", "--delay", "150", typed[:3])
            if spare:
                xdotool(display, "type", "--delay", "150", spare.lower())
                xdotool(display, "key", "--delay", "150", "BackSpace")
            xdotool(display, "type", "--delay", "150", typed[3:])
        else:
            for letter, point, expected in letters:
                click(point)
                time.sleep(0.25)

        # The answer is recorded in the level's progress file beside the data folder.
        progress = os.path.join(os.path.dirname(data), "filesLogos1.kvd")
        marked = ("." + answer + "*").encode()
        deadline = time.time() + 20
        while time.time() < deadline:
            if os.path.exists(progress) and marked in open(progress, "rb").read():
                break
            time.sleep(0.25)
        else:
            shot = os.path.join(work, name + ".xwd")
            subprocess.run(["xwd", "-root", "-out", shot],
                           env=dict(os.environ, DISPLAY=display.name))
            fail("%s: no recorded answer in %s (log %s)" % (name, progress, log_path))
        if "info: Correcto" not in open(log_path).read():
            fail("%s: the log does not say Correcto" % name)
        if not keyboard:
            second_window(game, display, data, work, env)
    finally:
        proc.terminate()
        try:
            proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            proc.kill()
    print("window test: %s: %s solved" % (name, answer), flush=True)


def test(game, work):
    road, answer, letters, below, spare = plan(game, work)
    with Display() as display:
        play(game, work, display, "mouse", road, answer, letters, below, spare, keyboard=False)
        play(game, work, display, "keyboard", road, answer, letters, below, spare, keyboard=True)


def main():
    return window_run.run("window test", __doc__, "crossbar-window-", test,
                          " (scripts/setup installs it)")


if __name__ == "__main__":
    sys.exit(main())
