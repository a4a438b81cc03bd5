#!/usr/bin/env bash
# Makes the screenshots of docs/screens/: the main screen, the creature shop and each notice in
# English, Japanese, Thai and Russian, with a house ad, the video waiting window, the screens
# of spending late in a game (upgrades, the shop's three sections, the coin-booster offer), the
# player's own windows, the discovery windows, the reward machines, the map, the event planet and
# the battle, a busy board at three screen shapes, the tutorials and the save windows, offscreen
# at the window's default size (540 x 960) unless a shape is named, on a fresh save each time.
# Usage: tools/screenshots/make-screens.sh [GAME_BINARY]
#
# Every picture is made in a folder of its own first and docs/screens/ changes only once every
# run has played to its end: a script command that fails (the game names the script and line),
# a run that ends without its picture or a game that crashes stops it with a non-zero exit and
# leaves the checked-in pictures as they were.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
game=${1:-$root/build/debug/app/merge-epochs}
scripts=$root/tools/screenshots
out=$root/docs/screens
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
if [ ! -x "$game" ]; then
  echo "make-screens.sh: no game binary at $game" >&2
  exit 2
fi

# play WHAT SCRIPT ARGS...: plays a script in $work (a fresh folder per run) with the arguments
# given; a failed run stops everything, naming the run and keeping its folder for its log. The
# device clock starts at the scenarios' Monday noon, so what a window shows of the date (the
# save's last play) is the same in every set.
clock=2027-01-04T12:00Z
play() {
  local what=$1 script=$2
  shift 2
  if ! (cd "$work" && "$game" --offscreen --data-dir data --seed 1 --log-level warning \
          --clock-start "$clock" "$@" --script "$script"); then
    echo "make-screens.sh: $(basename "$script") ($what) failed; its save and log are in $work" >&2
    exit 1
  fi
}
# keep SHOT NAME: keeps the run's SHOT.png as NAME.png. keep8 SHOT NAME [RESIZE]: the same in 256
# colours (and resized, "50%") where ImageMagick is installed, as it is where not.
keep() {
  if [ ! -f "$work/$1.png" ]; then
    echo "make-screens.sh: the run took no $1.png (for $2.png); its save and log are in $work" >&2
    exit 1
  fi
  mv "$work/$1.png" "$stage/$2.png"
}
keep8() {
  keep "$1" "$2"
  if command -v convert >/dev/null; then
    convert "$stage/$2.png" -resize "${3:-100%}" -colors 256 -strip \
      -define png:exclude-chunks=date,time "PNG8:$stage/$2.8.png"
    mv "$stage/$2.8.png" "$stage/$2.png"
  fi
}
# Each run plays in one fixed folder, emptied before it, so the export's message names the same
# path in every set; two sets made at once (from two checkouts) take turns.
work=${TMPDIR:-/tmp}/merge-epochs-screens
if command -v flock >/dev/null; then
  exec 9>"$work.lock"
  flock 9
fi
fresh() {
  rm -rf "$work"
  mkdir -p "$work"
}

for lang in en ja th ru; do
  fresh
  play "$lang" "$scripts/screens.script" --scene First --lang "$lang"
  for shot in main shop no-space not-enough-gems house-ad ads-loading; do
    keep "$shot" "$shot-$lang"
  done
  # Spending late in a game: upgrades, the shop's three sections, the coin-booster offer.
  fresh
  play "$lang" "$scripts/spending.script" --scene First --lang "$lang"
  for shot in upgrades shop-boosters shop-gems shop-coins coins-booster-x2 coins-booster-x4; do
    keep "$shot" "$shot-$lang"
  done
done
# The player's own windows: time away, missions, VIP, settings and reset, rating, quit, social.
for lang in en ja th ru; do
  fresh
  play "$lang" "$scripts/player-windows.script" --scene First --lang "$lang"
  for shot in money-box welcome-back mission-empty missions-tutorial mission-active \
              mission-rewards missions mission-running vip-daily settings reset rate-us quit \
              social-reward instagram-reward; do
    keep "$shot" "$shot-$lang"
  done
done
# The discovery windows: all of them in English, the two with the most text in every language.
for lang in en ja th ru; do
  fresh
  play "$lang" "$scripts/discovery.script" --lang "$lang"
  shots="next-epoch-choose new-creature"
  [ "$lang" = en ] && shots="$shots new-epoch collection-branch tap-challenge tap-challenge-victory tap-challenge-lost"
  for shot in $shots; do
    keep "$shot" "$shot-$lang"
  done
