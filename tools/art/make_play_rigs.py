#!/usr/bin/env python3
"""Writes the skeletons of the play screen: the open book and the carrying hand (standard library only).

    tools/art/make_play_rigs.py content

Skeleton units are the art's pixels, y up, rotations in degrees counter-clockwise.

Book (content/Skeleton/Book/Book.skeleton.json), origin at the middle of the spine:
  the cover (1040 x 760) lies under two pages of 470 x 716 centred at x = -241 and x = +241. On each
  page the caption band is 400 x 52 centred 322 above the origin, and the 2 x 3 grid of 210 cells
  spans y +288..-342 (row centres +183, -27, -237) and the page's centre x +-105.
  The turning page hangs on the "turn" bone at the spine: flipping that bone's x scale from 1 to -1
  carries it from the right page over to the left one.

Hand (content/Skeleton/Hand/Hand.skeleton.json), origin where the palm holds an item; the fingers
  reach up to about y +130, the sleeve runs down to y -310 (off the bottom of the screen in play).
  "Slide" presses the finger down and holds it for a 0.5 s drag (the caller moves the hand); "Tap" is
  one 0.6 s tap that ends where it starts, for looping.

Make-up kit (content/Skeleton/Makeup/MakeupKit.skeleton.json), origin at the middle of the case
  (1040 x 640); the page (940 x 440) lies in its tray centred KIT_PAGE_Y below it, and the tools of a
  kit page are placed over it. "First_page" opens the kit, "Mid_page" turns to the next page (the
  right half over to the left), "Mid_page1" back, "Idle2" holds it still. The make-up display
  waits 0.333 s after starting a turn before it plays "Idle2", so a turn lasts KIT_TURN_TIME.

Sparkles (content/Skeleton/Makeup/Sparkle.skeleton.json): the burst a view plays when it takes a
  new look ("animation", 0.5 s, the time the slot keeps it shown), six stars flying out from the
  origin over about 130 units, sized for the heroine's face.

Hint hand (content/Animator/HintHand.animator.json): the states the tutorial hand plays over the
  pointing hand of Art/UI/Gameplay/hint_hand. The animator poses its own object, so it goes on the
  hand's picture, a child of the node that is moved from point to point; its positions are offsets
  from that node, units as the screen's.
"""
import json
import math
import os
import sys

BOOK_W, BOOK_H = 1040, 760
PAGE_W, PAGE_H = 470, 716
PAGE_X = 241          # page centres at -PAGE_X and +PAGE_X
TURN_TIME = 0.6       # one page turn
TURN_STEP = 0.05      # key spacing of the turn, so the flip follows a turning angle, not a straight line


def r3(v):
    return round(v, 3)


def image(path, w, h, x=0, y=0, rotation=0):
    a = {"image": path}
    if x:
        a["x"] = x
    if y:
        a["y"] = y
    if rotation:
        a["rotation"] = rotation
    a["width"], a["height"] = w, h
    return a


def page_turn(direction, duration=TURN_TIME):
    """direction +1: right page over to the left; -1: left page over to the right."""
    scale, translate, alpha = [], [], []
    steps = round(duration / TURN_STEP)
    for i in range(steps + 1):
        t = r3(i * TURN_STEP)
        u = (1 - math.cos(math.pi * i / steps)) / 2   # eased progress of the turn, 0..1
        angle = math.pi * u                            # the page's angle off the book, 0..pi
        lift = math.sin(angle)                         # 1 when the page stands up
        # Never quite zero wide, so the standing page stays a thin sliver rather than vanishing.
        sx = math.cos(angle)
        if abs(sx) < 0.02:
            sx = 0.02 if direction > 0 else -0.02
        scale.append({"time": t, "x": r3(sx * direction), "y": r3(1 + 0.06 * lift)})
        translate.append({"time": t, "x": 0, "y": r3(10 * lift)})
        alpha.append({"time": t, "value": r3(1 - 0.15 * lift)})
    return {
        "bones": {"turn": {"scale": scale, "translate": translate}},
        "slots": {"turn": {"attachment": [{"time": 0, "name": "page_turn"}, {"time": r3(duration), "name": None}],
                           "alpha": alpha}},
    }


