#!/usr/bin/env python3
"""Times the app's start against the minimal Qt program, as whole processes run
one after another: from the start of each to its "first-frame" line, and to its
end. Prints the medians.

    bench/startup_runs.py headless OUT_DIR   the script driver's first shot, 7 runs:
                                             "app base appWhole baseWhole" in ms
    bench/startup_runs.py window OUT_DIR     the first paint of a window (under a display),
                                             9 runs at 1080x1920 and at 540x960:
                                             one line "size app base" each
"""
import os
import statistics
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SVG = f"{ROOT}/assets/welcome/ButtonBaby.svg"


def timed(cmd, out, runs):
    frame, whole = [], []
    for i in range(runs):
        t = time.perf_counter()
        p = subprocess.Popen(cmd, cwd=out, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        for line in p.stdout:
            if line.strip() == "first-frame":
                frame.append((time.perf_counter() - t) * 1000)
        if p.wait() != 0 or len(frame) != i + 1:
            raise SystemExit(f"{cmd[0]} did not show its first frame")
        whole.append((time.perf_counter() - t) * 1000)
    return statistics.median(frame), statistics.median(whole)


def headless(out):
    app = timed([f"{ROOT}/build/mimbelo", "--script", f"{ROOT}/bench/first_frame.script", "--data-dir", f"{out}/d",
                 "--documents-dir", f"{out}/doc", "--outbox", f"{out}/ob", "--log", f"{out}/log.txt"], out, 7)
    base = timed([f"{ROOT}/build/bench/minimal_frame", SVG, f"{out}/m.bmp"], out, 7)
    print(f"{app[0]:.1f} {base[0]:.1f} {app[1]:.1f} {base[1]:.1f}")


def window(out):
    os.makedirs(f"{out}/w/data", exist_ok=True)
    with open(f"{out}/w/data/survey.store.json", "w") as f:  # the survey was answered: no dialog over the start screen
        f.write('{"count": 1, "dismissed": true}\n')
    for size in ("1080x1920", "540x960"):
        app = timed([f"{ROOT}/build/mimbelo", "--size", size, "--first-frame-exit", "--data-dir", f"{out}/w/data",
                     "--documents-dir", f"{out}/w/doc"], out, 9)
        base = timed([f"{ROOT}/build/bench/minimal_frame", "--window", size, SVG], out, 9)
        print(f"{size} {app[0]:.1f} {base[0]:.1f}")


if __name__ == "__main__":
    {"headless": headless, "window": window}[sys.argv[1]](sys.argv[2])
