#!/usr/bin/env bash
# Builds the benchmarks optimised and runs them (under Xvfb when there is no display); extra
# arguments go to Google Benchmark. A benchmark that fails fails the script; one that cannot run
# here says why and is skipped. Then times the demo from process start to its first presented frame.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh

# The release build the tests also run in (scripts/test.sh --release); only what is measured is built.
build=build/release
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DDRESSUP_BENCH=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target dressup_bench dressup
# The window benchmarks need a display: a virtual one when there is none, tall enough for 1080 x 1920.
run=()
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
    run=(xvfb-run -a -s "-screen 0 1200x2000x24")
fi
"${run[@]}" "$build/bench/dressup_bench" "$@"

shots=$(mktemp -d)
XDG_DATA_HOME="$shots" "$build/src/app/dressup" --headless --frames 1 --screenshot "$shots/first.png" 2>&1 |
    grep "first frame presented" || true
rm -rf "$shots"
