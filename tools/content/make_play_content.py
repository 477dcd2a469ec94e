#!/usr/bin/env python3
"""Writes the play scene's templates from one table of the wardrobe (standard library only).

    tools/content/make_play_content.py content

It writes the dressing stage with the character's seventeen views, the cloth book, one template per
book page (a grid of cells, each holding one item with its lock), the level templates and the level
catalogue, and the "MainGame" scene. The pages and their items are listed in PAGES below; edit
them there and rerun, the output is stable.

Layout: the play scene is a world canvas of 1080 x 1920 units with its origin at the lower left,
seen by a camera at its centre; the heads-up display is an overlay canvas of the same size.
"""
import sys

import make_boot_content as boot
import make_diary_content
# The other generators take these from here too.
from builders import (  # noqa: F401
    BODY, CONTOURING, COAT, DRESS, EARINGS, EYES, FLOOR, HAIR, HEROINES, LOCK_COIN, LOCK_REWARD, MOUTH,
    NECKLACE, NONE, PUPIL, SHIRT, SHOES, SKIRT, UNLOCK, WALL, cloth, heroine, image, obj, rect, said, text, ui_table, write)
from make_story_content import ENCORE, ENCORE_LEVELS, relinked, story_stage, story_steps

# Page themes.
CASUAL, CLEANING, UNIFORM, PARTY, MODEL, COSPLAY, SPECIAL_DAY, PIJAMA, STYLIZED, BIKINI = range(10)

ICON_FOLDER = {
    HAIR: "02.hair", EARINGS: "07.earrings", NECKLACE: "08.necklace", DRESS: "09.dress",
    SHOES: "10.shoes", SHIRT: "11.shirt", SKIRT: "12.skirt", COAT: "14.coat",
}

# page name -> (theme, [(item, type, lock, price)]). Each page fills its six cells and keeps one item
# for a rewarded ad; the pages a player first meets in later levels ask more coins, so the coins of
# later wins stay worth having (taking every plain reward buys about half of what is priced by the
# last level). Items "-4" and up are colour variants of the first drawings (tools/art/make_variants.py).
PAGES = {
    "Page_Casual": (CASUAL, [
        ("shirt-1", SHIRT, UNLOCK, 0), ("skirt-1", SKIRT, UNLOCK, 0), ("shoes-1", SHOES, UNLOCK, 0),
        ("hair-2", HAIR, UNLOCK, 0), ("necklace-1", NECKLACE, LOCK_COIN, 50), ("earrings-1", EARINGS, LOCK_REWARD, 150)]),
    "Page_Party": (PARTY, [
        ("dress-1", DRESS, UNLOCK, 0), ("dress-2", DRESS, LOCK_COIN, 100), ("shoes-2", SHOES, UNLOCK, 0),
        ("necklace-2", NECKLACE, UNLOCK, 0), ("earrings-2", EARINGS, LOCK_REWARD, 150), ("hair-3", HAIR, UNLOCK, 0)]),
    "Page_Uniform": (UNIFORM, [
        ("shirt-2", SHIRT, UNLOCK, 0), ("skirt-2", SKIRT, UNLOCK, 0), ("coat-1", COAT, UNLOCK, 0),
        ("shoes-3", SHOES, LOCK_COIN, 80), ("hair-1", HAIR, UNLOCK, 0), ("coat-2", COAT, LOCK_REWARD, 150)]),
    "Page_Model": (MODEL, [
        ("dress-3", DRESS, UNLOCK, 0), ("dress-4", DRESS, LOCK_REWARD, 200), ("coat-3", COAT, UNLOCK, 0),
        ("shirt-3", SHIRT, UNLOCK, 0), ("skirt-3", SKIRT, LOCK_COIN, 120), ("shoes-4", SHOES, UNLOCK, 0)]),
    "Page_Stylized": (STYLIZED, [
        ("necklace-3", NECKLACE, UNLOCK, 0), ("earrings-3", EARINGS, UNLOCK, 0), ("hair-6", HAIR, UNLOCK, 0),
        ("shoes-8", SHOES, LOCK_COIN, 140), ("dress-6", DRESS, LOCK_COIN, 150), ("coat-5", COAT, LOCK_REWARD, 200)]),
    "Page_Bikini": (BIKINI, [
        ("shirt-5", SHIRT, UNLOCK, 0), ("skirt-5", SKIRT, UNLOCK, 0), ("hair-7", HAIR, UNLOCK, 0),
        ("shoes-6", SHOES, LOCK_COIN, 150), ("necklace-5", NECKLACE, LOCK_COIN, 170), ("earrings-5", EARINGS, LOCK_REWARD, 250)]),
    "Page_Cosplay": (COSPLAY, [
        ("hair-5", HAIR, UNLOCK, 0), ("dress-7", DRESS, UNLOCK, 0), ("coat-6", COAT, UNLOCK, 0),
        ("skirt-6", SKIRT, LOCK_COIN, 170), ("shoes-7", SHOES, LOCK_COIN, 190), ("earrings-6", EARINGS, LOCK_REWARD, 250)]),
    "Page_Pijama": (PIJAMA, [
        ("shirt-4", SHIRT, UNLOCK, 0), ("skirt-7", SKIRT, UNLOCK, 0), ("hair-8", HAIR, UNLOCK, 0),
        ("necklace-6", NECKLACE, LOCK_COIN, 190), ("coat-7", COAT, LOCK_COIN, 200), ("dress-8", DRESS, LOCK_REWARD, 300)]),
    "Page_SpecialDay": (SPECIAL_DAY, [
        ("dress-5", DRESS, UNLOCK, 0), ("hair-4", HAIR, UNLOCK, 0), ("earrings-4", EARINGS, UNLOCK, 0),
        ("necklace-4", NECKLACE, LOCK_COIN, 210), ("dress-9", DRESS, LOCK_COIN, 220), ("shoes-5", SHOES, LOCK_REWARD, 300)]),
    "Page_Cleaning": (CLEANING, [
        ("shirt-6", SHIRT, UNLOCK, 0), ("skirt-4", SKIRT, UNLOCK, 0), ("coat-4", COAT, UNLOCK, 0),
        ("earrings-7", EARINGS, LOCK_COIN, 220), ("shirt-7", SHIRT, LOCK_COIN, 240), ("necklace-7", NECKLACE, LOCK_REWARD, 300)]),
}

