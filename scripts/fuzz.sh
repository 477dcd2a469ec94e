#!/usr/bin/env bash
# Fuzzes every reader of stored and authored input with libFuzzer (clang-14), under AddressSanitizer
# and UndefinedBehaviorSanitizer with float-cast-overflow on.
#
#   scripts/fuzz.sh [SECONDS]     each target for SECONDS (default 60), FUZZ_JOBS (default 4) at a time
#
# Seeds come from content/ (and fuzz/seeds/ for the save, the remote configuration, the receipts,
# the store's key, the push token and the ad settings); the grown corpora stay in
# build/fuzz/corpus, findings in build/fuzz/findings/<target>/. CI runs a short pass.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
jobs=${FUZZ_JOBS:-4}
scripts/deps.sh clang-14

CC=clang-14 CXX=clang++-14 cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDRESSUP_FUZZ=ON \
    -DDRESSUP_TESTS=OFF -DDRESSUP_BENCH=OFF >/dev/null
targets=(settings template scene catalogue skeleton po remote_config replay receipts store_key push_token ad_settings
    author_rewrite json)
cmake --build build/fuzz -j"$jobs" --target $(printf '%s_fuzz ' "${targets[@]}") >build/fuzz/build.log 2>&1 ||
    { tail -40 build/fuzz/build.log; exit 1; }

seed() {  # target -> the files its corpus starts from
    case $1 in
        settings | remote_config | receipts | store_key | push_token | ad_settings) find "fuzz/seeds/$1" -type f ;;
        author_rewrite) find content -name '*.levels.json' -o -name '*.configs.json' ;;
        template) find content -name '*.template.json' ;;
        json) find content -name '*.json' -size -64k ;;
        scene) find content -name '*.scene.json' ;;
        catalogue) find content -name '*.levels.json' ;;
        skeleton) find content -name '*.skeleton.json' ;;
        po) find content -name '*.po' ;;
        replay) find content -name '*.replay.json' ;;
    esac
}

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:allocator_may_return_null=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
run() {
    local t=$1 corpus=build/fuzz/corpus/$1 findings=build/fuzz/findings/$1
    mkdir -p "$corpus" "$findings"
    seed "$t" | while read -r f; do cp "$f" "$corpus/seed-$(basename "$f")"; done
    local dict=()
    case $t in po | store_key | push_token) ;; *) dict=(-dict=fuzz/json.dict) ;; esac
    # -close_fd_mask=1: the game's info lines on stdout; sanitizer reports still reach stderr.
    build/fuzz/fuzz/"${t}"_fuzz "$corpus" "${dict[@]}" -max_total_time="$seconds" -timeout=10 \
        -rss_limit_mb=2048 -max_len=65536 -close_fd_mask=1 -print_final_stats=1 \
        -artifact_prefix="$findings/" >"build/fuzz/$t.log" 2>&1 || true
    local runs cov found
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "build/fuzz/$t.log" | grep -o '[0-9]*$' || echo "?")
    cov=$(grep -o 'cov: [0-9]*' "build/fuzz/$t.log" | tail -1 || echo "cov: ?")
    found=$(find "$findings" -type f | wc -l)
    printf '%-14s %8s runs  %-10s  %s findings\n' "$t" "$runs" "$cov" "$found"
}

echo "fuzzing ${#targets[@]} targets for ${seconds} s each, ${jobs} at a time"
active=0
for t in "${targets[@]}"; do
    run "$t" &
    active=$((active + 1))
    if [ "$active" -ge "$jobs" ]; then
        wait -n
        active=$((active - 1))
    fi
done
wait
total=$(find build/fuzz/findings -type f | wc -l)
echo "findings: $total (logs in build/fuzz/<target>.log)"
[ "$total" -eq 0 ]
