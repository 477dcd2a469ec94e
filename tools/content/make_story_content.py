"""The story stages of the levels (standard library only), used by make_play_content.py.

A level's story stage is a full picture of 1080 x 1920 units laid beside the dressing room (its
centre 1080 units right of the room's), which slides in when the heroine is carried into it. It
holds the picture, its props and pieces, the place where she stands (Char1Pos), the speech bubbles
(one per step that speaks, its id the step's index), the story animation and the hint hand.

STORIES below lists each level's steps: (type, line key or None, seconds shown, bubble side). The
lines themselves live in the level's table, content/Localization/en/story<id>.po.
"""
import builders
from builders import image, obj

# Story step types as the game numbers them.
NONE, SHOW_DIALOG, TAP_BG, TAP_TO_OBJ, SUB_CHAR_MALE, SUB_CHAR_FEMALE, NEXT_SCENE, SUB_STORY1, SUB_STORY2 = range(9)
HEROINE, PARTNER = "heroine", "partner"

STORIES = {
    "01": [(SHOW_DIALOG, "story_01_1", 3, HEROINE), (TAP_TO_OBJ, "story_01_2", 2.5, HEROINE),
           (TAP_BG, "story_01_3", 2.5, HEROINE), (SUB_STORY1, "story_01_4", 2.5, HEROINE), (NONE, None, 0, None),
           (SHOW_DIALOG, "story_01_5", 2.5, HEROINE)],
    "02": [(SUB_CHAR_MALE, None, 0, None), (SHOW_DIALOG, "story_02_1", 3, PARTNER),
           (SUB_STORY1, "story_02_2", 2.5, HEROINE), (SUB_STORY2, "story_02_3", 2.5, PARTNER)],
    "03": [(SHOW_DIALOG, "story_03_1", 3, HEROINE), (TAP_TO_OBJ, "story_03_2", 2.5, HEROINE),
           (NEXT_SCENE, "story_03_3", 2, HEROINE), (SUB_STORY1, "story_03_4", 2, HEROINE),
           (SUB_STORY2, "story_03_5", 2.5, HEROINE)],
    "04": [(SUB_CHAR_FEMALE, None, 0, None), (SHOW_DIALOG, "story_04_1", 3, HEROINE),
           (SUB_STORY1, "story_04_2", 3, PARTNER), (SUB_STORY2, "story_04_3", 2.5, HEROINE)],
    "06": [(SUB_CHAR_MALE, None, 0, None), (SHOW_DIALOG, "story_06_1", 3, PARTNER),
           (SUB_STORY1, "story_06_2", 2.5, HEROINE), (SHOW_DIALOG, "story_06_3", 2.5, HEROINE)],
    "05": [(SUB_CHAR_MALE, None, 0, None), (SHOW_DIALOG, "story_05_1", 3, PARTNER),
           (SUB_STORY1, "story_05_2", 2.5, HEROINE), (SUB_STORY2, "story_05_3", 3, HEROINE)],
    "07": [(SHOW_DIALOG, "story_07_1", 3, HEROINE), (TAP_BG, "story_07_2", 2.5, HEROINE),
           (TAP_TO_OBJ, "story_07_3", 2.5, HEROINE), (SUB_STORY1, "story_07_4", 2.5, HEROINE), (NONE, None, 0, None),
           (SHOW_DIALOG, "story_07_5", 2.5, HEROINE)],
    "08": [(SHOW_DIALOG, "story_08_1", 3, HEROINE), (TAP_TO_OBJ, "story_08_2", 2.5, HEROINE),
           (NEXT_SCENE, "story_08_3", 2, HEROINE), (SUB_STORY1, "story_08_4", 2, HEROINE),
           (SUB_STORY2, "story_08_5", 2.5, HEROINE)],
    "09": [(SUB_CHAR_FEMALE, None, 0, None), (SHOW_DIALOG, "story_09_1", 3, HEROINE),
           (SUB_STORY1, "story_09_2", 3, PARTNER), (SUB_STORY2, "story_09_3", 2.5, HEROINE)],
    "10": [(SUB_CHAR_MALE, None, 0, None), (SHOW_DIALOG, "story_10_1", 3, PARTNER),
           (SUB_STORY1, "story_10_2", 2.5, HEROINE), (SUB_STORY2, "story_10_3", 2.5, PARTNER)],
    "11": [(SUB_CHAR_MALE, None, 0, None), (SHOW_DIALOG, "story_11_1", 3, PARTNER),
           (SUB_STORY1, "story_11_2", 2.5, HEROINE), (SUB_STORY2, "story_11_3", 3, HEROINE)],
    "12": [(SHOW_DIALOG, "story_12_1", 3, HEROINE), (TAP_BG, "story_12_2", 2.5, HEROINE),
           (SUB_STORY1, "story_12_3", 2.5, HEROINE), (SHOW_DIALOG, "story_12_4", 2.5, HEROINE)],
}

