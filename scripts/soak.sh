#!/usr/bin/env bash
# Soaks the game: the bot plays every level in a loop, headless and drawn offscreen, for MINUTES
# (default 10); each minute it prints resident memory and the frame time's median and 99th
# percentile. Both should stay flat. Release build, from a fresh save, on the full 1080 x 1920
# screen (SOAK_SCREEN to change it); the offscreen software drawing takes most of a frame. Not part
# of CI.
#
#   scripts/soak.sh [MINUTES]
set -euo pipefail
cd "$(dirname "$0")/.."
minutes=${1:-10}
scripts/deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DDRESSUP_TESTS=OFF -DDRESSUP_BENCH=OFF >/dev/null
cmake --build build/release -j"${SOAK_JOBS:-4}" --target dressup >/dev/null
save=$(mktemp -d /tmp/dressup-soak-XXXXXX)
trap 'rm -rf "$save"' EXIT
# Only the figures and what went wrong; the bot's moves and the analytics are many lines a minute.
XDG_DATA_HOME="$save" build/release/src/app/dressup --soak "$minutes" --coins 150 --screen "${SOAK_SCREEN:-1080x1920}" 2>&1 |
    grep --line-buffered -v -E '^\[info\] (bot|analytics|haptics):'
