#!/usr/bin/env bash
# Soaks the game: the bot plays every level in a loop, headless and drawn offscreen, for MINUTES
# (default 10); each minute it prints resident memory and the frame time's median and 99th
# percentile, and at the end of each pass over every level resident memory and the open file
# descriptors. All should stay flat. Release build (SOAK_GAME names another), from a fresh save, on
# the full 1080 x 1920 screen (SOAK_SCREEN to change it); the offscreen software drawing takes
# most of a frame. Fails on any bot error. CI runs a short pass.
#
#   scripts/soak.sh [MINUTES]
set -euo pipefail
cd "$(dirname "$0")/.."
minutes=${1:-10}
scripts/deps.sh
if [ -z "${SOAK_GAME:-}" ]; then
    cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DDRESSUP_TESTS=OFF -DDRESSUP_BENCH=OFF >/dev/null
    cmake --build build/release -j"${SOAK_JOBS:-4}" --target dressup >/dev/null
fi
game=${SOAK_GAME:-build/release/src/app/dressup}
save=$(mktemp -d /tmp/dressup-soak-XXXXXX)
trap 'rm -rf "$save"' EXIT
# Only the figures and what went wrong; the bot's moves and the analytics are many lines a minute.
# The game exits 1 when the bot met an error (a level not finished in five minutes of play is one).
# A home of its own: the bot's photos stay out of the user's pictures.
HOME="$save" XDG_CONFIG_HOME="$save/.config" XDG_DATA_HOME="$save" "$game" --soak "$minutes" --coins 150 --screen "${SOAK_SCREEN:-1080x1920}" 2>&1 |
    grep --line-buffered -v -E '^\[info\] (bot|analytics|haptics):'
