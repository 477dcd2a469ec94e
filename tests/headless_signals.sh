#!/usr/bin/env bash
# A headless run told to stop (SIGTERM, SIGINT) ends as after its last frame: exit 0, its save on
# disk, the state dump and the screenshot written.
set -euo pipefail
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for sig in TERM INT; do
    rm -rf "$work/$sig"
    mkdir -p "$work/$sig"
    XDG_DATA_HOME="$work/$sig/save" "$game" --headless --scene MainGame --coins 40 --frames 9000000 \
        --dump-state "$work/$sig/state.json" --screenshot "$work/$sig/last.png" >"$work/$sig/out" 2>&1 &
    pid=$!
    # Let it play a while (its save is written when the coins are set), then ask it to stop.
    for _ in $(seq 100); do
        test -s "$work/$sig/save/dressup-stories/settings.json" && break
        sleep 0.1
    done
    sleep 1
    kill -s "$sig" "$pid"
    status=0
    wait "$pid" || status=$?
    [ "$status" -eq 0 ] || { echo "FAIL: SIG$sig: exit $status"; cat "$work/$sig/out"; exit 1; }
    grep -q '"frame"' "$work/$sig/state.json" || { echo "FAIL: SIG$sig: no state dump"; exit 1; }
    test -s "$work/$sig/save/dressup-stories/settings.json" || { echo "FAIL: SIG$sig: no save"; exit 1; }
    test -s "$work/$sig/last.png" || { echo "FAIL: SIG$sig: no screenshot"; exit 1; }
done
