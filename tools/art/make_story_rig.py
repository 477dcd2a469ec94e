#!/usr/bin/env python3
"""Writes the story stage's skeleton (standard library only).

    tools/art/make_story_rig.py content

content/Skeleton/Story/Story.skeleton.json. Units are the story picture's pixels, y up, with the
origin at the middle of the 1080 x 1920 picture. Nothing shows until an animation plays:
  "Idle"   nothing at all;
  "Step02" a soft burst of sparkles over the upper picture when the scene has changed (1 s);
  "Kiss"   the little hearts (Art/Story/02/hearts, 400 x 300) swell at the origin, rise 260 units
           and fade (1.5 s). Place the view where the kiss happens.
"""
import json
import os
import sys

SPARKLE = "Art/Makeup/UI/sparkle"
HEARTS = "Art/Story/02/hearts"

# (x, y) where each sparkle ends, its start delay and size; spread over the part above the heroine's head
SPARKLES = [(-380, 700, 0.0, 135), (360, 760, 0.08, 105), (-150, 520, 0.16, 165), (220, 470, 0.04, 120),
            (-420, 300, 0.22, 105), (420, 260, 0.12, 150), (0, 820, 0.26, 120), (-250, 100, 0.3, 90),
            (280, 40, 0.2, 105), (40, 380, 0.34, 135)]
STEP02_TIME = 1.0
KISS_TIME = 1.5


def r3(v):
    return round(v, 3)


def image(path, w, h):
    return {"image": path, "width": w, "height": h}


def xy(*frames):
    return [{"time": r3(t), "x": r3(x), "y": r3(y)} for t, x, y in frames]


def values(*frames):
    return [{"time": r3(t), "value": r3(v)} for t, v in frames]


def shown(name, start, end):
    return [{"time": 0, "name": None}, {"time": r3(start), "name": name}, {"time": r3(end), "name": None}]


def story():
    bones, slots, skin = [{"name": "root"}], [], {}
    step_bones, step_slots, hide = {}, {}, {}
    for i, (x, y, delay, size) in enumerate(SPARKLES):
        name = "sparkle%d" % (i + 1)
        # each sparkle twinkles in place: it drifts a little outward while it swells and fades
        bones.append({"name": name, "parent": "root", "x": x, "y": y})
        slots.append({"name": name, "bone": name})
        skin[name] = {"star": image(SPARKLE, size, size)}
        t0, t1, t2 = delay, delay + 0.3, min(STEP02_TIME, delay + 0.66)
        step_bones[name] = {
            "translate": xy((t0, -x * 0.05, -y * 0.05), (t2, 0, 0)),
            "scale": xy((0, 0.1, 0.1), (t0, 0.1, 0.1), (t1, 1.2, 1.2), (t2, 0.5, 0.5)),
            "rotate": [{"time": r3(t0), "angle": 0}, {"time": r3(t2), "angle": 120}],
        }
        step_slots[name] = {"attachment": shown("star", t0, t2),
                            "alpha": values((0, 0), (t0, 0), (t0 + 0.12, 1), (t1, 1), (t2, 0))}
        hide[name] = {"attachment": [{"time": 0, "name": None}]}
    bones.append({"name": "hearts", "parent": "root"})
    slots.append({"name": "hearts", "bone": "hearts"})
    skin["hearts"] = {"hearts": image(HEARTS, 400, 300)}
    hide["hearts"] = {"attachment": [{"time": 0, "name": None}]}

    kiss = {
        "bones": {"hearts": {
            "translate": xy((0, 0, -40), (0.4, 0, 40), (KISS_TIME, 0, 260)),
            "scale": xy((0, 0.3, 0.3), (0.3, 1.1, 1.1), (0.45, 0.95, 0.95), (0.6, 1, 1), (KISS_TIME, 1.15, 1.15)),
        }},
        "slots": {"hearts": {"attachment": shown("hearts", 0, KISS_TIME),
                             "alpha": values((0, 0), (0.2, 1), (0.9, 1), (KISS_TIME, 0))}},
    }
    step_slots["hearts"] = hide["hearts"]
    for name, keys in hide.items():
        if name != "hearts":
            kiss["slots"][name] = keys
    return {
        "bones": bones,
        "slots": slots,
        "skins": {"default": skin},
        "animations": {
            "Idle": {"duration": 1, "slots": hide},
            "Step02": {"duration": STEP02_TIME, "bones": step_bones, "slots": step_slots},
            "Kiss": dict(kiss, duration=KISS_TIME),
        },
    }


def main():
    content = sys.argv[1] if len(sys.argv) > 1 else "content"
    path = os.path.join(content, "Skeleton", "Story", "Story.skeleton.json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(story(), f, indent=2)
        f.write("\n")


if __name__ == "__main__":
    main()
