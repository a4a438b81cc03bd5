#!/usr/bin/env bash
# Draws the balance simulator's pacing plots from its CSV files with gnuplot.
# Usage: tools/simulator/plot.sh SIM_OUT_DIR [PNG_DIR]
#   SIM_OUT_DIR  the folder merge-epochs --simulate ... --sim-out wrote (milestones.csv,
#                timeline.csv)
#   PNG_DIR      where the pictures go (default: SIM_OUT_DIR)
# Writes money.png (coins, log10, over game time, one panel per profile side by side),
# income.png, gems.png, milestones.png (epochs, planets and creatures reached over game time) and
# pacing.png (the four together, the one the README shows). Columns are found by their header
# names, so added columns do not move anything; profile names are kept to letters, digits, "-"
# and "_" before they name a file.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
in=${1:?usage: plot.sh SIM_OUT_DIR [PNG_DIR]}
out=${2:-$in}
command -v gnuplot >/dev/null || { echo "plot.sh: gnuplot is not installed (apt-get install gnuplot-nox)" >&2; exit 2; }
for f in timeline.csv milestones.csv; do
  [ -s "$in/$f" ] || { echo "plot.sh: $in/$f is missing or empty" >&2; exit 1; }
done
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# timeline.csv -> one file per profile: hours soft_log10 income_log10 hard
awk -F, -v dir="$work" '
  NR == 1 { for (i = 1; i <= NF; i++) col[$i] = i
            n = split("profile game_seconds soft_log10 income_log10 hard", need, " ")
            for (k = 1; k <= n; k++) if (!(need[k] in col)) { print "plot.sh: timeline.csv has no column " need[k] > "/dev/stderr"; exit 1 }
            next }
  { p = $col["profile"]; gsub(/[^A-Za-z0-9_-]/, "", p); if (p == "") next
    if (!(p in seen)) { seen[p] = 1; order[++count] = p }
    h = $col["game_seconds"] / 3600; if (h > last) last = h; if (h > end[p]) end[p] = h
    print h, $col["soft_log10"], $col["income_log10"], $col["hard"] > (dir "/timeline-" p ".dat") }
  END { for (i = 1; i <= count; i++) {
          printf "%s ", order[i] > (dir "/profiles")
          printf "%g\n", end[order[i]] > (dir "/end-" order[i]) }
        printf "%g\n", (last > 1 / 60 ? last : 1 / 60) > (dir "/last-hour") }
' "$in/timeline.csv"

# milestones.csv -> per profile, the count of epochs, planets and creatures reached by each time.
awk -F, -v dir="$work" -v start=0.0084 '
  NR == 1 { for (i = 1; i <= NF; i++) col[$i] = i
            if (!("profile" in col) || !("milestone" in col) || !("game_seconds" in col)) { print "plot.sh: milestones.csv lacks profile, milestone or game_seconds" > "/dev/stderr"; exit 1 }
            next }
  { p = $col["profile"]; gsub(/[^A-Za-z0-9_-]/, "", p); if (p == "") next
    m = $col["milestone"]; h = $col["game_seconds"] / 3600
    # The time axis starts at 30 s: what comes earlier stands at its start.
    if (h < start) h = start
    kind = m ~ /^epoch_/ ? "epochs" : m ~ /^planet_/ ? "planets" : m ~ /^creature_/ ? "creatures" : ""
    if (kind == "") next
    key = kind SUBSEP p
    if (!(key in n)) print start, 0 > (dir "/" kind "-" p ".dat")
    n[key]++
    print h, n[key] > (dir "/" kind "-" p ".dat") }
  # Each line goes on to the end of the run of its profile at the count reached.
  END { for (key in n) {
          split(key, part, SUBSEP)
          if ((getline stop < (dir "/end-" part[2])) > 0 && stop + 0 > start)
            print stop, n[key] > (dir "/" part[1] "-" part[2] ".dat")
          close(dir "/end-" part[2]) } }
' "$in/milestones.csv"

profiles=$(cat "$work/profiles" 2>/dev/null || true)
[ -n "$profiles" ] || { echo "plot.sh: timeline.csv names no profile" >&2; exit 1; }
for p in $profiles; do
  for kind in epochs planets creatures; do
    [ -f "$work/$kind-$p.dat" ] || echo "0.0084 0" > "$work/$kind-$p.dat"
  done
done
gnuplot -e "datadir='$work'; outdir='$out'; profiles='$profiles'; hours=$(cat "$work/last-hour")" \
  "$here/plot.gp"
echo "plot.sh: wrote money.png, income.png, gems.png, milestones.png and pacing.png in $out"
