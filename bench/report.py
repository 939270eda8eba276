#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs every benchmark and measure of Tavelo and prints their ratios against the targets.

    python3 bench/report.py BUILD_DIR [--quick] [--rounds=N] [--first-frame-only] [--against=DIR]

All ratios come from one run on one machine, so that the machine's own speed cancels out.
"""
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

build = sys.argv[1] if len(sys.argv) > 1 else "build"
quick = "--quick" in sys.argv
# --rounds=N: how many alternating rounds of the start-up measure (151 unless told)
first_frame_only = "--first-frame-only" in sys.argv  # the start-up measure alone
# --against=DIR: another build's program (an earlier commit's, say) in the same alternation
against = next((a.split("=", 1)[1] for a in sys.argv if a.startswith("--against=")), None)
rounds = next((int(a.split("=", 1)[1]) for a in sys.argv if a.startswith("--rounds=")), 151)
bench_dir = os.path.join(build, "bench")
env = dict(os.environ, QT_QPA_PLATFORM="offscreen")


def benchmarks():
    """Google Benchmark figures, in microseconds per operation."""
    with tempfile.NamedTemporaryFile(suffix=".json") as out:
        subprocess.run(
            [os.path.join(bench_dir, "tavelo_bench"),
             "--benchmark_min_time=%s" % ("0.05" if quick else "0.5"),
             "--benchmark_repetitions=%d" % (1 if quick else 5),
             "--benchmark_report_aggregates_only=true",
             "--benchmark_out=" + out.name, "--benchmark_out_format=json"],
            env=env, check=True, stdout=subprocess.DEVNULL)
        data = json.load(open(out.name))
    times = {}
    for b in data["benchmarks"]:
        if b.get("aggregate_name", "median") == "median":
            times[b["run_name"]] = b["real_time"]
    return times


# What the program's start-up is set against: an empty window, which loads no font; the same
# window with one line of text; and the menu window built from stock widgets and style sheets.
FLOORS = (("empty", "A: empty window"), ("label", "B: one label of text"),
          ("stock", "C: stock widgets"))


def first_frames(runs):
    """Median time to the first painted frame (ms) and median peak memory (KiB), per kind."""
    programs = ["tavelo"] + (["against"] if against else [])
    floors = [kind for kind, _ in FLOORS]
    samples = {kind: [] for kind in programs + floors}
    for run in range(runs):
        # Alternated, so that drifts hit all alike; the two programs take turns at going first,
        # so that neither always follows the same window.
        for kind in (programs if run % 2 == 0 else programs[::-1]) + floors:
            program = os.path.join(against if kind == "against" else build, "bench",
                                   "tavelo_first_frame")
            start = time.monotonic_ns()
            out = subprocess.run([program, "tavelo" if kind == "against" else kind],
                                 env=env, check=True, capture_output=True, text=True).stdout
            frame_ns, rss_kib = (int(v) for v in out.split())
            samples[kind].append(((frame_ns - start) / 1e6, rss_kib))
    return {kind: (statistics.median(s[0] for s in v), statistics.median(s[1] for s in v))
            for kind, v in samples.items()}


def memory(clicks):
    out = subprocess.run([os.path.join(bench_dir, "tavelo_memory"), str(clicks)],
                         env=env, check=True, capture_output=True, text=True).stdout
    _, growth, text = (int(v) for v in out.split())
    return growth, text


def main():
    times = {} if first_frame_only else benchmarks()
    frames = first_frames(5 if quick else rounds)

    rows = []
    def row(what, ratio, target, detail):
        met = "-" if target is None else "yes" if ratio <= target else "NO"
        rows.append((what, ratio, target, met, detail))

    if not first_frame_only:
        click10 = times["FoodClick/10"]
        click100k = times["FoodClick/100000"]
        row("click at 100,000 lines / click at 10", click100k / click10, 1.2,
            "%.1f us / %.1f us" % (click100k, click10))
        # A change of the window's size, drawn: within 50 ms, which a user sees as at once.
        for name, what in (("ZoomStep", "a zoom step drawn"), ("FullScreen", "F11 drawn")):
            row("%s / 50 ms" % what, times[name] / 50000.0, 1.0, "%.1f ms" % (times[name] / 1000))
    # The empty window keeps its old targets, though no window with text can reach them; the
    # window with one label is the fair floor for time.
    time_targets = {"empty": 1.25, "label": 1.15}
    memory_targets = {"empty": 1.15}
    t_ms, t_kib = frames["tavelo"]
    for kind, name in FLOORS:
        f_ms, _ = frames[kind]
        row("time to first frame, D / %s" % name, t_ms / f_ms, time_targets.get(kind),
            "%.1f ms / %.1f ms" % (t_ms, f_ms))
    if against:
        a_ms, a_kib = frames["against"]
        row("time to first frame, D / D of %s" % against, t_ms / a_ms, None,
            "%.1f ms / %.1f ms" % (t_ms, a_ms))
    for kind, name in FLOORS:
        _, f_kib = frames[kind]
        row("peak memory at first frame, D / %s" % name, t_kib / f_kib, memory_targets.get(kind),
            "%d KiB / %d KiB" % (t_kib, f_kib))
    if not first_frame_only:
        growth, text = memory(10000 if quick else 100000)
        row("memory growth / menu text, after %s clicks" % format(10000 if quick else 100000, ","),
            growth / text, 2.0, "%d KiB / %d KiB" % (growth // 1024, text // 1024))

    print("%-56s %7s %7s %4s  %s" % ("measure", "ratio", "target", "met", "figures"))
    for what, ratio, target, met, detail in rows:
        print("%-56s %7.2f %7s %4s  %s" % (what, ratio, "-" if target is None else "%.2f" % target,
                                         met, detail))
    print()
    print("first frame (median of %d alternating rounds, offscreen):" % (5 if quick else rounds))
    for kind, name in (("tavelo", "D: Tavelo"),) + FLOORS + ((("against", "D of " + against),)
                                                               if against else ()):
        print("  %-28s %8.1f ms %8d KiB" % (name, frames[kind][0], frames[kind][1]))
    if times:
        print()
        print("per operation (median):")
        for name, us in times.items():
            print("  %-28s %9.1f us" % (name, us))
    return 0 if all(r[3] != "NO" for r in rows) else 1


if __name__ == "__main__":
    sys.exit(main())
