#!/usr/bin/env python3
"""Prints BigInt / GMP time ratios from a JSON run of merge-epochs-bench.

    merge-epochs-bench --benchmark_filter='BM_(Add|Subtract|Compare|Multiply|Divide|Parse|ToString|FormatMoney)/' \
        --benchmark_format=json > run.json
    bench/bigint_ratios.py run.json

A ratio below 1 means BigInt is faster than GMP.
"""
import json
import sys


def main(path):
    with open(path) as f:
        run = json.load(f)
    times, allocs = {}, {}
    for b in run["benchmarks"]:
        if b.get("run_type", "iteration") != "iteration":
            continue
        parts = b["name"].split("/")
        if len(parts) != 3:
            continue
        op, lib, digits = parts[0].removeprefix("BM_"), parts[1], int(parts[2])
        times[(op, lib, digits)] = b["cpu_time"]
        allocs[(op, lib, digits)] = b.get("allocs", 0.0)
    ops = list(dict.fromkeys(k[0] for k in times))  # in the order of the run
    digits = sorted({k[2] for k in times})
    print("| operation | " + " | ".join(f"{d} digits" for d in digits) + " |")
    print("|---|" + "---|" * len(digits))
    for op in ops:
        cells = []
        for d in digits:
            ours, theirs = times.get((op, "BigInt", d)), times.get((op, "Gmp", d))
            if ours is None or theirs is None:
                cells.append("-")
                continue
            cells.append(f"{ours:.1f} / {theirs:.1f} ns = {ours / theirs:.2f}x"
                         f" ({allocs[(op, 'BigInt', d)]:.0f} vs {allocs[(op, 'Gmp', d)]:.0f} allocs)")
        print(f"| {op} | " + " | ".join(cells) + " |")


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "/dev/stdin")
