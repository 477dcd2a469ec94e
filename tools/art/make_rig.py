#!/usr/bin/env python3
"""Writes the character's skeleton assets from the art folders (standard library only).

    tools/art/make_rig.py content

Every view of the character (hair back and front, eyes, dress, coat, ...) is one skeleton with a
single full-frame slot; each worn item is a skin of that skeleton whose attachment is the item's
600 x 1200 layer in content/Art/Character/<folder>/. "Nothing worn" skins ("dress-0", ...) hang
nothing. Rerun it after adding art; the output is sorted, so it only changes when the art does.
"""
import json
import os
import sys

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
}


def skeleton(content, folder, empty):
    art = os.path.join(content, "Art", "Character", folder)
    items = sorted(f[:-4] for f in os.listdir(art) if f.endswith(".svg"))
    skins = {"default": {}}
    if empty:
        skins[empty] = {}
    for item in items:
        image = "Art/Character/%s/%s" % (folder, item)
        skins[item] = {"layer": {"layer": {"image": image, "width": FRAME[0], "height": FRAME[1]}}}
    return {
        "bones": [{"name": "root"}],
        "slots": [{"name": "layer", "bone": "root", "attachment": "layer"}],
        "skins": skins,
    }


def main():
    content = sys.argv[1] if len(sys.argv) > 1 else "content"
    out = os.path.join(content, "Skeleton", "Character")
    os.makedirs(out, exist_ok=True)
    for view, (folder, empty) in sorted(VIEWS.items()):
        with open(os.path.join(out, view + ".skeleton.json"), "w") as f:
            json.dump(skeleton(content, folder, empty), f, indent=2)
            f.write("\n")


if __name__ == "__main__":
    main()
