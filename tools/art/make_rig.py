#!/usr/bin/env python3
"""Writes the character's skeleton assets from the art folders (standard library only).

    tools/art/make_rig.py content

Every view of the character (hair back and front, eyes, dress, coat, the make-up's face dirt,
mascara and contouring, ...) is one skeleton with a single full-frame slot; each worn item is a skin
of that skeleton whose attachment is the item's 600 x 1200 layer in content/Art/Character/<folder>/.
"Nothing worn" skins ("dress-0", "mascara-0", ...) hang nothing. Each attachment is only the box its
drawing covers (measured on the art rendered with rsvg-convert, Debian's librsvg2-bin), placed where
it sits on the frame: a tap takes off the item under the finger rather than whichever layer is in
front, and the build cooks each layer cropped to that box (content/Art/Character/crops.json: x, y
from the frame's top left, width, height), so the first frame decodes a fraction of the pixels.
Rerun it after adding art; the output is sorted, so it only changes when the art does.
"""
import json
import os
import subprocess
import sys
import tempfile

from png_pixels import read_png

FRAME = (600, 1200)
# view -> (art folder, the "nothing worn" skin or None)
VIEWS = {
    "Hair_Under": ("hair_under", None),
    "Hair_Top": ("hair_top", None),
    "Eyes": ("eyes", None),
    "Pupil": ("pupil", None),
    "Mouth": ("mouth", None),
    "Earings": ("earrings", "earrings-0"),
    "Neck_Lace": ("necklace", "necklace-0"),
    "Dress": ("dress", "dress-0"),
    "DressUnder": ("dress_under", "dress-0"),
    "Coat": ("coat", "coat-0"),
    "CoatUnder": ("coat_under", "coat-0"),
    "Skirt": ("skirt", "skirt-0"),
    "Shirt": ("shirt", "shirt-0"),
    "Shoes": ("shoes", "shoes-0"),
    # the make-up step's own views: dirt (and the cream that washes it off), mascara, contouring
    "FaceDirty": ("face_dirty", "dirty-0"),
    "Mascara": ("mascara", "mascara-0"),
    "Contouring": ("contouring", "contouring-0"),
}


def alpha_box(svg):
    """The box (x0, y0, x1, y1) in pixels, y down, of the pixels the drawing covers."""
    with tempfile.TemporaryDirectory() as tmp:
        png = os.path.join(tmp, "layer.png")
        subprocess.run(["rsvg-convert", "-o", png, svg], check=True)
        try:
            width, height, pixels = read_png(png, rgba_only=True)
        except ValueError:
            raise SystemExit("%s: expected 8-bit RGBA from rsvg-convert" % svg)
    box = [width, height, 0, 0]
    for y in range(height):
        row = pixels[y * width * 4:(y + 1) * width * 4]
        for x in range(width):
            if row[x * 4 + 3] > 16:
                box = [min(box[0], x), min(box[1], y), max(box[2], x + 1), max(box[3], y + 1)]
    return box if box[2] > box[0] else None


# Pixels kept around the measured box, for the faint edge of the drawing's antialiasing.
MARGIN = 2


def drawn_box(svg):
    """The box (x0, y0, x1, y1), y down, the layer is cooked to: what it draws, with a margin."""
    box = alpha_box(svg)
    if not box:
        return None
    x0, y0, x1, y1 = box
    return max(0, x0 - MARGIN), max(0, y0 - MARGIN), min(FRAME[0], x1 + MARGIN), min(FRAME[1], y1 + MARGIN)


def skeleton(content, folder, empty, crops):
    art = os.path.join(content, "Art", "Character", folder)
    items = sorted(f[:-4] for f in os.listdir(art) if f.endswith(".svg"))
    skins = {"default": {}}
    if empty:
        skins[empty] = {}
    for item in items:
        image = "Art/Character/%s/%s" % (folder, item)
        attachment = {"image": image, "width": FRAME[0], "height": FRAME[1]}
        box = drawn_box(os.path.join(art, item + ".svg"))
        if box:
            x0, y0, x1, y1 = box
            attachment = {"image": image, "x": (x0 + x1) / 2 - FRAME[0] / 2, "y": FRAME[1] / 2 - (y0 + y1) / 2,
                          "width": x1 - x0, "height": y1 - y0}
            crops[image] = [x0, y0, x1 - x0, y1 - y0]
        skins[item] = {"layer": {"layer": attachment}}
    return {
        "bones": [{"name": "root"}],
        "slots": [{"name": "layer", "bone": "root", "attachment": "layer"}],
        "skins": skins,
    }


def main():
    content = sys.argv[1] if len(sys.argv) > 1 else "content"
    out = os.path.join(content, "Skeleton", "Character")
    os.makedirs(out, exist_ok=True)
    crops = {}
    for view, (folder, empty) in sorted(VIEWS.items()):
        with open(os.path.join(out, view + ".skeleton.json"), "w") as f:
            json.dump(skeleton(content, folder, empty, crops), f, indent=2)
            f.write("\n")
    with open(os.path.join(content, "Art", "Character", "crops.json"), "w") as f:
        lines = ['  "%s": [%d, %d, %d, %d]' % (image, *box) for image, box in sorted(crops.items())]
        f.write("{\n" + ",\n".join(lines) + "\n}\n")


if __name__ == "__main__":
    main()
