"""The pieces the content generators build templates from (standard library only): an object, its
rectangle on a canvas, an image and a text label, written as the game's template JSON reads them;
the wardrobe's numbers, an item's record and a heroine's, the colours around the room, and the
writing of a file."""
import json
import os

# Cloth types as the game numbers them.
HAIR, COAT, EARINGS, NECKLACE, DRESS, SKIRT, SHIRT, SHOES = 2, 6, 7, 8, 9, 10, 11, 12
BODY, EYES, PUPIL, MOUTH, CONTOURING = 1, 3, 4, 5, 14
# Lock states.
NONE, UNLOCK, LOCK_COIN, LOCK_REWARD = 0, 1, 2, 3

# The heroine cards of the intro (the first one starts a play scene opened directly).
HEROINES = [("1", "Mia", "hair-1"), ("2", "Zoe", "hair-2"), ("3", "Ava", "hair-3")]

# The wall and the floor around the room.
WALL, FLOOR = "#f1d3e2ff", "#f8e2d2ff"


def cloth(item, kind, lock=NONE, price=100):
    return {"clothId": item, "clothName": item, "clothValue": 1, "clothCoin": price, "clothType": kind, "unlock": lock}


def heroine(skin, name, hair):
    return {"skinId": skin, "characterColorSkin": "", "characterName": name, "clothDatas": [
        cloth(skin, BODY), cloth(hair, HAIR), cloth("eyes-0", EYES), cloth("pupil-0", PUPIL), cloth("mouth-0", MOUTH),
    ], "characterGender": 0}


def write(content, path, value):
    full = os.path.join(content, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        if isinstance(value, str):
            f.write(value)
        else:
            json.dump(value, f, indent=2)
            f.write("\n")




def rect(size=None, pos=None, anchor=None, pivot=None, stretch=False):
    r = {}
    if stretch:
        r["anchorMin"], r["anchorMax"], r["sizeDelta"] = [0, 0], [1, 1], [0, 0]
    if anchor:
        r["anchorMin"] = r["anchorMax"] = anchor
    if pivot:
        r["pivot"] = pivot
    if pos:
        r["anchoredPosition"] = pos
    if size:
        r["sizeDelta"] = size
    return r


def image(sprite, touches=False, color=None):
    c = {"type": "Image"}
    if color:
        c["color"] = color
    if not touches:
        c["receivesTouches"] = False
    if sprite:
        c["sprite"] = sprite
    return c


def text(value, size, color="#6b3b5eff", align=None):
    t = {"type": "Text", "color": color, "text": value, "fontSize": size}
    if align is not None:
        t["align"] = align
    return t


def obj(name, components=(), children=(), **keys):
    o = {"name": name}
    o.update(keys)
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o