# (id, pages: the first two open the book, and the book turns two at a time, so a level has an even
# number of them). A level's texts (its reminder, story and diary lines)
# live in its table, content/Localization/en/story<id>.po, which authors and translators edit by hand.
LEVELS = [
    ("01", ["Page_Casual", "Page_Party", "Page_Uniform", "Page_Model"]),
    ("02", ["Page_Party", "Page_Model", "Page_Casual", "Page_Stylized"]),
    ("03", ["Page_Model", "Page_Party", "Page_Stylized", "Page_Casual"]),
    ("04", ["Page_Party", "Page_Stylized", "Page_Model", "Page_Casual"]),
    ("05", ["Page_Party", "Page_Model", "Page_Stylized", "Page_Uniform"]),
    # Starts with the partner pick; its template is make_boot_content.py's.
    ("06", ["Page_Uniform", "Page_Casual", "Page_Model", "Page_Party"]),
    ("07", ["Page_Bikini", "Page_Casual", "Page_Party", "Page_Stylized"]),
    ("08", ["Page_Cosplay", "Page_Model", "Page_Stylized", "Page_Party"]),
    ("09", ["Page_Pijama", "Page_Casual", "Page_Bikini", "Page_Uniform"]),
    ("10", ["Page_SpecialDay", "Page_Party", "Page_Model", "Page_Cosplay"]),
    ("11", ["Page_Cleaning", "Page_Casual", "Page_Uniform", "Page_Pijama"]),
    ("12", ["Page_Stylized", "Page_SpecialDay", "Page_Model", "Page_Cosplay", "Page_Bikini", "Page_Pijama"]),
]
# Levels whose dressing is followed by the make-up step (its stage: tools/content/make_makeup_content.py).
MAKEUP_LEVELS = {"03", "07", "08", "12"}

