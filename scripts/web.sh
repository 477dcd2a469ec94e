#!/usr/bin/env bash
# Builds the game for a browser into build/web (index.html, dressup.js, dressup.wasm and the file
# packages dressup.data and level-NN.data) with Debian's emscripten, installing it when missing;
# --out DIR builds into DIR instead (the browser tests keep their own). --serve then serves the page
# on 127.0.0.1, compressed, on the port it had last time (tools/web/serve.py), and prints its
# address. JOBS sets the build's parallel jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."

serve=0
out=build/web
while [ $# -gt 0 ]; do
    case "$1" in
        --serve) serve=1 ;;
        --out) out=${2:?--out takes a folder}; shift ;;
        *) echo "usage: scripts/web.sh [--out DIR] [--serve]" >&2; exit 2 ;;
    esac
    shift
done

scripts/deps.sh emscripten libstb-dev pngquant
jobs=${JOBS:-$(nproc)}
# Emscripten's JavaScript tools need Debian's node modules (node-acorn), which a node from
# elsewhere does not look for.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

# The glyph atlas is cooked on this machine by SDL_ttf, from the font the desktop draws with.
host=$out-host
mkdir -p "$host/glyphs"
if [ ! -x "$host/dressup-glyphs" ] || [ tools/glyphs/cook_glyphs.cpp -nt "$host/dressup-glyphs" ]; then
    # shellcheck disable=SC2046
    g++ -std=c++20 -O2 tools/glyphs/cook_glyphs.cpp $(pkg-config --cflags --libs SDL2_ttf libpng) \
        -o "$host/dressup-glyphs"
fi
"$host/dressup-glyphs" /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf 64 "$host/glyphs/dejavu"

glyphs=$(cd "$host/glyphs" && pwd)
emcmake cmake -S . -B "$out" -DCMAKE_BUILD_TYPE=Release -DDRESSUP_GLYPHS_DIR="$glyphs" >/dev/null
cmake --build "$out" -j"$jobs"
# The icons, the offline worker, the file list and the gzip copies.
python3 tools/web/page_files.py content web "$out"
echo "web.sh: the page is in $out/ (index.html)"

if [ "$serve" -eq 1 ]; then
    exec python3 tools/web/serve.py "$out" "$host/serve-port"
fi
