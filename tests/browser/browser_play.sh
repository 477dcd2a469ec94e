#!/usr/bin/env bash
# Builds the web target and plays it in headless Chromium (browser_play.mjs). Skipped, with the
# reason, where the browser test is turned off or a tool it needs is missing (browser_tools.sh); CI
# installs them (.ci/run). DRESSUP_BROWSER_TEST=OFF in the environment turns it off for one run.
#   browser_play.sh SOURCE_DIR WORK_DIR ENABLED
set -euo pipefail
source_dir=$1
work=$2
enabled=${DRESSUP_BROWSER_TEST:-$3}

source "$(dirname "$0")/browser_tools.sh"
browser_tools_or_skip "browser_play" "$source_dir" "$enabled"

# Its own build folder, beside the test's files: the checkout's build/web stays the developer's.
web=$work/web
echo "building the web target into $web (scripts/web.sh --out)"
mkdir -p "$work"
"$source_dir/scripts/web.sh" --out "$web"
exec node "$(dirname "$0")/browser_play.mjs" --web "$web" --work "$work" \
    --chromium "$chromium" --seconds "${DRESSUP_BROWSER_SECONDS:-90}"
