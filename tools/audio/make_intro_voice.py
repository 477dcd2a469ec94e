#!/usr/bin/env python3
"""Speaks the intro line of the "common" table into the intro's voice clip (espeak-ng and sox).

    tools/audio/make_intro_voice.py content

Reads "first_play_intro" from content/Localization/en/common.po (tags and line breaks dropped)
and writes content/Sound/Intro/first_play_intro.ogg, mono at 22050 Hz. Rerun it when the line
changes.
"""
import os
import re
import subprocess
import sys
import tempfile


def intro_line(po_path):
    text = open(po_path, encoding="utf-8").read()
    entry = re.search(r'msgctxt "first_play_intro"\s*\nmsgid ((?:"(?:[^"\\]|\\.)*"\s*\n)+)', text)
    if not entry:
        sys.exit("no first_play_intro in " + po_path)
    parts = re.findall(r'"((?:[^"\\]|\\.)*)"', entry.group(1))
    line = "".join(parts).replace("\\n", " ").replace('\\"', '"')
    return re.sub(r"<[^>]+>", "", line)


def main():
    content = sys.argv[1] if len(sys.argv) > 1 else "content"
    line = intro_line(os.path.join(content, "Localization/en/common.po"))
    out = os.path.join(content, "Sound/Intro/first_play_intro.ogg")
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "line.wav")
        # The text goes in as an argument list, never through a shell.
        subprocess.run(["espeak-ng", "-v", "en-us+f3", "-s", "150", "-w", wav, line], check=True)
        subprocess.run(["sox", wav, "-r", "22050", "-c", "1", "-C", "3", out, "norm", "-3"], check=True)
    print("wrote " + out)


if __name__ == "__main__":
    main()
