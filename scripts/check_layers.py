#!/usr/bin/env python3
"""Fails when a source under src/ includes a folder above its own in the layer order, or a layer's
CMake target links a layer above it; inside the engine layer, the same for its rooms.

The orders are written once, in docs/ARCHITECTURE.md, on the line after "Layers, lowest first:" and
the line after "Platform rooms, lowest first:". Folders not in an order are reported too, so a new
folder has to pick its floor first.
"""
import pathlib
import re
import sys

root = pathlib.Path(__file__).resolve().parent.parent
doc = (root / "docs" / "ARCHITECTURE.md").read_text().splitlines()


def written_order(heading):
    try:
        return doc[doc.index(heading) + 2].split()
    except (ValueError, IndexError):
        sys.exit(f"docs/ARCHITECTURE.md: no line of names after '{heading}'")


order = written_order("Layers, lowest first:")
rank = {name: i for i, name in enumerate(order)}
rooms = written_order("Platform rooms, lowest first:")
room_rank = {name: i for i, name in enumerate(rooms)}

include = re.compile(r'^\s*#\s*include\s*"([a-z_0-9]+)/')
problems = []
for path in sorted((root / "src").rglob("*")):
    if path.suffix not in {".h", ".hpp", ".cpp", ".cc"}:
        continue
    folder = path.relative_to(root / "src").parts[0]
    if folder not in rank:
        problems.append(f"src/{folder}: not in the layer order of docs/ARCHITECTURE.md")
        continue
    for number, line in enumerate(path.read_text().splitlines(), 1):
        m = include.match(line)
        if not m or m.group(1) not in rank:
            continue
        if rank[m.group(1)] > rank[folder]:
            problems.append(f"{path.relative_to(root)}:{number}: {folder} includes {m.group(1)}, a layer above it")

link = re.compile(r"target_link_libraries\((\w+)\s+(?:PUBLIC|PRIVATE|INTERFACE)([^)]*)\)")
for cmake in sorted((root / "src").glob("*/CMakeLists.txt")):
    for target, libraries in link.findall(cmake.read_text()):
        if target not in rank:
            continue
        for library in libraries.split():
            if library in rank and rank[library] > rank[target]:
                problems.append(f"{cmake.relative_to(root)}: {target} links {library}, a layer above it")

# Inside the engine layer: a room includes and links only itself and the rooms before it.
platform = root / "src" / "platform"
room_include = re.compile(r'^\s*#\s*include\s*"platform/([a-z_0-9]+)/')
for path in sorted(platform.rglob("*")):
    if path.suffix not in {".h", ".hpp", ".cpp", ".cc"}:
        continue
    room = path.relative_to(platform).parts[0]
    if room not in room_rank:
        problems.append(f"{path.relative_to(root)}: not in a room of docs/ARCHITECTURE.md's platform rooms")
        continue
    for number, line in enumerate(path.read_text().splitlines(), 1):
        m = room_include.match(line)
        if not m:
            continue
        if m.group(1) not in room_rank:
            problems.append(f"{path.relative_to(root)}:{number}: includes platform/{m.group(1)}, not a room")
        elif room_rank[m.group(1)] > room_rank[room]:
            problems.append(f"{path.relative_to(root)}:{number}: platform/{room} includes platform/{m.group(1)}, a room above it")
room_link = re.compile(r"platform_room\((\w+)([^)]*)\)")
for room, libraries in room_link.findall((platform / "CMakeLists.txt").read_text()):
    if room not in room_rank:
        problems.append(f"src/platform/CMakeLists.txt: platform_{room} is not a room of docs/ARCHITECTURE.md")
        continue
    for library in libraries.split():
        below = library.removeprefix("platform_")
        if below in room_rank and room_rank[below] >= room_rank[room]:
            problems.append(f"src/platform/CMakeLists.txt: platform_{room} links {library}, not a room below it")

for p in sorted(set(problems)):
    print(p)
if problems:
    sys.exit(f"{len(set(problems))} include(s) or link(s) run up the layer order ({' < '.join(order)})")
print(f"layers: every include and link under src/ runs down ({' < '.join(order)})")
print(f"platform rooms: every include and link runs down ({' < '.join(rooms)})")
