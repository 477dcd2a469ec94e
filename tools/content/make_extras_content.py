#!/usr/bin/env python3
"""The diary screen's extras: the daily gift (its button and popup) and the toast line.

make_diary_content.py adds what extras() returns to the interface root ("HUD/UIRoot/Screen") and
gift_button() to the diary screen's extras group, shown and hidden with the diary's buttons.
"""

from builders import UI_LINES, image, obj, rect, said, text

INK = "#6b3b5eff"
LABEL = "#4a1d3cff"  # on the light buttons and the popups' titles
TOUCH = 136  # 126 reference pixels (48 dp) in the interface's units
SCREEN = "HUD/UIRoot/Screen/"


def _button(name, sprite, size, pos, label=None, label_size=44, anchor=(0.5, 0.5), **keys):
    # A label that is a key of the interface's lines follows the chosen language.
    shown = said(label, label_size, LABEL) if label in UI_LINES else [text(label, label_size, LABEL)]
    children = [obj("Label", shown,
                    rect=rect([size[0] - 40, size[1] - 30], [0, 6]))] if label else []
    size = [max(size[0], TOUCH), max(size[1], TOUCH)]
    return obj(name, [dict(image(sprite, True), preserveAspect=True), {"type": "UIButton"}], children,
               rect=rect(size, pos, list(anchor)), **keys)


def gift_button():
    """The diary screen's gift button, marked while a gift is due."""
    button = _button("Gift", "Art/UI/Popup/button_claim", [300, 130], [-380, -220], "gift_button", 40, (0.5, 1))
    # On the pill's top right corner (its art is 300 x 103 in the button), half over its edge.
    button["children"].append(obj("Due", [dict(image("Art/UI/Popup/badge_due", False), preserveAspect=True)],
                                  rect=rect([56, 56], [132, 40], [0.5, 0.5]), active=False))
    return button


def diary_camera_button():
    """The diary screen's camera, shown while the spread holds a won level's picture."""
    return obj("DiaryCamera", [dict(image("Art/UI/Gameplay/camera_button", True), preserveAspect=True), {"type": "UIButton"}],
               rect=rect([150, 150], [410, -400], [0.5, 1]), active=False)


def closet_button():
    """The diary screen's closet button, across from the gift."""
    return _button("Closet", "Art/UI/Popup/button_link", [300, 130], [380, -220], "closet", 40, (0.5, 1))


def closet_popup(extras_path):
    """The closet: a page of cloth types at a time, built by the Closet component under Rows."""
    at = SCREEN + "Closet/Panel/"
    card = obj("Card", [image("Art/UI/Popup/panel")], [
        obj("Title", said("closet", 60, LABEL), rect=rect([600, 96], [0, 660])),
        obj("Rows", rect=rect([920, 1120], [0, -40])),
        _button("Prev", "Art/UI/Popup/button_link", [180, 130], [-300, -620], "<", 56),
        obj("Page", [text("1 / 1", 40, INK)], rect=rect([300, 70], [0, -620])),
        _button("Next", "Art/UI/Popup/button_link", [180, 130], [300, -620], ">", 56),
        _button("Close", "Art/UI/Popup/close", [130, 130], [440, 680]),
    ], rect=rect([1000, 1460]))
    return obj("Closet", [{
        "type": "Closet", "container": at[:-1], "rows": at + "Card/Rows", "pageText": at + "Card/Page#Text",
        "prevBtn": at + "Card/Prev#UIButton", "nextBtn": at + "Card/Next#UIButton",
        "openBtns": [extras_path + "/Closet#UIButton"],
        "closeBtns": [at + "Card/Close#UIButton", at + "Dim#UIButton"],
    }], [
        obj("Panel", [], [obj("Dim", [image(None, True, "#3b1f3399"), {"type": "UIButton", "isFxz": False}],
                              rect=rect([6000, 6000])), card], rect=rect([1000, 1460], [0, 0]), active=False),
    ], rect=rect(stretch=True))


