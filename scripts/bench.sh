#!/usr/bin/env bash
# Builds the benchmarks optimised and runs them (under Xvfb when there is no display); extra
# arguments go to Google Benchmark. Then
# times the demo from process start to its first presented frame.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh

cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DDRESSUP_TESTS=OFF -DDRESSUP_BENCH=ON >/dev/null
cmake --build build/bench -j"$(nproc)" --target dressup_bench dressup
# The window benchmarks need a display: a virtual one when there is none, tall enough for 1080 x 1920.
run=()
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
    run=(xvfb-run -a -s "-screen 0 1200x2000x24")
fi
"${run[@]}" build/bench/bench/dressup_bench "$@"

shots=$(mktemp -d)
XDG_DATA_HOME="$shots" build/bench/src/app/dressup --headless --frames 1 --screenshot "$shots/first.png" 2>&1 |
    grep "first frame presented" || true
rm -rf "$shots"
