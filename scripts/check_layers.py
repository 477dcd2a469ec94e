#!/usr/bin/env python3
"""Fails when a source under src/ includes a folder above its own in the layer order, or a layer's
CMake target links a layer above it.

The order is written once, in docs/ARCHITECTURE.md, on the line after "Layers, lowest first:".
Folders not in the order are reported too, so a new folder has to pick its floor first.
"""
import pathlib
import re
import sys

root = pathlib.Path(__file__).resolve().parent.parent
doc = (root / "docs" / "ARCHITECTURE.md").read_text().splitlines()
try:
    order = doc[doc.index("Layers, lowest first:") + 2].split()
except (ValueError, IndexError):
    sys.exit("docs/ARCHITECTURE.md: no line of layers after 'Layers, lowest first:'")
rank = {name: i for i, name in enumerate(order)}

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

for p in sorted(set(problems)):
    print(p)
if problems:
    sys.exit(f"{len(set(problems))} include(s) or link(s) run up the layer order ({' < '.join(order)})")
print(f"layers: every include and link under src/ runs down ({' < '.join(order)})")
