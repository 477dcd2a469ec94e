#!/usr/bin/env bash
# Runs one group of the web build's checks in headless Chromium (browser_checks.mjs), or with
# --build builds the web target for them (scripts/web.sh). Skipped, with the reason, as
# browser_play.sh skips (browser_tools.sh): the browser test turned off, or a tool it needs missing.
#   browser_checks.sh SOURCE_DIR WORK_DIR ENABLED (--build | GROUP)
set -euo pipefail
source_dir=$1
work=$2
enabled=${DRESSUP_BROWSER_TEST:-$3}
what=$4

source "$(dirname "$0")/browser_tools.sh"
browser_tools_or_skip "browser checks" "$source_dir" "$enabled"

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
