#!/usr/bin/env python3
"""What Marrowdene's start-up costs, from start to request, beside the least a program can do.

Run by ./dev bench inside the project's Wine session (a screen, and the recorder in place of
Wine's session-ending program, so no request ends anything). Three programs make the same forced
shutdown request, in one warm session:

  the minimal program  bench/MinimalShutdown.c: the four calls and nothing else
  Marrowdene           Marrowdene.exe ShutDown Force
  shutdown.exe         Wine's own shutdown.exe /s /f /t 0

Wall time: hyperfine runs the three side by side in rounds, so that whatever slows the machine
down slows all three alike; each round gives each program's median, and the ratios are taken
within a round (paired), then their median over the rounds. Peak memory: the largest resident
set of each run (/usr/bin/time), median over runs taken in turns. It reports; it never fails.

Usage: bench-startup.py BUILD_DIR [ROUNDS]
"""

import json
import os
import shlex
import statistics
import subprocess
import sys
import tempfile
import time

RUNS_PER_ROUND = 5
MEMORY_RUNS = 15

# The goals: Marrowdene at most this many times the minimal program, or shutdown.exe.
GOALS = {"time vs minimal": 1.10, "time vs shutdown.exe": 1.00, "memory vs minimal": 1.20}


def commands(build):
    prefix = os.environ["WINEPREFIX"]
    return {
        "minimal": ["wine", f"{build}/windows/bench/MinimalShutdown.exe"],
        "Marrowdene": ["wine", f"{build}/windows/Marrowdene.exe", "ShutDown", "Force"],
        "shutdown.exe": [
            "wine",
            f"{prefix}/drive_c/windows/system32/shutdown.exe",
            "/s",
            "/f",
            "/t",
            "0",
        ],
    }


def makes_request(command):
    """Whether the program's request reaches the session-ending program (our recorder)."""
    with tempfile.TemporaryDirectory() as scratch:
        log = os.path.join(scratch, "requests.log")
        environment = dict(os.environ, MARROWDENE_SESSION_LOG="Z:" + log.replace("/", "\\"))
        subprocess.run(command, env=environment, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, check=False)
        # Wine starts the session-ending program after the request has returned.
        for _ in range(50):
            if os.path.exists(log):
                return True
            time.sleep(0.1)
        return False


def wall_times(programs, rounds):
    """Per round, each program's median wall time in seconds."""
    per_round = []
    with tempfile.TemporaryDirectory() as scratch:
        export = os.path.join(scratch, "round.json")
        for _ in range(rounds):
            names = list(programs)
            finished = subprocess.run(
                ["hyperfine", "--shell=none", "--style=none", "--ignore-failure",
                 "--warmup", "1", "--runs", str(RUNS_PER_ROUND), "--export-json", export]
                + [shlex.join(programs[name]) for name in names],
                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, check=False)
            if finished.returncode != 0:
                sys.exit(f"hyperfine failed:\n{finished.stderr}")
            with open(export, encoding="utf-8") as file:
                results = json.load(file)["results"]
            for name, result in zip(names, results):
                if any(code != 0 for code in result["exit_codes"]):
                    sys.exit(f"{name} ended with {result['exit_codes']}: a request failed")
            per_round.append({name: result["median"] for name, result in zip(names, results)})
    return per_round


def peak_memory(programs):
    """Each program's median peak resident set, in megabytes."""
    peaks = {name: [] for name in programs}
    for _ in range(MEMORY_RUNS):
        for name, command in programs.items():
            finished = subprocess.run(["/usr/bin/time", "-f", "%M"] + command,
                                      stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                      text=True, check=False)
            kilobytes = int(finished.stderr.strip().splitlines()[-1])
            peaks[name].append(kilobytes / 1024)
    return {name: statistics.median(values) for name, values in peaks.items()}


def verdict(ratio, goal):
    return f"goal <= {goal:.2f}: {'met' if ratio <= goal else 'MISSED'}"


def main():
    build = sys.argv[1]
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 10
    programs = commands(build)

    requests = {name: makes_request(command) for name, command in programs.items()}
    for name in ("minimal", "Marrowdene"):
        if not requests[name]:
            sys.exit(f"{name} made no request in this Wine session: nothing to measure")
    per_round = wall_times(programs, rounds)
    times = {name: statistics.median(r[name] for r in per_round) for name in programs}
    vs_minimal = statistics.median(r["Marrowdene"] / r["minimal"] for r in per_round)
    vs_shutdown = statistics.median(r["Marrowdene"] / r["shutdown.exe"] for r in per_round)
    memory = peak_memory(programs)
    memory_ratio = memory["Marrowdene"] / memory["minimal"]

    print(f"Start to request, one warm Wine session with a screen: {rounds} rounds of "
          f"{RUNS_PER_ROUND} runs each, medians")
    for name in programs:
        made = "makes the request" if requests[name] else "makes NO request"
        print(f"  {name:<14} {times[name] * 1000:7.1f} ms   peak memory {memory[name]:6.1f} MB   "
              f"{made}")
    print(f"  Marrowdene / minimal       time   {vs_minimal:.2f}  "
          f"({verdict(vs_minimal, GOALS['time vs minimal'])})")
    print(f"  Marrowdene / shutdown.exe  time   {vs_shutdown:.2f}  "
          f"({verdict(vs_shutdown, GOALS['time vs shutdown.exe'])})")
    print(f"  Marrowdene / minimal       memory {memory_ratio:.2f}  "
          f"(median of {MEMORY_RUNS} runs; {verdict(memory_ratio, GOALS['memory vs minimal'])})")
    if not requests["shutdown.exe"]:
        floor = statistics.median(r["minimal"] / r["shutdown.exe"] for r in per_round)
        print(f"  This Wine's shutdown.exe asks for nothing (a stub): it only starts and ends, and "
              f"even the minimal program takes {floor:.2f} times as long.")


if __name__ == "__main__":
    main()
