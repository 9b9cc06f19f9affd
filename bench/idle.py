#!/usr/bin/env python3
"""An idle window's CPU against the floor, side by side in one X server.

Starts Xvfb, then the game in its window (a fresh data folder, fixed seed
and date; it sits on the start-up screen, whose only motion is the drifting
ground) and beside it bench/idle/IdleFloor.cpp, a bare SDL window of the
same size presenting a still frame 60 times a second. After a warm-up, both
processes' CPU time is read from /proc over the same seconds, several times
over, so that the load of the machine weighs on both alike (each thread's
running time in nanoseconds, not the process's 10 ms ticks). Prints each
round, the medians and their ratio (goal: at most 1.5), the frames the game
presented a second and its peak memory (goal: under 100 MB).

    bench/idle.py [--build build-rel] [--seconds 10] [--rounds 5]
"""

import argparse
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time


def cpu_seconds(pid):
    """The CPU time of the process's threads, to the nanosecond.

    /proc/PID/stat counts in clock ticks of 10 ms, so an idle window's
    fraction of a per cent over a round was a handful of ticks. Each
    thread's schedstat gives the nanoseconds it has run (an idle window's
    threads live as long as it does)."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                total += int(f.read().split()[0])
        except (FileNotFoundError, ProcessLookupError):
            pass
    return total / 1e9


def status_kb(pid, key):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith(key + ":"):
                return int(line.split()[1])
    return -1


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default="build-rel")
    parser.add_argument("--seconds", type=float, default=10)
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--warm-up", type=float, default=4)
    args = parser.parse_args()
    game = os.path.join(args.build, "crossbar")
    floor = os.path.join(args.build, "crossbar_idle_floor")
    if not shutil.which("Xvfb"):
        sys.exit("idle: Xvfb is missing (scripts/setup installs it)")
    display = f":{70 + os.getpid() % 200}"
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1280x1200x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(1)
    env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy")
    env.pop("SDL_VIDEODRIVER", None)
    folder = tempfile.mkdtemp(prefix="crossbar-idle-")
    log = open(os.path.join(folder, "game-stderr.txt"), "w+")
    procs = []
    try:
        # --verbose only lets the window's closing line ("N frames presented
        # in S s") reach standard error, where the frames are read from.
        g = subprocess.Popen([game, "--data-dir", os.path.join(folder, "files"), "--seed", "7",
                              "--date", "2026-12-23", "--verbose"], env=env, stderr=log)
        f = subprocess.Popen([floor, "540", "1035"], env=env)
        procs = [g, f]
        time.sleep(args.warm_up)
        rows = []
        for r in range(args.rounds):
            g0, f0, t0 = cpu_seconds(g.pid), cpu_seconds(f.pid), time.monotonic()
            time.sleep(args.seconds)
            g1, f1, t1 = cpu_seconds(g.pid), cpu_seconds(f.pid), time.monotonic()
            game_pct = 100 * (g1 - g0) / (t1 - t0)
            floor_pct = 100 * (f1 - f0) / (t1 - t0)
            rows.append((floor_pct, game_pct))
            print(f"round {r + 1}: floor {floor_pct:.2f} % of a core, game {game_pct:.2f} %")
        peak = status_kb(g.pid, "VmHWM")
        floor_m = statistics.median(x for x, _ in rows)
        game_m = statistics.median(y for _, y in rows)
        ratio = game_m / floor_m if floor_m > 0 else float("inf")
        print(f"median: floor {floor_m:.2f} %, game {game_m:.2f} %, ratio {ratio:.2f} (goal at most 1.5)")
        print(f"game peak memory {peak / 1024:.1f} MB (goal under 100 MB)")
        g.send_signal(signal.SIGTERM)
        g.wait(timeout=10)
        log.seek(0)
        found = False
        for line in log:
            if "frames presented" in line:
                words = line.split()
                frames, secs = int(words[words.index("frames") - 1]), int(words[-2])
                print(f"game presented {frames} frames in {secs} s "
                      f"({frames / max(1, secs):.2f} a second; goal at most 30)")
                found = True
        if not found:
            print("game presented: its closing line was not found in its log")
    finally:
        for p in procs:
            if p.poll() is None:
                p.kill()
                p.wait()
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