done
# The reward machines, in English: the slot machine turning and after a combo, the chest in
# flight, its window and its roulette, the lottery after an interstitial and the choice of three.
fresh
play en "$scripts/rewards.script" --scene First --lang en
for shot in slots-spin slots-combo chest chest-open roulette lottery bonus-choose; do
  keep "$shot" "$shot-en"
done
# The map and the event planet: the map and the event's welcome in every language, the event's
# board, its upgrades, the lost and victory panels and a battle (panel, in progress, reward) in
# English.
for lang in en ja th ru; do
  fresh
  play "$lang" "$scripts/events.script" --scene First --lang "$lang"
  shots="map event-welcome"
  [ "$lang" = en ] && shots="$shots event-board event-upgrades event-lost event-victory carnage-panel carnage-battle carnage-reward"
  for shot in $shots; do
    keep "$shot" "$shot-$lang"
  done
done
# A busy board at the tallest, the usual and the widest screen shape the game supports, in 256
# colours.
for shape in 540x1260:9x21 540x960:9x16 720x960:3x4; do
  size=${shape%%:*}
  fresh
  play "${shape#*:}" "$scripts/busy-board.script" --width "${size%x*}" --height "${size#*x}"
  keep8 busy-board "busy-board-${shape#*:}"
done
# The first game's tutorial, step by step.
fresh
play en "$scripts/tutorial.script" --scene First --lang en
for shot in tutorial-first-bubble tutorial-second-bubble tutorial-merge tutorial-free-bubbles; do
  keep "$shot" "$shot"
done
fresh
play en "$scripts/tutorial-event.script" --developer --lang en
keep tutorial-event tutorial-event
# The shop hint of a young planet: the tap marker, the shop marker and the shop's pointer at the
# window's size, and the shop marker on a tall phone and a tablet (at half size); in 256 colours.
for size in 540x960: 720x1600:-tall 1200x1600:-tablet; do
  dims=${size%%:*}
  suffix=${size#*:}
  fresh
  play "${dims}" "$scripts/tutorial-shop-hint.script" --lang en \
    --width "${dims%x*}" --height "${dims#*x}"
  if [ -n "$suffix" ]; then
    keep8 tutorial-shop-hint-shop "tutorial-shop-hint-shop$suffix" 50%
  else
    for shot in tutorial-shop-hint-tap tutorial-shop-hint-shop tutorial-shop-hint-row; do
      keep8 "$shot" "$shot"
    done
  fi
done
# The settings' save entries and the save window (export, import, the confirm popup, a refused
# text) for a returning player: every page in English, the settings and the confirm popup in the
# other languages, and both at the widest screen shape (3:4); in 256 colours.
for run in en:540x960: ja:540x960: th:540x960: ru:540x960: en:720x960:-3x4; do
  lang=${run%%:*}
  rest=${run#*:}
  dims=${rest%%:*}
  suffix=${rest#*:}
  fresh
  for script in returning-player save-windows; do
    play "$lang $dims" "$scripts/$script.script" --lang "$lang" \
      --width "${dims%x*}" --height "${dims#*x}"
  done
  shots="settings-save save-confirm"
  [ "$run" = en:540x960: ] && shots="$shots save-export save-import save-refused"
  for shot in $shots; do
    keep8 "$shot" "$shot-$lang$suffix"
  done
done
# The map tutorials, from their scenario: the first mission, the event planet, the second planet.
fresh
play en "$root/tests/scenario/tutorial-map/1.script" --lang en
for shot in tutorial-map-1-missions tutorial-map-3-choose tutorial-map-4-first-mission \
            tutorial-map-6-event-planet tutorial-map-7-second-planet; do
  keep "$shot" "$shot"
done
rm -rf "$work"

# Every run played: the pictures replace the checked-in ones. The consent windows are made by
# hand (see docs/screens/README.md); any other picture there that no run made is named.
mkdir -p "$out"
cp "$stage"/*.png "$out/"
for f in "$out"/*.png; do
  name=$(basename "$f")
  case $name in consent-*) continue ;; esac
  [ -f "$stage/$name" ] || echo "make-screens.sh: docs/screens/$name was made by no run" >&2
  grep -qF "$name" "$out/README.md" ||
    grep -qF "$(echo "$name" | sed -E 's/-(en|ja|th|ru)[.]png$/-LANG.png/')" "$out/README.md" ||
    echo "make-screens.sh: docs/screens/README.md does not name $name" >&2
done
echo "screenshots written to $out"
