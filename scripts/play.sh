#!/usr/bin/env bash
# Builds the game and plays it: in a window when there is a display, otherwise a headless demo
# that replays a few taps and writes screenshots. Extra arguments go to the game (--help lists them).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh

cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DDRESSUP_TESTS=OFF -DDRESSUP_BENCH=OFF >/dev/null
cmake --build build/release -j"$(nproc)" --target dressup
game=build/release/src/app/dressup

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] || [ $# -gt 0 ]; then
    exec "$game" "$@"
fi

shots=build/demo-shots
rm -rf "$shots"
echo "No display here: playing the demo headless and writing what it shows into $shots/"
"$game" --headless --frames 300 --replay content/Demo/demo.replay.json \
    --record "$shots" --every 30 --screenshot "$shots/last.png" --dump-state "$shots/state.json"
echo "Screenshots: $(ls "$shots"/*.png | wc -l) PNG files in $shots/ (the last frame is $shots/last.png)"