def book():
    return {
        "bones": [
            {"name": "root"},
            {"name": "turn", "parent": "root"},
        ],
        "slots": [
            {"name": "cover", "bone": "root", "attachment": "cover"},
            {"name": "page_left", "bone": "root", "attachment": "page_left"},
            {"name": "page_right", "bone": "root", "attachment": "page_right"},
            {"name": "turn", "bone": "turn"},
        ],
        "skins": {
            "default": {
                "cover": {"cover": image("Art/Book/cover", BOOK_W, BOOK_H)},
                "page_left": {"page_left": image("Art/Book/page_left", PAGE_W, PAGE_H, x=-PAGE_X)},
                "page_right": {"page_right": image("Art/Book/page_right", PAGE_W, PAGE_H, x=PAGE_X)},
                "turn": {"page_turn": image("Art/Book/page_turn", PAGE_W, PAGE_H, x=PAGE_X)},
            }
        },
        "animations": {
            "Idle": {"duration": 1, "slots": {"turn": {"attachment": [{"time": 0, "name": None}]}}},
            "Mid_page": page_turn(+1),
            "Mid_page1": page_turn(-1),
        },
    }


KIT_W, KIT_H = 1040, 640
KIT_PAGE_W, KIT_PAGE_H = 940, 440
KIT_PAGE_Y = -20
KIT_TURN_TIME = 0.3


