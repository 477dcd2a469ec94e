#!/usr/bin/env python3
"""The browser build's copy of the cooked art and voices, its PNGs narrowed to a palette by
pngquant where that keeps them close to the original (quality 80-100; a picture it cannot keep so is
copied as it is): the art is flat vector colour, and this cuts the bytes a phone waits for by more
than half.

    narrow_cooked.py COOKED_DIR WEB_COOKED_DIR

Each output file is remade only when its source is newer.
"""
import os
import shutil
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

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
    if len(sys.argv) != 3:
        raise SystemExit("usage: narrow_cooked.py COOKED_DIR WEB_COOKED_DIR")
    cooked, out = Path(sys.argv[1]), Path(sys.argv[2])
    if not shutil.which("pngquant"):
        raise SystemExit("narrow_cooked.py: no pngquant (scripts/deps.sh pngquant)")
    wanted = {out / source.relative_to(cooked): source for source in cooked.rglob("*") if source.is_file()}
    # Files that left the cooked folder go.
    if out.exists():
        for old in out.rglob("*"):
            if old.is_file() and old not in wanted:
                old.unlink()
    out.mkdir(parents=True, exist_ok=True)
    with ThreadPoolExecutor(max_workers=min(6, os.cpu_count() or 1)) as pool:
        list(pool.map(lambda item: make(item[1], item[0]), wanted.items()))

if __name__ == "__main__":
    main()
