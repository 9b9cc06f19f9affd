#!/usr/bin/env python3
"""Faults only the real window shows, under Xvfb, driven with xdotool.

- A window much taller than the canvas: nothing parked below the canvas (the
  puzzle screen's offers panel) shows in the bar under the banner strip, and a
  click there starts no advert.
- A window much wider than the canvas: the menu's section panel, parked to the
  right, does not show in the right-hand bar.
- Escape held as a player holds it (150 ms) on the puzzle screen goes back one
  screen, to the level screen, and stays there.
- The mouse wheel over the level screen's grid scrolls it.

Where to click and what each screen shows come from a headless run of the same
game with the same seed and date (see window_play_test.py, whose helpers this
test uses).

    window_faults_test.py GAME

Exits 77 (skipped) when Xvfb, xdotool or xwd is missing.
"""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import window_play_test as wp  # noqa: E402
import window_run  # noqa: E402

# The renderer's letterbox colour (engine/render/Renderer.h), as 8-bit values.
LETTERBOX = [5, 8, 13]
# A bar is drawn in one flat colour: a few steps of rounding at most.
BAR_TOLERANCE = 4
TALL = (220, 1050)
# Canvas units around a point whose mean colour is compared: wider than the
# play test's, as these windows draw the canvas at a fifth of its size.
PATCH = 60
WIDE = (1000, 500)
# A canvas point in the bar under the strip of the tall window, where the
# parked offers panel's card would be.
BELOW_POINT = (540, -1000)
# The watch-advert button of the parked offers panel (panel centre 960 - 2200,
# button 170 below the card's centre).
PARKED_WATCH = (540, 960 - 2200 - 170)
# A canvas point in the wide window's right-hand bar, where the parked
# section panel (850 units right of the canvas) would be.
RIGHT_POINT = (1500, 960)


def plan(game, work):
    """The road's points and colours, and the level and menu colours at a tile."""
    driver = wp.Driver(game, os.path.join(work, "plan", "files"))

    def colour(point):
        return driver.run("pixel %g %g %d" % (point[0], point[1], PATCH))

    road = []
    driver.run("wait 1")
    for press, wait in wp.ROAD:
        where = driver.run("where-button " + press)["canvas"]
        road.append((press, where, colour(where)))
        driver.run("press " + press)
        driver.run(wait)
    below = driver.run("where GameManager.btnPistas")["below"]
    board = driver.run("where GameManager.btnAleatorias[0]")["canvas"]
    board_colour = colour(board)
    driver.run("key back")
    driver.run("wait-screen 2")
    driver.run("wait 1")
    tile = driver.run("where-button NivelController.ElementoElegido 4")["canvas"]
    level_colour = colour(tile)
    driver.run("key back")
    driver.run("wait-screen 1")
    driver.run("wait 1")
    menu_colour = colour(tile)
    driver.close()
    if close_enough(wp.parse_hex(level_colour), wp.parse_hex(menu_colour), wp.TOLERANCE):
        wp.fail("the level screen and the menu look alike at %s: %s" % (tile, level_colour))
    return road, below, (board, board_colour), (tile, level_colour, menu_colour)


def close_enough(a, b, tolerance):
    return a is not None and max(abs(x - y) for x, y in zip(a, b)) <= tolerance


