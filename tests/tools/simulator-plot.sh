#!/usr/bin/env bash
# The simulator's plots from a tiny pair of CSV files (columns in another order and one more than
# the simulator writes, a profile name that tries to leave the folder): every picture must be a
# whole PNG of the expected size with something drawn in it, and nothing may be written outside
# the folder asked for.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/in" "$work/out"
cp "$root/tests/data/simulator/timeline.csv" "$root/tests/data/simulator/milestones.csv" "$work/in/"
(cd "$work/in" && "$root/tools/simulator/plot.sh" "$work/in" "$work/out")
# A PNG: the signature, an IHDR chunk first, its width and height, and more than a blank image.
check() {
  local file=$1 width=$2 height=$3
  [ -s "$file" ] || { echo "missing or empty: $file"; exit 1; }
  local head
  head=$(od -An -tx1 -N24 "$file" | tr -d ' \n')
  [ "${head:0:16}" = 89504e470d0a1a0a ] || { echo "not a PNG: $file"; exit 1; }
  [ "${head:24:8}" = 49484452 ] || { echo "no IHDR first: $file"; exit 1; }
  local w=$((16#${head:32:8})) h=$((16#${head:40:8}))
  [ "$w" = "$width" ] && [ "$h" = "$height" ] || { echo "$file is ${w}x${h}, not ${width}x${height}"; exit 1; }
  [ "$(stat -c %s "$file")" -gt 8000 ] || { echo "$file holds too little to be a plot"; exit 1; }
  tail -c 12 "$file" | od -An -tx1 | tr -d ' \n' | grep -q '49454e44ae426082' || { echo "$file is cut"; exit 1; }
}
check "$work/out/money.png" 720 360
check "$work/out/income.png" 720 420
check "$work/out/gems.png" 720 420
check "$work/out/milestones.png" 1080 380
check "$work/out/pacing.png" 960 640
# Only the five pictures, and nothing beside the input folder.
[ "$(ls "$work/out" | wc -l)" = 5 ] || { ls "$work/out"; exit 1; }
[ "$(ls "$work" | sort | tr '\n' ' ')" = "in out " ] || { ls "$work"; exit 1; }
# A broken input is refused with a sentence, not a picture.
printf 'profile,game_seconds\nidle,1\n' > "$work/in/timeline.csv"
if "$root/tools/simulator/plot.sh" "$work/in" "$work/bad" 2> "$work/err"; then
  echo "a timeline without its columns was plotted"; exit 1
fi
grep -q "has no column" "$work/err" || { cat "$work/err"; exit 1; }
echo "plots ok"
