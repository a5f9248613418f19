#!/usr/bin/env python3
"""Runs the engine's speed targets beside their twins in Tcl 8.6 and prints
the figures with their ratios, all measured in one run.

  compare_with_tcl.py BUILD_DIR

BUILD_DIR holds bin/orb_bench, bin/orb-text and bin/orb_bench_huge_game.
"""

import json
import os
import pathlib
import subprocess
import sys
import tempfile

HERE = pathlib.Path(__file__).resolve().parent
FILTER = "BM_(JumpLoop|GosubLoop|BuildTextLoop|GrowText|OpenHugeGame|IconvHugeGame|NestedIfs|NestedIndexes)"


def orb_figures(build):
    out = subprocess.run([build / "bin/orb_bench", f"--benchmark_filter={FILTER}",
                          "--benchmark_format=json", "--benchmark_repetitions=3",
                          "--benchmark_report_aggregates_only=true"],
                         check=True, capture_output=True, text=True).stdout
    figures = {}
    for run in json.loads(out)["benchmarks"]:
        if run.get("aggregate_name") != "median":
            continue
        name = run["run_name"]
        figures[name] = run
    return figures


def cpu_seconds(command):
    """The CPU time (user and system) a process takes, best of three."""
    best = None
    for _ in range(3):
        with subprocess.Popen(command) as process:
            _, _, usage = os.wait4(process.pid, 0)
            process.returncode = 0
        seconds = usage.ru_utime + usage.ru_stime
        best = seconds if best is None else min(best, seconds)
    return best


def tcl_ns(loop, rounds, repeat):
    """Nanoseconds per round of a Tcl loop, measured as CPU time as the
    benchmarks measure ours (the machine may be shared)."""
    script = HERE / "tcl_loops.tcl"
    busy = cpu_seconds(["tclsh", script, loop, str(rounds), str(repeat)])
    idle = cpu_seconds(["tclsh", script, loop, str(rounds), "0"])
    return (busy - idle) * 1e9 / (rounds * repeat)


def tcl_figures():
    figures = {loop: tcl_ns(loop, 1000000, 1)
               for loop in ("jump_loop", "gosub_loop", "build_text_loop")}
    for length in (10000, 20000, 40000):
        figures[f"grow_text/{length}"] = tcl_ns("grow_text", length, 4000000 // length)
    return figures


def peak_rss_playing(build):
    """Peak RSS of orb-text playing the huge game, and the game file's size."""
    with tempfile.TemporaryDirectory() as folder:
        game = pathlib.Path(folder) / "huge.gam"
        subprocess.run([build / "bin/orb_bench_huge_game", game], check=True)
        commands = b"state\nact 1\nact 2\nact 3\nstate\nquit\n"
        with subprocess.Popen([build / "bin/orb-text", "--json", "--no-sleep", game],
                              stdin=subprocess.PIPE, stdout=subprocess.DEVNULL) as player:
            player.stdin.write(commands)
            player.stdin.close()
            _, _, usage = os.wait4(player.pid, 0)
            player.returncode = 0
        return usage.ru_maxrss * 1024, game.stat().st_size


def main():
    build = pathlib.Path(sys.argv[1]).resolve()
    orb = orb_figures(build)
    tcl = tcl_figures()

    def per_round(name):
        return orb[name]["ns/round"]

    rows = []
    jump, gosub, build_text = (per_round(f"BM_{n}") for n in ("JumpLoop", "GosubLoop",
                                                               "BuildTextLoop"))
    rows.append(("jump loop, per round", jump, tcl["jump_loop"], "<= 2"))
    rows.append(("gosub call (gosub loop - jump loop)", gosub - jump,
                 tcl["gosub_loop"] - tcl["jump_loop"], "<= 3"))
    rows.append(("build text, per round", build_text, tcl["build_text_loop"], ""))
    for length in (10000, 20000, 40000):
        rows.append((f"grow text to {length}, per character",
                     orb[f"BM_GrowText/{length}"]["ns/char"], tcl[f"grow_text/{length}"], ""))
    print(f"{'':45} {'orb ns':>12} {'Tcl ns':>12} {'ratio':>7}  target")
    for label, ours, theirs, target in rows:
        print(f"{label:45} {ours:12.1f} {theirs:12.1f} {ours / theirs:7.2f}  {target}")

    open_ms = orb["BM_OpenHugeGame"]["real_time"]
    iconv_ms = orb["BM_IconvHugeGame"]["real_time"]
    print(f"\nopening the 20,000-location game: {open_ms:.1f} ms, iconv of the same file: "
          f"{iconv_ms:.1f} ms, ratio {open_ms / iconv_ms:.2f} (target <= 2)")
    rss, size = peak_rss_playing(build)
    print(f"peak RSS playing it: {rss / 2**20:.1f} MiB for a file of {size / 2**20:.1f} MiB, "
          f"ratio {rss / size:.2f} (target <= 3)")
    for name in sorted(orb):
        if name.startswith(("BM_NestedIfs", "BM_NestedIndexes")):
            print(f"{name}: {orb[name]['real_time']:.1f} ms")
    return 0


if __name__ == "__main__":
    sys.exit(main())