# Where she stands on the picture (her feet, the dressing character's pivot), and the scale of the
# place: the dressed heroine takes scale 1 there, so she looks as she did in the room.
FEET_Y = -790
HEROINE_SCALE = 0.72
# The made-up heroine takes the same size there; her pivot is at her middle, not by her feet (a
# tenth up), so her place is 0.4 of her 1200 units higher.
MADE_UP_MIDDLE_Y = FEET_Y + 0.4 * 1200 * HEROINE_SCALE
ALONE_X, BESIDE_X, PARTNER_X = 0, -170, 230


def rect(size=None, pos=None, anchor=None, pivot=None, stretch=False):
    # A story's rectangles name their anchors, at the middle unless told otherwise.
    return builders.rect(size, pos, None if stretch else (anchor or [0.5, 0.5]), pivot, stretch)


def node(name, pos, **keys):
    return obj(name, rect=rect([0, 0], pos), **keys)


def art(level_id, name):
    return "Art/Story/%s/%s" % (level_id, name)


def prop(level_id, name, size, pos, button=False, hidden=False, faded=False, drawn_for=None, **keys):
    comps = [image(art(drawn_for or level_id, name.lower()), touches=button, color="#ffffff00" if faded else None)]
    if button:
        comps.append({"type": "UIButton"})
    if hidden:
        keys["active"] = False
    return obj(name, comps, rect=rect(size, pos), **keys)


S = "StoryStage/"  # links are written from the level's root


def partner(x=PARTNER_X):
    bodies = ["Art/Partner/body%d" % i for i in (1, 2, 3)]
    return obj("Partner", [
        {"type": "CharacterController", "slot_body": S + "Partner/Body#Image", "bodyTypes": bodies},
        {"type": "SubCharMaleStory", "charSkin": S + "Partner/Body#Image", "bodyTypes": bodies},
    ], [obj("Body", [image("Art/Partner/body1")], rect=rect(stretch=True))],
        rect=rect([600, 1200], [x, FEET_Y], pivot=[0.5, 0.1]), scale=[HEROINE_SCALE, HEROINE_SCALE, 1])


def friend():
    """A second girl whose dress, skirt, shirt and shoes copy the heroine's."""
    kinds = {"slot_Shoes": ("Shoes", "shoes-0", 12), "slot_Skirt": ("Skirt", "skirt-0", 10),
             "slot_Shirt": ("Shirt", "shirt-0", 11), "slot_DressUnder": ("DressUnder", "dress-0", 9),
             "slot_Dress": ("Dress", "dress-0", 9)}
    views = [
        obj("Hair_Under", [{"type": "SkeletonView", "receivesTouches": False, "asset": "Skeleton/Character/Hair_Under",
                            "skinName": "hair-3"}], rect=rect(stretch=True)),
        obj("Body", [image("Art/Character/body/body2")], rect=rect(stretch=True)),
    ]
    for field, (skel, skin, kind) in kinds.items():
        views.append(obj(field, [
            {"type": "SkeletonView", "receivesTouches": False, "asset": "Skeleton/Character/" + skel, "skinName": skin},
            {"type": "SlotAnim", "typeCloth": kind,
             "clothData": {"clothId": skin, "clothName": skin, "clothValue": 1, "clothCoin": 0, "clothType": kind,
                           "unlock": 0}},
        ], rect=rect(stretch=True)))
    for skel, skin in (("Eyes", "eyes-1"), ("Pupil", "pupil-2"), ("Mouth", "mouth-1"), ("Hair_Top", "hair-3")):
        views.append(obj(skel, [{"type": "SkeletonView", "receivesTouches": False,
                                 "asset": "Skeleton/Character/" + skel, "skinName": skin}], rect=rect(stretch=True)))
    links = {f: S + "Friend/%s#SkeletonView" % f for f in kinds}
    return obj("Friend", [{"type": "SubCharacterStory", **links}], views,
               rect=rect([600, 1200], [PARTNER_X + 20, FEET_Y], pivot=[0.5, 0.1]),
               scale=[HEROINE_SCALE * 0.95, HEROINE_SCALE * 0.95, 1])


