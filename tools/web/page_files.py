#!/usr/bin/env python3
"""Finishes the browser build's folder after emscripten has written the game into it:

- the app icons (icon-192.png, icon-512.png, and favicon.ico at 32 px), the first heroine's head
  and hair from the book's icons on the game's pink;
- files.json: each file the page fetches with its size (the loading bar's totals), the file
  packages in the order the page reads them in (packages.json, from tools/web/packages.py), and a
  version made of their contents (the service worker's cache name);
- a gzip copy (NAME.gz) of each file that shrinks by it, for servers that send it as it is;
- sw.js, from its source with the version and the file list in it, so a new build is a new worker
  to the browser.

    page_files.py CONTENT_DIR PAGE_SOURCE_DIR WEB_DIR
"""
import gzip
import hashlib
import json
import re
import struct
import subprocess
import sys
from pathlib import Path

# What the page fetches, and what the service worker keeps for an offline start.
PAGE_FILES = ["index.html", "page.js", "sw.js", "manifest.webmanifest", "dressup.js", "dressup.wasm",
              "favicon.ico", "icon-192.png", "icon-512.png"]
BACKGROUND = "#f6d3e1"
ICON_PARTS = ["_Icons/01.Character/01.body/body1.svg", "_Icons/01.Character/02.hair/hair-1.svg"]


def nested(svg_text, x, y, size):
    """An SVG file's drawing placed as a nested <svg> in a square of `size` at (x, y)."""
    match = re.search(r"<svg\b([^>]*)>(.*)</svg>", svg_text, re.S)
    if not match:
        raise SystemExit("page_files.py: not an SVG drawing")
    view = re.search(r'viewBox="([^"]+)"', match.group(1))
    box = view.group(1) if view else "0 0 256 256"
    return f'<svg x="{x}" y="{y}" width="{size}" height="{size}" viewBox="{box}">{match.group(2)}</svg>'


def icon_svg(content):
    parts = "".join(nested((content / p).read_text(), 56, 72, 400) for p in ICON_PARTS)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="512" height="512" viewBox="0 0 512 512">'
            f'<rect width="512" height="512" fill="{BACKGROUND}"/>{parts}</svg>')


def render(svg, size, out):
    subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-o", str(out)], input=svg.encode(),
                   check=True)


def ico_from_png(png, size):
    """An ICO with one PNG image in it (every browser reads PNG-in-ICO)."""
    header = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(png), 6 + 16)
    return header + entry + png


def main():
    if len(sys.argv) != 4:
        raise SystemExit("usage: page_files.py CONTENT_DIR PAGE_SOURCE_DIR WEB_DIR")
    content, source, web = Path(sys.argv[1]), Path(sys.argv[2]), Path(sys.argv[3])
    svg = icon_svg(content)
    render(svg, 192, web / "icon-192.png")
    render(svg, 512, web / "icon-512.png")
    small = web / "favicon-32.png"
    render(svg, 32, small)
    (web / "favicon.ico").write_bytes(ico_from_png(small.read_bytes(), 32))
    small.unlink()

    packages = json.loads((web / "packages.json").read_text())["packages"]
    files = PAGE_FILES + [name for p in packages for name in (p["data"], p["loader"])]
    missing = [name for name in files if name != "sw.js" and not (web / name).exists()]
    if missing:
        raise SystemExit(f"page_files.py: {web} lacks {', '.join(missing)}")
    digest = hashlib.sha256()
    for name in files:
        if name != "sw.js":
            digest.update(name.encode() + b"\0" + (web / name).read_bytes())
    version = digest.hexdigest()[:16]
    offline = ["./"] + files + ["files.json"]
    worker = (source / "sw.js").read_text().replace("@VERSION@", version).replace("@FILES@", json.dumps(offline))
    (web / "sw.js").write_text(worker)

    sizes = {}
    for name in files:
        data = (web / name).read_bytes()
        sizes[name] = len(data)
        packed = gzip.compress(data, 9, mtime=0)
        target = web / (name + ".gz")
        if len(packed) < len(data) * 0.95:
            target.write_bytes(packed)
        elif target.exists():
            target.unlink()
    (web / "files.json").write_text(json.dumps({"version": version, "files": sizes, "packages": packages}, indent=1))

if __name__ == "__main__":
    main()
