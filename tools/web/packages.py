#!/usr/bin/env python3
"""Packs the browser build's files (the content, the narrowed cooked art and voices, the glyph
atlas) into emscripten file packages: dressup.data with what the first frame and level 1 need,
loaded before the game starts, and one package a level (level-NN.data) with what only that level
uses, loaded into the same file system while the player plays. Each package comes with its
loader, NAME.data.js, written by emscripten's file packager; packages.json lists them in the
order the page fetches them.

The game reads a level's template when the level is played, and the pictures it names with it; a
level waits until its package is in. A voice clip (a Conversation or Diary clip) belongs to the
first level whose catalogue entry or template names its key, level 1's too: the game lists its voice
clips again as packages arrive, and a level's voices are first heard well after it starts. Any other
file belongs to the first later level whose template names its resource path, when nothing the start
reads names it. A content file nobody names is in dressup.data (the game lists some folders); a
cooked picture nobody names is read by no one but the authors' lookup, and goes last, in
unnamed.data. Level 1 starts at once on a first run, so
its template and pictures are in dressup.data. A book page's art goes with the first level whose
book shows the page (level 1's pages stay in dressup.data), as the game reads a page's art only
with a level that shows it; the page's own file stays in dressup.data. The music is read when a
track starts playing, and a browser plays no sound before the first tap: the tracks the start
names only as music go into music.data, fetched first after the first frame.

    packages.py FILE_PACKAGER CONTENT_DIR COOKED_DIR GLYPHS_DIR WEB_DIR
"""
import json
import re
import subprocess
import sys
from pathlib import Path

CATALOGUE = "ScriptableObject/LevelsModel.levels.json"
PAGE_FOLDER = "book/ClothPage"
START = "dressup.data"
MUSIC = "music.data"
UNNAMED = "unnamed.data"
MUSIC_FIELDS = ("listMusicMainMenu", "listMusicGamePlay", "listMusicSelectLevel")
VOICE_FOLDER = re.compile(r"(^|/)(EngConversation|EngDiary|Conversation|Diary)/")


def strings(value, out):
    """Every string in a JSON value."""
    if isinstance(value, str):
        out.add(value)
    elif isinstance(value, dict):
        for v in value.values():
            strings(v, out)
    elif isinstance(value, list):
        for v in value:
            strings(v, out)
    return out


def read_json(path):
    try:
        return json.loads(path.read_text(encoding="utf-8"))
    except (OSError, ValueError):
        return None


def resource_path(relative):
    """A file's resource path: its path under its root without the extensions the game adds."""
    name = relative
    for ext in (".template.json", ".scene.json", ".skeleton.json", ".levels.json", ".configs.json",
                ".animator.json", ".data.json", ".json", ".png", ".ogg", ".wav", ".po"):
        if name.endswith(ext):
            return name[: -len(ext)]
    return name


def files_of(root, mount):
    """(source, path in the game's file system, path under the root) of every file to pack."""
    out = []
    for source in sorted(root.rglob("*")):
        if source.is_file() and source.suffix != ".svg":
            relative = source.relative_to(root).as_posix()
            out.append((source, f"{mount}/{relative}", relative))
    return out


def level_template(level):
    return f"Levels/Level_{level['pathName']}"


def later_pages(content, levels):
    """{page template's resource path: its first level} for the book's pages that level 1 does not
    show but a later level does. The game finds a page by its root's name, the first by resource
    path, and reads a page's art only when a level that shows it is played; the page's file itself
    stays in the start, which reads its records."""
    first_path = {}
    for source in sorted((content / PAGE_FOLDER).rglob("*.template.json")):
        name = (read_json(source) or {}).get("name")
        if isinstance(name, str) and name not in first_path:
            first_path[name] = resource_path(source.relative_to(content).as_posix())
    out = {}
    for level in levels:
        for name in level.get("pageDatas", []):
            path = first_path.get(name)
            if path and path not in out:
                out[path] = level.get("level", 0)
    return {path: level for path, level in out.items() if level >= 2}


