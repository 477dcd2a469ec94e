#!/usr/bin/env bash
# Opens the game's window under a virtual X display for a few frames and checks that it drew.
set -euo pipefail
game=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
XDG_DATA_HOME="$out" xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$game" --frames 60 --screenshot "$out/window.png" --overlay
size=$(stat -c %s "$out/window.png")
# A blank 540x960 frame compresses to a few kilobytes; the demo's is far larger.
if [ "$size" -lt 20000 ]; then
    echo "the window's frame looks blank ($size bytes)" >&2
    exit 1
fi
echo "window frame: $size bytes"
