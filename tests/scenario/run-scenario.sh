#!/usr/bin/env bash
# Plays the run scripts of one scenario folder in order on one fresh data folder, offscreen.
# A run's extra command-line flags can be given in N.args beside N.script.
set -euo pipefail
game=$1
dir=$2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
for script in $(ls "$dir"/*.script | sort -V); do
  base=${script%.script}
  args=()
  if [ -f "$base.args" ]; then read -r -a args < "$base.args"; fi
  echo "== $(basename "$script")"
  (cd "$data" && "$game" --offscreen --data-dir "$data" --seed 1 --script "$script" "${args[@]}")
done