# The character's views, back to front: field, skeleton, starting skin, cloth type taking drops
# (None: a plain view), in the dressing progress, in the make-up slots.
VIEWS = [
    ("slot_Hair_Under", "Hair_Under", "hair-1", HAIR, True, False),
    ("slot_CoatUnder", "CoatUnder", "coat-0", None, False, False),
    ("Body", None, None, None, False, False),
    # The make-up views show nothing while dressing; they carry their skeletons because the make-up
    # step's character takes each view's skeleton from this one.
    ("face_Dirty", "FaceDirty", "dirty-0", None, False, False),
    ("slot_Shoes", "Shoes", "shoes-0", SHOES, True, False),
    ("slot_Skirt", "Skirt", "skirt-0", SKIRT, True, False),
    ("slot_Shirt", "Shirt", "shirt-0", SHIRT, True, False),
    ("slot_DressUnder", "DressUnder", "dress-0", None, False, False),
    ("slot_Dress", "Dress", "dress-0", DRESS, True, False),
    ("slot_Coat", "Coat", "coat-0", COAT, True, False),
    ("slot_Neck_Lace", "Neck_Lace", "necklace-0", NECKLACE, True, False),
    ("slot_Earings", "Earings", "earrings-0", EARINGS, True, False),
    ("slot_Eyes", "Eyes", "eyes-0", EYES, False, True),
    ("slot_Pupil", "Pupil", "pupil-0", PUPIL, False, True),
    ("slot_Mouth", "Mouth", "mouth-0", MOUTH, False, True),
    ("slot_Mascara", "Mascara", "mascara-0", None, False, False),
    ("slot_Contouring", "Contouring", "contouring-0", None, False, False),
    ("slot_Hair_Top", "Hair_Top", "hair-1", None, False, False),
]

# Views that take no drops but are handed the records of the view they go with (the dress's back
# part, the coat's, the hair's front, the contouring the make-up puts on): each needs a slot, or
# what it wore never goes back to the book.
RECORD_ONLY = {"slot_CoatUnder": COAT, "slot_DressUnder": DRESS, "slot_Hair_Top": HAIR, "slot_Contouring": CONTOURING}

PAGE_SIZE = (470, 716)
PAGE_X = 241  # the pages' centres either side of the spine
CELL = 206
CELL_X = (-105, 105)
CELL_Y = (183, -27, -237)
ITEM_LAYER = 8

# What every screen shows whole: the room, and under it a band kept free for the ad banner. The
# camera fits it to the screen (letterboxing when the screen is wider or taller than it) and the
# heads-up display is laid over the same rectangle, so the two stay together on every shape.
BANNER_BAND = 150
PLAY_MIN = [0, -BANNER_BAND]
PLAY_SIZE = [1080, 1920 + BANNER_BAND]
PLAY_CENTRE_Y = PLAY_MIN[1] + PLAY_SIZE[1] // 2
# Beyond the room the wall and the floor go on (builders.WALL, FLOOR), so a letterboxed view shows
# no bare edges.
SURROUND = 6000
# The highest any view may reach: a little over the room, as much as the tallest phone's resting
# view shows. The drag zoom aims at the finger's point through the camera that follows it, so it
# climbs while a finger is held; this is where it stops.
VIEW_TOP = 2100


