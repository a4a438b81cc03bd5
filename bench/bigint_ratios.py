#!/usr/bin/env python3
"""Prints the BigInt / GMP time ratios of a JSON run of merge-epochs-bench as a Markdown table.

    merge-epochs-bench --benchmark_filter='BM_(Add|Subtract|Compare|Multiply|Divide|Parse|ToString|FormatMoney)/' \\
        --benchmark_enable_random_interleaving=true --benchmark_format=json > run.json
    bench/bigint_ratios.py run.json

The best repetition of each is used (the benchmarks repeat seven times, in random order with
the peer's when interleaving is on). A ratio below 1 means BigInt is faster than GMP; the
allocation counts are per operation.
"""
import json
import sys


def main(path):
    with open(path) as f:
        run = json.load(f)
    rows = run["benchmarks"]
    best = [b for b in rows if b.get("aggregate_name") == "best"]
    if best:
        rows = best
    times, allocs = {}, {}
    for b in rows:
        name = b.get("run_name", b["name"])
        parts = [p for p in name.split("/") if not p.startswith("repeats:")]
        if len(parts) != 3 or not parts[0].startswith("BM_"):
            continue
        key = (parts[0][3:], parts[1], int(parts[2]))
        times[key] = b["cpu_time"]
        allocs[key] = b.get("allocs", 0.0)
    ops = list(dict.fromkeys(k[0] for k in times))  # in the order of the run
    digits = sorted({k[2] for k in times})
    print("| operation | " + " | ".join(f"{d} digits" for d in digits) + " |")
    print("|---|" + "---|" * len(digits))
    for op in ops:
        cells = []
        for d in digits:
            ours, theirs = times.get((op, "BigInt", d)), times.get((op, "Gmp", d))
            if ours is None or theirs is None:
                cells.append("")
                continue
            cells.append(f"{ours / theirs:.2f} ({ours:.1f} / {theirs:.1f} ns"
                         f", {allocs[(op, 'BigInt', d)]:.0f} / {allocs[(op, 'Gmp', d)]:.0f} allocs)")
        print(f"| {op} | " + " | ".join(cells) + " |")


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "/dev/stdin")
