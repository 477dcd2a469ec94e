#!/usr/bin/env python3
"""Writes the make-up step's templates (standard library only).

    tools/content/make_makeup_content.py content

It writes the make-up stage (Stage/MakeUp: the vanity, the make-up character framed on her face,
the cream and the sponge on their shelves, the kit with its pages, the progress bar, the tick and
the hints) and one template per kit page (Makeup/Pages/Page_*: mascara, contouring, lipstick, lens
and lash tools in several colours). The tools and their colours are the tables below; edit them
there and rerun, the output is stable. The character's views and the small template helpers are
the play content's (tools/content/make_play_content.py).

Layout: the stage fills the level band (1080 x 1920 world units); positions below are from its
centre, y up. The character is the dressing character's frame (600 x 1200) at the scale the
dressing character grows to when the step begins, placed so her face (about (0, +400) of her frame,
208 x 240) sits in the vanity's mirror.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_play_content as play  # noqa: E402
from make_play_content import obj, image, rect, said, text, write  # noqa: E402

# Cloth types and tool kinds as the game numbers them.
EYES, PUPIL, MOUTH, MASCARA, CONTOURING = 3, 4, 5, 13, 14
NONE_KIND, KIND_MASCARA, KIND_LIPSTICK, KIND_CONTOURING, KIND_LENS, KIND_EYELASHES = 0, 1, 2, 3, 4, 5
CREAM, CLEAN = 0, 1
FACE_LAYER, CLEAN_TOOL_LAYER, PUT_BACK_LAYER = 3, 6, 7

SCALE = 1.85                  # the dressing character's scale at the end of her move
FACE_IN_FRAME = (0, 400)      # the face's centre from her frame's centre
FACE_SIZE = (208, 240)
CHARACTER_AT = (0, -540)      # her face then lands at y 1160, the mirror's centre
KIT_AT = (0, -910)            # the kit panel; the display lays it out again by the screen's shape
CASE_AT = (0, 420)            # the case inside the panel
CASE_OFF = 1200               # how far right the case waits until the face is clean
PAGE_AT = (0, -20)

# The make-up views of the character, with the skins the step opens on.
MAKEUP_SLOTS = {"slot_Eyes": EYES, "slot_Pupil": PUPIL, "slot_Mouth": MOUTH,
                "slot_Mascara": MASCARA, "slot_Contouring": CONTOURING}
DIRT_SKIN = "dirty-1"

SWATCH_X = (-170, 0, 170, 340)
STAND_X = (-360, -180, 0, 180, 360)

# page -> (component, kind, tools)
PAGES = [
    ("Page_Mascara", KIND_MASCARA, MASCARA, ["mascara-%d" % i for i in range(1, 5)]),
    ("Page_Contouring", KIND_CONTOURING, CONTOURING, ["contouring-%d" % i for i in range(1, 5)]),
    ("Page_Lipstick", KIND_LIPSTICK, MOUTH, ["mouth-%d" % i for i in range(1, 6)]),
    ("Page_Lens", KIND_LENS, PUPIL, ["pupil-%d" % i for i in range(1, 6)]),
    ("Page_Eyelashes", KIND_EYELASHES, EYES, ["eyes-%d" % i for i in range(1, 4)]),
]


def record(skin, kind):
    # Both names: the rig reads clothId for some views and clothName for others.
    return {"clothId": skin, "clothName": skin, "clothValue": 1, "clothCoin": 0, "clothType": kind, "unlock": 1}


def at(name, comps, size, pos, children=(), **keys):
    return obj(name, comps, children, rect=rect(size, pos, anchor=[0.5, 0.5]), **keys)


def button(sprite, size, pos, name, children=(), **keys):
    return at(name, [image(sprite, touches=True), {"type": "UIButton"}], size, pos, children, **keys)


# A finger needs 126 units (48 dp on a 1080 x 1920 phone of 420 dpi); art smaller than that keeps
# its shape inside a rectangle that size.
TOUCH = 130


def kept(component):
    component["preserveAspect"] = True
    return component


# The kit's pages

def pen_page(name, kind, cloth_type, skins, pen_art):
    # pen_art: the pen pictures by colour number; the pen shows the colour it carries.
    swatches = []
    for n, (x, skin) in enumerate(zip(SWATCH_X, skins), 1):
        swatches.append(at("Swatch_" + skin, [
            image("Art/Makeup/Swatch/" + skin, touches=True), {"type": "UIButton"},
            {"type": "ColorMakeup", "clothData": record(skin, cloth_type), "sprPen": pen_art % n},
        ], [TOUCH, TOUCH], [x, 0]))
    stand = at("PenStand", [{"type": "BasePen"}], [80, 280], [-360, 0], [
        at("Pen", [image(pen_art % 1), {"type": "PenDrag"}], [50, 260], [0, 0]),
    ])
    return at(name, [{"type": "MakeupPage", "typeMakeup": kind}], [940, 440], list(PAGE_AT), [stand, *swatches])


def lipstick_page():
    stands = []
    for i, (x, skin) in enumerate(zip(STAND_X, ["mouth-%d" % n for n in range(1, 6)]), 1):
        stand = "Stand_%d" % i
        stands.append(at(stand, [
            {"type": "UIButton"},
            {"type": "BaseLip", "lip_up": stand + "/LipUp", "lipDrag": stand + "/Lipstick#SlotLipstick",
             "boxCollider2D": stand + "#BoxCollider"},
            {"type": "BoxCollider", "size": [90, 140]},
        ], [TOUCH, 140], [x, -60], [
            at("LipUp", [image("Art/Makeup/Tools/lipstick_up-%d" % i, touches=True)], [70, 150], [0, 75]),
            # The lipstick waits inside the case, out of sight; the hand takes it out at full size.
            at("Lipstick", [image("Art/Makeup/Tools/lipstick-%d" % i), {"type": "SlotLipstick", "data": record(skin, MOUTH)}],
               [70, 230], [0, 0], scale=[0.6, 0.6, 1]),
            at("Case", [kept(image("Art/Makeup/Tools/lipstick_case", touches=True))], [TOUCH, 140], [0, 0]),
        ], layer=PUT_BACK_LAYER))
    return at("Page_Lipstick", [{"type": "Page_Lipstick", "typeMakeup": KIND_LIPSTICK,
                                 "baseLips": ["Stand_%d#BaseLip" % i for i in range(1, 6)],
                                 "slotLipsticks": ["Stand_%d/Lipstick#SlotLipstick" % i for i in range(1, 6)]}],
              [940, 440], list(PAGE_AT), stands)


def lens_page(name, kind, cloth_type, skins, tool_art, case_art, case_size, tool_size, lashes):
    stands = []
    xs = STAND_X if len(skins) == 5 else (-250, 0, 250)
    for i, (x, skin) in enumerate(zip(xs, skins), 1):
        stand = "Stand_%d" % i
        comps = [{"type": "UIButton"},
                 {"type": "BaseLen", "itemDrag": stand + "/Tool#SlotLen", "boxCollider2D": stand + "#BoxCollider"},
                 {"type": "BoxCollider", "size": case_size}]
        if lashes:
            comps.append({"type": "BaseEyelashes"})
        case = case_art if lashes else "%s-%d" % (case_art, i)
        stands.append(at(stand, comps, case_size, [x, 0], [
            at("Case", [kept(image("Art/Makeup/Tools/" + case, touches=True))],
               [case_size[0], max(case_size[1], TOUCH)], [0, 0]),
            at("Tool", [image("Art/Makeup/Tools/%s-%d" % (tool_art, i), touches=True),
                        {"type": "SlotLen", "data": record(skin, cloth_type)}], tool_size, [0, 10]),
        ], layer=PUT_BACK_LAYER))
    # Five lens cases of 210 do not fit the page in one row: two rows.
    if len(stands) == 5:
        for s, (x, y) in zip(stands, [(-330, 100), (0, 100), (330, 100), (-165, -110), (165, -110)]):
            s["rect"]["anchoredPosition"] = [x, y]
    return at(name, [{"type": "MakeupPage", "typeMakeup": kind}], [940, 440], list(PAGE_AT), stands)


def pages():
    out = {}
    for name, kind, cloth_type, skins in PAGES:
        if kind == KIND_MASCARA:
            out[name] = pen_page(name, kind, cloth_type, skins, "Art/Makeup/Tools/mascara_wand-%d")
        elif kind == KIND_CONTOURING:
            out[name] = pen_page(name, kind, cloth_type, skins, "Art/Makeup/Tools/contour_pen-%d")
        elif kind == KIND_LIPSTICK:
            out[name] = lipstick_page()
        elif kind == KIND_LENS:
            out[name] = lens_page(name, kind, cloth_type, skins, "lens", "lens_case", [210, 130], [90, 90], False)
        else:
            out[name] = lens_page(name, kind, cloth_type, skins, "lashes", "lashes_case", [210, 120], [140, 80], True)
    return out


# The character

def sparkle():
    return at("Sparkle", [{"type": "SkeletonView", "receivesTouches": False, "asset": "Skeleton/Makeup/Sparkle"}],
              [260, 260], list(FACE_IN_FRAME), active=False)


def character():
    base = "MakeupStage/Character/"
    views = []
    for field, skel, skin, kind, _, _ in play.VIEWS:
        comps = []
        children = []
        if field == "Body":
            comps.append(image("Art/Character/body/body1"))
        else:
            view = {"type": "SkeletonView", "receivesTouches": False, "asset": "Skeleton/Character/" + skel,
                    "skinName": DIRT_SKIN if field == "face_Dirty" else skin}
            comps.append(view)
            slot_kind = MAKEUP_SLOTS.get(field, kind)
            if field == "face_Dirty":
                slot_kind = 0
            # The back views take the records the rig hands them, as on the dressing stage.
            if slot_kind is None and field in play.RECORD_ONLY:
                slot_kind = play.RECORD_ONLY[field]
            if slot_kind is not None:
                slot = {"type": "SlotAnim", "typeCloth": slot_kind, "clothData": record(skin, slot_kind)}
                if field in MAKEUP_SLOTS or field == "face_Dirty":
                    slot["fxEquipItem"] = base + field + "/Sparkle#SkeletonView"
                    children.append(sparkle())
                comps.append(slot)
        views.append(obj(field, comps, children, rect=rect(stretch=True)))
    # The face: what the tools touch (layer 3) and, through its slot, what the cleaning tools clean.
    views.append(obj("Face", [{"type": "SlotAnim"}, {"type": "BoxCollider", "size": list(FACE_SIZE)}],
                     rect=rect(list(FACE_SIZE), list(FACE_IN_FRAME), anchor=[0.5, 0.5]), layer=FACE_LAYER))
    c = {"type": "CharacterController", "contentFace": base + "Face", "slot_body": base + "Body#Image",
         "bodyTypes": ["Art/Character/body/body%d" % i for i in (1, 2, 3)]}
    order = ["slot_Hair_Under", "slot_Hair_Top", "slot_Eyes", "slot_Pupil", "slot_Mouth", "slot_Earings",
             "slot_Neck_Lace", "face_Dirty", "slot_Mascara", "slot_Contouring", "slot_Dress", "slot_DressUnder",
             "slot_Coat", "slot_CoatUnder", "slot_Skirt", "slot_Shirt", "slot_Shoes"]
    for field in order:
        c[field] = base + field + "#SkeletonView"
    lists = ["Hair_Under", "Hair_Top", "Eyes", "Pupil", "Mouth", "Earings", "Neck_Lace", "Dress", "DressUnder",
             "Coat", "CoatUnder", "Skirt", "Shirt", "Shoes"]
    for skel in lists:
        c["slots_" + skel] = ["Skeleton/Character/" + skel]
    c["slotMakeups"] = [base + f + "#SlotAnim" for f in MAKEUP_SLOTS]
    c["slotCloths"] = [base + f + "#SlotAnim" for f, _, _, _, cl, _ in play.VIEWS if cl]
    return obj("Character", [c], views, rect=rect([600, 1200], list(CHARACTER_AT), anchor=[0.5, 0.5]),
               scale=[SCALE, SCALE, 1])


# The display

def display():
    d = "MakeupStage/Display/"
    kit_case = d + "Kit/Case/"
    page_refs = []
    for name, kind, _, _ in PAGES:
        page_refs.append(kit_case + name + ("#Page_Lipstick" if kind == KIND_LIPSTICK else "#MakeupPage"))
    linked_pages = [dict(template="Makeup/Pages/" + name, name=name, active=False) for name, _, _, _ in PAGES]
    kit = at("Kit", [], [1040, 640], list(KIT_AT), [
        at("Case", [{"type": "SkeletonView", "receivesTouches": False, "asset": "Skeleton/Makeup/MakeupKit",
                     "startingAnimation": "Idle2"}], [1040, 640], [CASE_OFF, CASE_AT[1]], [
            # Behind the pages: a drag that starts off a tool turns the page.
            at("SwipeArea", [image(None, touches=True, color="#ffffff00"), {"type": "SwipePage"}], [1040, 640], [0, 0]),
            *linked_pages,
        ]),
    ])
    # A tool sits on its shelf less than 100 units from the shelf's centre, so a tool let go at
    # home goes back onto it.
    def shelf(name, pos, tool, sprite, size, kind):
        clean = {"type": "SlotClean"}
        if kind != CREAM:
            clean["cleanType"] = kind
        return at(name, [kept(image("Art/Makeup/UI/shelf", touches=True)), {"type": "UIButton"}], [240, TOUCH], pos, [
            at(tool, [image(sprite, touches=True), clean, {"type": "BoxCollider", "size": size}],
               size, [0, size[1] / 2 - 20], layer=CLEAN_TOOL_LAYER),
        ])

    cream = shelf("CreamShelf", [-380, -80], "Cream", "Art/Makeup/Tools/cream", [200, 180], CREAM)
    sponge = shelf("SpongeShelf", [380, -80], "Sponge", "Art/Makeup/Tools/sponge", [180, 140], CLEAN)
    progress = at("Progress", [image("Art/UI/Gameplay/progress_bg"),
                               {"type": "Slider", "maxValue": 5, "interactable": False, "fill": d + "Progress/Fill"}],
                  [440, 50], [-50, 840], [
                      obj("Fill", [image("Art/UI/Gameplay/progress_fill")], [
                          obj("Green", [image("Art/UI/Gameplay/progress_fill_green")], rect=rect(stretch=True),
                              active=False)], rect=rect(stretch=True))])
    tick = at("TickBox", [image("Art/UI/Gameplay/tick_gray")], [110, 110], [250, 840], [
        at("TickButton", [kept(image("Art/UI/Gameplay/tick_green", touches=True)), {"type": "UIButton"}], [TOUCH, TOUCH],
           [0, 0],
           active=False),
    ])
    settings = at("SettingButton", [kept(image("Art/UI/Gameplay/settings_button", touches=True)), {"type": "UIButton"}],
                  [TOUCH, TOUCH], [-470, 840])
    hint_points = obj("HintPoints", children=[
        at("P%d" % i, [], [10, 10], [x, KIT_AT[1] + CASE_AT[1] + PAGE_AT[1] - 40]) for i, x in enumerate(SWATCH_X[:3])
    ], rect=rect(stretch=True))
    hints = [
        at("HoldToChoose", [image("Art/UI/Gameplay/hint_bubble")], [600, 150], [0, 700], [
            obj("Text", said("hint_hold_tool", 34), rect=rect([540, 110], [0, 12]))], active=False),
        at("DragHint", [image("Art/UI/Gameplay/hint_bubble")], [600, 150], [0, 700], [
            obj("Text", said("hint_drag_tool", 34), rect=rect([540, 110], [0, 12]))], active=False),
        at("SwipeHint", [image("Art/UI/Gameplay/hint_swipe")], [360, 160], [0, -330], active=False),
        at("PointHand", [{"type": "HandController", "handAnim": d + "PointHand/Picture#Animator",
                          "points": [d + "HintPoints/P%d" % i for i in range(3)], "handTranform": d + "PointHand"}],
           [160, 200], [SWATCH_X[0], -560], [
               at("Picture", [image("Art/UI/Gameplay/hint_hand"), {"type": "Animator", "controller": "Animator/HintHand"}],
                  [160, 200], [0, 0]),
           ], active=False),
    ]
    ui_makeup = {
        "type": "UIMakeUp", "settingBtn": d + "SettingButton#UIButton", "btnCream": d + "CreamShelf#UIButton",
        "btnClean": d + "SpongeShelf#UIButton", "btnTickBox": d + "TickBox/TickButton#UIButton",
        "tickBox": d + "TickBox", "greenProgressLayer": d + "Progress/Fill/Green", "sliderWin": d + "Progress#Slider",
        "handTutMascara": d + "PointHand", "handTutDrag": d + "DragHint", "handTutSwipe": d + "SwipeHint",
        "hintHoldToChoose": d + "HoldToChoose", "pageMakeups": page_refs, "animPage": kit_case[:-1] + "#SkeletonView",
        "swipePage": kit_case + "SwipeArea#SwipePage", "uIMakeUpKit": d + "Kit",
    }
    return obj("Display", [ui_makeup], [cream, sponge, kit, progress, tick, settings, hint_points, *hints],
               rect=rect(stretch=True))


def stage():
    return obj("MakeUp", children=[
        obj("MakeupStage", [{"type": "MakeupCtrl", "m_Character": "MakeupStage/Character#CharacterController",
                             "m_UIMakeup": "MakeupStage/Display#UIMakeUp"}], [
            obj("Backdrop", [image("Art/Makeup/backdrop")], rect=rect(stretch=True)),
            character(),
            display(),
        ], rect=rect(stretch=True)),
    ], rect=rect(stretch=True), active=False)


def main():
    content = sys.argv[1] if len(sys.argv) > 1 else "content"
    for name, page in pages().items():
        write(content, "Makeup/Pages/%s.template.json" % name, page)
    write(content, "Stage/MakeUp.template.json", stage())


if __name__ == "__main__":
    main()
