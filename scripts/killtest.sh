#!/usr/bin/env bash
# Kills the game while the bot plays, and checks the save after every kill.
#
#   scripts/killtest.sh N        N kills at random moments (default 100), plus a kill right before
#                                and right after each durable write of one run
#
# The bot plays level 1 from a seeded save (150 coins). One uninterrupted run, traced, gives every
# state it writes. After each kill the save must parse, equal the seed or one of those states (the
# write-point kills: exactly the state before or after that write), and its coins plus the prices of
# its unlocked items must add up to the seed's coins. Needs strace (installed through deps.sh).
# KILL_GAME names another build of the game to try (one from before a fix, to see the harness
# catch what it fixed). Not part of CI.
set -euo pipefail
cd "$(dirname "$0")/.."
kills=${1:-100}
jobs=${KILL_JOBS:-3}
scripts/deps.sh strace python3
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DDRESSUP_TESTS=OFF -DDRESSUP_BENCH=OFF >/dev/null
cmake --build build/release -j"$jobs" --target dressup >/dev/null
game=${KILL_GAME:-$PWD/build/release/src/app/dressup}
work=$(mktemp -d /tmp/dressup-killtest-XXXXXX)
trap 'rm -rf "$work"' EXIT
seed='{"cr_Coin": 150}'
# From the boot scene: the intro takes the first 700 frames or so, then the level is played.
args=(--headless --autoplay --frames 2200)

fresh() {  # folder -> a data folder holding the seeded save
    mkdir -p "$1/dressup-stories"
    printf '%s\n' "$seed" >"$1/dressup-stories/settings.json"
}

# The uninterrupted run, with every write to the settings' temporary file traced.
fresh "$work/reference"
XDG_DATA_HOME="$work/reference" strace -f -qq -o "$work/trace" -s 10000000 -xx \
    -e trace=openat,write,close,rename,renameat,renameat2,fsync "$game" "${args[@]}" >"$work/reference.log" 2>&1
# How long an untraced run lasts, for the random moments.
fresh "$work/timed"
start=$(date +%s%N)
XDG_DATA_HOME="$work/timed" "$game" "${args[@]}" >/dev/null 2>&1
length=$(python3 -c "print(($(date +%s%N) - $start) / 1e9)")

python3 - "$work" <<'PY'
import json, re, sys
work = sys.argv[1]
fds, states, renames, syncs = {}, [], 0, 0
for line in open(work + "/trace"):
    m = re.match(r'(?:\d+ +)?openat\(.*?"((?:\\x[0-9a-f]{2})+)".*\) = (\d+)$', line)
    if m:
        path = bytes.fromhex(m.group(1).replace("\\x", "")).decode()
        if path.endswith("settings.json.tmp"):
            fds[m.group(2)] = b""
        continue
    m = re.match(r'(?:\d+ +)?write\((\d+), "((?:\\x[0-9a-f]{2})*)"', line)
    if m and m.group(1) in fds:
        fds[m.group(1)] += bytes.fromhex(m.group(2).replace("\\x", ""))
        continue
    m = re.match(r'(?:\d+ +)?close\((\d+)\)', line)
    if m and m.group(1) in fds:
        states.append(json.loads(fds.pop(m.group(1))))
        continue
    if re.match(r'(?:\d+ +)?rename', line):
        renames += 1
    if re.match(r'(?:\d+ +)?fsync', line):
        syncs += 1
json.dump(states, open(work + "/states.json", "w"))
print(f"reference run: {len(states)} durable writes ({renames} renames, {syncs} syncs)")
# The write-point kills count renames and syncs: each durable write must be one of each pair.
if renames != len(states) or syncs != 2 * len(states):
    print("the run does other renames or syncs; the write points would be miscounted"); sys.exit(1)
PY
writes=$(python3 -c "import json; print(len(json.load(open('$work/states.json'))))")

check() {  # folder label [expected state indexes, comma separated; -1 is the seed] -> "ok" or why not
    python3 - "$work/states.json" "$1/dressup-stories/settings.json" "$2" "${3:-}" "$seed" <<'PY'
import json, sys
states_file, save_file, label, expected, seed = sys.argv[1:6]
states = json.load(open(states_file))
try:
    save = json.load(open(save_file))
except Exception as e:
    print(f"{label}: the save does not parse: {e}"); sys.exit(1)
known = [json.loads(seed)] + states
if expected:
    allowed = [known[int(i) + 1] for i in expected.split(",")]
    if save not in allowed:
        print(f"{label}: the save is not the state before or after that write: {save}"); sys.exit(1)
elif save not in known:
    print(f"{label}: the save is no state the uninterrupted run wrote: {save}"); sys.exit(1)
matched = known.index(save) - 1  # -1: the seed
coins = save.get("cr_Coin", 0)
unlocked = json.loads(save.get("ClothUnlockData", '{"clothDatas": []}'))["clothDatas"]
spent = sum(c["clothCoin"] for c in unlocked)
if coins + spent != json.loads(seed)["cr_Coin"]:
    print(f"{label}: {coins} coins and {spent} spent on {len(unlocked)} items do not add up"); sys.exit(1)
print(matched)
PY
}

bad=0
# Right before and right after each durable write: killed as it enters the rename (the new state
# is not in place), and as it enters the folder's sync that follows the rename (it is).
for ((k = 1; k <= writes; k++)); do
    for when in before after; do
        dir="$work/point-$k-$when"
        fresh "$dir"
        if [ "$when" = before ]; then
            inject=(-e trace=rename -e inject=rename:signal=KILL:when=$k)
            expect=$((k - 2))
        else
            inject=(-e trace=fsync -e inject=fsync:signal=KILL:when=$((2 * k)))
            expect=$((k - 1))
        fi
        (XDG_DATA_HOME="$dir" strace -f -qq -o /dev/null "${inject[@]}" "$game" "${args[@]}") >/dev/null 2>&1 || true
        check "$dir" "write $k, killed $when" "$expect" >"$work/out" || { cat "$work/out"; bad=$((bad + 1)); }
        rm -rf "$dir"
    done
done
echo "write points: $((2 * writes)) kills, $bad bad"

# Random moments over the length of a run.
cycle() {
    local i=$1 dir="$work/random-$1"
    fresh "$dir"
    local delay
    delay=$(python3 -c "import random; print(random.uniform(0, $length))")
    XDG_DATA_HOME="$dir" "$game" "${args[@]}" >/dev/null 2>&1 &
    local pid=$!
    sleep "$delay"
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    check "$dir" "random kill $i" >"$dir.out" && mv "$dir.out" "$dir.ok" || cat "$dir.out"
    rm -rf "$dir"
}
for ((i = 1; i <= kills; i++)); do
    cycle "$i" &
    if ((i % jobs == 0)); then wait; fi
done
wait
clean=$(find "$work" -maxdepth 1 -name 'random-*.ok' | wc -l)
echo "random kills: $kills, $clean clean, $((kills - clean)) bad (an untraced run lasts $length s)"
# Where the kills landed: -1 is the seed, 0.. the states after each write.
echo "saves found, by state: $(cat "$work"/random-*.ok 2>/dev/null | sort -n | uniq -c | awk '{printf "%s:%s ", $2, $1}')"
[ "$bad" -eq 0 ] && [ "$clean" -eq "$kills" ]
