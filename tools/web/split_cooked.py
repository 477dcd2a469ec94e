#!/usr/bin/env python3
"""The browser build's copy of the cooked art and voices, in two parts: what the boot scene and
level 1 need, packed into the page's first download, and the later levels' story pictures and
voices, fetched while the player plays. PNGs are narrowed to a palette by pngquant where that keeps
them close to the original (quality 80-100; a picture it cannot keep so is copied as it is): the art
is flat vector colour, and this cuts the bytes a phone waits for by more than half.

    split_cooked.py COOKED_DIR FIRST_DIR LATER_DIR

Each output file is remade only when its source is newer.
"""
import os
import re
import shutil
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

# A later level's own files: its story pictures, its story lines' voices and its diary entry's voice.
LEVEL_FILE = re.compile(r"^(Art/Story/(?P<a>\d\d)/|Sound/EngConversation/story_(?P<b>\d\d)_|Sound/EngDiary/diary_(?P<c>\d\d)\.)")


def later(rel):
    m = LEVEL_FILE.match(rel)
    return bool(m) and int(m.group("a") or m.group("b") or m.group("c")) > 1


def make(source, target):
    if target.exists() and target.stat().st_mtime >= source.stat().st_mtime:
        return
    target.parent.mkdir(parents=True, exist_ok=True)
    if source.suffix == ".png":
        done = subprocess.run(["pngquant", "--force", "--quality", "80-100", "--speed", "3", "--skip-if-larger",
                               "--output", str(target), "--", str(source)], capture_output=True)
        if done.returncode == 0 and target.exists():
            os.utime(target)
            return
    shutil.copyfile(source, target)


def main():
    if len(sys.argv) != 4:
        raise SystemExit("usage: split_cooked.py COOKED_DIR FIRST_DIR LATER_DIR")
    cooked, first, rest = (Path(a) for a in sys.argv[1:])
    if not shutil.which("pngquant"):
        raise SystemExit("split_cooked.py: no pngquant (scripts/deps.sh pngquant)")
    wanted = {}
    for source in cooked.rglob("*"):
        if source.is_file():
            rel = source.relative_to(cooked).as_posix()
            wanted[(rest if later(rel) else first) / rel] = source
    # Files that left the cooked folder, or moved between the parts, go.
    for part in (first, rest):
        if part.exists():
            for old in part.rglob("*"):
                if old.is_file() and old not in wanted:
                    old.unlink()
        part.mkdir(parents=True, exist_ok=True)
    with ThreadPoolExecutor(max_workers=min(6, os.cpu_count() or 1)) as pool:
        list(pool.map(lambda item: make(item[1], item[0]), wanted.items()))


if __name__ == "__main__":
    main()