def stage():
    views = []
    for field, skel, skin, kind, _, _ in VIEWS:
        comps = []
        if field == "Body":
            comps.append(image("Art/Character/body/body1"))
        else:
            view = {"type": "SkeletonView", "receivesTouches": kind is not None and kind not in (EYES, PUPIL, MOUTH)}
            if skel:
                view["asset"] = "Skeleton/Character/" + skel
                view["skinName"] = skin
            comps.append(view)
        if kind is not None:
            slot = {"type": "SlotAnim", "typeCloth": kind, "clothData": cloth(skin, kind)}
            if field == "slot_Hair_Under":
                slot["slotHairTop"] = "Character/slot_Hair_Top#SkeletonView"
            if field == "slot_Dress":
                slot["slotDressUnder"] = "Character/slot_DressUnder#SkeletonView"
            if field == "slot_Coat":
                slot["slotCoatUnder"] = "Character/slot_CoatUnder#SkeletonView"
            comps.append(slot)
            if kind not in (EYES, PUPIL, MOUTH):
                # Taps take the item off; the drop area is the whole figure.
                comps.append({"type": "UIButton", "isFxz": False})
                comps.append({"type": "BoxCollider", "offset": [0, -40], "size": [380, 1000]})
        elif field in RECORD_ONLY:
            comps.append({"type": "SlotAnim", "typeCloth": RECORD_ONLY[field],
                          "clothData": cloth(skin or "0", RECORD_ONLY[field])})
        views.append(obj(field, comps, rect=rect(stretch=True)))
    character = {"type": "CharacterController", "slot_body": "Character/Body#Image",
                 "bodyTypes": ["Art/Character/body/body%d" % i for i in (1, 2, 3)]}
    for field, skel, _, _, _, _ in VIEWS:
        if skel:
            character[field] = "Character/%s#SkeletonView" % field
    lists = {
        "slots_Hair_Under": "Hair_Under", "slots_Hair_Top": "Hair_Top", "slots_Eyes": "Eyes", "slots_Pupil": "Pupil",
        "slots_Mouth": "Mouth", "slots_Earings": "Earings", "slots_Neck_Lace": "Neck_Lace", "slots_Dress": "Dress",
        "slots_DressUnder": "DressUnder", "slots_Coat": "Coat", "slots_CoatUnder": "CoatUnder",
        "slots_Skirt": "Skirt", "slots_Shirt": "Shirt", "slots_Shoes": "Shoes",
    }
    for field, skel in lists.items():
        character[field] = ["Skeleton/Character/" + skel]
    character["slotMakeups"] = ["Character/%s#SlotAnim" % f for f, _, _, _, _, m in VIEWS if m]
    character["slotCloths"] = ["Character/%s#SlotAnim" % f for f, _, _, _, c, _ in VIEWS if c]
    # Keys in the registry's order.
    order = [k for k in ["slot_body", "bodyTypes", "slot_Hair_Under", "slot_Hair_Top", "slot_Eyes", "slot_Pupil",
                         "slot_Mouth", "slot_Earings", "slot_Neck_Lace", "face_Dirty", "slot_Mascara",
                         "slot_Contouring", "slot_Dress", "slot_DressUnder",
                         "slot_Coat", "slot_CoatUnder", "slot_Skirt", "slot_Shirt", "slot_Shoes"] if k in character] + \
        list(lists) + ["slotMakeups", "slotCloths"]
    character = {"type": "CharacterController", **{k: character[k] for k in order}}
    return obj("ChangeCloth", [{"type": "ChangeClothCtrl", "charac": "Character#CharacterController"}], [
        obj("Podium", [image("Art/Room/podium")], rect=rect([640, 146], [0, -150], anchor=[0.5, 0.5])),
        # Placed near her feet, so the smaller heroine of wide screens still stands above the book and
        # below the reminder band.
        obj("Character", [character], views, rect=rect([600, 1200], [0, -73.6], anchor=[0.5, 0.5], pivot=[0.5, 0.1]),
            scale=[0.72, 0.72, 1]),
    ], rect=rect(stretch=True))


def book():
    captions = [obj(name, [text("", 40, "#b04f7bff")], rect=rect([400, 52], [x, 322]))
                for name, x in (("ThemeLeft", -PAGE_X), ("ThemeRight", PAGE_X))]
    return obj("Book", [
        {"type": "SkeletonView", "receivesTouches": False, "asset": "Skeleton/Book/Book",
         "startingAnimation": "Idle"},
        {"type": "BookController", "bookSkel": "#SkeletonView", "txtThemeLeft": "ThemeLeft#Text",
         "txtThemeRight": "ThemeRight#Text"},
    ], captions + [closet_tab()], rect=rect([1040, 760], [0, 400], anchor=[0.5, 0]))


def closet_tab():
    """The book's last tab, over its top edge at the left: it opens the closet."""
    return obj("ClosetTab", [image("Art/UI/Popup/button_link", touches=True), {"type": "UIButton"},
                             {"type": "ClosetTab", "button": "ClosetTab#UIButton"}], [
        obj("Label", said("closet", 34, "#4a1d3cff"), rect=rect([214, 80], [0, 6])),
    ], rect=rect([250, 130], [-395, 400]))


