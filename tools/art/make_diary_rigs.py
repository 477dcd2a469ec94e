#!/usr/bin/env python3
"""Writes the skeletons of the diary and the win popup (standard library only).

    tools/art/make_diary_rigs.py content

Units and conventions as in make_play_rigs.py, whose helpers it uses.

Diary (content/Skeleton/Diary/Diary.skeleton.json), origin at the middle of the spine: the cover
  (1040 x 760) under two pages of 470 x 716 at x = -241 and +241. "animation" turns the right page
  over to the left in DIARY_TURN_TIME (the diary waits that long before showing the next spread).
Diary box (content/Skeleton/Diary/DiaryBox.skeleton.json), origin at the middle of a page: "Done"
  stamps a heart on the page's lower right corner and leaves it there; "Newlevel" makes a star
  sparkle by the level number and fade; "Idle" shows neither.
Coin burst (content/Skeleton/Popup/Coin.skeleton.json), origin at the popup's coin: "Begin" throws
  six coins out, "End" gathers them up to the counter (COUNTER_Y above) and lets them vanish.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_play_rigs import BOOK_H, BOOK_W, PAGE_H, PAGE_W, PAGE_X, image, keys, page_turn, r3, write  # noqa: E402

DIARY_TURN_TIME = 0.8
STAMP_AT = (150, -150)
GLOW_AT = (0, 300)
COUNTER_Y = 260


def diary():
    return {
        "bones": [{"name": "root"}, {"name": "turn", "parent": "root"}],
        "slots": [
            {"name": "cover", "bone": "root", "attachment": "cover"},
            {"name": "page_left", "bone": "root", "attachment": "page_left"},
            {"name": "page_right", "bone": "root", "attachment": "page_right"},
            {"name": "turn", "bone": "turn"},
        ],
        "skins": {"default": {
            "cover": {"cover": image("Art/UI/Diary/cover", BOOK_W, BOOK_H)},
            "page_left": {"page_left": image("Art/UI/Diary/page_left", PAGE_W, PAGE_H, x=-PAGE_X)},
            "page_right": {"page_right": image("Art/UI/Diary/page_right", PAGE_W, PAGE_H, x=PAGE_X)},
            "turn": {"page_turn": image("Art/UI/Diary/page_turn", PAGE_W, PAGE_H, x=PAGE_X)},
        }},
        "animations": {
            "Idle": {"duration": 1, "slots": {"turn": {"attachment": [{"time": 0, "name": None}]}}},
            "animation": page_turn(+1, DIARY_TURN_TIME),
        },
    }


def diary_box():
    return {
        "bones": [{"name": "root"}, {"name": "stamp", "parent": "root", "x": STAMP_AT[0], "y": STAMP_AT[1]},
                  {"name": "glow", "parent": "root", "x": GLOW_AT[0], "y": GLOW_AT[1]}],
        "slots": [{"name": "stamp", "bone": "stamp"}, {"name": "glow", "bone": "glow"}],
        "skins": {"default": {
            "stamp": {"stamp": image("Art/UI/Diary/stamp_done", 150, 150)},
            "glow": {"glow": image("Art/UI/Diary/glow", 160, 160)},
        }},
        "animations": {
            "Idle": {"duration": 0.1, "slots": {"stamp": {"attachment": [{"time": 0, "name": None}]},
                                                "glow": {"attachment": [{"time": 0, "name": None}]}}},
            # Pressed down from above, a little past its size, and settled.
            "Done": {
                "bones": {"stamp": {"scale": keys("scale", (0, 2.2, 2.2), (0.25, 0.9, 0.9), (0.4, 1, 1)),
                                    "rotate": keys("rotate", (0, -30), (0.25, -8), (0.4, -12))}},
                "slots": {"stamp": {"attachment": [{"time": 0, "name": "stamp"}],
                                    "alpha": [{"time": 0, "value": 0}, {"time": 0.2, "value": 0.9}]},
                          "glow": {"attachment": [{"time": 0, "name": None}]}},
            },
            "Newlevel": {
                "bones": {"glow": {"scale": keys("scale", (0, 0.2, 0.2), (0.3, 1.3, 1.3), (0.6, 1, 1), (1.0, 0.6, 0.6)),
                                   "rotate": keys("rotate", (0, 0), (1.0, 45))}},
                "slots": {"glow": {"attachment": [{"time": 0, "name": "glow"}, {"time": 1.0, "name": None}],
                                   "alpha": [{"time": 0, "value": 0}, {"time": 0.3, "value": 1}, {"time": 1.0, "value": 0}]},
                          "stamp": {"attachment": [{"time": 0, "name": None}]}},
            },
        },
    }


def coin_burst():
    bones, slots, skin, begin, end = [{"name": "root"}], [], {}, {"bones": {}, "slots": {}}, {"bones": {}, "slots": {}}
    for i in range(6):
        name = "coin%d" % (i + 1)
        angle = math.radians(90 + 60 * i)
        x, y = r3(170 * math.cos(angle)), r3(120 * math.sin(angle))
        bones.append({"name": name, "parent": "root"})
        slots.append({"name": name, "bone": name, "attachment": "coin"})
        skin[name] = {"coin": image("Art/UI/Popup/coin", 70, 70)}
        delay = r3(0.04 * i)
        begin["bones"][name] = {"translate": keys("translate", (0, 0, 0), (delay, 0, 0), (r3(delay + 0.35), x, y)),
                                "scale": keys("scale", (0, 0.3, 0.3), (r3(delay + 0.35), 1, 1))}
        begin["slots"][name] = {"alpha": [{"time": 0, "value": 0}, {"time": r3(delay + 0.1), "value": 1}]}
        end["bones"][name] = {"translate": keys("translate", (0, x, y), (r3(0.3 + delay), 0, COUNTER_Y)),
                              "scale": keys("scale", (0, 1, 1), (r3(0.3 + delay), 0.5, 0.5))}
        end["slots"][name] = {"alpha": [{"time": r3(0.2 + delay), "value": 1}, {"time": r3(0.3 + delay), "value": 0}]}
    return {"bones": bones, "slots": slots, "skins": {"default": skin},
            "animations": {"Begin": begin, "End": end}}


def main():
    content = sys.argv[1] if len(sys.argv) > 1 else "content"
    write(os.path.join(content, "Skeleton", "Diary", "Diary.skeleton.json"), diary())
    write(os.path.join(content, "Skeleton", "Diary", "DiaryBox.skeleton.json"), diary_box())
    write(os.path.join(content, "Skeleton", "Popup", "Coin.skeleton.json"), coin_burst())


if __name__ == "__main__":
    main()
