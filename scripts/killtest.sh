#!/usr/bin/env bash
# Kills the game while the bot plays, and checks the save after every kill.
#
#   scripts/killtest.sh N        N kills at random moments (default 100), plus a kill right before
#                                and right after each durable write of one run
#
# The bot plays level 3 from a seeded save (150 coins) and the boot scene: the heroine choice, the
# dressing step, the make-up step, the story, the win and the diary. One uninterrupted run, traced,
# gives every state it writes; every atomic write into the data folder counts (the save, the store's
# key, the push token, receipts), since a kill may land on any. A random moment is a random one of
# the run's write calls (the log, the analytics, the files), so kills spread over the whole level
# however fast it runs. After each kill the save must parse, equal the seed or one of those states
# (the write-point kills: exactly the state before or after that write), and its coins plus the
# prices of its unlocked items must be the seed's coins plus the rewards of the levels it won.
# Needs strace (installed through deps.sh). KILL_GAME names another build of the game to try (one
# from before a fix, to see the harness catch what it fixed). CI runs a short pass.
set -euo pipefail
cd "$(dirname "$0")/.."
kills=${1:-100}
jobs=${KILL_JOBS:-3}
scripts/deps.sh strace python3
if [ -z "${KILL_GAME:-}" ]; then
    cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DDRESSUP_TESTS=OFF -DDRESSUP_BENCH=OFF >/dev/null
    cmake --build build/release -j"$jobs" --target dressup >/dev/null
fi
game=${KILL_GAME:-$PWD/build/release/src/app/dressup}
work=$(mktemp -d /tmp/dressup-killtest-XXXXXX)
trap 'rm -rf "$work"' EXIT
seed='{"cr_Coin": 150, "currentLevel": 3}'
reward=100  # a win's coins
# From the boot scene: the heroine choice, then level 3; the bot is done well before the last frame.
# Each run has a home of its own, so the bot's photos (~/Pictures) are among its folder's atomic writes.
args=(--headless --autoplay --frames 12000)

fresh() {  # folder -> a data folder holding the seeded save
    mkdir -p "$1/dressup-stories"
    printf '%s\n' "$seed" >"$1/dressup-stories/settings.json"
}

# The uninterrupted run, with every write to the settings' temporary file traced.
fresh "$work/reference"
HOME="$work/reference" XDG_CONFIG_HOME="$work/reference/.config" XDG_DATA_HOME="$work/reference" strace -f -qq -o "$work/trace" -s 10000000 -xx \
    -e trace=openat,write,close,rename,renameat,renameat2,fsync "$game" "${args[@]}" >"$work/reference.log" 2>&1

python3 - "$work" <<'PY'
import json, re, sys
work = sys.argv[1]
# Every temporary made in the data folder is one atomic write; the save's own give its states, and
# each other write leaves the save as the one before it.
fds, states, renames, syncs, writes = {}, [], 0, 0, 0
seed = None
for line in open(work + "/trace"):
    m = re.match(r'(?:\d+ +)?openat\(.*?"((?:\\x[0-9a-f]{2})+)".*\) = (\d+)$', line)
    if m:
        path = bytes.fromhex(m.group(1).replace("\\x", "")).decode()
        if path.startswith(work + "/reference/") and path.endswith(".tmp"):
            fds[m.group(2)] = (path.endswith("settings.json.tmp"), b"")
        continue
    m = re.match(r'(?:\d+ +)?write\((\d+), "((?:\\x[0-9a-f]{2})*)"', line)
    if m:
        writes += 1
        if m.group(1) in fds:
            own, text = fds[m.group(1)]
            fds[m.group(1)] = (own, text + bytes.fromhex(m.group(2).replace("\\x", "")))
        continue
    m = re.match(r'(?:\d+ +)?close\((\d+)\)', line)
    if m and m.group(1) in fds:
        own, text = fds.pop(m.group(1))
        states.append(json.loads(text) if own else (states[-1] if states else None))
        continue
    if re.match(r'(?:\d+ +)?rename', line):
        renames += 1
    if re.match(r'(?:\d+ +)?fsync', line):
        syncs += 1
