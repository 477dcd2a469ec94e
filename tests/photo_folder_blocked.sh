#!/usr/bin/env bash
# The bot plays a level whose photo cannot be kept (a file stands where the pictures folder should
# be): the run must end as any other, with status 0, and nothing be written in its place.
set -euo pipefail
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/config"
echo "not a folder" >"$work/Pictures"
echo "XDG_PICTURES_DIR=\"$work/Pictures\"" >"$work/config/user-dirs.dirs"
set +e
HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" \
    "$game" --headless --scene MainGame --autoplay --frames 2400 >"$work/run.log" 2>&1
rc=$?
set -e
if [ $rc -ne 0 ]; then
    echo "FAIL: the run ended with status $rc" >&2
    tail -20 "$work/run.log" >&2
    exit 1
fi
if [ "$(cat "$work/Pictures")" != "not a folder" ]; then
    echo "FAIL: the file in the pictures folder's place was written over" >&2
    exit 1
fi
