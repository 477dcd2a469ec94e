#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test.
# --release runs them in the optimised build instead (build/release, the one the benchmarks use),
# where timing differs. Other arguments go to ctest (e.g. -LE browser leaves the browser tests out).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh

jobs=$(nproc)
if [ "${1:-}" = --release ]; then
    shift
    build=build/release
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DDRESSUP_BENCH=ON >/dev/null
else
    build=build/asan
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DDRESSUP_SANITIZE=ON -DDRESSUP_BENCH=OFF >/dev/null
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fi
cmake --build "$build" -j"$jobs"
ctest --test-dir "$build" --output-on-failure -j"$jobs" "$@"
