#!/usr/bin/env bash
# Runs one group of the web build's checks in headless Chromium (browser_checks.mjs), or with
# --build builds the web target for them (scripts/web.sh). Skipped, with the reason, as
# browser_play.sh skips: the browser test turned off, or a tool it needs missing.
#   browser_checks.sh SOURCE_DIR WORK_DIR ENABLED (--build | GROUP)
set -euo pipefail
source_dir=$1
work=$2
enabled=${DRESSUP_BROWSER_TEST:-$3}
what=$4

skip() {
    echo "browser checks skipped: $*"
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

# The tests' own build folder, the one browser_play.sh builds too: the checkout's build/web stays the
# developer's.
web=$work/web
if [ "$what" = --build ]; then
    mkdir -p "$work"
    exec "$source_dir/scripts/web.sh" --out "$web"
fi
[ -f "$web/files.json" ] || skip "no web build in $web (the browser_build test makes it)"
mkdir -p "$work"
exec node "$(dirname "$0")/browser_checks.mjs" --web "$web" --work "$work" --group "$what" \
    --chromium "$chromium"
