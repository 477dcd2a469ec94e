#!/usr/bin/env python3
"""Speaks the intro line of the "common" table into the intro's voice clip (espeak-ng and sox).

    tools/audio/make_intro_voice.py content [LANGUAGE]

Reads "first_play_intro" from content/Localization/<language>/common.po (tags and line breaks
dropped; English when no language is given) and writes content/Sound/Intro/first_play_intro.ogg
for English, content/Sound/Intro/<language>/first_play_intro.ogg for another, mono at 22050 Hz.
Rerun it when the line changes.
"""
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_voices  # noqa: E402  (the table reader)


# The heroine's voice of each language (tools/audio/make_voices.py speaks her lines the same way).
VOICES = {"en": "en-us+f3", "fr": "fr+f3"}


def intro_line(po_path):
    for entry in make_voices.read_po(po_path):
        if entry["key"] == "first_play_intro":
            return " ".join(make_voices.TAG.sub("", entry["text"]).split())
    sys.exit("no first_play_intro in " + po_path)


def main():
    content = sys.argv[1] if len(sys.argv) > 1 else "content"
    language = sys.argv[2] if len(sys.argv) > 2 else "en"
    line = intro_line(os.path.join(content, "Localization", language, "common.po"))
    out = os.path.join(content, "Sound/Intro", "" if language == "en" else language, "first_play_intro.ogg")
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "line.wav")
        # The text goes in as an argument list, never through a shell.
        subprocess.run(["espeak-ng", "-v", VOICES[language], "-s", "150", "-w", wav, line], check=True)
        subprocess.run(["sox", wav, "-r", "22050", "-c", "1", "-C", "3", out, "norm", "-3"], check=True)
    print("wrote " + out)


if __name__ == "__main__":
    main()