def bubble(index, side, heroine_x):
    x = heroine_x - 120 if side == HEROINE else PARTNER_X + 90
    sprite = "Art/Story/bubble_left" if side == HEROINE else "Art/Story/bubble_right"
    name = "Bubble_%d" % index
    return obj(name, [{"type": "BubbleStory", "id": index, "bubbleObj": S + "Bubbles/%s/Balloon" % name,
                       "bubbleTxt": S + "Bubbles/%s/Balloon/Text#Text" % name}], [
        obj("Balloon", [image(sprite)], [
            obj("Text", [{"type": "Text", "color": "#6b3b5eff", "text": "", "fontSize": 36}],
                rect=rect([540, 210], [0, 22])),
        ], rect=rect([620, 300]), active=False),
    ], rect=rect([0, 0], [x, 330 if side == HEROINE else 300]))


def hint_hand(pos):
    return obj("HandTut", [{"type": "SkeletonView", "receivesTouches": False, "asset": "Skeleton/Hand/Hand",
                            "startingAnimation": "Tap", "startingLoop": True}],
               rect=rect([200, 240], pos), active=False)


# Each level's picture: (props behind her, pieces and fields of the story controller, things in
# front of her, where she stands).
def picnic(i="01", sky="Clouds", sun="Sun", lying="Blanket", thing="Basket", flyer="Butterfly", made_up=False):
    """A day out: a tap on the picture clears the sky, a tap moves her thing beside her, and a small
    creature waits to be tapped."""
    perch = flyer + "Perch"
    behind = [
        prop(i, sky, [1080, 600], [0, 640]),
        prop(i, sun, [500, 500], [250, 640], faded=True),
        prop(i, lying, [700, 260], [0, -720]),
        node(thing + "Spot", [220, -700]),
        prop(i, thing, [260, 220], [-330, -400], button=True),
        obj(perch, [], [prop(i, flyer, [160, 140], [0, 0], button=True, rotation=[0, 0, 30])],
            rect=rect([0, 0], [300, 150])),
    ]
    pieces = [
        obj("TapObject", [{"type": "StoryTapObj", "tapObj1": S + thing + "#UIButton", "firstObjMove": S + thing,
                           "movePosition": S + thing + "Spot"}]),
        obj(flyer, [{"type": "TapStory", "btnTapClick": S + "%s/%s#UIButton" % (perch, flyer),
                     "parrent": S + perch}]),
    ]
    fields = {"hideObjs": [S + sky + "#Image"], "showObjs": [S + sun + "#Image"],
              "storyTapObj": S + "Pieces/TapObject#StoryTapObj", "subStory": S + "Pieces/%s#TapStory" % flyer}
    return behind, pieces, fields, [], (ALONE_X, MADE_UP_MIDDLE_Y if made_up else FEET_Y), [-330, -470]


def beach():
    """A day at the sea, after the make-up: the clouds go, her beach ball rolls over, a crab waves."""
    return picnic("07", sky="Clouds", sun="Rainbow", lying="Towel", thing="Ball", flyer="Crab", made_up=True)


def party(i="02", light="Spotlight", light_size=(600, 900)):
    behind = [prop(i, light, list(light_size), [0, 200])]
    # The finger's band (130, over the 126 a finger needs) is taller than the track it slides along.
    slider = obj("Dance", [image(None, touches=True, color="#ffffff00"),
                           {"type": "Slider", "minValue": 0, "maxValue": 10, "handle": S + "Dance/Knob",
                            "fill": S + "Dance/Fill"}], [
        obj("Track", [image(art("02", "slider_track"))], rect=rect([700, 60])),
        obj("Fill", rect=rect([0, 60], anchor=[0, 0.5], pivot=[0, 0.5])),
        # The knob takes touches itself (the slider hears them): it is wider than the track.
        obj("Knob", [image(art("02", "slider_knob"), touches=True)], rect=rect([110, 110], anchor=[0, 0.5])),
    ], rect=rect([700, 130], [0, -880]), active=False)
    pieces = [
        obj("Dance", [{"type": "DanceStory", "maleChar": S + "Partner#CharacterController", "slDancer": S + "Dance#Slider",
                       "trParentfemaleChar": S + "Char1Pos"}]),
        obj("Kiss", [{"type": "KissStory"}]),
    ]
    fields = {"subCharMaleStory": S + "Partner#SubCharMaleStory", "subStory": S + "Pieces/Dance#DanceStory",
              "subStory2": S + "Pieces/Kiss#KissStory"}
    return behind, pieces, fields, [partner(), slider], (BESIDE_X, FEET_Y), [-100, -880]