def gift_popup(extras_path):
    at = SCREEN + "DailyGift/Panel/"
    card = obj("Card", [image("Art/UI/Popup/panel")], [
        obj("Title", said("gift_title", 60, LABEL), rect=rect([600, 96], [0, 380])),
        obj("Coin", [image("Art/UI/Popup/coin")], rect=rect([180, 180], [0, 170])),
        obj("Day", [text("Day 1 of 7", 52, INK)], rect=rect([700, 80], [0, 10])),
        obj("Reward", [text("+20 coins", 44, INK)], rect=rect([700, 70], [0, -80])),
        _button("Claim", "Art/UI/Popup/button_claim", [380, 130], [0, -270], "gift_claim", 48),
        _button("Close", "Art/UI/Popup/close", [130, 130], [370, 390]),
    ], rect=rect([860, 900]))
    return obj("DailyGift", [{
        "type": "DailyGiftPopUp", "container": at[:-1], "giftBtn": extras_path + "/Gift#UIButton",
        "claimBtn": at + "Card/Claim#UIButton", "dueMark": extras_path + "/Gift/Due",
        "closeBtns": [at + "Card/Close#UIButton", at + "Dim#UIButton"],
        "dayText": at + "Card/Day#Text", "rewardText": at + "Card/Reward#Text",
    }], [
        obj("Panel", [], [obj("Dim", [image(None, True, "#3b1f3399"), {"type": "UIButton", "isFxz": False}],
                              rect=rect([6000, 6000])), card], rect=rect([860, 900], [0, 60]), active=False),
    ], rect=rect(stretch=True))


def toast():
    at = SCREEN + "Toast/"
    return obj("Toast", [{"type": "Toast", "container": at + "Box", "label": at + "Box/Line#Text"}], [
        obj("Box", [image(None, False, "#3b1f33e6")], [
            obj("Line", [text("", 36, "#ffffffff")], rect=rect([940, 100])),
        ], rect=rect([980, 130], [0, 260], [0.5, 0])),
    ], rect=rect(stretch=True))


def extras(extras_path):
    """What goes under the interface root, over everything else there: the gift popup, the toast,
    and what grows the labels while the larger-text switch is on."""
    return [gift_popup(extras_path), closet_popup(extras_path), toast(), obj("TextSize", [{"type": "TextSize"}])]


def frame_pieces():
    """The photo's small frame: a white mat reaching past every edge of the interface (a screen of
    another shape shows more around it), a thin pink line on it, a wider band at the foot for the
    level's line."""
    far = 3000
    mat, line = "#ffffffff", "#e46c9fff"
    sides = [  # name, anchor, pivot, size, inset
        ("Left", [0, 0.5], [1, 0.5], [far, 2 * far], [44, 0]),
        ("Right", [1, 0.5], [0, 0.5], [far, 2 * far], [-44, 0]),
        ("Top", [0.5, 1], [0.5, 0], [2 * far, far], [0, -44]),
        ("Foot", [0.5, 0], [0.5, 1], [2 * far, far], [0, 236]),
    ]
    pieces = [obj("Mat" + n, [image(None, False, mat)], rect=rect(size, at, anchor, pivot)) for n, anchor, pivot, size, at
              in sides]
    # On the mat, just outside the opening: 30 in from the sides and the top, 220 up from the foot.
    lines = [
        ("Left", [0, 0], [0, 1], [0, 0.5], [30, 95], [6, -250]),
        ("Right", [1, 0], [1, 1], [1, 0.5], [-30, 95], [6, -250]),
        ("Top", [0, 1], [1, 1], [0.5, 1], [0, -30], [-54, 6]),
        ("Foot", [0, 0], [1, 0], [0.5, 1], [0, 226], [-54, 6]),
    ]
    for n, lo, hi, pivot, at, size in lines:
        r = {"anchorMin": lo, "anchorMax": hi, "pivot": pivot, "anchoredPosition": at, "sizeDelta": size}
        pieces.append(obj("Line" + n, [image(None, False, line)], rect=r))
    return pieces


def camera(next_button_pos):
    """The camera: its button (above the dressing display's next button, also shown on the story's
    last picture), the photo's frame with the level's line, and the flash. Last under the interface
    root, so the flash is over everything."""
    at = "HUD/UIRoot/Camera/"
    x, y = next_button_pos
    return obj("Camera", [{
        "type": "PhotoCamera", "cameraBtn": at + "Button#UIButton", "frame": at + "Frame",
        "frameLine": at + "Frame/Line#Text", "flash": at + "Flash#Image",
        "diaryBtn": SCREEN + "DiaryExtras/DiaryCamera#UIButton",
        "hideInPhoto": ["HUD/UIRoot/GamePlay", SCREEN + "Toast", SCREEN + "DiaryExtras", SCREEN + "DiaryNext",
                        SCREEN + "DiarySettings", SCREEN + "DiaryCoins"],
    }], [
        obj("Frame", children=frame_pieces() + [
            obj("Line", [text("", 44, INK)], rect=rect([980, 120], [0, 94], [0.5, 0])),
        ], rect=rect(stretch=True), active=False),
        obj("Button", [image("Art/UI/Gameplay/camera_button", True), {"type": "UIButton"}],
            rect=rect([150, 150], [x, y + 180], [0.5, 0.5]), active=False),
        obj("Flash", [image(None, False, "#ffffffff")], rect=rect([6000, 6000]), active=False),
    ], rect=rect(stretch=True))
