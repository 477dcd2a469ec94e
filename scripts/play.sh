#!/usr/bin/env bash
# Builds the game and plays it: in a window when there is a display, otherwise a headless demo in
# which the player bot dresses the heroine, and screenshots of it. Extra arguments go to the game
# (--help lists them).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh

cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DDRESSUP_TESTS=OFF -DDRESSUP_BENCH=OFF >/dev/null
cmake --build build/release -j"$(nproc)" --target dressup
game=build/release/src/app/dressup

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] || [ $# -gt 0 ]; then
    exec "$game" "$@"
fi

shots="$PWD/build/demo-shots"
rm -rf "$shots"
mkdir -p "$shots"
echo "No display here: the bot plays the whole game headless, from the loading screen through the intro and every level's dressing, make-up, story, win and diary to the last level's diary page; what it shows goes into $shots/"
# A save of its own, so the demo leaves the player's game as it was; coins to buy a locked item. The
# store takes only an absolute XDG_DATA_HOME (a relative one would fall back to the player's own save).
# Fifteen minutes of play: the twelve levels take about fourteen.
XDG_DATA_HOME="$shots/save" "$game" --headless --autoplay --coins 150 --frames 54000 \
    --record "$shots" --every 240 --screenshot "$shots/last.png" --dump-state "$shots/state.json"
if [ ! -s "$shots/save/dressup-stories/settings.json" ]; then
    echo "the demo did not play in its own save: the player's save may have changed" >&2
    exit 1
fi
echo "Screenshots: $(ls "$shots"/*.png | wc -l) PNG files in $shots/ (the last frame is $shots/last.png)"
