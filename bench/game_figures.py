#!/usr/bin/env python3
"""The game's own figures, each run three times from a fresh data folder, written as Google
Benchmark JSON so that scripts/bench shows them beside the programs' figures:

- headless speed: game seconds per wall second of 200 autoplayed levels on one core;
- windowed: the frame time's 99th percentile and the peak resident memory of 3 autoplayed levels
  on two cores, in software GL at 1280x720.

    bench/game_figures.py PROGRAM OUT.json
"""
import json
import re
import subprocess
import sys
import tempfile

RUNS = 3
COMMON = ["--autoplay", "--seed", "3", "--pref", "isTutorial=0"]


def last_json(text, key):
    """The last line of `text` that is a JSON object holding `key`."""
    for line in reversed(text.splitlines()):
        if line.startswith("{") and key in line:
            return json.loads(line)
    raise RuntimeError(f"no line with {key} in the program's output")


def headless(program):
    with tempfile.TemporaryDirectory() as data:
        done = subprocess.run(["taskset", "-c", "0", program, "--headless", "--levels", "200",
                               *COMMON, "--data-dir", data],
                              capture_output=True, text=True, check=True)
    report = last_json(done.stdout, "game_seconds")
    return {"name": "Headless, 200 levels, taskset -c 0", "real_time": report["wall_seconds"],
            "speed": report["game_seconds"] / report["wall_seconds"],
            "label": "target: speed>=300"}


def windowed(program):
    with tempfile.TemporaryDirectory() as data:
        done = subprocess.run(["taskset", "-c", "0,1", "xvfb-run", "-a", "-s",
                               "-screen 0 1280x720x24", "/usr/bin/time", "-f", "peak_kb=%M",
                               program, "--levels", "3", *COMMON, "--stats", "--data-dir", data],
                              capture_output=True, text=True, check=True)
    stats = last_json(done.stdout, "frame_ms_p99")
    report = last_json(done.stdout, "game_seconds")
    peak_kb = int(re.findall(r"peak_kb=(\d+)", done.stderr)[-1])
    return {"name": "Windowed, 3 levels, taskset -c 0,1, 1280x720", "real_time":
            report["wall_seconds"], "p99_ms": stats["frame_ms_p99"],
            "p50_ms": stats["frame_ms_p50"], "peak_MB": peak_kb * 1024 / 1e6,
            "label": "target: p99_ms<=16.7, peak_MB<=150"}


def main():
    program, out = sys.argv[1:3]
    benchmarks = []
    for measure in (headless, windowed):
        for repetition in range(RUNS):
            figure = measure(program)
            print(f"{figure['name']}: {figure}", file=sys.stderr)
            benchmarks.append({**figure, "run_name": figure["name"], "run_type": "iteration",
                               "repetition_index": repetition, "time_unit": "s"})
    with open(out, "w", encoding="utf-8") as target:
        json.dump({"benchmarks": benchmarks}, target)


if __name__ == "__main__":
    main()