def ballroom():
    """The spring ball: a waltz under the chandelier with the partner (the party's dance slider)."""
    return party("10", light="Chandelier", light_size=(560, 520))


def photo_shoot(i="03", tap="Mirror", tap_size=(180, 260), choices=("Bouquet", "Sunglasses"), shared=None):
    """Backstage she takes her thing and picks a prop, the set slides in, the lamp goes on and the
    camera clicks. `shared`: the level whose camera, photo frame, heart and flash it takes."""
    c1, c2 = choices
    behind = [
        obj("Set", [], [
            obj("Backstage", [image(art(i, "background"))], rect=rect(stretch=True)),
            obj("PhotoSet", [image(art(i, "background2"))], rect=rect([1080, 1920], [1800, 0])),
            prop(i, "Lamp_Light", [700, 700], [1800 + 200, 300], faded=True, drawn_for=shared),
        ], rect=rect(stretch=True)),
        # In her hands once picked: the prop tapped first in her right, the chosen one in her left.
        node("MirrorSpot", [-150, -470]),
        prop(i, tap, list(tap_size), [330, -330], button=True),
        # The two props to choose from stand clear of the one tapped first.
        prop(i, c1, [220, 220], [-330, -250], button=True),
        prop(i, c2, [220, 220], [-330, -560], button=True),
        node("PropSpot", [150, -480]),
        node("ShootSpot", [1800, MADE_UP_MIDDLE_Y]),
    ]
    pieces = [
        obj("TapObject", [{"type": "StoryTapObj", "tapObj1": S + tap + "#UIButton", "firstObjMove": S + tap,
                           "movePosition": S + "MirrorSpot", "isStorySecondTapEnalbe": True, "isCharacParent": True,
                           "chooseObjs": [S + c1 + "#UIButton", S + c2 + "#UIButton"],
                           "objMoves": [S + c1, S + c2], "movePosition2": S + "PropSpot"}]),
        obj("ChangeScene", [{"type": "StoryChangeScene", "char1Pos": S + "Set/PhotoSet/Spot", "story1": S + "Set/Backstage",
                             "story": S + "Set"}]),
        obj("Lamp", [{"type": "LightOnStory", "lightObj": S + "Set/Lamp_Light"}]),
        obj("Shoot", [{"type": "PhotoShootStory", "cameraBtn": S + "Camera_Button#UIButton", "lightObj": S + "Flash",
                       "imgInsta": S + "Photo#Image", "heartObj": S + "Heart"}]),
    ]
    # The photo set's own place for her, which slides in with it.
    behind[0]["children"][1]["children"] = [node("Spot", [0, MADE_UP_MIDDLE_Y])]
    front = [
        *camera(i, shared),
    ]
    fields = {"bg1": S + "Set/Backstage", "storyTapObj": S + "Pieces/TapObject#StoryTapObj",
              "storyChangeScene": S + "Pieces/ChangeScene#StoryChangeScene", "subStory": S + "Pieces/Lamp#LightOnStory",
              "subStory2": S + "Pieces/Shoot#PhotoShootStory"}
    # The hint's fingertip (a little below the top of its box) on the mirror's glass.
    return behind, pieces, fields, front, (ALONE_X, MADE_UP_MIDDLE_Y), [345, -450]


def camera(i, shared=None):
    """The photo shoot's camera button, the photo that shows, its heart and the flash."""
    return [
        prop(i, "Camera_Button", [200, 200], [360, -800], button=True, drawn_for=shared),
        prop(i, "Photo", [520, 620], [180, 380], faded=True),
        prop(i, "Heart", [200, 180], [380, 640], hidden=True, drawn_for=shared),
        prop(i, "Flash", [1080, 1920], [0, 0], hidden=True, drawn_for=shared),
    ]


