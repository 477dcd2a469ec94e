#!/usr/bin/env python3
"""Renders the heroine with make-up on, to look at the face layers together (standard library and
rsvg-convert, Debian's librsvg2-bin).

    tools/art/compose_face.py content OUT_DIR [--full]

Writes one PNG per look in LOOKS below, cropped to the head (or the whole figure with --full),
sheet.png with every look side by side, and stage.png: a mock-up of the make-up screen (backdrop,
the heroine as the step's zoom shows her, the kit with a page of lipsticks, the cream and the sponge
on their shelf) to judge the art's sizes together. The stage's placements are only for the picture;
the stage templates own the real ones. The layers are stacked in the character's draw order, back
to front, as the stage templates stack the views; a look names a skin for the views it changes and
the rest keep the heroine's starting look.
"""
import os
import subprocess
import sys
import tempfile

# The character's views back to front, each with its art folder and the skin it starts with
# (None: the view shows nothing until a look gives it a skin).
ORDER = [
    ("Hair_Under", "hair_under", "hair-1"),
    ("CoatUnder", "coat_under", None),
    ("Body", "body", "body1"),
    ("FaceDirty", "face_dirty", None),
    ("Shoes", "shoes", None),
    ("Skirt", "skirt", "skirt-1"),
    ("Shirt", "shirt", "shirt-1"),
    ("DressUnder", "dress_under", None),
    ("Dress", "dress", None),
    ("Coat", "coat", None),
    ("Neck_Lace", "necklace", None),
    ("Earings", "earrings", None),
    ("Eyes", "eyes", "eyes-0"),
    ("Pupil", "pupil", "pupil-0"),
    ("Mouth", "mouth", "mouth-0"),
    ("Mascara", "mascara", None),
    ("Contouring", "contouring", None),
    ("Hair_Top", "hair_top", "hair-1"),
]

LOOKS = [
    ("01_clean", {}),
    ("02_dirty", {"FaceDirty": "dirty-1"}),
    ("03_soot", {"FaceDirty": "dirty-2", "Body": "body2", "Hair_Under": "hair-2", "Hair_Top": "hair-2"}),
    ("04_cream", {"FaceDirty": "face-cream"}),
    ("04_dirty_dark", {"FaceDirty": "dirty-1", "Body": "body3", "Hair_Under": "hair-3", "Hair_Top": "hair-3"}),
    ("05_mascara_blue", {"Mascara": "mascara-3"}),
    ("06_mascara_black", {"Mascara": "mascara-1", "Body": "body3", "Hair_Under": "hair-3", "Hair_Top": "hair-3"}),
    ("07_contour_rose", {"Contouring": "contouring-2"}),
    ("08_contour_bronze", {"Contouring": "contouring-3", "Body": "body2"}),
    ("09_lips_red", {"Mouth": "mouth-1"}),
    ("10_lips_berry", {"Mouth": "mouth-4", "Body": "body3"}),
    ("11_lens_blue", {"Pupil": "pupil-1"}),
    ("12_lens_violet", {"Pupil": "pupil-3"}),
    ("13_lashes_long", {"Eyes": "eyes-1"}),
    ("14_lashes_winged", {"Eyes": "eyes-3"}),
    ("15_all", {"Eyes": "eyes-2", "Pupil": "pupil-2", "Mouth": "mouth-2", "Mascara": "mascara-4",
                "Contouring": "contouring-1"}),
    ("16_all_bronze", {"Eyes": "eyes-3", "Pupil": "pupil-4", "Mouth": "mouth-4", "Mascara": "mascara-2",
                       "Contouring": "contouring-3", "Body": "body2", "Hair_Under": "hair-2", "Hair_Top": "hair-2"}),
]

HEAD = (150, 40, 300, 300)     # the crop around the head, in the 600 x 1200 frame
ZOOM = 1.85                    # the heroine's scale in the make-up step
FACE = (300, 215)              # the middle of her face in her frame


