#!/usr/bin/env bash
# Content that would leave the player stuck or paid for nothing: the validator fails naming it, and
# the game refuses to start on it with the same line (exit 2) and leaves the save as it was. A
# --level the catalogue does not have is refused the same way, and the authoring rewrite keeps a
# number too large for a 64-bit integer as it was written.
set -euo pipefail
author=$1 game=$2 content=$3 cooked=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/broken_copies.sh"

# A save the game must leave byte for byte when it refuses to start.
save_dir="$work/data/dressup-stories"
mkdir -p "$save_dir"
printf '{\n  "cr_Coin": 150,\n  "currentLevel": 3\n}\n' >"$work/save.orig"

# name | file | python edit (broken_copies.sh) | what both must say
cases=(
"two levels of one number|ScriptableObject/LevelsModel.levels.json|d['levelInfos'][1]['level']=1|LevelsModel.levels.json: levelInfos[1]: level: level 1 is also levelInfos[0]"
"no levels|ScriptableObject/LevelsModel.levels.json|d['levelInfos']=[]|LevelsModel.levels.json: levelInfos: no levels"
"a diary that never writes|ScriptableObject/LevelsModel.levels.json|d['levelInfos'][2]['timeShowDiaryText']=1e30|levelInfos[2]: timeShowDiaryText: waits"
"text that is not UTF-8|Localization/en/story01.po|b=b.replace(b'sunny', b'sunn\xff')|Localization/en/story01.po: story_01_1: not UTF-8"
"an empty text table|Localization/en/story02.po|b=b''|Localization/en/story02.po: holds no texts"
"negative price|book/ClothPage/Page_Party.template.json|d['components'][0]['pageData']['clothDatas'][2]['clothCoin']=-10|Page_Party.template.json: PageController.pageData.clothDatas[2].clothCoin: a price of -10 coins"
)

for c in "${cases[@]}"; do
    IFS='|' read -r name file edit expect <<<"$c"
    break_copy "$content" "$work" "$file" "$edit"
    expect_refusal "validate: $name" "$expect" 1 "$author" validate "$work/content" "$cooked"
    cp "$work/save.orig" "$save_dir/settings.json"
    expect_refusal "game: $name" "$expect" 2 \
        env XDG_DATA_HOME="$work/data" "$game" --headless --content "$work/content" --frames 5
    cmp -s "$work/save.orig" "$save_dir/settings.json" || fail "game: $name: the save changed"
done

# A level past the catalogue: refused before the save is touched.
cp "$work/save.orig" "$save_dir/settings.json"
expect_refusal "--level 99" "--level 99: the catalogue has no such level" 2 \
    env XDG_DATA_HOME="$work/data" "$game" --headless --level 99 --frames 5
cmp -s "$work/save.orig" "$save_dir/settings.json" || fail "--level 99 changed the save"
ls "$save_dir" | grep -q unreadable && fail "--level 99 set something aside"

# A float field authored as 10000000000000000000 is kept as written by a rewrite, and validate
# still names the level it would trap.
rm -rf "$work/content"
cp -r "$content" "$work/content"
catalogue="$work/content/ScriptableObject/LevelsModel.levels.json"
python3 - "$catalogue" <<'PY'
import re, sys
p = sys.argv[1]
t = open(p).read()
t = re.sub(r'"timeShowDiaryText": 6', '"timeShowDiaryText": 10000000000000000000', t, count=1)
t = t.replace('"pathName": "02"', '"pathName": "02" ', 1)  # a change for the rewrite to make
open(p, "w").write(t)
PY
set +e
out=$(XDG_DATA_HOME="$work/data" "$author" GenerateLevelPrefab "$work/content" "$cooked" --force 2>&1)
rc=$?
set -e
grep -q -- '-9223372036854775808' "$catalogue" && fail "the rewrite wrote -9223372036854775808"
grep -q '"timeShowDiaryText": 10000000000000000000' "$catalogue" || fail "the rewrite changed 10000000000000000000"
[ $rc -eq 1 ] && grep -qF "levelInfos[0]: timeShowDiaryText: waits" <<<"$out" || fail "the rewrite's validate (exit $rc)"
exit $failed
