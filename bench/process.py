#!/usr/bin/env python3
"""Whole-process timings of the headless game.

Times `crossbar --headless --script FILE` from the start of the process to
the interactive section menu, and to a solved quiz (section 1 level 1, its
first quiz typed letter by letter on the pool), over repeated runs, with no
progress at all and with every level's progress file full. Each run starts
from a fresh copy of its data folder. Reports the median and slowest wall
time, the median CPU time (user + system) and the largest peak memory
(maximum resident set size, from /usr/bin/time -v).

    bench/process.py [--build build] [--runs 20]

The build folder must hold crossbar and crossbar_fill_progress (any preset;
use a Release build for figures). The letters to press are found once per
data state by driving the game through its script driver on standard input;
the timed runs then replay them from a file with the same seed and date.
"""

import argparse
import json
import os
import resource
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

SEED = "7"
DATE = "2026-12-23"

TO_MENU = [
    "press LocalizationManager.LoadLocalizedText localizedText_en.json",
    "wait-screen 1",
]
TO_PUZZLE = TO_MENU + [
    "press Funciones.SetGDPR",
    "press SeccionesManager.CargarSeccion 1",
    "wait 2",
    "press SeccionesManager.CargarNivel 1",
    "wait-screen 2",
    "press NivelController.ElementoElegido 0",
    "wait-screen 3",
]


def game_command(binary, data_dir, script):
    return [binary, "--headless", "--script", script, "--data-dir", data_dir,
            "--seed", SEED, "--date", DATE]


class Driver:
    """The game on standard input, one command and one answer at a time."""

    def __init__(self, binary, data_dir):
        self.process = subprocess.Popen(
            game_command(binary, data_dir, "-"), stdin=subprocess.PIPE,
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)

    def run(self, line):
        self.process.stdin.write(line + "\n")
        self.process.stdin.flush()
        out = self.process.stdout.readline().strip()
        if not out.startswith("ok"):
            raise RuntimeError(f"{line} -> {out}")
        return json.loads(out[3:]) if len(out) > 2 else None

    def close(self):
        self.run("quit")
        self.process.wait(timeout=10)


def solving_commands(binary, data_dir):
    """The commands from the start to the first quiz of level 1 solved."""
    work = tempfile.mkdtemp(prefix="crossbar-discover-")
    try:
        folder = os.path.join(work, "files")
        copy_state(data_dir, folder)
        driver = Driver(binary, folder)
        commands = list(TO_PUZZLE)
        for line in commands:
            driver.run(line)
        tutorial = driver.run("get GameManager.ptutorial")
        if tutorial and tutorial.get("shown"):
            commands.append("press Funciones.Disabled Tutorial")
            driver.run(commands[-1])
        answer = driver.run("get GameManager.elementoComprobar")
        pool = driver.run("get GameManager.btnAleatorias")
        used = set()
        for letter in answer:
            for i in range(len(pool)):
                if i in used:
                    continue
                labels = driver.run(f"labels GameManager.btnAleatorias[{i}]")
                if labels and labels[0].get("text") == letter and labels[0].get("shown"):
                    used.add(i)
                    commands.append(f"tap GameManager.btnAleatorias[{i}]")
                    driver.run(commands[-1])
                    break
            else:
                raise RuntimeError(f"no pool button holds {letter!r} of {answer!r}")
        commands.append("frames 1")
        driver.run(commands[-1])
        logged = driver.run("log")
        driver.close()
        if not any("Correcto" in line for line in logged):
            raise RuntimeError(f"typing {answer!r} did not solve the quiz")
        return commands
    finally:
        shutil.rmtree(work, ignore_errors=True)


def copy_state(state_dir, folder):
    """A fresh data folder named `folder`, with the state's progress files
    beside it (they are named after the folder)."""
    parent = os.path.dirname(folder)
    os.makedirs(folder, exist_ok=True)
    if state_dir is None:
        return
    prefix = os.path.basename(state_dir)
    for name in os.listdir(os.path.dirname(state_dir)):
        if name.startswith(prefix) and name != prefix:
            shutil.copy(os.path.join(os.path.dirname(state_dir), name),
                        os.path.join(parent, os.path.basename(folder) + name[len(prefix):]))
    inside = state_dir
    if os.path.isdir(inside):
        for name in os.listdir(inside):
            shutil.copy(os.path.join(inside, name), os.path.join(folder, name))


def time_runs(binary, state_dir, script, runs):
    walls, cpus, peaks = [], [], []
    for _ in range(runs):
        work = tempfile.mkdtemp(prefix="crossbar-run-")
        try:
            folder = os.path.join(work, "files")
            copy_state(state_dir, folder)
            report = os.path.join(work, "time.txt")
            before = resource.getrusage(resource.RUSAGE_CHILDREN)
            start = time.perf_counter()
            done = subprocess.run(
                ["/usr/bin/time", "-v", "-o", report] + game_command(binary, folder, script),
                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
            walls.append(time.perf_counter() - start)
            after = resource.getrusage(resource.RUSAGE_CHILDREN)
            cpus.append((after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime))
            if done.returncode != 0:
                raise RuntimeError(f"{script} failed: {done.stdout.strip().splitlines()[-1:]}")
            with open(report) as f:
                for line in f:
                    if "Maximum resident set size" in line:
                        peaks.append(int(line.split(":")[1]))
        finally:
            shutil.rmtree(work, ignore_errors=True)
    return walls, cpus, peaks


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build", help="build folder (default: build)")
    parser.add_argument("--runs", type=int, default=20, help="runs of each case (default: 20)")
    args = parser.parse_args()

    binary = os.path.join(args.build, "crossbar")
    filler = os.path.join(args.build, "crossbar_fill_progress")
    if not os.path.exists(filler):
        filler = os.path.join(os.path.dirname(os.path.realpath(binary)), "crossbar_fill_progress")
    for path in (binary, filler, "/usr/bin/time"):
        if not os.path.exists(path):
            sys.exit(f"process.py: {path} is missing (build first; /usr/bin/time comes "
                     "with scripts/setup)")

    work = tempfile.mkdtemp(prefix="crossbar-process-")
    try:
        full = os.path.join(work, "full", "files")
        os.makedirs(os.path.dirname(full))
        subprocess.run([filler, full, "--open-first"], check=True)
        states = [("no progress", None), ("29 full levels", full)]
        scripts = {}
        for label, state in states:
            menu = os.path.join(work, f"menu-{len(scripts)}.txt")
            with open(menu, "w") as f:
                f.write("\n".join(TO_MENU + ["quit"]) + "\n")
            solve = os.path.join(work, f"solve-{len(scripts)}.txt")
            with open(solve, "w") as f:
                f.write("\n".join(solving_commands(binary, state) + ["quit"]) + "\n")
            scripts[label] = (menu, solve)

        print(f"{args.runs} runs each, {binary} (seed {SEED}, date {DATE})")
        print(f"{'case':<34} {'median ms':>10} {'max ms':>8} {'cpu ms':>8} {'peak MB':>8}")
        for label, state in states:
            for what, script in zip(("to the section menu", "to a solved quiz"), scripts[label]):
                walls, cpus, peaks = time_runs(binary, state, script, args.runs)
                print(f"{what + ', ' + label:<34} {statistics.median(walls) * 1000:>10.1f} "
                      f"{max(walls) * 1000:>8.1f} {statistics.median(cpus) * 1000:>8.1f} "
                      f"{max(peaks) / 1024:>8.1f}")
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
