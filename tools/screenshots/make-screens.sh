#!/usr/bin/env bash
# Makes the screenshots of docs/screens/: the main screen, the creature shop and each notice in
# English, Japanese, Thai and Russian, with a house ad, the video waiting window, the screens
# of spending late in a game (upgrades, the shop's three sections, the coin-booster offer), the
# discovery windows, the reward machines, the map, the event planet and the battle, offscreen at the window's default size
# (540 x 960), on a fresh save each time. Usage: tools/screenshots/make-screens.sh [GAME_BINARY]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
game=${1:-$root/build/debug/app/merge-epochs}
out=$root/docs/screens
mkdir -p "$out"
for lang in en ja th ru; do
  work=$(mktemp -d)
  (cd "$work" && "$game" --offscreen --scene First --lang "$lang" --data-dir "$work/data" --seed 1 \
     --log-level warning --script "$root/tools/screenshots/screens.script")
  for shot in main shop no-space not-enough-gems house-ad ads-loading; do
    mv "$work/$shot.png" "$out/$shot-$lang.png"
  done
  rm -rf "$work"
  # Spending late in a game: upgrades, the shop's three sections, the coin-booster offer.
  work=$(mktemp -d)
  (cd "$work" && "$game" --offscreen --scene First --lang "$lang" --data-dir "$work/data" --seed 1 \
     --log-level warning --script "$root/tools/screenshots/spending.script")
  for shot in upgrades shop-boosters shop-gems shop-coins coins-booster-x2 coins-booster-x4; do
    mv "$work/$shot.png" "$out/$shot-$lang.png"
  done
  rm -rf "$work"
done
# The player's own windows: time away, missions, VIP, settings and reset, rating, quit, social.
for lang in en ja th ru; do
  work=$(mktemp -d)
  (cd "$work" && "$game" --offscreen --scene First --lang "$lang" --data-dir "$work/data" --seed 1 \
     --log-level warning --script "$root/tools/screenshots/player-windows.script")
  for shot in money-box welcome-back mission-empty missions-tutorial mission-active \
              mission-rewards missions mission-running vip-daily settings reset rate-us quit \
              social-reward instagram-reward; do
    mv "$work/$shot.png" "$out/$shot-$lang.png"
  done
  rm -rf "$work"
done
# The discovery windows: all of them in English, the two with the most text in every language.
for lang in en ja th ru; do
  work=$(mktemp -d)
  (cd "$work" && "$game" --offscreen --lang "$lang" --data-dir "$work/data" --seed 1 \
     --log-level warning --script "$root/tools/screenshots/discovery.script")
  shots="next-epoch-choose new-creature"
  [ "$lang" = en ] && shots="$shots new-epoch collection-branch tap-challenge tap-challenge-victory tap-challenge-lost"
  for shot in $shots; do
    mv "$work/$shot.png" "$out/$shot-$lang.png"
  done
  rm -rf "$work"
done
# The reward machines, in English: the slot machine turning and after a combo, the chest in
# flight, its roulette and the lottery after an interstitial.
work=$(mktemp -d)
(cd "$work" && "$game" --offscreen --scene First --lang en --data-dir "$work/data" --seed 1 \
   --log-level warning --script "$root/tools/screenshots/rewards.script")
for shot in slots-spin slots-combo chest roulette lottery; do
  mv "$work/$shot.png" "$out/$shot-en.png"
done
rm -rf "$work"
# The map and the event planet: the map and the event's welcome in every language, the event's
# board, its upgrades, the lost and victory panels and a battle (panel, in progress, reward) in
# English.
for lang in en ja th ru; do
  work=$(mktemp -d)
  (cd "$work" && "$game" --offscreen --scene First --lang "$lang" --data-dir "$work/data" --seed 1 \
     --log-level warning --script "$root/tools/screenshots/events.script")
  shots="map event-welcome"
  [ "$lang" = en ] && shots="$shots event-board event-upgrades event-lost event-victory carnage-panel carnage-battle carnage-reward"
  for shot in $shots; do
    mv "$work/$shot.png" "$out/$shot-$lang.png"
  done
  rm -rf "$work"
