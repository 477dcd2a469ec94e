#!/usr/bin/env bash
# Builds the game and plays it. Extra arguments go to the game (see: scripts/play.sh --help).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh

cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DDRESSUP_TESTS=OFF -DDRESSUP_BENCH=OFF >/dev/null
cmake --build build/release -j"$(nproc)" --target dressup
exec build/release/src/app/dressup "$@"