json.dump(states, open(work + "/states.json", "w"))
open(work + "/write_calls", "w").write(str(writes))
print(f"reference run: {len(states)} atomic writes ({renames} renames, {syncs} syncs), {writes} write calls")
# The write-point kills count renames and syncs: each durable write must be one of each pair.
if renames != len(states) or syncs != 2 * len(states):
    print("the run does other renames or syncs; the write points would be miscounted"); sys.exit(1)
PY
writes=$(python3 -c "import json; print(len(json.load(open('$work/states.json'))))")
calls=$(cat "$work/write_calls")

check() {  # folder label [expected state indexes, comma separated; -1 is the seed] -> "ok" or why not
    python3 - "$work/states.json" "$1/dressup-stories/settings.json" "$2" "${3:-}" "$seed" "$reward" <<'PY'
import json, sys
states_file, save_file, label, expected, seed = sys.argv[1:6]
states = json.load(open(states_file))
try:
    save = json.load(open(save_file))
except Exception as e:
    print(f"{label}: the save does not parse: {e}"); sys.exit(1)
known = [json.loads(seed)] + [s if s is not None else json.loads(seed) for s in states]
if expected:
    allowed = [known[int(i) + 1] for i in expected.split(",")]
    if save not in allowed:
        print(f"{label}: the save is not the state before or after that write: {save}"); sys.exit(1)
elif save not in known:
    print(f"{label}: the save is no state the uninterrupted run wrote: {save}"); sys.exit(1)
matched = known.index(save) - 1  # -1: the seed
start = json.loads(seed)
coins = save.get("cr_Coin", 0)
unlocked = json.loads(save.get("ClothUnlockData", '{"clothDatas": []}'))["clothDatas"]
spent = sum(c["clothCoin"] for c in unlocked)
won = save.get("currentLevel", start["currentLevel"]) - start["currentLevel"]
earned = won * int(sys.argv[6])
if coins + spent != start["cr_Coin"] + earned:
    print(f"{label}: {coins} coins and {spent} spent on {len(unlocked)} items do not add up to "
          f"{start['cr_Coin']} and {earned} won"); sys.exit(1)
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
        { (HOME="$dir" XDG_CONFIG_HOME="$dir/.config" XDG_DATA_HOME="$dir" strace -f -qq -o /dev/null "${inject[@]}" "$game" "${args[@]}") >/dev/null 2>&1; } 2>/dev/null || true
        check "$dir" "write $k, killed $when" "$expect" >"$work/out" || { cat "$work/out"; bad=$((bad + 1)); }
        rm -rf "$dir"
    done
done
echo "write points: $((2 * writes)) kills, $bad bad"

# Random moments over the whole run: killed at a random one of its write calls.
cycle() {
    local i=$1 dir="$work/random-$1"
    fresh "$dir"
    local at=$((RANDOM * 32768 + RANDOM))
    at=$((at % calls + 1))
    { (HOME="$dir" XDG_CONFIG_HOME="$dir/.config" XDG_DATA_HOME="$dir" strace -f -qq -o /dev/null -e trace=write -e inject=write:signal=KILL:when=$at \
        "$game" "${args[@]}") >/dev/null 2>&1; } 2>/dev/null || true
    check "$dir" "random kill $i" >"$dir.out" && mv "$dir.out" "$dir.ok" || cat "$dir.out"
    rm -rf "$dir"
}
for ((i = 1; i <= kills; i++)); do
    cycle "$i" &
    if ((i % jobs == 0)); then wait; fi
done
wait
clean=$(find "$work" -maxdepth 1 -name 'random-*.ok' | wc -l)
echo "random kills: $kills, $clean clean, $((kills - clean)) bad (at random ones of the run's $calls write calls)"
# Where the kills landed: -1 is the seed, 0.. the states after each write.
echo "saves found, by state: $(cat "$work"/random-*.ok 2>/dev/null | sort -n | uniq -c | awk '{printf "%s:%s ", $2, $1}')"
[ "$bad" -eq 0 ] && [ "$clean" -eq "$kills" ]
