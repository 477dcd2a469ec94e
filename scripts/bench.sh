#!/usr/bin/env bash
# Builds the benchmarks optimised and runs them; extra arguments go to Google Benchmark.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh

cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DDRESSUP_TESTS=OFF -DDRESSUP_BENCH=ON >/dev/null
cmake --build build/bench -j"$(nproc)" --target dressup_bench
build/bench/bench/dressup_bench "$@"
