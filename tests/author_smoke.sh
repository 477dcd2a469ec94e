#!/usr/bin/env bash
# The authoring command as an author uses it, on copies of the content: validate as typed, the
# catalogue actions that refuse to overwrite without --force, keep a backup and validate what they
# leave, and the export alone on standard output.
set -euo pipefail
author=$1 content=$2 cooked=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$content" "$work/content"
export XDG_DATA_HOME="$work/data"
fail() { echo "FAIL: $*" >&2; exit 1; }

"$author" validate --help | grep -q "usage: dressup-author validate" || fail "validate --help"
set +e
"$author" validate "$work/nowhere" 2>"$work/err"; rc=$?
set -e
[ $rc -eq 2 ] && grep -q "folder not found" "$work/err" || fail "validate of a missing folder"
# Without cooked art the SVG sources stand in for the sprites.
"$author" validate "$work/content" | grep -q ": 0 problems" || fail "validate with SVG sources"

catalogue="$work/content/ScriptableObject/LevelsModel.levels.json"
cp "$catalogue" "$work/catalogue.orig"
# A rewrite that changes nothing leaves the file byte for byte.
"$author" GenerateLevelPrefab "$work/content" "$cooked" 2>/dev/null
cmp -s "$catalogue" "$work/catalogue.orig" || fail "GenerateLevelPrefab changed an up-to-date catalogue"
# A destructive action without --force writes nothing and says so.
if "$author" GenerateLevel "$work/content" "$cooked" 2>/dev/null; then fail "GenerateLevel without --force"; fi
cmp -s "$catalogue" "$work/catalogue.orig" || fail "GenerateLevel wrote without --force"
# With --force it writes, keeps the old file and fails on the levels it left without templates.
if "$author" GenerateLevel "$work/content" "$cooked" --force 2>/dev/null; then fail "GenerateLevel validated"; fi
cmp -s "$catalogue.bak" "$work/catalogue.orig" || fail "GenerateLevel kept no backup"
cp "$work/catalogue.orig" "$catalogue"

# A page that does not load: the action says so, exits 1 and writes nothing.
configs="$work/content/ScriptableObject/ConfigsModel.configs.json"
cp "$configs" "$work/configs.orig"
echo '{"name": "Page_Broken", "components": [{"type": "Nope"}]}' >"$work/content/book/ClothPage/Page_Broken.template.json"
if "$author" GeneratePageController "$work/content" "$cooked" --force 2>/dev/null; then
    fail "GeneratePageController succeeded with a broken page"
fi
cmp -s "$configs" "$work/configs.orig" || fail "GeneratePageController wrote after errors"
rm "$work/content/book/ClothPage/Page_Broken.template.json"

for action in GeneratePageController GetSpr_SlotItems; do
    "$author" "$action" "$work/content" "$cooked" --force 2>/dev/null || fail "$action"
done
"$author" SaveDBLevelModels "$work/content" "$cooked" 2>/dev/null >"$work/export.json"
[ "$(wc -l <"$work/export.json")" -eq 1 ] || fail "SaveDBLevelModels printed more than its JSON"
python3 -c 'import json,sys; json.load(open(sys.argv[1]))' "$work/export.json" || fail "the export is not JSON"
test -s "$work/data/dressup-stories/Resources/GameSaved/LevelConfigs.txt" || fail "no export file"
"$author" validate "$work/content" "$cooked"