def cosplay():
    """The cosplay studio: a mask backstage, a wand or a crown, then the set and its lamp."""
    return photo_shoot("08", tap="Mask", tap_size=(220, 160), choices=("Wand", "Crown"), shared="03")


def runway():
    """The gala's runway, after the make-up: a tap opens the curtain, the camera takes her picture."""
    i = "12"
    behind = [
        prop(i, "Spotlights", [1080, 900], [0, 420], faded=True),
        prop(i, "Curtain", [1080, 1000], [0, 420]),
    ]
    pieces = [obj("Shoot", [{"type": "PhotoShootStory", "cameraBtn": S + "Camera_Button#UIButton",
                             "lightObj": S + "Flash", "imgInsta": S + "Photo#Image", "heartObj": S + "Heart"}])]
    fields = {"hideObjs": [S + "Curtain#Image"], "showObjs": [S + "Spotlights#Image"],
              "subStory": S + "Pieces/Shoot#PhotoShootStory"}
    return behind, pieces, fields, camera(i, "03"), (ALONE_X, MADE_UP_MIDDLE_Y), [0, 200]


def halloween(i="04", sky="Bat", sky_size=(180, 110), floor="Candy"):
    behind = [
        prop(i, sky, list(sky_size), [-330, 620]),
        prop(i, "Door", [300, 480], [70, 0], button=True),
        prop(i, floor, [200, 200], [-300, -700]),
    ]
    pieces = [
        obj("Door", [{"type": "HalloweenStory", "doorBtn": S + "Door#UIButton"}]),
        obj("Lean", [{"type": "RomaticSubStory", "trParentfemaleChar": S + "Char1Pos"}]),
    ]
    fields = {"subCharacterStory": S + "Friend#SubCharacterStory", "subStory": S + "Pieces/Door#HalloweenStory",
              "subStory2": S + "Pieces/Lean#RomaticSubStory"}
    return behind, pieces, fields, [friend()], (BESIDE_X, FEET_Y), [70, -60]


def sleepover():
    """The pyjama party: the friend in the same pyjamas, a knock at the door (the pizza), a lean."""
    return halloween("09", sky="Moon", sky_size=(200, 200), floor="Pillow")


def date(encore=False, i="05", lights="Fairy_Lights", lights_size=(1080, 300), gift="Rose", gift_size=(160, 220)):
    """The date; its last moment hands the evening over to a second level (ENCORE), which is
    dressed again and goes on the same date; that level's own story has no hand-over."""
    behind = [prop(i, lights, list(lights_size), [0, 780])]
    front = [prop(i, gift, list(gift_size), [40, -520], button=True)]
    pieces = [
        obj("Romance", [{"type": "RomaticStory", "btnClick": S + gift + "#UIButton", "maleChar": S + "Partner#CharacterController",
                         "trParentFamale": S + "Char1Pos"}]),
    ]
    fields = {"subCharMaleStory": S + "Partner#SubCharMaleStory", "subStory": S + "Pieces/Romance#RomaticStory"}
    if not encore:
        pieces.append(obj("HandOver", [{"type": "FamaleStory", "levelController": ENCORE, "rectParent": ENCORE,
                                        "objStoryStage": ENCORE + "/StoryStage#StoryController",
                                        "imgFade": S + "Fade#Image"}]))
        fields["subStory2"] = S + "Pieces/HandOver#FamaleStory"
        front.append(obj("Fade", [image(None, color="#ffffffff")], rect=rect(stretch=True), active=False))
    return behind, pieces, fields, [partner()] + front, (BESIDE_X, FEET_Y), [40, -600]


def dinner(encore=False):
    """After the spring cleaning he brings tulips; the evening goes on in a second level, as the date's."""
    return date(encore, "11", lights="Garland", lights_size=(1080, 260), gift="Tulips", gift_size=(200, 240))


def cafe():
    """The partner she picked meets her at the garden cafe (the date's picture, by day)."""
    behind = [prop("05", "Fairy_Lights", [1080, 300], [0, 780])]
    pieces = [obj("Kiss", [{"type": "KissStory"}])]
    fields = {"subCharMaleStory": S + "Partner#SubCharMaleStory", "subStory": S + "Pieces/Kiss#KissStory"}
    return behind, pieces, fields, [partner()], (BESIDE_X, FEET_Y), [40, -600]


