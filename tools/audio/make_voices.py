#!/usr/bin/env python3
"""Voices the lines of the levels' tables, in every language, at build time (standard library only).

    make_voices.py plan CONTENT COOKED RECIPES
    make_voices.py synth RECIPE CLIP --espeak ESPEAK_NG --sox SOX

Every entry of content/Localization/<language>/story<id>.po gets a clip named by its key: the
level's diary entry (the key its catalogue record names in diaryData.idLocalize) under the
language's diary folder, every other line under its conversation folder (English: Sound/EngDiary/
and Sound/EngConversation/; another language: Sound/<language>/Diary/ and .../Conversation/). Reminders ("remind_...") are never spoken, and a
clip authored by hand in CONTENT at the same resource path takes the place of the one made here.
An entry whose translator comment reads "#. voice: partner" is spoken by the partner's voice,
every other by the heroine's.

`plan` writes one recipe per clip into RECIPES (the text and every setting the clip is made
with), rewriting a recipe only when it changed, so the build remakes exactly the clips whose
line changed. It deletes the recipes and the cooked clips of lines that are gone, and prints
"CLIP|RECIPE" for each clip, for CMake to give each its own build step.

`synth` makes one clip: espeak-ng reads the text from its standard input (authored text never
becomes an argument or a shell word), sox trims the silence around it, evens the loudness and
writes Ogg Vorbis. The clip is written beside its place and renamed over it, so a stopped build
never leaves half a clip.
"""
import glob
import json
import os
import re
import subprocess
import sys

# espeak-ng's voice of each language with its variants: a brighter, higher woman's voice for the
# heroine and a lower, calmer man's voice for the partner, both a little slower than the default
# 175 words a minute, which sounds hurried in short lines (French a touch slower still: its
# lines run longer).
VOICES_BY_LANGUAGE = {
    "en": {"heroine": {"voice": "en-us+f3", "pitch": 55, "speed": 150},
           "partner": {"voice": "en-us+m3", "pitch": 40, "speed": 145}},
    "fr": {"heroine": {"voice": "fr+f3", "pitch": 55, "speed": 145},
           "partner": {"voice": "fr+m3", "pitch": 40, "speed": 140}},
}
VOICES = VOICES_BY_LANGUAGE["en"]
DEFAULT_VOICE = "heroine"
# Silence under 0.5 % of full scale is cut from both ends; the line is brought to -1 dBFS and
# ends on 0.1 s of silence so it never stops on a click.
SOX_EFFECTS = ["silence", "1", "0.02", "0.5%", "reverse", "silence", "1", "0.02", "0.5%", "reverse",
               "norm", "-1", "pad", "0", "0.1"]
OGG_QUALITY = "4"

CONVERSATION = "Sound/EngConversation"
DIARY = "Sound/EngDiary"


def folders(language):
    """(conversation, diary) folders of a language's voices."""
    if language == "en":
        return CONVERSATION, DIARY
    return "Sound/%s/Conversation" % language, "Sound/%s/Diary" % language
AUTHORED_EXTENSIONS = (".ogg", ".wav")
# A key becomes a file name only when it is plain; the validator refuses other story keys anyway
# (they make no valid analytics event name).
PLAIN_KEY = re.compile(r"^[A-Za-z0-9_-]+$")
TAG = re.compile(r"<[A-Za-z/][^<>]*>")
ESCAPES = {"n": "\n", "t": "\t", "r": "\r", '"': '"', "\\": "\\"}


def unquote(s):
    s = s.strip()
    if len(s) < 2 or s[0] != '"' or s[-1] != '"':
        return None
    out, i, body = [], 0, s[1:-1]
    while i < len(body):
        c = body[i]
        if c == "\\" and i + 1 < len(body):
            out.append(ESCAPES.get(body[i + 1], body[i + 1]))
            i += 2
        else:
            out.append(c)
            i += 1
    return "".join(out)


def read_po(path):
    """The entries of a PO file as dicts: key, text shown, translator comments. Broken entries
    are left out (the validator names them)."""
    entries, entry, comments, last = [], None, [], None

    def finish():
        nonlocal entry, last
        if entry and not entry.get("broken") and entry.get("key") and "id" in entry and "str" in entry:
            shown = entry["id"] if entry.get("fuzzy") or not entry["str"] else entry["str"]
            entries.append({"key": entry["key"], "text": shown, "comments": entry["comments"]})
        entry, last = None, None

    with open(path, encoding="utf-8-sig") as f:
        for raw in f:
            line = raw.strip()
            if not line:
                finish()
                comments = []
                continue
            if line.startswith("#"):
                if entry:
                    finish()
                    comments = []
                if line.startswith("#."):
                    comments.append(line[2:].strip())
                elif line.startswith("#,") and "fuzzy" in [f.strip() for f in line[2:].split(",")]:
                    comments.append("#,fuzzy")
                continue
            if line.startswith('"'):
                part = unquote(line)
                if entry is None or last is None or part is None:
                    if entry:
                        entry["broken"] = True
                    continue
                entry[last] += part
                continue
            keyword, _, rest = line.partition(" ")
            if keyword == "msgctxt" or entry is None or (keyword == "msgid" and ("id" in entry or "str" in entry)):
                finish()
                entry = {"comments": comments, "fuzzy": "#,fuzzy" in comments}
                comments = []
            names = {"msgctxt": "key", "msgid": "id", "msgstr": "str"}
            if keyword not in names:
                entry["broken"] = True
                continue
            last = names[keyword]
            value = unquote(rest)
            if value is None:
                entry["broken"] = True
                continue
            entry[last] = value
    finish()
    return entries


