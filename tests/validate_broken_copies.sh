#!/usr/bin/env bash
# Each case breaks one thing that only shows across files in a copy of the content; the validator
# must fail and name the file, the object and the field.
set -euo pipefail
author=$1 content=$2 cooked=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/broken_copies.sh"

# name | file | python edit (broken_copies.sh) | what the report must contain
cases=(
"missing page|ScriptableObject/LevelsModel.levels.json|d['levelInfos'][0]['pageDatas'][1]='Page_Nope'|LevelsModel.levels.json: levelInfos[0]: pageDatas[1]: no page 'Page_Nope'"
"level path without a template|ScriptableObject/LevelsModel.levels.json|d['levelInfos'][1]['pathName']='13'|levelInfos[1]: pathName: '13' names no level template"
"missing level template|ScriptableObject/LevelsModel.levels.json|d['levelPrefabs'][0]='Levels/Level_13'|levelPrefabs[0]: no such asset 'Levels/Level_13'"
"item the rig cannot wear|book/ClothPage/Page_Casual.template.json|d['children'][0]['children'][0]['components'][1]['clothData']['clothId']='shirt-9'|Page_Casual.template.json: Cell_1/Item: ClothSlot.clothData.clothId: the character rig has no skin 'shirt-9'"
"negative price|book/ClothPage/Page_Party.template.json|d['components'][0]['pageData']['clothDatas'][2]['clothCoin']=-10|Page_Party.template.json: PageController.pageData.clothDatas[2].clothCoin"
"item of another type than its page slot|book/ClothPage/Page_Casual.template.json|d['children'][1]['children'][0]['components'][1]['clothData']['clothType']=9|Page_Casual.template.json: Cell_2/Item: ClothSlot.clothData.clothType"
"missing text key|ScriptableObject/LevelsModel.levels.json|d['levelInfos'][0]['remindDatas'][0]['idLocalize']='remind_nope'|levelInfos[0]: remindDatas[0].idLocalize: no text 'remind_nope' in Localization/en/story01.po"
"page with fewer items than cells|book/ClothPage/Page_Casual.template.json|d['components'][0]['pageData']['clothDatas'].pop()|Page_Casual.template.json: PageController.pageData.clothDatas: 5 items for 6 cells: Cell_6 stays empty"
"level whose last page never shows|ScriptableObject/LevelsModel.levels.json|d['levelInfos'][1]['pageDatas'].append('Page_Cosplay')|levelInfos[1]: pageDatas[4]: the page 'Page_Cosplay' never shows"
"voice without text|ScriptableObject/LevelsModel.levels.json|c=os.path.dirname(os.path.dirname(path)); os.makedirs(c+'/Sound/EngDiary', exist_ok=True); shutil.copy(c+'/Sound/coin_jingle.wav', c+'/Sound/EngDiary/diary_99.wav')|Sound/EngDiary/diary_99: diary_99: text: a voice without text"
"key missing from one language|Localization/fr/story01.po|t=t.replace('msgctxt \"story_01_3\"', 'msgctxt \"story_01_3_gone\"')|Localization/fr/story01.po: story_01_3: msgctxt: no entry for 'story_01_3', which Localization/en/story01.po has"
"header without its translator|Localization/fr/ui.po|t='\\n'.join(l for l in t.split('\\n') if 'Last-Translator' not in l)|Localization/fr/ui.po: header: Last-Translator: the header has no Last-Translator"
"a place lost in translation|Localization/fr/ui.po|t=t.replace('msgstr \"Jour {day} sur {days}\"', 'msgstr \"Jour {jour} sur {days}\"')|Localization/fr/ui.po: gift_day: msgstr: has no {day}, which Localization/en/ui.po has"
"line too long for its label|Localization/fr/ui.po|t=t.replace('msgstr \"Réglages\"', 'msgstr \"Les réglages du jeu\"')|HUD/UIRoot/Screen/SettingPopUp/Panel/Card/Title: Text: 'settings_title' of Localization/fr/ui.po overflows its label at the larger text size"
"view without its slot|Stage/ChangeCloth.template.json|v=[c for c in d['children'][1]['children'] if c['name']=='slot_DressUnder'][0]; v['components']=[c for c in v['components'] if c['type']!='SlotAnim']|ChangeCloth.template.json: Character/slot_DressUnder: CharacterController.slot_DressUnder"
)

for c in "${cases[@]}"; do
    IFS='|' read -r name file edit expect <<<"$c"
    break_copy "$content" "$work" "$file" "$edit"
    expect_refusal "$name" "$expect" 1 "$author" validate "$work/content" "$cooked"
done
exit $failed
