#!/usr/bin/env bash
# Plays the run scripts of one scenario folder in order on one fresh data folder, offscreen.
# A run's extra command-line flags can be given in N.args beside N.script; a --data-dir there
# replaces the fresh folder (for runs on a folder that cannot be written).
set -euo pipefail
game=$1
dir=$2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
for script in $(ls "$dir"/*.script | sort -V); do
  # A folder with a file named each-run-fresh plays every run on a new data folder (the same game
  # at several screen sizes, say) instead of one run after another on the same save.
  if [ -f "$dir/each-run-fresh" ]; then rm -rf "$data"; data=$(mktemp -d); fi
  base=${script%.script}
  args=()
  if [ -f "$base.args" ]; then read -r -a args < "$base.args"; fi
  echo "== $(basename "$script")"
  dirs=(--data-dir "$data")
  for a in "${args[@]}"; do [ "$a" = --data-dir ] && dirs=(); done
  (cd "$data" && "$game" --offscreen "${dirs[@]}" --seed 1 --script "$script" "${args[@]}")
done