class Session:
    """One window of the game at a given size, with its log."""

    def __init__(self, game, work, display, name, size, below):
        self.display, self.name, self.below = display, name, below
        data = os.path.join(work, name, "files")
        os.makedirs(os.path.dirname(data))
        self.log_path = os.path.join(work, name + ".log")
        env = dict(os.environ, DISPLAY=display.name, SDL_VIDEODRIVER="x11",
                   SDL_AUDIODRIVER="dummy")
        with open(self.log_path, "w") as log:
            self.proc = subprocess.Popen(
                [game, "--data-dir", data, "--seed", wp.SEED, "--date", wp.DATE, "--verbose"],
                stdout=subprocess.DEVNULL, stderr=log, env=env)
        window = wp.xdotool(display, "search", "--sync", "--onlyvisible", "--name", "^Crossbar$")
        self.window = window.split()[0]
        wp.xdotool(display, "windowmove", "--sync", self.window, "0", "0")
        wp.xdotool(display, "windowsize", "--sync", self.window, str(size[0]), str(size[1]))
        time.sleep(1.5)
        geometry = wp.xdotool(display, "getwindowgeometry", "--shell", self.window)
        sizes = dict(line.split("=") for line in geometry.split())
        self.width, self.height = int(sizes["WIDTH"]), int(sizes["HEIGHT"])

    def close(self):
        self.proc.terminate()
        try:
            self.proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.proc.kill()

    def log(self):
        with open(self.log_path) as f:
            return f.read()

    def pixel(self, point, patch=PATCH):
        """The window's mean colour over the patch around a canvas point."""
        return wp.patch_colour(self.display, self.window, point, patch, self.width, self.height,
                               self.below)

    def wait_for(self, point, expected, what):
        want = wp.parse_hex(expected)
        deadline = time.time() + wp.STEP_TIMEOUT
        seen = None
        while time.time() < deadline:
            seen = self.pixel(point)
            if close_enough(seen, want, wp.TOLERANCE):
                return
            time.sleep(0.3)
        self.fail("%s never showed (window %s, expected %s)" % (what, seen, expected))

    def move(self, point):
        x, y = wp.to_window(point, self.width, self.height, self.below)
        if not (0 <= x < self.width and 0 <= y < self.height):
            self.fail("canvas point %s lies outside the window" % (point,))
        wp.xdotool(self.display, "mousemove", "--window", self.window, str(x), str(y))
        time.sleep(0.1)

    def click(self, point):
        self.move(point)
        wp.xdotool(self.display, "click", "1")

    def follow(self, road):
        for press, point, expected in road:
            self.wait_for(point, expected, press)
            time.sleep(0.5)
            self.click(point)

    def expect_bar(self, point, what):
        seen = self.pixel(point, 40)
        if not close_enough(seen, LETTERBOX, BAR_TOLERANCE):
            self.fail("%s shows in the bar at %s: %s, not the letterbox %s"
                      % (what, point, seen, LETTERBOX))

    def fail(self, message):
        shot = os.path.join(os.path.dirname(self.log_path), self.name + ".xwd")
        subprocess.run(["xwd", "-id", self.window, "-out", shot],
                       env=dict(os.environ, DISPLAY=self.display.name))
        wp.fail("%s: %s (log %s, window %s)" % (self.name, message, self.log_path, shot))


def tall_window(game, work, display, road, below, board, tiles):
    s = Session(game, work, display, "tall", TALL, below)
    try:
        s.follow(road)
        s.wait_for(board[0], board[1], "the puzzle board")
        # 5: nothing parked under the canvas shows or takes a click, even once
        # an advert has loaded (two seconds after the screen opens).
        s.expect_bar(BELOW_POINT, "the parked offers panel")
        time.sleep(3)
        s.click(PARKED_WATCH)
        time.sleep(2)
        if "HandleRewardedAdOpening" in s.log():
            s.fail("a click in the bar under the game started an advert")
        s.expect_bar(BELOW_POINT, "the parked offers panel")

        # 3: Escape held as a player holds it goes back one screen only.
        tile, level_colour, menu_colour = tiles
        wp.xdotool(display, "windowfocus", "--sync", s.window)
        wp.xdotool(display, "keydown", "Escape")
        time.sleep(0.15)
        wp.xdotool(display, "keyup", "Escape")
        s.wait_for(tile, level_colour, "the level screen")
        time.sleep(1.5)
        seen = s.pixel(tile)
        if close_enough(seen, wp.parse_hex(menu_colour), wp.TOLERANCE):
            s.fail("one Escape press went back to the menu")
        if not close_enough(seen, wp.parse_hex(level_colour), wp.TOLERANCE):
            s.fail("the level screen did not stay (window %s, expected %s)"
                   % (seen, level_colour))

        # 12: the wheel over the grid scrolls it.
        before = [s.pixel((tile[0], tile[1] + dy)) for dy in (-150, 0, 150)]
        s.move(tile)
        for _ in range(3):
            wp.xdotool(display, "click", "5")
            time.sleep(0.1)
        time.sleep(1)
        after = [s.pixel((tile[0], tile[1] + dy)) for dy in (-150, 0, 150)]
        if all(close_enough(a, b, wp.TOLERANCE) for a, b in zip(before, after)):
            s.fail("the wheel did not move the level grid (%s)" % (after,))
    finally:
        s.close()
    print("window faults test: tall window, Escape and the wheel: ok", flush=True)


def wide_window(game, work, display, road, below):
    s = Session(game, work, display, "wide", WIDE, below)
    try:
        # The menu, once the language is chosen; then with a section open,
        # while the panels slide.
        s.follow(road[:2])
        s.wait_for(road[2][1], road[2][2], road[2][0])
        time.sleep(0.5)
        s.expect_bar(RIGHT_POINT, "the parked section panel")
        s.click(road[2][1])
        time.sleep(0.6)
        s.expect_bar(RIGHT_POINT, "the sliding section panel")
    finally:
        s.close()
    print("window faults test: wide window: ok", flush=True)


def test(game, work):
    road, below, board, tiles = plan(game, work)
    with wp.Display() as display:
        tall_window(game, work, display, road, below, board, tiles)
        wide_window(game, work, display, road, below)


def main():
    return window_run.run("window faults test", __doc__, "crossbar-window-faults-", test)


if __name__ == "__main__":
    sys.exit(main())
