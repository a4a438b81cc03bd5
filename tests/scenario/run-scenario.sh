#!/usr/bin/env bash
# Plays the run scripts of one scenario folder in order on one fresh data folder, offscreen, and
# compares what the game logged with the scenario's expected.log: any difference fails the
# scenario, so a scenario is a regression test like a recorded game. What truly varies from run
# to run is normalised first: the clock column, the data folder's path, the device clock's ticks,
# dates and the seconds until them, and the lines of the analytics log writer and of the audio's
# missing clips, which come from other threads.
# A run's extra command-line flags can be given in N.args beside N.script; a --data-dir there
# replaces the fresh folder (for runs on a folder that cannot be written). Every run's device clock
# starts at the same moment, a Monday noon in UTC, so a scenario plays the same hours of the same
# day whenever it runs; a --clock-start in N.args starts it elsewhere.
# ME_UPDATE_EXPECTED=1 writes expected.log instead of comparing (read its diff before you commit):
#   ME_UPDATE_EXPECTED=1 tests/scenario/run-scenario.sh build/ci/app/merge-epochs tests/scenario/NAME
set -euo pipefail
game=$1
dir=$2
data=$(mktemp -d)
work=$(mktemp -d)
trap 'rm -rf "$data" "$work"' EXIT
log=$work/actual.log
: > "$log"
normalise() {
  sed -E -e 's/^ *[0-9]+\.[0-9]+ //' -e "s#$data#<data>#g" -e "s#$work#<work>#g" \
      -e 's#/tmp/tmp\.[A-Za-z0-9]+#<tmp>#g' -E -e 's/\b63[0-9]{16}\b/<ticks>/g' \
      -e 's/[0-9]{4}-[0-9]{2}-[0-9]{2}[ T][0-9]{2}:[0-9]{2}(:[0-9]{2})?/<date>/g' \
      -e 's/save-[0-9]{4}-[0-9]{2}-[0-9]{2}-[0-9]{6}\.txt/save-<date>.txt/g' \
      -e 's/\(in -?[0-9]+ s\)/(in <n> s)/g' |
    grep -v -E '^\[(warning|info|debug)\] (\[Analytics\] event log|Audio: there is no sound)' || true
}
for script in $(ls "$dir"/*.script | sort -V); do
  # A folder with a file named each-run-fresh plays every run on a new data folder (the same game
  # at several screen sizes, say) instead of one run after another on the same save.
  if [ -f "$dir/each-run-fresh" ]; then rm -rf "$data"; data=$(mktemp -d); fi
  base=${script%.script}
  args=()
  if [ -f "$base.args" ]; then read -r -a args < "$base.args"; fi
  echo "== $(basename "$script")"
  echo "== $(basename "$script")" >> "$log"
  dirs=(--data-dir "$data")
  clock=(--clock-start 2027-01-04T12:00Z)
  for a in "${args[@]}"; do
    [ "$a" = --data-dir ] && dirs=()
    [ "$a" = --clock-start ] && clock=()
  done
  status=0
  (cd "$data" && "$game" --offscreen "${dirs[@]}" --seed 1 "${clock[@]}" --script "$script" "${args[@]}") \
    > "$work/out" 2>&1 || status=$?
  cat "$work/out"
  normalise < "$work/out" >> "$log"
  # The whole log of the run, from the data folder (absent when the folder cannot be written).
  if [ -f "$data/logs/merge-epochs.log" ]; then
    normalise < "$data/logs/merge-epochs.log" >> "$log"
    rm -f "$data"/logs/merge-epochs.log*
  fi
  echo "exit $status" >> "$log"
  [ "$status" = 0 ] || { echo "run $(basename "$script") ended with $status"; exit "$status"; }
done
expected=$dir/expected.log
# A scenario whose log still follows the machine's real clock says so in log-varies (why, in one
# line) and is checked by its own script's checks only.
if [ -f "$dir/log-varies" ]; then
  echo "log not compared: $(cat "$dir/log-varies")"
elif [ "${ME_UPDATE_EXPECTED:-}" = 1 ]; then
  cp "$log" "$expected"
  echo "wrote $expected"
elif [ -f "$expected" ]; then
  diff -u "$expected" "$log" || { echo "the log differs from $expected (ME_UPDATE_EXPECTED=1 rewrites it)"; exit 1; }
else
  echo "no expected.log in $dir: run once with ME_UPDATE_EXPECTED=1"; exit 1
fi
