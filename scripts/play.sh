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
echo "No display here: the bot plays headless from the loading screen through the intro, level 1's dressing and story, the win and the diary into level 2; what it shows goes into $shots/"
# A save of its own, so the demo leaves the player's game as it was; coins to buy a locked item. The
# store takes only an absolute XDG_DATA_HOME (a relative one would fall back to the player's own save).
XDG_DATA_HOME="$shots/save" "$game" --headless --autoplay --coins 150 --frames 7200 \
    --record "$shots" --every 120 --screenshot "$shots/last.png" --dump-state "$shots/state.json"
if [ ! -s "$shots/save/dressup-stories/settings.json" ]; then
    echo "the demo did not play in its own save: the player's save may have changed" >&2
    exit 1
fi
echo "Screenshots: $(ls "$shots"/*.png | wc -l) PNG files in $shots/ (the last frame is $shots/last.png)"