def page(name, theme, items):
    cells = []
    datas = []
    for i, (item, kind, lock, price) in enumerate(items):
        x, y = CELL_X[i % 2], CELL_Y[i // 2]
        data = cloth(item, kind, lock, price)
        datas.append(data)
        icon = "_Icons/01.Character/%s/%s" % (ICON_FOLDER[kind], item)
        cell_name = "Cell_%d" % (i + 1)
        cells.append(obj(cell_name, [
            image("Art/Book/cell", touches=True),
            {"type": "SlotDrop", "clothData": data, "clothSlot": "%s/Item#ClothSlot" % cell_name},
        ], [
            obj("Item", [
                image(icon, touches=True),
                {"type": "ClothSlot", "clothData": data, "coinUnlock": "%s/CoinBadge" % cell_name,
                 "coinText": "%s/CoinBadge/Price#Text" % cell_name, "rewardUnlock": "%s/RewardBadge" % cell_name},
                {"type": "BoxCollider", "size": [150, 150]},
            ], layer=ITEM_LAYER, rect=rect([176, 176])),
            obj("RewardBadge", [image("Art/Book/reward_badge")], rect=rect([80, 80], [62, 62]), active=False),
            obj("CoinBadge", [image("Art/Book/coin_badge")], [
                obj("Price", [text(str(price), 34, "#8a5a12ff")], rect=rect([80, 50], [27, 0])),
            ], rect=rect([130, 56], [28, -78]), active=False),
        ], rect=rect([CELL, CELL], [x, y])))
    data = {"pageId": name.replace("Page_", ""), "pageName": name, "clothDatas": datas, "pageTheme": theme}
    return obj(name, [{"type": "PageController", "pageData": data,
                       "listClothPages": [c["name"] for c in cells]}], cells,
               rect=rect(list(PAGE_SIZE), [PAGE_X, 0]))


def level(level_id, encore=False):
    story, story_fields = story_stage(level_id, encore)
    children = [
        obj("Steps", children=[dict(template="book/Book", name="BookTemplate", active=False)], rect=rect(stretch=True)),
        *story,
    ]
    if encore:
        # A level inside another: it brings its own room, as the story picture lies behind it.
        children.insert(0, obj("Room", [image("Art/Room/background")], rect=rect(stretch=True)))
    elif level_id in ENCORE_LEVELS:
        nested = relinked(level(level_id, encore=True), ENCORE + "/", {"Steps", "StoryStage", "StoryMovePos", "Room"})
        children.append(dict(nested, name=ENCORE, active=False))
    return obj("Level_" + level_id, [
        image(None, touches=True, color="#ffffff00"),
        {"type": "LevelController", "transLevelStep": "Steps", **story_fields,
         "bookController": "Steps/BookTemplate#BookController"},
    ], children, rect=rect(stretch=True))


def catalogue():
    infos = []
    for n, (level_id, pages) in enumerate(LEVELS, 1):
        infos.append({
            "id": level_id, "level": n, "pathName": level_id, "levelState": 0,
            "remindDatas": [{"id": 0, "descTxt": "", "idLocalize": "remind_%s_1" % level_id}],
            "diaryData": {"id": 0, "descTxt": "", "idLocalize": "diary_%s" % level_id},
            "timeShowDiaryText": 6, "pageDatas": pages,
            "levelSteps": [{"idStep": "%s_1" % level_id, "levelType": 0}] +
                          ([{"idStep": "%s_2" % level_id, "levelType": 1}] if level_id in MAKEUP_LEVELS else []),
            "storySteps": story_steps(level_id),
        })
    return {"levelInfos": infos, "levelPrefabs": ["Levels/Level_" + l[0] for l in LEVELS],
            "pageControllers": [], "scenes": []}


def above_book(room_y):
    """A height in the room as an offset from the play area's centre."""
    return room_y - PLAY_CENTRE_Y


def hud():
    top = [0.5, 1]
    middle = [0.5, 0.5]
    at_ = "HUD/UIRoot/GamePlay/"

    def at(name, comps, size, pos, anchor=top, children=(), **keys):
        return obj(name, comps, children, rect=rect(size, pos, anchor=anchor), **keys)

    display = obj("GamePlay", [{
        "type": "UIGamePlay", "settingBtn": at_ + "SettingButton#UIButton", "winSlider": at_ + "Progress#Slider",
        "greenBar": at_ + "Progress/Fill/GreenBar", "coinText": at_ + "Coins/Count#Text",
        "winBtn": at_ + "NextButton#UIButton", "imgTickBox": at_ + "TickBox#Image",
        "sprGrayTick": "Art/UI/Gameplay/tick_gray", "sprGreenTick": "Art/UI/Gameplay/tick_green",
        "sprNextLocked": "Art/UI/Gameplay/next_button_locked",
        "heartFull": at_ + "Heart/Full", "handTutTouch": "World/Hints/HandTutTouch",
        "hintHoldToChoose": at_ + "HoldToChoose", "handTutDrag": at_ + "DragHint",
        "handTutSwipe": at_ + "SwipeHint", "remindTxt": at_ + "Remind/Text#Text",
    }], [
        # 136 units of this canvas are the 126 pixels (48 dp) a finger needs on a 1080 x 1920 phone.
        at("SettingButton", [dict(image("Art/UI/Gameplay/settings_button", True), preserveAspect=True),
                             {"type": "UIButton"}], [136, 136], [-460, -80]),
        at("Heart", [image("Art/UI/Gameplay/heart_empty")], [90, 82], [-335, -80],
           children=[obj("Full", [image("Art/UI/Gameplay/heart_full")], rect=rect(stretch=True), active=False)]),
        at("Progress", [image("Art/UI/Gameplay/progress_bg"),
                        {"type": "Slider", "maxValue": 5, "interactable": False, "fill": at_ + "Progress/Fill"}],
           [440, 50], [-50, -80], children=[
               # The green bar rides on the fill, so it is as long as the score.
               obj("Fill", [image("Art/UI/Gameplay/progress_fill")], [
                   obj("GreenBar", [image("Art/UI/Gameplay/progress_fill_green")],
                       rect=rect(stretch=True), active=False)], rect=rect(stretch=True))]),
        at("TickBox", [image("Art/UI/Gameplay/tick_gray")], [88, 88], [230, -80]),
        at("Coins", [image("Art/UI/Gameplay/coin_pill")], [230, 78], [405, -80],
           children=[obj("Count", [text("0", 40, "#8a5a12ff")], rect=rect([130, 60], [30, 0]))]),
        # The line keeps to the ribbon's writing area (x 60..1020, y 22..126 of its art, drawn at its
        # own size), clear of the tails: two lines of any reminder at the larger text size.
        at("Remind", [image("Art/UI/Gameplay/remind_band")], [1080, 170], [0, -200],
           children=[obj("Text", [text("", 35, "#6b3b5eff")], rect=rect([960, 104], [0, 11]))]),
        # Beside her and above the book (also the smaller, higher book of wide screens), wherever the
        # screen's extra room goes: placed from the play area's centre.
        at("NextButton", [image("Art/UI/Gameplay/next_button", True), {"type": "UIButton", "enabled": False}], [260, 140],
           [400, above_book(1100)], anchor=middle),
        at("HoldToChoose", [image("Art/UI/Gameplay/hint_bubble")], [600, 150], [0, above_book(830)], anchor=middle,
           children=[obj("Text", said("hint_hold_item", 34), rect=rect([540, 110], [0, 12]))]),
        at("DragHint", [image("Art/UI/Gameplay/hint_bubble")], [600, 150], [0, above_book(830)], anchor=middle,
           active=False, children=[obj("Text", said("hint_drag_item", 34), rect=rect([540, 110], [0, 12]))]),
        at("SwipeHint", [image("Art/UI/Gameplay/hint_swipe")], [360, 160], [0, above_book(820)], anchor=middle,
           active=False),
    ], rect=rect(stretch=True))
    return obj("HUD", [{"type": "Canvas", "mode": 0, "referenceResolution": PLAY_SIZE, "fitInside": True}], [
        obj("UIRoot", [{"type": "UIController", "uIGamePlay": "HUD/UIRoot/GamePlay#UIGamePlay"}], [display],
            rect=rect(stretch=True)),
    ], rect=rect([1080, 1920]))


def scene():
    hand = obj("Hand", [
        {"type": "HandCtrl", "baseTranform": "World/Game/Hand/Base", "contentBase": "World/Game/Hand/Base/PointSub/Palm",
         "pointSub": "World/Game/Hand/Base/PointSub", "spineHander": "World/Game/Hand/Base/PointSub/Spine#SkeletonView",
         "handboundary": "World/HandBoundary#BoxCollider", "contentPen": "World/Game/Hand/Base/Pen"},
        {"type": "Body"},
        # What touches the face in the make-up step.
        {"type": "CircleCollider", "radius": 50},
        {"type": "SortLayer", "order": 10},
    ], [obj("Base", children=[obj("PointSub", children=[
        obj("Spine", [{"type": "SkeletonView", "receivesTouches": False, "asset": "Skeleton/Hand/Hand",
                       "startingAnimation": "Idle"}], position=[0, -60, 0]),
        obj("Palm"),
    ]), obj("Pen")])], position=[0, -1960, 0])
    world = obj("World", [{"type": "Canvas", "mode": 1}], [
        obj("Wall", [image(None, color=WALL)], rect=rect([SURROUND, SURROUND], [0, 960 + SURROUND // 2 - 400],
                                                          anchor=[0.5, 0])),
        obj("Floor", [image(None, color=FLOOR)], rect=rect([SURROUND, SURROUND], [0, 600 - SURROUND // 2],
                                                            anchor=[0.5, 0])),
        obj("Background", [image("Art/Room/background")], rect=rect(stretch=True)),
        obj("LevelBand", rect=rect(stretch=True)),
        obj("Hints", children=[obj("HandTutTouch", [image("Art/UI/Gameplay/hint_hand")], rect=rect([160, 200], pivot=[0.47, 0.81]),
                                   active=False)], rect=rect(stretch=True)),
        obj("HandBoundary", [{"type": "BoxCollider", "size": [1000, 1800]}], layer=2),
        obj("Game", [{
            "type": "GameController", "typeGame": 1, "levelParent": "World/LevelBand",
            "stepChangeCloth": "Stage/ChangeCloth", "stepMakeUp": "Stage/MakeUp", "pointHander": "World/Game/Hand",
            "pointSub": "World/Game/Hand/Base/PointSub", "spineHander": "World/Game/Hand/Base/PointSub/Spine#SkeletonView",
        }, {"type": "ClothGifts"}], [hand], rect=rect(stretch=True)),
    ], rect=rect([1080, 1920], [540, 960]))
    cameras = [
        obj("MainVirtualCamera", [{"type": "VirtualCamera", "orthographicSize": 960, "priority": 10}],
            position=[540, 960, -10]),
        obj("InteractiveVirtualCamera", [{"type": "VirtualCamera", "orthographicSize": 800, "priority": 20,
                                          "follow": "CameraTarget"}], position=[540, 960, -10], active=False),
        obj("CameraTarget", position=[540, 960, -10]),
    ]
    return {"name": "MainGame", "children": [
        obj("Main Camera", [{"type": "Camera", "orthographicSize": 960},
                            {"type": "CameraRig", "boundsMin": [540 - SURROUND // 2, 960 - SURROUND // 2],
                             "boundsSize": [SURROUND, VIEW_TOP - (960 - SURROUND // 2)]}],
            position=[540, 960, -10]),
        *cameras,
        # The boot scene's long-lived objects; after the boot scene these are already there and
        # this copy removes itself. A direct start also needs a heroine when none was chosen.
        dict(template="Boot/LongLived", name="LongLived"),
        obj("DirectStart", [{"type": "DefaultHeroine", "characterDatas": [heroine(*HEROINES[0])]}]),
        world,
        hud(),
        obj("Dialogs", [{"type": "DialogManager"}]),
        obj("Input", [{"type": "InputManager"}]),
        obj("CameraZoom", [{"type": "CameraDynamicZoom", "mainCamera": "Main Camera#Camera",
                            "interactiveVirtualCamera": "InteractiveVirtualCamera#VirtualCamera",
                            "mainvirtualCamera": "MainVirtualCamera#VirtualCamera", "cameraTarget": "CameraTarget",
                            "hand": "World/Game/Hand", "playAreaMin": PLAY_MIN, "playAreaSize": PLAY_SIZE}]),
    ]}


def main():
    content = sys.argv[1] if len(sys.argv) > 1 else "content"
    write(content, "Stage/ChangeCloth.template.json", stage())
    write(content, "book/Book.template.json", book())
    for name, (theme, items) in PAGES.items():
        write(content, "book/ClothPage/%s.template.json" % name, page(name, theme, items))
    for level_id, _ in LEVELS:
        if level_id not in boot.PARTNER_LEVELS:
            write(content, "Levels/Level_%s.template.json" % level_id, level(level_id))
    write(content, "ScriptableObject/LevelsModel.levels.json", catalogue())
    write(content, "Scenes/MainGame.scene.json", make_diary_content.dress(scene()))
    write(content, "Localization/en/ui.po", ui_table())
    boot.main()


if __name__ == "__main__":
    main()