def voice_of(entry, where):
    for c in entry["comments"]:
        if c.startswith("voice:"):
            name = c[len("voice:"):].strip()
            if name in VOICES:
                return name
            print("%s: %s: unknown voice '%s'; the %s speaks it" % (where, entry["key"], name, DEFAULT_VOICE),
                  file=sys.stderr)
    return DEFAULT_VOICE


def diary_keys(content):
    """Table name ("story01") -> the diary keys its levels name."""
    keys = {}
    for path in sorted(glob.glob(os.path.join(content, "**", "*.levels.json"), recursive=True)):
        try:
            with open(path, encoding="utf-8") as f:
                levels = json.load(f).get("levelInfos", [])
            for level in levels:
                key = level.get("diaryData", {}).get("idLocalize", "")
                if key:
                    keys.setdefault("story" + str(level.get("id", "")), set()).add(key)
        except (OSError, ValueError, AttributeError) as e:
            print("%s: not read (%s); its diary keys are voiced as story lines" % (path, e), file=sys.stderr)
    return keys


def authored(content, resource):
    return any(os.path.isfile(os.path.join(content, resource + ext)) for ext in AUTHORED_EXTENSIONS)


def languages(content):
    """The languages with story tables that espeak-ng is told how to speak."""
    found = []
    for folder in sorted(glob.glob(os.path.join(content, "Localization", "*"))):
        language = os.path.basename(folder)
        if not glob.glob(os.path.join(folder, "story*.po")):
            continue
        if language not in VOICES_BY_LANGUAGE:
            print("Localization/%s: no voices are set for this language; its lines stay silent" % language,
                  file=sys.stderr)
            continue
        found.append(language)
    return found


def plan_clips(content):
    """Resource path of each clip -> its recipe."""
    diaries = diary_keys(content)
    clips = {}
    for language in languages(content):
        plan_language(content, language, diaries, clips)
    return clips


def plan_language(content, language, diaries, clips):
    conversation, diary = folders(language)
    voices = VOICES_BY_LANGUAGE[language]
    for table in sorted(glob.glob(os.path.join(content, "Localization", language, "story*.po"))):
        name = os.path.splitext(os.path.basename(table))[0]
        where = os.path.relpath(table, content)
        for entry in read_po(table):
            key = entry["key"]
            text = " ".join(TAG.sub("", entry["text"]).split())
            if key.startswith("remind_") or not text:
                continue
            if not PLAIN_KEY.match(key):
                print("%s: key '%s' is not a plain name; no voice made" % (where, key), file=sys.stderr)
                continue
            resource = "%s/%s" % (diary if key in diaries.get(name, ()) else conversation, key)
            if authored(content, resource) or resource in clips:
                continue
            voice = voice_of(entry, where)
            clips[resource] = dict(voices[voice], text=text, who=voice, effects=SOX_EFFECTS,
                                   quality=OGG_QUALITY)


def write_if_changed(path, text):
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    except OSError:
        pass
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path + ".tmp", "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(path + ".tmp", path)


def remove_stale(folder, extension, keep):
    for path in glob.glob(os.path.join(folder, "*" + extension)):
        if os.path.abspath(path) not in keep:
            os.remove(path)


def plan(content, cooked, recipes):
    clips = plan_clips(content)
    kept_clips, kept_recipes, lines = set(), set(), []
    for resource, recipe in sorted(clips.items()):
        clip = os.path.abspath(os.path.join(cooked, resource + ".ogg"))
        recipe_file = os.path.abspath(os.path.join(recipes, resource + ".json"))
        write_if_changed(recipe_file, json.dumps(recipe, indent=1, sort_keys=True, ensure_ascii=False) + "\n")
        kept_clips.add(clip)
        kept_recipes.add(recipe_file)
        lines.append("%s|%s" % (clip, recipe_file))
    for language in VOICES_BY_LANGUAGE:
        for folder in folders(language):
            remove_stale(os.path.join(cooked, folder), ".ogg", kept_clips)
            remove_stale(os.path.join(recipes, folder), ".json", kept_recipes)
    print("\n".join(lines))


def synth(recipe_file, clip, espeak, sox):
    with open(recipe_file, encoding="utf-8") as f:
        r = json.load(f)
    os.makedirs(os.path.dirname(clip), exist_ok=True)
    wav, ogg = clip + ".part.wav", clip + ".part.ogg"
    try:
        subprocess.run([espeak, "-v", r["voice"], "-p", str(r["pitch"]), "-s", str(r["speed"]), "--stdin",
                        "-w", wav], input=r["text"].encode("utf-8"), check=True)
        subprocess.run([sox, wav, "-C", r["quality"], ogg] + r["effects"], check=True)
        seconds = float(subprocess.run([sox, "--i", "-D", ogg], check=True, capture_output=True,
                                       text=True).stdout)
        if seconds <= 0.1:
            sys.exit("%s: the voice of '%s' came out %.2f s long" % (clip, r["text"], seconds))
        os.replace(ogg, clip)
    finally:
        for part in (wav, ogg):
            if os.path.exists(part):
                os.remove(part)


def main(argv):
    if len(argv) == 5 and argv[1] == "plan":
        plan(argv[2], argv[3], argv[4])
    elif len(argv) == 8 and argv[1] == "synth" and argv[4] == "--espeak" and argv[6] == "--sox":
        synth(argv[2], argv[3], argv[5], argv[7])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
