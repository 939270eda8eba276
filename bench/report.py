#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs every benchmark and measure of Tavelo and prints their ratios against the targets.

    python3 bench/report.py BUILD_DIR [--quick]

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


def first_frames(runs):
    """Median time to the first painted frame (ms) and median peak memory (KiB), per kind."""
    samples = {"tavelo": [], "empty": []}
    for _ in range(runs):
        for kind in ("tavelo", "empty"):  # alternated, so that drifts hit both alike
            start = time.monotonic_ns()
            out = subprocess.run([os.path.join(bench_dir, "tavelo_first_frame"), kind],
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
    times = benchmarks()
    frames = first_frames(5 if quick else 40)
    growth, text = memory(10000 if quick else 100000)

    rows = []
    def row(what, ratio, target, detail):
        rows.append((what, ratio, target, "yes" if ratio <= target else "NO", detail))

    click10 = times["FoodClick/10"]
    click100k = times["FoodClick/100000"]
    row("click at 100,000 lines / click at 10", click100k / click10, 1.2,
        "%.1f us / %.1f us" % (click100k, click10))
    (t_ms, t_kib), (e_ms, e_kib) = frames["tavelo"], frames["empty"]
    row("time to first frame / empty window's", t_ms / e_ms, 1.25,
        "%.1f ms / %.1f ms" % (t_ms, e_ms))
    row("peak memory at first frame / empty window's", t_kib / e_kib, 1.15,
        "%d KiB / %d KiB" % (t_kib, e_kib))
    row("memory growth / menu text, after %s clicks" % format(10000 if quick else 100000, ","),
        growth / text, 2.0, "%d KiB / %d KiB" % (growth // 1024, text // 1024))

    print("%-48s %7s %7s %4s  %s" % ("measure", "ratio", "target", "met", "figures"))
    for what, ratio, target, met, detail in rows:
        print("%-48s %7.2f %7.2f %4s  %s" % (what, ratio, target, met, detail))
    print()
    print("per operation (median):")
    for name, us in times.items():
        print("  %-28s %9.1f us" % (name, us))
    return 0 if all(r[3] == "yes" for r in rows) else 1


if __name__ == "__main__":
    sys.exit(main())
