#!/usr/bin/env bash
# A headless run told to stop (SIGTERM, SIGINT) while the bot plays ends as after its last frame:
# exit 0, the state dump and the screenshot written, and its save whole: it parses, holds what the
# game held when it stopped, adds up (coins plus what was bought are what it started with and won), nothing
# in the data folder was set aside, and the next start reads it back as it was.
set -euo pipefail
game=$1
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill -9 "$pid" 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: SIG$sig: $*"; [ -f "$run/out" ] && tail -20 "$run/out"; exit 1; }

for sig in TERM INT; do
    run="$work/$sig"
    mkdir -p "$run"
    save="$run/data/dressup-stories/settings.json"
    XDG_DATA_HOME="$run/data" "$game" --headless --scene MainGame --autoplay --coins 150 --frames 9000000 \
        --dump-state "$run/state.json" --screenshot "$run/last.png" >"$run/out" 2>&1 &
    pid=$!
    # Stop it mid-play: once the bot's purchase is on disk, frames have run and progress was written.
    # Generous, as a sanitized build on a loaded machine starts slowly.
    for _ in $(seq 900); do
        grep -q ClothUnlockData "$save" 2>/dev/null && break
        kill -0 "$pid" 2>/dev/null || fail "it ended before it was told to stop"
        sleep 0.1
    done
    grep -q ClothUnlockData "$save" 2>/dev/null || fail "the bot bought nothing in 90 s"
    kill -s "$sig" "$pid"
    status=0
    wait "$pid" || status=$?
    pid=
    [ "$status" -eq 0 ] || fail "exit $status"
    test -s "$run/last.png" || fail "no screenshot"

    # The next start, from that save alone.
    XDG_DATA_HOME="$run/data" "$game" --headless --scene MainGame --frames 1 --dump-state "$run/again.json" \
        >"$run/again.out" 2>&1 || fail "the next start failed: $(tail -5 "$run/again.out")"

    python3 - "$run" <<'PY' || fail "the save is not what the game held"
import json, os, sys
run = sys.argv[1]
data = os.path.join(run, "data", "dressup-stories")
stopped = json.load(open(os.path.join(run, "state.json")))
save = json.load(open(os.path.join(data, "settings.json")))
again = json.load(open(os.path.join(run, "again.json")))
problems = []
if stopped["frame"] < 1:
    problems.append("no frame ran")
# isAction only describes the passing moment, and the scene's teardown may still move it.
def progress(settings):
    return {k: v for k, v in settings.items() if k != "isAction"}
if progress(save) != progress(stopped["settings"]):
    problems.append(f"on disk {save}\n  in the game at the stop {stopped['settings']}")
# The save, the analytics log and the local services' files live there; anything else was set aside.
kept = ("settings.json", "events.jsonl", "attribution.jsonl", "push_token", "store.key", "receipts.json")
aside = [n for n in os.listdir(data) if n not in kept] + [k for k in save if "unreadable" in k]
if aside:
    problems.append(f"set aside: {aside}")
# A stop after the win holds its reward too: 100 coins a level won.
bought = json.loads(save["ClothUnlockData"])["clothDatas"]
won = 100 * (save.get("currentLevel", 1) - 1)
if not bought or save["cr_Coin"] + sum(c["clothCoin"] for c in bought) != 150 + won:
    problems.append(f"{save['cr_Coin']} coins and {bought} bought do not add up to 150 and {won} won")
if progress(again["settings"]) != progress(save) or again["level"] != stopped["level"]:
    problems.append(f"the next start read {again['settings']}")
for p in problems:
    print(p)
sys.exit(1 if problems else 0)
PY
done