# The second level inside the template of a level whose story hands over (FamaleStory).
ENCORE = "Encore"
ENCORE_LEVELS = {"05", "11"}


PICTURES = {"01": picnic, "02": party, "03": photo_shoot, "04": halloween, "05": date, "06": cafe,
            "07": beach, "08": cosplay, "09": sleepover, "10": ballroom, "11": dinner, "12": runway}
# Pictures drawn for another level's story.
BACKGROUNDS = {"06": "05"}


def story_steps(level_id):
    steps = []
    for n, (kind, key, seconds, _) in enumerate(STORIES.get(level_id, [])):
        steps.append({"id": "%s_%d" % (level_id, n), "timeShow": seconds,
                      "storyDesc": {"id": n, "descTxt": "", "idLocalize": key or ""}, "skeletonPos": [],
                      "localScale": {"x": 0, "y": 0, "z": 0}, "storyType": kind})
    return steps


def story_stage(level_id, encore=False, local=False):
    """The level's story stage and the level controller's fields that point into it. A local level
    (one that starts with the partner pick) carries its steps on its stage; any other level's book
    adds them from the catalogue."""
    if level_id not in PICTURES:
        return [], {}
    behind, pieces, fields, front, (x, y), hint_at = PICTURES[level_id](encore) if encore else PICTURES[level_id]()
    bubbles = [bubble(n, side, x) for n, (_, key, _, side) in enumerate(STORIES[level_id]) if key]
    has_picture = any(c["name"] == "Set" for c in behind)
    drawn_for = BACKGROUNDS.get(level_id, level_id)
    picture = [] if has_picture else [obj("Picture", [image(art(drawn_for, "background"))], rect=rect(stretch=True))]
    # The background tap: behind every prop, so a prop's own button is hit first.
    tap_area = obj("TapArea", [image(None, touches=True, color="#ffffff00"), {"type": "UIButton", "isFxz": False}],
                   rect=rect(stretch=True))
    controller = {"type": "StoryController", "tapBtn": S + "TapArea#UIButton",
                  "bg1": S + "Picture", "bubbleStories": [S + "Bubbles/%s#BubbleStory" % b["name"] for b in bubbles],
                  "handTut": S + "HandTut"}
    if local:
        controller["storySteps"] = story_steps(level_id)
    controller.update(fields)
    stage = obj("StoryStage", [controller], picture + [tap_area] + behind + [
        node("Char1Pos", [x, y], scale=[HEROINE_SCALE, HEROINE_SCALE, 1]),
        *front,
        obj("Pieces", [], pieces),
        obj("Bubbles", [], bubbles, rect=rect(stretch=True)),
        obj("StorySkel", [{"type": "SkeletonView", "receivesTouches": False, "asset": "Skeleton/Story/Story",
                           "startingAnimation": "Idle"}], rect=rect([1080, 1920])),
        hint_hand(hint_at),
    # Put away until the heroine is carried into it: nothing of it is drawn (or decoded) before.
    ], rect=rect([1080, 1920], [1080, 0]), active=False)
    level_fields = {"storyController": S[:-1] + "#StoryController", "storySkel": S + "StorySkel#SkeletonView",
                    "storyStage": S[:-1], "storyMovePos": "StoryMovePos", "char1Pos": S + "Char1Pos",
                    "handMovePos": S + "Char1Pos"}
    return [stage, node("StoryMovePos", [0, 0])], level_fields


def relinked(o, prefix, names):
    """`o` with every link that starts at one of `names` (children of a level's root) written from
    one level higher, for a level placed inside another level's template."""
    def fix(v):
        if isinstance(v, str) and v.split("/")[0].split("#")[0] in names:
            return prefix + v
        if isinstance(v, list):
            return [fix(x) for x in v]
        if isinstance(v, dict):
            return {k: fix(x) for k, x in v.items()}
        return v
    out = dict(o)
    if "components" in o:
        out["components"] = [{k: (fix(v) if k != "type" else v) for k, v in c.items()} for c in o["components"]]
    if "children" in o:
        out["children"] = [relinked(c, prefix, names) for c in o["children"]]
    return out