def kit():
    half = KIT_PAGE_W // 2
    return {
        "bones": [
            {"name": "root"},
            {"name": "turn", "parent": "root", "y": KIT_PAGE_Y},
        ],
        "slots": [
            {"name": "case", "bone": "root", "attachment": "case"},
            {"name": "page", "bone": "root", "attachment": "page"},
            {"name": "turn", "bone": "turn"},
        ],
        "skins": {
            "default": {
                "case": {"case": image("Art/Makeup/UI/kit_case", KIT_W, KIT_H)},
                "page": {"page": image("Art/Makeup/UI/kit_page", KIT_PAGE_W, KIT_PAGE_H, y=KIT_PAGE_Y)},
                "turn": {"page_turn": image("Art/Makeup/UI/kit_page_turn", half, KIT_PAGE_H, x=half // 2)},
            }
        },
        "animations": {
            "Idle2": {"duration": 1, "slots": {"turn": {"attachment": [{"time": 0, "name": None}]}}},
            # the case springs open and the page fades in under it
            "First_page": {
                "bones": {"root": {"scale": keys("scale", (0, 0.92, 0.92), (0.18, 1.04, 1.04), (0.3, 1, 1))}},
                "slots": {"page": {"alpha": [{"time": 0, "value": 0}, {"time": 0.3, "value": 1}]},
                          "turn": {"attachment": [{"time": 0, "name": None}]}},
            },
            "Mid_page": page_turn(+1, KIT_TURN_TIME),
            "Mid_page1": page_turn(-1, KIT_TURN_TIME),
        },
    }


SPARKLES = [(-110, 60, 0), (95, 80, 0.05), (-70, -70, 0.1), (120, -30, 0.03), (10, 125, 0.08), (-5, -115, 0.12)]


def sparkle():
    bones, slots, skin, bone_keys, slot_keys = [{"name": "root"}], [], {}, {}, {}
    for i, (x, y, delay) in enumerate(SPARKLES):
        name = "star%d" % (i + 1)
        bones.append({"name": name, "parent": "root"})
        slots.append({"name": name, "bone": name, "attachment": "star"})
        size = 64 if i % 2 == 0 else 44
        skin[name] = {"star": image("Art/Makeup/UI/sparkle", size, size)}
        t0, t1, t2 = r3(delay), r3(delay + 0.2), 0.5
        bone_keys[name] = {
            "translate": keys("translate", (t0, 0, 0), (t1, r3(x * 0.8), r3(y * 0.8)), (t2, x, y)),
            "scale": keys("scale", (t0, 0.2, 0.2), (t1, 1.2, 1.2), (t2, 0.4, 0.4)),
            "rotate": keys("rotate", (t0, 0), (t2, 90)),
        }
        slot_keys[name] = {"alpha": [{"time": 0, "value": 0}, {"time": t0, "value": 1}, {"time": t1, "value": 1},
                                     {"time": t2, "value": 0}]}
    return {"bones": bones, "slots": slots, "skins": {"default": skin},
            "animations": {"animation": {"bones": bone_keys, "slots": slot_keys}}}


THUMB_OPEN = 38       # the thumb's setup angle, held out to the side
THUMB_CLOSE = -96     # added to it when the hand grips: the thumb folds across the palm
FINGERS_Y = 58        # the fingers' bone: the line where they leave the palm


def keys(kind, *frames):
    """frames: (time, value...) tuples for translate / scale (x, y), rotate (angle), alpha (value)."""
    out = []
    for f in frames:
        if kind in ("translate", "scale"):
            out.append({"time": f[0], "x": f[1], "y": f[2]})
        elif kind == "rotate":
            out.append({"time": f[0], "angle": f[1]})
        else:
            out.append({"time": f[0], "name": f[1]})
    return out


def hand():
    bob = []
    for i in range(9):   # a one-second sine bob, 4 units up and back
        t = i / 8
        bob.append((r3(t), 0, r3(2 - 2 * math.cos(2 * math.pi * t))))
    return {
        "bones": [
            {"name": "root"},
            {"name": "hand", "parent": "root"},
            {"name": "thumb", "parent": "hand", "x": -66, "y": -40, "rotation": THUMB_OPEN},
            {"name": "fingers", "parent": "hand", "y": FINGERS_Y},
        ],
        "slots": [
            {"name": "palm", "bone": "hand", "attachment": "palm"},
            {"name": "cuff", "bone": "hand", "attachment": "cuff"},
            {"name": "thumb", "bone": "thumb", "attachment": "thumb"},
            {"name": "fingers", "bone": "fingers", "attachment": "fingers_open"},
        ],
        "skins": {
            "default": {
                "palm": {"palm": image("Art/Hand/palm", 200, 290, y=-55)},
                "cuff": {"cuff": image("Art/Hand/cuff", 240, 170, y=-225)},
                "thumb": {"thumb": image("Art/Hand/thumb", 80, 130, y=50)},
                "fingers": {
                    "fingers_open": image("Art/Hand/fingers_open", 210, 150, y=55 - FINGERS_Y),
                    "fingers_closed": image("Art/Hand/fingers_closed", 190, 100, y=40 - FINGERS_Y),
                },
            }
        },
        "animations": {
            "Idle": {"duration": 1, "slots": {"fingers": {"attachment": keys("attachment", (0, "fingers_open"))}}},
            "Pick": {
                "bones": {
                    "hand": {"translate": keys("translate", (0, 0, 0), (0.16, 0, -14), (0.33, 0, 0)),
                             "scale": keys("scale", (0, 1, 1), (0.16, 1.02, 0.98), (0.33, 1, 1))},
                    "thumb": {"rotate": keys("rotate", (0, 0), (0.1, 8), (0.24, THUMB_CLOSE), (0.33, THUMB_CLOSE))},
                    "fingers": {"scale": keys("scale", (0, 1, 1), (0.09, 1.05, 1.08), (0.17, 1, 1),
                                              (0.18, 0.94, 0.9), (0.26, 1, 1))},
                },
                "slots": {"fingers": {"attachment": keys("attachment", (0, "fingers_open"), (0.18, "fingers_closed"))}},
            },
            "Hold": {
                "bones": {
                    "hand": {"translate": keys("translate", *bob),
                             "rotate": keys("rotate", (0, 0), (0.25, 1), (0.75, -1), (1, 0))},
                    "thumb": {"rotate": keys("rotate", (0, THUMB_CLOSE))},
                },
                "slots": {"fingers": {"attachment": keys("attachment", (0, "fingers_closed"))}},
            },
            # pressed down on the first frame and held there while the hand is carried to the right;
            # the lean trails the move, so it reads as a finger dragging on the glass
            "Slide": {
                "bones": {
                    "hand": {"translate": keys("translate", (0, 0, 0), (0.08, 0, -12), (0.42, 6, -12), (0.5, 6, -6)),
                             "rotate": keys("rotate", (0, 0), (0.1, 0), (0.2, 6), (0.42, 6), (0.5, 2)),
                             "scale": keys("scale", (0, 1, 1), (0.08, 0.95, 0.95), (0.42, 0.95, 0.95),
                                           (0.5, 0.98, 0.98))},
                    "fingers": {"scale": keys("scale", (0, 1, 1), (0.08, 1, 0.92), (0.42, 1, 0.92), (0.5, 1, 1))},
                },
                "slots": {"fingers": {"attachment": keys("attachment", (0, "fingers_open"))}},
            },
            # one tap: a quick press and a rest, ending on the pose it starts with so it loops cleanly
            "Tap": {
                "duration": 0.6,
                "bones": {
                    "hand": {"translate": keys("translate", (0, 0, 0), (0.12, 0, -16), (0.2, 0, -16), (0.34, 0, 3),
                                               (0.45, 0, 0)),
                             "scale": keys("scale", (0, 1, 1), (0.12, 0.9, 0.9), (0.2, 0.9, 0.9), (0.34, 1.02, 1.02),
                                           (0.45, 1, 1))},
                    "fingers": {"scale": keys("scale", (0, 1, 1), (0.12, 1, 0.9), (0.2, 1, 0.9), (0.34, 1, 1))},
                },
                "slots": {"fingers": {"attachment": keys("attachment", (0, "fingers_open"))}},
            },
            "Drop": {
                "bones": {
                    "hand": {"translate": keys("translate", (0, 0, 0), (0.2, 0, 16), (0.33, 0, 14))},
                    "thumb": {"rotate": keys("rotate", (0, THUMB_CLOSE), (0.14, 6), (0.26, 0))},
                    "fingers": {"scale": keys("scale", (0, 1, 1), (0.1, 1.05, 1.08), (0.22, 1, 1))},
                },
                "slots": {"fingers": {"attachment": keys("attachment", (0, "fingers_closed"), (0.1, "fingers_open"))}},
            },
        },
    }


def track(*frames):
    """(time, value) keys; a value is a number or an (x, y, z) triple."""
    return [{"time": t, "value": list(v) if isinstance(v, tuple) else v} for t, v in frames]


def hint_hand():
    still = (0, 0, 0)
    one = (1, 1, 1)
    return {
        "default": "Hands_Idle",
        "states": [
            {"name": "Hands_Idle", "duration": 1, "loop": True,
             "tracks": {"localPosition": track((0, still), (0.5, (0, 6, 0)), (1, still)),
                        "localScale": track((0, one)), "localRotation": track((0, still))}},
            {"name": "Hands_Idle_finger", "duration": 1.2, "loop": True,
             "tracks": {"localPosition": track((0, still)), "localScale": track((0, one)),
                        "localRotation": track((0, still), (0.3, (0, 0, 6)), (0.8, (0, 0, -4)), (1.2, still))}},
            # a tap, then a rest before the next one
            {"name": "Hands_Click", "duration": 1, "loop": True,
             "tracks": {"localPosition": track((0, still), (0.15, (0, -8, 0)), (0.3, still)),
                        "localScale": track((0, one), (0.15, (0.85, 0.85, 1)), (0.3, one)),
                        "localRotation": track((0, still))}},
            {"name": "Hands_Pick_object", "next": "Hands_Hold_object",
             "tracks": {"localPosition": track((0, still), (0.16, (0, -14, 0)), (0.333, still)),
                        "localScale": track((0, one), (0.16, (1.02, 0.95, 1)), (0.333, one)),
                        "localRotation": track((0, still))}},
            {"name": "Hands_Hold_object", "duration": 1, "loop": True,
             "tracks": {"localPosition": track((0, still), (0.5, (0, 4, 0)), (1, still)),
                        "localScale": track((0, one)),
                        "localRotation": track((0, still), (0.25, (0, 0, 1)), (0.75, (0, 0, -1)), (1, still))}},
            {"name": "Hands_Drop_object", "next": "Hands_Idle",
             "tracks": {"localPosition": track((0, still), (0.2, (0, 16, 0)), (0.333, still)),
                        "localScale": track((0, one)), "localRotation": track((0, still))}},
        ],
    }


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=2)
        f.write("\n")


def main():
    content = sys.argv[1] if len(sys.argv) > 1 else "content"
    write(os.path.join(content, "Skeleton", "Book", "Book.skeleton.json"), book())
    write(os.path.join(content, "Skeleton", "Hand", "Hand.skeleton.json"), hand())
    write(os.path.join(content, "Skeleton", "Makeup", "MakeupKit.skeleton.json"), kit())
    write(os.path.join(content, "Skeleton", "Makeup", "Sparkle.skeleton.json"), sparkle())
    write(os.path.join(content, "Animator", "HintHand.animator.json"), hint_hand())


if __name__ == "__main__":
    main()
