# shellcheck shell=bash
# Sourced by the browser tests' scripts: skips the test (exit 77, with the reason) where the browser
# test is turned off or a tool it needs is missing, and sets `chromium` to the browser to run.
#   browser_tools_or_skip NAME SOURCE_DIR ENABLED

skip() {
    echo "$skip_name skipped: $*"
    exit 77
}

browser_tools_or_skip() {
    skip_name=$1
    local source_dir=$2 enabled=$3
    case "${enabled,,}" in
        off | 0 | false | no) skip "DRESSUP_BROWSER_TEST is $enabled" ;;
    esac
    chromium=${CHROMIUM:-$(command -v chromium || true)}
    [ -n "$chromium" ] && [ -x "$chromium" ] || skip "no Chromium (scripts/deps.sh chromium)"
    command -v node >/dev/null || skip "no Node.js (scripts/deps.sh nodejs)"
    local node_major
    node_major=$(node -p 'process.versions.node.split(".")[0]')
    [ "$node_major" -ge 18 ] || skip "Node.js $node_major is older than 18"
    command -v emcc >/dev/null || skip "no emscripten (scripts/deps.sh emscripten)"
    [ -x "$source_dir/scripts/web.sh" ] || skip "this tree has no web build (scripts/web.sh)"
}
