#!/usr/bin/env python3
"""Writes the boot scene, the long-lived objects, the intro's and the partner pick's skeletons, the
"common" text table and the partner-pick levels (standard library only).

    tools/content/make_boot_content.py content

make_play_content.py runs it after the play scene, which places the same long-lived objects.

Boot layout: the world is in units of 100 screen pixels (the camera's orthographic size is 9.6 on
the 1080 x 1920 screen) so that the intro's fixed places read as they are meant: a card that flies
to y 10 leaves the screen, and the hint hand parks at (0, -9, 10) below it. The world canvas is
laid out in pixels (scale 0.01), centred on the world origin, where the chosen card comes to rest.

Partner pick (a level whose record plays the partner pick first): a panel over the play scene's
world canvas, which is in pixels with its origin at the lower left; its cards fly up past the room
and its hand parks under the screen.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from builders import (  # noqa: E402
    BODY, ENGLISH_HEADER, HEROINES, WALL, cloth, heroine, image, obj, rect, said, text, write)
from make_story_content import story_stage  # noqa: E402

LONG_LIVED = "Boot/LongLived"
CARD_X = (-340, 0, 340)
CARD_SIZE = (300, 560)
PICK_CARD_SIZE = (300, 420)
CARD_FOOT_Y = -200  # the cards' feet, below the middle of the screen
HINT_TOP = 220
PARTNERS = [("1", "Leo"), ("2", "Sam"), ("3", "Max")]
# Levels whose template starts with the partner pick (their pages are in the catalogue).
PARTNER_LEVELS = {"06"}

COMMON_PO = '''# The game's shared lines: the intro's and the partner pick's guidance, and the intro line.
''' + ENGLISH_HEADER + '''
#. Under the cards of the intro and of the partner pick
msgctxt "tap_to_choose"
msgid "Tap a card to choose"
msgstr ""

#. Once the chosen card is in the middle
msgctxt "swipe_down"
msgid "Swipe down on the card"
msgstr ""

#. Typed out after the skin choice, before the first level
msgctxt "first_play_intro"
msgid ""
"This is <b>your</b> story.\\n"
"New town, new school, and a wardrobe\\n"
"waiting to be filled. Let's get dressed!"
msgstr ""
'''


# The effects under content/Sound (tools/audio/make_sounds.py), by the sound manager's field.
EFFECTS = {
    "mainButton": "button_click", "coinJingle": "coin_jingle", "cameraShot": "camera_shot", "pageTurn": "page_turn",
    "pickUp": "pick_up", "dropOn": "drop_on", "takeOff": "take_off", "unlock": "unlock",
    "makeupCream": "makeup_cream", "makeupSponge": "makeup_sponge", "makeupMascara": "makeup_mascara",
    "makeupLipstick": "makeup_lipstick", "makeupContour": "makeup_contour", "makeupLens": "makeup_lens",
    "makeupLashes": "makeup_lashes", "tick": "tick", "typeKey": "type_key",
}


def sound_manager():
    """The music of each place on a player of its own (tools/audio/make_music.py), and the effects."""
    manager = {"type": "SoundManager", "audioSource": "Services/Effects#AudioPlayer",
               "backGroundSound": "Services/Music#AudioPlayer", "storySound": "Services/StoryMusic#AudioPlayer",
               "diarySound": "Services/DiaryMusic#AudioPlayer",
               "listMusicMainMenu": ["Sound/Music/music_rooms"], "listMusicGamePlay": ["Sound/Music/music_story"],
               "listMusicSelectLevel": ["Sound/Music/music_diary"],
               "engOSound": "Sound/Intro/first_play_intro"}
    manager.update({field: "Sound/" + clip for field, clip in EFFECTS.items()})
    return manager


def long_lived():
    """The objects that live for the whole run, under their keeper."""
    return obj("LongLived", [{"type": "DontDestroyThisGameobject"}], [
        obj("Services", [
            {"type": "GameManager", "levelsModel": "ScriptableObject/LevelsModel",
             "configsModel": "ScriptableObject/ConfigsModel"},
            sound_manager(),
            {"type": "VibrationController"},
            {"type": "AppsFlyerTracking"},
            {"type": "FirebaseManager", "listenForUpdates": True},
            {"type": "Bridge"},
            {"type": "AdsAppLovinController"},
        ], [obj("Effects", [{"type": "AudioPlayer"}])] +
            [obj(name, [{"type": "AudioPlayer", "loop": True}]) for name in ("Music", "StoryMusic", "DiaryMusic")]),
    ])


def card_skeleton(bodies, figure_height):
    """Three figures on cards, one shown at a time: "Idle<n>" shows figure n, "Action<n>" springs it.
    The origin is the card's foot, so a card flown up to y 10 is wholly off the screen."""
    w, h = CARD_SIZE
    fig_w = figure_height // 2
    slots, skin, anims = [], {}, {}
    slots.append({"name": "card", "bone": "root", "attachment": "card"})
    skin["card"] = {"card": {"image": "Art/Boot/card", "y": h // 2, "width": w, "height": h}}
    for n, body in enumerate(bodies, 1):
        slots.append({"name": "figure%d" % n, "bone": "figure"})
        skin["figure%d" % n] = {"figure": {"image": body, "y": h // 2, "width": fig_w, "height": figure_height}}

    def show(n):
        return {"figure%d" % i: {"attachment": [{"time": 0, "name": "figure" if i == n else None}]}
                for i in range(1, len(bodies) + 1)}

    for n in range(1, len(bodies) + 1):
        anims["Idle%d" % n] = {"duration": 1, "slots": show(n)}
        anims["Action%d" % n] = {
            "duration": 0.9, "slots": show(n),
            "bones": {"figure": {
                "scale": [{"time": 0, "x": 1, "y": 1}, {"time": 0.25, "x": 1.12, "y": 1.12},
                          {"time": 0.5, "x": 0.96, "y": 0.96}, {"time": 0.9, "x": 1.05, "y": 1.05}],
                "translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.25, "x": 0, "y": 30},
                              {"time": 0.9, "x": 0, "y": 10}]}},
        }
    return {"bones": [{"name": "root"}, {"name": "figure", "parent": "root"}], "slots": slots,
            "skins": {"default": skin}, "animations": anims}


def pick_card_skeleton(cards, size):
    """The partner pick's cards: "Idle<n>" shows card n, "Action<n>" springs it; origin at the foot."""
    w, h = size
    slots = [{"name": "card%d" % n, "bone": "card"} for n in range(1, len(cards) + 1)]
    skin = {"card%d" % n: {"card": {"image": c, "y": h // 2, "width": w, "height": h}}
            for n, c in enumerate(cards, 1)}
    anims = {}
    for n in range(1, len(cards) + 1):
        show = {"card%d" % i: {"attachment": [{"time": 0, "name": "card" if i == n else None}]}
                for i in range(1, len(cards) + 1)}
        anims["Idle%d" % n] = {"duration": 1, "slots": show}
        anims["Action%d" % n] = {"duration": 0.4, "slots": show, "bones": {"card": {"scale": [
            {"time": 0, "x": 1, "y": 1}, {"time": 0.2, "x": 1.08, "y": 1.08}, {"time": 0.4, "x": 1, "y": 1}]}}}
    return {"bones": [{"name": "root"}, {"name": "card", "parent": "root"}], "slots": slots,
            "skins": {"default": skin}, "animations": anims}


def pointer_skeleton():
    """The small pointing hand of the hints: "Slide_idle" (the swipe hint) and "Pick" (a tap)."""
    return {
        "bones": [{"name": "root"}, {"name": "hand", "parent": "root"}],
        "slots": [{"name": "hand", "bone": "hand", "attachment": "hand"}],
        "skins": {"default": {"hand": {"hand": {"image": "Art/UI/Gameplay/hint_hand", "x": 10, "y": -60,
                                                "width": 160, "height": 200}}}},
        "animations": {
            "Slide_idle": {"duration": 1, "bones": {"hand": {"rotate": [
                {"time": 0, "angle": 0}, {"time": 0.5, "angle": -6}, {"time": 1, "angle": 0}]}}},
            "Pick": {"duration": 0.3, "bones": {"hand": {"scale": [
                {"time": 0, "x": 1, "y": 1}, {"time": 0.12, "x": 0.85, "y": 0.85}, {"time": 0.3, "x": 1, "y": 1}]}}},
        },
    }


def boot_scene():
    intro = "Intro#IntroManager"
    w = "World/"
    cards = []
    for i, x in enumerate(CARD_X):
        cards.append(obj("Card_%d" % (i + 1), [
            {"type": "SkeletonView", "receivesTouches": True, "asset": "Skeleton/Boot/SkinCards",
             "startingAnimation": "Idle%d" % (i + 1)},
            {"type": "UIButton"},
        ], rect=rect(list(CARD_SIZE), [x, CARD_FOOT_Y])))
    points = obj("HintPoints", children=[obj("P%d" % i, rect=rect([10, 10], [x, -120]))
                                         for i, x in enumerate(CARD_X)], rect=rect(stretch=True))
    tutorial = obj("TutorialHand", [{"type": "HandController", "handAnim": w + "Choice/TutorialHand/Picture#Animator",
                                     "points": [w + "Choice/HintPoints/P%d" % i for i in range(3)],
                                     "handTranform": w + "Choice/TutorialHand"}], [
        obj("Picture", [image("Art/UI/Gameplay/hint_hand"), {"type": "Animator", "controller": "Animator/HintHand"}],
            rect=rect([160, 200], pivot=[0.47, 0.81])),
    ], rect=rect([160, 200], [CARD_X[0], -120]), active=False)
    choice = obj("Choice", children=[
        obj("Title", said("boot_who", 72, "#8c2f5fff"), rect=rect([900, 120], [0, 760])),
        *cards,
        points,
        obj("Guidance", [text("", 48)], rect=rect([900, 140], [0, -330])),
        obj("SwipeArrow", [image("Art/Boot/swipe_down")], rect=rect([120, 360], [0, -60]), active=False),
        obj("SwipeHand", [{"type": "SkeletonView", "receivesTouches": False, "asset": "Skeleton/Boot/HintPointer"}],
            rect=rect([160, 200], [120, HINT_TOP]), active=False),
        tutorial,
    ], rect=rect(stretch=True), active=False)
    world = obj("World", [{"type": "Canvas", "mode": 1}], [
        obj("Backdrop", [image(None, color=WALL)], rect=rect([6000, 6000])),
        choice,
    ], rect=rect([1080, 1920]), scale=[0.01, 0.01, 1])
    overlay = obj("Overlay", [{"type": "Canvas", "mode": 0, "referenceResolution": [1080, 1920]}], [
        obj("IntroStory", [image("Art/UI/Gameplay/hint_bubble")], [
            obj("Line", [{**text("", 44), "richText": True}], rect=rect([820, 340], [0, 10])),
        ], rect=rect([920, 420], [0, -640]), active=False),
        obj("Loading", [image("Art/Boot/loading_bg", touches=True)], [
            obj("Title", [text("Dress-Up Stories", 96, "#8c2f5fff")], rect=rect([1000, 140], [0, 260])),
            obj("Bar", [image("Art/UI/Gameplay/progress_bg"),
                        {"type": "Slider", "minValue": 0, "maxValue": 4000, "interactable": False,
                         "fill": "Overlay/Loading/Bar/Fill"}],
                [obj("Fill", [image("Art/UI/Gameplay/progress_fill")], rect=rect(stretch=True))],
                rect=rect([720, 64], [0, -520])),
            obj("Label", said("boot_loading", 44), rect=rect([600, 70], [0, -600])),
        ], rect=rect(stretch=True)),
    ], rect=rect([1080, 1920]))
    manager = {
        "type": "IntroManager", "container": w + "Choice", "introStory": "Overlay/IntroStory",
        "introText": "Overlay/IntroStory/Line#Text",
        "characterDatas": [heroine(*h) for h in HEROINES],
        "btnChooseSkins": [w + "Choice/Card_%d" % (i + 1) for i in range(3)],
        "inputManager": "Input#InputManager", "txtGuidance": w + "Choice/Guidance#Text",
        "loadingScreen": "Overlay/Loading", "loadSlider": "Overlay/Loading/Bar#Slider",
        "handTut": w + "Choice/SwipeHand#SkeletonView", "swipeImage": w + "Choice/SwipeArrow",
        "tutorialHand": w + "Choice/TutorialHand#HandController",
    }
    return {"name": "Boot", "children": [
        dict(template=LONG_LIVED, name="LongLived"),
        obj("Main Camera", [{"type": "Camera", "orthographicSize": 9.6}], position=[0, 0, -10]),
        obj("Input", [{"type": "InputManager",
                       "OnMouseDown": [{"target": intro, "method": "MouseDown"}],
                       "OnMouseEnter": [{"target": intro, "method": "MouseEnter"}],
                       "OnMouseUp": [{"target": intro, "method": "MouseUp"}]}]),
        obj("Intro", [manager]),
        world,
        overlay,
    ]}


def partner(skin, name):
    return {"skinId": skin, "characterColorSkin": "", "characterName": name,
            "clothDatas": [cloth(skin, BODY)], "characterGender": 1}


def partner_pick(level_name):
    at = "MalePick/"
    # His head and shoulders to choose by; the reveal shows him whole.
    cards = [obj("Card_%d" % (i + 1), [
        {"type": "SkeletonView", "receivesTouches": True, "asset": "Skeleton/Boot/PartnerPickCards",
         "startingAnimation": "Idle%d" % (i + 1)},
        {"type": "UIButton"},
    ], rect=rect(list(PICK_CARD_SIZE), [x, CARD_FOOT_Y + 40])) for i, x in enumerate(CARD_X)]
    choosing = obj("Choosing", children=[
        obj("Title", said("pick_who", 64, "#8c2f5fff"), rect=rect([1000, 200], [0, 600])),
        *cards,
        obj("HintPoints", children=[obj("P%d" % i, rect=rect([10, 10], [x, -80])) for i, x in enumerate(CARD_X)],
            rect=rect(stretch=True)),
        obj("Hand", [{"type": "SkeletonView", "receivesTouches": False, "asset": "Skeleton/Boot/HintPointer"}],
            rect=rect([160, 200], [CARD_X[0], -80])),
    ], rect=rect(stretch=True))
    swipe = obj("SwipePlay", children=[
        obj("CardAnim", [{"type": "SkeletonView", "receivesTouches": False, "asset": "Skeleton/Boot/PartnerCards",
                          "startingAnimation": "Idle1"}], rect=rect(list(CARD_SIZE), [0, CARD_FOOT_Y - 60]), scale=[1.3, 1.3, 1]),
    ], rect=rect(stretch=True), active=False)
    pick = {"type": "UIMalePick", "levelController": "#LevelController",
            "handAnim": at + "Choosing/Hand#SkeletonView",
            "points": [at + "Choosing/HintPoints/P%d" % i for i in range(3)],
            "characterDatas": [partner(*p) for p in PARTNERS],
            "introChoosing": at + "Choosing", "swipePlay": at + "SwipePlay",
            "cardAnim": at + "SwipePlay/CardAnim#SkeletonView",
            "btnChooseSkins": [at + "Choosing/Card_%d#UIButton" % (i + 1) for i in range(3)],
            "txtGuidance": at + "Guidance#Text",
            # The play scene's world is in pixels: past the room's top, and under the screen.
            "cardsAwayY": 2600, "handParked": [540, -900, 10]}
    male_pick = obj("MalePick", [image(None, touches=True, color="#f1d3e2f2"), pick],
                    [choosing, swipe, obj("Guidance", [text("", 48)], rect=rect([900, 140], [0, -420]))],
                    rect=rect(stretch=True))
    him = obj("Partner", [{"type": "CharacterController", "slot_body": "Steps/Partner/Body#Image",
                           "bodyTypes": ["Art/Partner/body%d" % i for i in (1, 2, 3)]}], [
        obj("Body", [image("Art/Partner/body1")], rect=rect(stretch=True)),
    ], rect=rect([600, 1200], [-330, -140], anchor=[0.5, 0.5], pivot=[0.5, 0.1]), scale=[0.62, 0.62, 1],
        active=False)
    # Its story stage, when the level has one, as every level's.
    story, story_fields = story_stage(level_name.replace("Level_", ""), local=True)
    return obj(level_name, [
        image(None, touches=True, color="#ffffff00"),
        {"type": "LevelController", "isUseLocal": True, "transLevelStep": "Steps",
         "characterController": "Steps/Partner#CharacterController", **story_fields,
         "bookController": "Steps/BookTemplate#BookController"},
    ], [
        obj("Steps", children=[
            # Her own dressing stage: the book's items go on her; he stands beside her.
            dict(template="Stage/ChangeCloth", name="ChangeCloth"),
            him,
            dict(template="book/Book", name="BookTemplate", active=False),
        ], rect=rect(stretch=True)),
        *story,
        male_pick,
    ], rect=rect(stretch=True))


def main():
    content = sys.argv[1] if len(sys.argv) > 1 else "content"
    write(content, LONG_LIVED + ".template.json", long_lived())
    write(content, "Scenes/Boot.scene.json", boot_scene())
    write(content, "Skeleton/Boot/SkinCards.skeleton.json",
               card_skeleton(["Art/Character/body/body%d" % i for i in (1, 2, 3)], 480))
    write(content, "Skeleton/Boot/PartnerCards.skeleton.json",
               card_skeleton(["Art/Partner/body%d" % i for i in (1, 2, 3)], 480))
    write(content, "Skeleton/Boot/PartnerPickCards.skeleton.json",
               pick_card_skeleton(["Art/Partner/card%d" % i for i in (1, 2, 3)], PICK_CARD_SIZE))
    write(content, "Skeleton/Boot/HintPointer.skeleton.json", pointer_skeleton())
    write(content, "Localization/en/common.po", COMMON_PO)
    for level_id in PARTNER_LEVELS:
        write(content, "Levels/Level_%s.template.json" % level_id, partner_pick("Level_" + level_id))


if __name__ == "__main__":
    main()
