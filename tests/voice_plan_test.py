#!/usr/bin/env python3
"""The voice plan on a table in miniature: which lines get a clip, in whose voice and from what
text, and that a second plan rewrites only the recipes of lines that changed and drops the
clips of lines that went. (The build remakes a clip exactly when its recipe is rewritten.)

    voice_plan_test.py tools/audio/make_voices.py
"""
import json
import os
import subprocess
import sys
import tempfile

TABLE = '''msgid ""
msgstr ""
"Content-Type: text/plain; charset=UTF-8\\n"

msgctxt "remind_01_1"
msgid "Pick something bright!"
msgstr "Pick something bright!"

#. voice: partner
msgctxt "story_01_1"
msgid "Over "
"here!"
msgstr ""

#. the second line
msgctxt "story_01_2"
msgid "<b>Bold</b> words"
msgstr "<color=red>Red</color> words"

msgctxt "story_01_3"
msgid "Made by hand."
msgstr ""

msgctxt "a/../../x"
msgid "Not a file name."
msgstr ""

msgctxt "diary_01"
msgid "Dear diary."
msgstr ""
'''
CATALOGUE = {"levelInfos": [{"id": "01", "diaryData": {"idLocalize": "diary_01"}}]}


def main(tool):
    failures = []

    def check(ok, what):
        if not ok:
            failures.append(what)

    with tempfile.TemporaryDirectory() as work:
        content, cooked, recipes = (os.path.join(work, d) for d in ("content", "cooked", "recipes"))

        def write(rel, text, root=content):
            path = os.path.join(root, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)

        def plan():
            out = subprocess.run([sys.executable, tool, "plan", content, cooked, recipes], check=True,
                                 capture_output=True, text=True).stdout
            return {os.path.relpath(line.split("|")[0], cooked): line.split("|")[1] for line in out.split()}

        def recipe(rel):
            with open(os.path.join(recipes, rel + ".json"), encoding="utf-8") as f:
                return json.load(f)

        write("Localization/en/story01.po", TABLE)
        write("ScriptableObject/LevelsModel.levels.json", json.dumps(CATALOGUE))
        write("Sound/EngConversation/story_01_3.wav", "by hand")
        write("Sound/EngConversation/story_01_9.ogg", "a line that went", root=cooked)

        clips = plan()
        check(sorted(clips) == ["Sound/EngConversation/story_01_1.ogg", "Sound/EngConversation/story_01_2.ogg",
                                "Sound/EngDiary/diary_01.ogg"], "planned %s" % sorted(clips))
        one, two = recipe("Sound/EngConversation/story_01_1"), recipe("Sound/EngConversation/story_01_2")
        check(one["text"] == "Over here!" and one["who"] == "partner", "story_01_1: %s" % one)
        check(two["text"] == "Red words" and two["who"] == "heroine", "story_01_2: %s" % two)
        check(recipe("Sound/EngDiary/diary_01")["who"] == "heroine", "the diary in the heroine's voice")
        check(not os.path.exists(os.path.join(cooked, "Sound/EngConversation/story_01_9.ogg")),
              "the clip of a line that went stays")

        # Nothing changed: no recipe is rewritten. One line changed: its recipe alone.
        for path in clips.values():
            os.utime(path, (1000, 1000))
        plan()
        check(all(os.stat(p).st_mtime == 1000 for p in clips.values()), "an unchanged plan rewrote recipes")
        write("Localization/en/story01.po", TABLE.replace("Red</color> words", "Red</color> shoes"))
        plan()
        changed = sorted(rel for rel, p in clips.items() if os.stat(p).st_mtime != 1000)
        check(changed == ["Sound/EngConversation/story_01_2.ogg"], "rewritten: %s" % changed)

        # A line removed: its recipe and its clip go.
        write("Sound/EngConversation/story_01_1.ogg", "made before", root=cooked)
        write("Localization/en/story01.po", TABLE.replace('msgctxt "story_01_1"', 'msgctxt "remind_01_2"'))
        clips = plan()
        check("Sound/EngConversation/story_01_1.ogg" not in clips, "a removed line is still planned")
        check(not os.path.exists(os.path.join(cooked, "Sound/EngConversation/story_01_1.ogg")),
              "a removed line's clip stays")
        check(not os.path.exists(os.path.join(recipes, "Sound/EngConversation/story_01_1.json")),
              "a removed line's recipe stays")

    for f in failures:
        print("FAIL:", f, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
