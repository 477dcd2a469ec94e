#!/usr/bin/env bash
# Builds the benchmarks optimised and runs them; extra arguments go to Google Benchmark. Then
# times the demo from process start to its first presented frame.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh

cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DDRESSUP_TESTS=OFF -DDRESSUP_BENCH=ON >/dev/null
cmake --build build/bench -j"$(nproc)" --target dressup_bench dressup
build/bench/bench/dressup_bench "$@"

shots=$(mktemp -d)
XDG_DATA_HOME="$shots" build/bench/src/app/dressup --headless --frames 1 --screenshot "$shots/first.png" 2>&1 |
    grep "first frame presented" || true
rm -rf "$shots"
