#!/usr/bin/env bash
# Builds the web target and plays it in headless Chromium (browser_play.mjs). Skipped, with the
# reason, where the browser test is turned off or a tool it needs is missing; CI installs them
# (.ci/run). DRESSUP_BROWSER_TEST=OFF in the environment turns it off for one run.
#   browser_play.sh SOURCE_DIR WORK_DIR ENABLED
set -euo pipefail
source_dir=$1
work=$2
enabled=${DRESSUP_BROWSER_TEST:-$3}

skip() {
    echo "browser_play skipped: $*"
    exit 77
}

case "${enabled,,}" in
    off | 0 | false | no) skip "DRESSUP_BROWSER_TEST is $enabled" ;;
esac
chromium=${CHROMIUM:-$(command -v chromium || true)}
[ -n "$chromium" ] && [ -x "$chromium" ] || skip "no Chromium (scripts/deps.sh chromium)"
command -v node >/dev/null || skip "no Node.js (scripts/deps.sh nodejs)"
node_major=$(node -p 'process.versions.node.split(".")[0]')
[ "$node_major" -ge 18 ] || skip "Node.js $node_major is older than 18"
command -v emcc >/dev/null || skip "no emscripten (scripts/deps.sh emscripten)"
[ -x "$source_dir/scripts/web.sh" ] || skip "this tree has no web build (scripts/web.sh)"

# Its own build folder, beside the test's files: the checkout's build/web stays the developer's.
web=$work/web
echo "building the web target into $web (scripts/web.sh --out)"
mkdir -p "$work"
"$source_dir/scripts/web.sh" --out "$web"
exec node "$(dirname "$0")/browser_play.mjs" --web "$web" --work "$work" \
    --chromium "$chromium" --seconds "${DRESSUP_BROWSER_SECONDS:-90}"
