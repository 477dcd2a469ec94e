# shellcheck shell=bash
# Sourced by the tests that break one thing in a copy of the content and see who notices. A case is
# "name|file|edit|what the reports must say"; `edit` is Python run on the copy's `file`: `d` is its
# parsed JSON, or for any other file `t` its text and `b` its bytes (assign the one you change);
# `path`, `os` and `shutil` are there too.

failed=0
fail() {
    echo "FAIL: $*" >&2
    failed=1
}

# break_copy CONTENT WORK FILE EDIT: WORK/content is a fresh copy of CONTENT with FILE edited.
break_copy() {
    rm -rf "$2/content"
    cp -r "$1" "$2/content"
    python3 - "$2/content/$3" "$4" <<'PY'
import json, os, shutil, sys
path, edit = sys.argv[1], sys.argv[2]
if path.endswith(".json"):
    d = json.load(open(path))
    exec(edit)
    json.dump(d, open(path, "w"), indent=2)
else:
    b = original = open(path, "rb").read()
    t = text = original.decode("utf-8")
    exec(edit)
    if b is not original:
        open(path, "wb").write(b)
    elif t is not text:
        open(path, "w", encoding="utf-8").write(t)
PY
}

# expect_refusal WHAT EXPECT EXIT COMMAND...: the command must end with EXIT and say EXPECT.
expect_refusal() {
    local what=$1 expect=$2 want=$3 out rc
    shift 3
    set +e
    out=$("$@" 2>&1)
    rc=$?
    set -e
    if [ $rc -ne "$want" ] || ! grep -qF -- "$expect" <<<"$out"; then
        fail "$what (exit $rc); expected: $expect"
        echo "$out" | tail -5 >&2
    fi
}
