#!/usr/bin/env python3
"""Writes the wardrobe's colour variants: each a drawing of the book recoloured (standard library only).

    tools/art/make_variants.py content

A variant takes every layer of its source item (the hair's back and front, the dress's and coat's
back parts) and its book icon, and moves each colour of the drawing through one colour change
(VARIANTS below): a turn of the hue, a scale of the saturation, a step of the lightness, or a tint
for drawings that are nearly without colour (pearls, cream shirts). Whites, blacks and greys stay
as they are, so outlines, shine and shadows keep their places. The swap itself is recolor.py's.
Run tools/art/make_rig.py after it, so the character's skeletons get the new skins.
"""
import colorsys
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import recolor  # noqa: E402

# cloth type -> (the character's art folders, its icon folder)
FOLDERS = {
    "hair": (["hair_under", "hair_top"], "02.hair"),
    "earrings": (["earrings"], "07.earrings"),
    "necklace": (["necklace"], "08.necklace"),
    "dress": (["dress", "dress_under"], "09.dress"),
    "shoes": (["shoes"], "10.shoes"),
    "shirt": (["shirt"], "11.shirt"),
    "skirt": (["skirt"], "12.skirt"),
    "coat": (["coat", "coat_under"], "14.coat"),
}

# new item -> (source item, change): hue turn in degrees, saturation scale, lightness step, and a
# tint hue for the drawings' colourless parts (None: they stay).
VARIANTS = {
    "hair-4": ("hair-1", (-12, 1.5, 0.02, None)),     # auburn
    "hair-5": ("hair-2", (-45, 1.0, 0.04, None)),     # candy pink
    "hair-6": ("hair-3", (0, 1.0, 0.10, 225)),        # midnight blue
    "hair-7": ("hair-1", (12, 1.2, 0.28, None)),      # honey blonde
    "hair-8": ("hair-3", (0, 1.0, 0.36, 275)),        # lavender
    "earrings-4": ("earrings-2", (0, 0.12, 0.10, None)),   # silver
    "earrings-5": ("earrings-3", (150, 1.0, 0, None)),
    "earrings-6": ("earrings-1", (0, 1.0, -0.04, 330)),    # pink pearls
    "earrings-7": ("earrings-2", (-35, 1.0, 0.02, None)),  # rose gold
    "necklace-4": ("necklace-2", (0, 0.12, 0.10, None)),
    "necklace-5": ("necklace-3", (120, 1.0, 0, None)),
    "necklace-6": ("necklace-1", (0, 1.0, -0.05, 205)),    # blue pearls
    "necklace-7": ("necklace-3", (220, 1.0, 0, None)),
    "dress-5": ("dress-1", (-140, 1.0, 0, None)),   # sky blue
    "dress-6": ("dress-2", (-90, 1.1, 0.02, None)),  # rose
    "dress-7": ("dress-3", (-110, 1.0, 0, 300)),     # plum
    "dress-8": ("dress-4", (180, 0.9, 0.02, None)),  # mint
    "dress-9": ("dress-1", (60, 1.1, 0.02, None)),   # apricot
    "shoes-5": ("shoes-1", (-150, 1.0, 0, None)),
    "shoes-6": ("shoes-2", (-150, 1.1, 0, None)),
    "shoes-7": ("shoes-4", (170, 1.0, -0.04, None)),
    "shoes-8": ("shoes-3", (0, 0.35, -0.22, None)),  # night
    "shirt-4": ("shirt-1", (177, 1.0, 0.02, 205)),   # baby blue
    "shirt-5": ("shirt-2", (-140, 1.0, 0.02, None)),
    "shirt-6": ("shirt-3", (100, 1.0, 0, None)),
    "shirt-7": ("shirt-2", (-260, 1.1, 0, None)),
    "skirt-4": ("skirt-1", (-150, 0.9, 0.02, None)),
    "skirt-5": ("skirt-2", (-120, 1.0, 0.02, None)),
    "skirt-6": ("skirt-3", (80, 1.0, 0, None)),
    "skirt-7": ("skirt-1", (60, 1.0, 0.04, None)),
    "coat-4": ("coat-1", (190, 0.8, -0.04, None)),  # denim
    "coat-5": ("coat-2", (180, 1.0, 0, None)),
    "coat-6": ("coat-3", (180, 1.0, 0, None)),
    "coat-7": ("coat-1", (-30, 1.0, 0.04, None)),   # rose
}

HEX = re.compile(r"#[0-9a-fA-F]{6}\b")


def changed(colour, change):
    turn, sat, light, tint = change
    r, g, b = (int(colour[i:i + 2], 16) / 255 for i in (1, 3, 5))
    h, l, s = colorsys.rgb_to_hls(r, g, b)
    if l > 0.985 or l < 0.04:
        return colour  # white shine and black outlines stay
    if s < 0.18 or max(r, g, b) - min(r, g, b) < 0.08:
        if tint is None:
            return colour
        h, s = tint / 360, max(s, 0.55)
    else:
        h = (h + turn / 360) % 1
        s = min(1, s * sat)
    l = min(0.97, max(0.05, l + light))
    r, g, b = colorsys.hls_to_rgb(h, l, s)
    return "#%02x%02x%02x" % tuple(round(v * 255) for v in (r, g, b))


def variant(src, dst, change):
    with open(src, encoding="utf-8") as f:
        text = f.read()
    pairs = {c.lower(): changed(c.lower(), change) for c in set(HEX.findall(text))}
    text, _ = recolor.recolor(text, {k: v for k, v in pairs.items() if k != v})
    # A note after the opening tag says where the drawing came from.
    end = text.index(">", text.index("<svg")) + 1
    note = "\n  <!-- a colour variant of %s (tools/art/make_variants.py) -->" % os.path.basename(src)[:-4]
    text = text[:end] + note + text[end:]
    with open(dst, "w", encoding="utf-8") as f:
        f.write(text)


def main():
    content = sys.argv[1] if len(sys.argv) > 1 else "content"
    for item, (source, change) in sorted(VARIANTS.items()):
        layers, icons = FOLDERS[item.split("-")[0]]
        for folder in layers:
            at = os.path.join(content, "Art", "Character", folder)
            variant(os.path.join(at, source + ".svg"), os.path.join(at, item + ".svg"), change)
        at = os.path.join(content, "_Icons", "01.Character", icons)
        variant(os.path.join(at, source + ".svg"), os.path.join(at, item + ".svg"), change)


if __name__ == "__main__":
    main()