done
# A busy board at the tallest, the usual and the widest screen shape the game supports.
for shape in 540x1260:9x21 540x960:9x16 720x960:3x4; do
  size=${shape%%:*}
  work=$(mktemp -d)
  (cd "$work" && "$game" --offscreen --data-dir "$work/data" --seed 1 --log-level warning \
     --width "${size%x*}" --height "${size#*x}" --script "$root/tools/screenshots/busy-board.script")
  mv "$work/busy-board.png" "$out/busy-board-${shape#*:}.png"
  rm -rf "$work"
done
# The first game's tutorial, step by step.
work=$(mktemp -d)
(cd "$work" && "$game" --offscreen --scene First --lang en --data-dir "$work/data" --seed 1 \
   --log-level warning --script "$root/tools/screenshots/tutorial.script")
for shot in tutorial-first-bubble tutorial-second-bubble tutorial-merge tutorial-free-bubbles; do
  mv "$work/$shot.png" "$out/$shot.png"
done
rm -rf "$work"
work=$(mktemp -d)
(cd "$work" && "$game" --offscreen --developer --lang en --data-dir "$work/data" --seed 1 \
   --log-level warning --script "$root/tools/screenshots/tutorial-event.script")
mv "$work/tutorial-event.png" "$out/tutorial-event.png"
rm -rf "$work"
# The shop hint of a young planet: the tap marker, the shop marker and the shop's pointer at the
# window's size, and the shop marker on a tall phone and a tablet (at half size); made smaller
# (256 colours) where ImageMagick is installed.
for size in 540x960: 720x1600:-tall 1200x1600:-tablet; do
  dims=${size%%:*}
  suffix=${size#*:}
  work=$(mktemp -d)
  (cd "$work" && "$game" --offscreen --lang en --data-dir "$work/data" --seed 1 \
     --width "${dims%x*}" --height "${dims#*x}" --log-level warning \
     --script "$root/tools/screenshots/tutorial-shop-hint.script")
  shots="tutorial-shop-hint-tap tutorial-shop-hint-shop tutorial-shop-hint-row"
  scale=100%
  if [ -n "$suffix" ]; then shots="tutorial-shop-hint-shop"; scale=50%; fi
  for shot in $shots; do
    if command -v convert >/dev/null; then
      convert "$work/$shot.png" -resize "$scale" -colors 256 "PNG8:$out/$shot$suffix.png"
    else
      mv "$work/$shot.png" "$out/$shot$suffix.png"
    fi
  done
  rm -rf "$work"
done
# The settings' save entries and the save window (export, import, the confirm popup, a refused
# text) for a returning player: every page in English, the settings and the confirm popup in the
# other languages, and both at the widest screen shape (3:4); 256 colours where ImageMagick is
# installed.
for run in en:540x960: ja:540x960: th:540x960: ru:540x960: en:720x960:-3x4; do
  lang=${run%%:*}
  rest=${run#*:}
  dims=${rest%%:*}
  suffix=${rest#*:}
  work=$(mktemp -d)
  for script in returning-player save-windows; do
    (cd "$work" && "$game" --offscreen --lang "$lang" --data-dir "$work/data" --seed 1 \
       --width "${dims%x*}" --height "${dims#*x}" --log-level warning \
       --script "$root/tools/screenshots/$script.script")
  done
  shots="settings-save save-confirm"
  [ "$run" = en:540x960: ] && shots="$shots save-export save-import save-refused"
  for shot in $shots; do
    if command -v convert >/dev/null; then
      convert "$work/$shot.png" -colors 256 "PNG8:$out/$shot-$lang$suffix.png"
    else
      mv "$work/$shot.png" "$out/$shot-$lang$suffix.png"
    fi
  done
  rm -rf "$work"
done
# The map tutorials, from their scenario: the first mission, the event planet, the second planet.
work=$(mktemp -d)
(cd "$work" && "$game" --offscreen --lang en --data-dir "$work/data" --seed 1 \
   --log-level warning --script "$root/tests/scenario/tutorial-map/1.script")
for shot in tutorial-map-1-missions tutorial-map-3-choose tutorial-map-4-first-mission \
            tutorial-map-6-event-planet tutorial-map-7-second-planet; do
  mv "$work/$shot.png" "$out/$shot.png"
done
rm -rf "$work"
echo "screenshots written to $out"
