#!/usr/bin/env bash
# Runs every catalogue action of the authoring command on a copy of the content, then checks that
# the copy still validates.
set -euo pipefail
author=$1 content=$2 cooked=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$content" "$work/content"
export XDG_DATA_HOME="$work/data"
for action in GenerateLevelPrefab GeneratePageController GetSpr_SlotItems SaveDBLevelModels GenerateLevel; do
    "$author" "$action" "$work/content" "$cooked" >/dev/null
done
test -s "$work/data/dressup-stories/Resources/GameSaved/LevelConfigs.txt"
"$author" validate "$work/content" "$cooked"
