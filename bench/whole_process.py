#!/usr/bin/env python3
"""Whole-process benchmark of the document load and save.

Runs documents_load_save (one load and one save of an army list) and
documents_floor (the same file read, split into lines and written back)
as fresh processes, alternating, at each size of army list, and prints
the median of the paired ratios (load+save over floor, round by round, so
the figure holds on a busy machine), each phase's median and its scaling
over units (the exponent e of time ~ units^e between two sizes), and the
peak memory of a load over the file's size. Then times the start-up to the
console (app_startup_once) with typical documents as a fresh process.

Take figures from a Release build:

    cmake -S . -B build-rel -G Ninja -DCMAKE_BUILD_TYPE=Release
    cmake --build build-rel --parallel 3 \\
        --target documents_load_save documents_floor app_startup_once
    bench/whole_process.py --bin build-rel/bin
"""

import argparse
import math
import os
import statistics
import subprocess
import sys
import tempfile
import time


def run(command):
    """Runs command to its end; returns its wall seconds and its output."""
    start = time.perf_counter()
    done = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    seconds = time.perf_counter() - start
    if done.returncode != 0:
        sys.exit(f"{' '.join(command)} failed ({done.returncode}): {done.stderr.strip()}")
    return seconds, done.stdout


def fields(output):
    """The name=value pairs a program printed, as numbers."""
    return {name: float(value) for name, value in
            (pair.split("=", 1) for pair in output.split())}


def exponent(small, large, units_small, units_large):
    return math.log(large / small) / math.log(units_large / units_small)


def measure_size(bin_dir, work, units, rounds):
    path = os.path.join(work, f"army{units}.i2l")
    run([os.path.join(bin_dir, "documents_load_save"), "--make", str(units), path])
    load_save = [os.path.join(bin_dir, "documents_load_save"), path]
    floor = [os.path.join(bin_dir, "documents_floor"), path]
    run(floor)  # warm-up: the file in the page cache, the programs loaded
    run(load_save)
    rows = {"whole": [], "floor_whole": [], "ratio": [], "load": [], "save": [],
            "floor_load": [], "floor_save": [], "peak": []}
    file_bytes = 0
    for i in range(rounds):
        order = (floor, load_save) if i % 2 == 0 else (load_save, floor)
        seconds = {}
        for command in order:
            wall, output = run(command)
            seconds[command is floor] = (wall, fields(output))
        (ls_wall, ls), (fl_wall, fl) = seconds[False], seconds[True]
        rows["whole"].append(ls_wall * 1000)
        rows["floor_whole"].append(fl_wall * 1000)
        rows["ratio"].append(ls_wall / fl_wall)
        rows["load"].append(ls["load_ms"])
        rows["save"].append(ls["save_ms"])
        rows["floor_load"].append(fl["load_ms"])
        rows["floor_save"].append(fl["save_ms"])
        file_bytes = ls["file_bytes"]
        if ls["load_peak_bytes"] >= 0:
            rows["peak"].append(ls["load_peak_bytes"] / file_bytes)
    os.remove(path)
    result = {name: statistics.median(values) if values else float("nan")
              for name, values in rows.items()}
    result["ratio_min"] = min(rows["ratio"])
    result["ratio_max"] = max(rows["ratio"])
    result["bytes"] = file_bytes
    return result


def measure_start_up(bin_dir, work, units, entries, rounds):
    folder = os.path.join(work, "startup")
    program = os.path.join(bin_dir, "app_startup_once")
    run([program, "--prepare", str(units), str(entries), folder])
    run([program, folder])  # warm-up
    return statistics.median(run([program, folder])[0] * 1000 for _ in range(rounds))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--bin", default="build-rel/bin", help="folder of the programs")
    parser.add_argument("--units", default="1000,10000,100000",
                        help="sizes of army list, comma-separated, ascending")
    parser.add_argument("--rounds", type=int, default=9, help="paired rounds per size")
    parser.add_argument("--start-up-rounds", type=int, default=9)
    args = parser.parse_args()
    sizes = [int(u) for u in args.units.split(",")]

    with tempfile.TemporaryDirectory(prefix="veldmark-bench-") as work:
        results = {}
        print(f"{'units':>8} {'MB':>7} {'floor ms':>9} {'load+save ms':>13} "
              f"{'ratio (min-max)':>20} {'load ms':>9} {'save ms':>9} {'peak/file':>10}")
        for units in sizes:
            r = measure_size(args.bin, work, units, args.rounds)
            results[units] = r
            print(f"{units:>8} {r['bytes'] / 1e6:>7.2f} {r['floor_whole']:>9.1f} {r['whole']:>13.1f} "
                  f"{r['ratio']:>6.2f} ({r['ratio_min']:.2f}-{r['ratio_max']:.2f})".ljust(67)
                  + f" {r['load']:>9.1f} {r['save']:>9.1f} {r['peak']:>10.2f}", flush=True)

        print("\nscaling over units (exponent of time ~ units^e):")
        print(f"{'from':>8} {'to':>8} {'whole':>7} {'load':>7} {'save':>7} {'floor':>7}")
        for small, large in zip(sizes, sizes[1:]):
            a, b = results[small], results[large]
            print(f"{small:>8} {large:>8} "
                  + " ".join(f"{exponent(a[k], b[k], small, large):>7.2f}"
                             for k in ("whole", "load", "save", "floor_whole")))

        if os.path.exists(os.path.join(args.bin, "app_startup_once")):
            ms = measure_start_up(args.bin, work, 200, 100, args.start_up_rounds)
            print(f"\nstart-up to the console, 200 units and 100 roster entries: {ms:.1f} ms (median)")


if __name__ == "__main__":
    main()