def inner(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    start = text.index(">", text.index("<svg")) + 1
    return text[start:text.rindex("</svg>")]


def layers(content, look, box=None):
    """The heroine's layers in draw order; over a plain wall colour filling box when one is given."""
    parts = ['<rect x="%d" y="%d" width="%d" height="%d" fill="#fbe3ec"/>' % box] if box else []
    for view, folder, start in ORDER:
        skin = look.get(view, start)
        if not skin:
            continue
        path = os.path.join(content, "Art", "Character", folder, skin + ".svg")
        if not os.path.exists(path):
            raise SystemExit("%s: no art for %s" % (path, view))
        parts.append("<g>%s</g>" % inner(path))
    return "\n".join(parts)


def compose(content, look, box, x=0, y=0, scale=2, root=True):
    bx, by, w, h = box
    head = '<svg xmlns="http://www.w3.org/2000/svg" ' if root else '<svg x="%d" y="%d" ' % (x, y)
    return '%swidth="%d" height="%d" viewBox="%d %d %d %d">\n%s\n</svg>' % (
        head, w * scale, h * scale, bx, by, w, h, layers(content, look, box))


def image(content, rel, x, y, scale=1.0):
    """One sprite of the content at (x, y), its top left corner, in screen units."""
    return '<g transform="translate(%s %s) scale(%s)">%s</g>' % (x, y, scale, inner(os.path.join(content, rel + ".svg")))


def stage(content, look):
    fx, fy = 540 - FACE[0] * ZOOM, 700 - FACE[1] * ZOOM
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" width="540" height="960" viewBox="0 0 1080 1920">',
             image(content, "Art/Makeup/backdrop", 0, 0),
             '<g transform="translate(%s %s) scale(%s)">%s</g>' % (fx, fy, ZOOM, layers(content, look)),
             image(content, "Art/Makeup/UI/kit_case", 20, 1260),
             image(content, "Art/Makeup/UI/kit_page", 70, 1380)]
    for i in range(5):
        x = 130 + i * 170
        parts.append(image(content, "Art/Makeup/Tools/lipstick_case", x, 1560))
        parts.append(image(content, "Art/Makeup/Tools/lipstick_up-%d" % (i + 1), x + 10, 1460 if i == 2 else 1500))
    parts += [image(content, "Art/Makeup/UI/shelf", 20, 1140), image(content, "Art/Makeup/Tools/cream", 40, 1020),
              image(content, "Art/Makeup/UI/shelf", 820, 1140), image(content, "Art/Makeup/Tools/sponge", 850, 1040),
              "</svg>"]
    return "\n".join(parts)


def main():
    if len(sys.argv) < 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    content, out = sys.argv[1], sys.argv[2]
    box = (0, 0, 600, 1200) if "--full" in sys.argv[3:] else HEAD
    os.makedirs(out, exist_ok=True)
    pngs = []
    with tempfile.TemporaryDirectory() as tmp:
        for name, look in LOOKS:
            src = os.path.join(tmp, name + ".svg")
            with open(src, "w", encoding="utf-8") as f:
                f.write(compose(content, look, box))
            png = os.path.join(out, name + ".png")
            subprocess.run(["rsvg-convert", "-o", png, src], check=True)
            pngs.append(png)
        # the sheet: four across at half size; an id repeats between looks but always names the
        # same drawing, so it does not matter which copy a reference finds
        cols, w, h = 4, box[2], box[3]
        rows = (len(LOOKS) + cols - 1) // cols
        sheet = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d">' % (cols * w, rows * h)]
        for i, (name, look) in enumerate(LOOKS):
            sheet.append(compose(content, look, box, i % cols * w, i // cols * h, 1, False))
        sheet.append("</svg>")
        src = os.path.join(tmp, "sheet.svg")
        with open(src, "w", encoding="utf-8") as f:
            f.write("\n".join(sheet))
        subprocess.run(["rsvg-convert", "-o", os.path.join(out, "sheet.png"), src], check=True)
        src = os.path.join(tmp, "stage.svg")
        with open(src, "w", encoding="utf-8") as f:
            f.write(stage(content, dict(LOOKS[-2][1], FaceDirty="dirty-1")))
        subprocess.run(["rsvg-convert", "-o", os.path.join(out, "stage.png"), src], check=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