def plan(content, cooked, glyphs):
    """{package name: [(source, destination)]}: dressup.data first, then the levels in order, then the
    pictures nobody names."""
    catalogue = read_json(content / CATALOGUE) or {}
    levels = sorted(catalogue.get("levelInfos", []), key=lambda l: l.get("level", 0))
    later = [l for l in levels if l.get("level", 0) >= 2]
    deferred_templates = {level_template(l): l["level"] for l in later}
    deferred_pages = later_pages(content, levels)

    # What the start reads names: every content file but the later levels' own parts.
    start_names = set()
    for source in content.rglob("*.json"):
        relative = source.relative_to(content).as_posix()
        if resource_path(relative) in deferred_templates or resource_path(relative) in deferred_pages:
            continue
        value = read_json(source)
        if relative == CATALOGUE and isinstance(value, dict):
            value = dict(value, levelInfos=[l for l in levels if l not in later])
            value["levelPrefabs"] = [p for p in value.get("levelPrefabs", []) if p not in deferred_templates]
        strings(value, start_names)
    for level in levels:
        if level not in later:
            strings(level, start_names)

    # What each level names, in order: its catalogue entry and, from level 2 on, its template.
    level_names = []
    for level in levels:
        names = strings(level, set())
        template = level_template(level)
        if template in deferred_templates:
            names.add(template)
            strings(read_json(content / f"{template}.template.json"), names)
        for page, first in deferred_pages.items():
            if first == level["level"]:
                strings(read_json(content / f"{page}.template.json"), names)
        level_names.append((level["level"], names))

    packages = {START: []}
    for level, _ in level_names:
        packages[f"level-{level:02d}.data"] = []
    for root, mount in ((content, "/content"), (cooked, "/cooked"), (glyphs, "/glyphs")):
        for source, destination, relative in files_of(root, mount):
            key = resource_path(relative)
            voice = VOICE_FOLDER.search(relative) is not None
            stem = key.rsplit("/", 1)[-1]
            owner = START
            if root is not glyphs and (voice or key not in start_names):
                owner = UNNAMED if root is cooked and not voice else START
                for level, names in level_names:
                    if (stem if voice else key) in names:
                        owner = f"level-{level:02d}.data"
                        break
            packages.setdefault(owner, []).append((source, destination))
    return {name: files for name, files in packages.items() if files or name == START}


def music_and_the_rest(value, music, rest):
    """The strings of a JSON value: those in the sound manager's music lists into `music`, the
    others into `rest`."""
    if isinstance(value, dict):
        for key, v in value.items():
            if key in MUSIC_FIELDS:
                strings(v, music)
            else:
                music_and_the_rest(v, music, rest)
    elif isinstance(value, list):
        for v in value:
            music_and_the_rest(v, music, rest)
    elif isinstance(value, str):
        rest.add(value)


def defer_music(packages, content):
    """Moves the music tracks out of dressup.data into a package of their own, fetched next: a file
    the content names only in a music list. The sound manager reads a track when it starts it and
    waits for one that is not in yet."""
    music, rest = set(), set()
    for source in content.rglob("*.json"):
        music_and_the_rest(read_json(source), music, rest)
    tracks = music - rest
    moved = [(s, d) for s, d in packages[START]
             if resource_path(d.split("/", 2)[2]) in tracks and not d.startswith("/glyphs/")]
    if not moved:
        return packages
    out = {START: [f for f in packages[START] if f not in moved], MUSIC: moved}
    out.update((name, files) for name, files in packages.items() if name != START)
    return out


def pack(packager, web, name, files):
    # The packager reads '@' as the split between source and destination.
    args = [f"{str(s).replace('@', '@@')}@{d.replace('@', '@@')}" for s, d in files]
    done = subprocess.run([sys.executable, packager, name, "--preload", *args, f"--js-output={name}.js", "--no-node"],
                          cwd=web, capture_output=True, text=True)
    if done.returncode != 0:
        raise SystemExit(f"packages.py: the file packager failed on {name}:\n{done.stderr}")


def main():
    if len(sys.argv) != 6:
        raise SystemExit("usage: packages.py FILE_PACKAGER CONTENT_DIR COOKED_DIR GLYPHS_DIR WEB_DIR")
    packager = sys.argv[1]
    content, cooked, glyphs, web = (Path(a).resolve() for a in sys.argv[2:])
    packages = defer_music(plan(content, cooked, glyphs), content)
    for old in [*web.glob("level-*.data*"), *web.glob(f"{UNNAMED}*"), *web.glob(f"{MUSIC}*")]:
        if old.name.split(".data")[0] + ".data" not in packages:
            old.unlink()
    order = []
    for name, files in packages.items():
        pack(packager, web, name, files)
        level = int(name[len("level-"):-len(".data")]) if name.startswith("level-") else None
        order.append({"data": name, "loader": name + ".js", "level": level, "files": len(files)})
    (web / "packages.json").write_text(json.dumps({"packages": order}, indent=1) + "\n")


if __name__ == "__main__":
    main()
