#!/usr/bin/env python3
"""The diary, the win popup and the settings and connectivity popups of the play scene.

make_play_content.py builds "MainGame" and hands it to dress() below, which adds:

- in the world canvas, the diary book ("World/Diary"): a spread of two pages whose boxes show each
  level's number, tick, entry and new-level marker, the nodes the book travels between (where it
  waits while a level plays, where it is shown, where it stops while a story picture flies onto
  its left or right page) and the anchor a finished story flies to before the win;
- in the interface root ("HUD/UIRoot/Screen"), the diary screen's next and settings buttons and coin box,
  the win popup, the settings popup and the connectivity popup, and the root's links to them all.

Layout: the world canvas is 1080 x 1920 world units (the book is centred on the room); the
interface is the overlay canvas of make_play_content.py, fitted over the same play area.
"""

from builders import UI_LINES, image, obj, rect, said, text
import make_extras_content

# The privacy page the settings popup opens.
POLICY_URL = "https://dressup-stories.example.com/privacy"

BOOK_SIZE = [1040, 760]
PAGE_X = 241
PAGE_SIZE = [470, 716]
# A page's picture, above its entry: the entry keeps room for its lines at the larger text size.
PICTURE_SIZE = [320, 328]
PICTURE_Y = 90
# The note an entry is typed on, and how far its lines keep from the note's sides.
ENTRY_SIZE = [470, 290]
ENTRY_MARGIN = 14
BOOK_AWAY_Y = -1900  # below the room, where the book waits while a level plays
# The diary sits low in the room, as the dressing's book does, with its buttons on the floor below
# it and the room's window above it.
DIARY_Y = -320
NEXT_Y = -810
PAGING_X = 400
PAGING_Y = -BOOK_SIZE[1] / 2 - 76
# One page background per level number a spread can show (the right page of the last spread too):
# the four drawn pages in turn.
PAGE_BACKGROUNDS = ["Art/UI/Diary/page_bg_%d" % (n % 4 + 1) for n in range(12)]
INK = "#6b3b5eff"
# Labels on the light buttons and the popups' titles: dark enough to read on them (4.5:1).
LABEL = "#4a1d3cff"
# The interface is laid out on 1080 x 2070 units shown on 1080 x 1920 pixels: a finger's 126
# (48 dp on a 420 dpi phone) is 136 of its units.
TOUCH = 136
NEXT_SPRITE = "Art/UI/Gameplay/next_button"
PLAY_AGAIN_SPRITE = "Art/UI/Popup/button_claim"


def _rect(size=None, pos=None, anchor=(0.5, 0.5), stretch=False):
    if stretch:
        return rect(stretch=True)
    return rect(size, pos, list(anchor))


_image, _text = image, text


def _obj(name, components=(), children=(), rect=None, **keys):
    o = obj(name, components, children, **keys)
    if rect is not None:
        o["rect"] = rect
    return o


def _button(name, sprite, size, pos, label=None, label_size=48, anchor=(0.5, 0.5), click=None, **keys):
    button = {"type": "UIButton"}
    if click:
        button["ClickEvent"] = [click]
    # A label that is a key of the interface's lines follows the chosen language.
    shown = said(label, label_size, LABEL) if label in UI_LINES else [_text(label, label_size, LABEL)]
    children = [_obj("Label", shown, rect=_rect([size[0] - 40, size[1] - 10], [0, 4]))] if label is not None else []
    size = [max(size[0], TOUCH), max(size[1], TOUCH)]
    picture = _image(sprite, True)
    picture["preserveAspect"] = True
    return _obj(name, [picture, button], children, rect=_rect(size, pos, anchor), **keys)


# The diary

def _box(name, x):
    at = "World/Diary/Book/%s/" % name
    return _obj(name, [
        {"type": "SkeletonView", "receivesTouches": False, "asset": "Skeleton/Diary/DiaryBox", "startingAnimation": "Idle",
         "startingLoop": False},
        {"type": "DiaryBox", "diaryTxt": at + "Entry/Text#Text", "blueTick": at + "BlueTick",
         "greenTick": at + "GreenTick", "newLevelText": at + "NewLevel", "btnBG": at + "Button#UIButton",
         "txtLevel": at + "Number#Text"},
    ], [
        # The whole page plays the level; only the box of the level to play takes the tap.
        _obj("Button", [_image(None, True, "#ffffff00"), {"type": "UIButton", "isFxz": False, "enabled": False}],
             rect=_rect(PAGE_SIZE)),
        _obj("Number", [_text("1", 56, "#b04f7bff")], rect=_rect([200, 70], [-130, 300])),
        _obj("BlueTick", [_image("Art/UI/Diary/tick_blue")], rect=_rect([80, 80], [170, 300])),
        _obj("GreenTick", [_image("Art/UI/Diary/tick_green")], rect=_rect([80, 80], [170, 300]), active=False),
        _obj("NewLevel", [_image("Art/UI/Diary/new_level")], rect=_rect([180, 70], [20, 300]), active=False),
        _obj("Entry", [_image("Art/UI/Diary/entry_band")], [
            # In from the note's edges by the same margin on both sides.
            _obj("Text", [_text("", 32, INK)], rect=_rect([ENTRY_SIZE[0] - 2 * ENTRY_MARGIN, ENTRY_SIZE[1] - 6], [0, 0])),
        ], rect=_rect(ENTRY_SIZE, [0, -215])),
    ], rect=_rect(PAGE_SIZE, [x, 0]))


def _page(name, x):
    # The page's background is its first child, the kept picture of a story won before its second; a
    # story picture that flies in comes after them.
    keepsake = _image(None)
    keepsake["preserveAspect"] = True
    return _obj(name, children=[
        _obj("Background", [_image(PAGE_BACKGROUNDS[0])], rect=_rect(PICTURE_SIZE, [0, PICTURE_Y])),
        _obj("Keepsake", [keepsake], rect=_rect(PICTURE_SIZE, [0, PICTURE_Y]), active=False),
    ], rect=_rect(PAGE_SIZE, [x, 0]))


def diary():
    book = _obj("Book", [_image(None, True, "#ffffff00")], [
        _obj("Spread", [{"type": "SkeletonView", "receivesTouches": False, "asset": "Skeleton/Diary/Diary",
                         "startingAnimation": "Idle", "startingLoop": False}], rect=_rect(BOOK_SIZE)),
        _page("PageLeft", -PAGE_X),
        _page("PageRight", PAGE_X),
        _box("BoxLeft", -PAGE_X),
        _box("BoxRight", PAGE_X),
        # Paging through the spreads won so far: at the outer edges of the pages, under the entries.
        # (Inside the narrowest view of the room, 19.5:9.)
        # (A finger's height, so clear of the book by more than half of it.)
        _button("PageBack", "Art/UI/Gameplay/next_button", [130, 70], [-PAGING_X, PAGING_Y],
                scale=[-1, 1, 1], active=False),
        _button("PageOn", "Art/UI/Gameplay/next_button", [130, 70], [PAGING_X, PAGING_Y], active=False),
        # The end of the catalogue, between the paging buttons.
        _obj("ComingSoon", said("diary_coming_soon", 34, INK), rect=_rect([640, 104], [0, -BOOK_SIZE[1] / 2 - 58]),
             active=False),
    ], rect=_rect(BOOK_SIZE, [0, BOOK_AWAY_Y]))
    return _obj("Diary", children=[
        _obj("Away", rect=_rect([10, 10], [0, BOOK_AWAY_Y])),
        _obj("Shown", rect=_rect([10, 10], [0, 0])),
        # While a picture flies onto a page, that page is in the middle.
        _obj("StopLeft", rect=_rect([10, 10], [PAGE_X, 0])),
        _obj("StopRight", rect=_rect([10, 10], [-PAGE_X, 0])),
        _obj("StoryAnchor", rect=_rect([10, 10], [0, 0])),
        book,
    ], rect=rect(stretch=True, pos=[0, DIARY_Y]))


# The interface

def _dim():
    return _obj("Dim", [_image(None, True, "#3b1f3399")], rect=_rect([6000, 6000]))


def win_popup():
    at = "HUD/UIRoot/Screen/WinPopUp/Panel/"
    panel = _obj("Panel", [], [
        _dim(),
        _obj("Card", [_image("Art/UI/Popup/panel")], [
            _obj("Title", said("win_title", 60, LABEL), rect=_rect([760, 100], [0, 375])),
            _obj("Say", said("win_say", 36), rect=_rect([760, 110], [0, 255])),
            _obj("Reward", [_image("Art/UI/Popup/coin")], [
                _obj("Amount", [_text("100", 72, "#8a5a12ff")], rect=_rect([200, 90], [170, 0])),
            ], rect=_rect([140, 140], [-80, 110])),
            _obj("Balance", [_image("Art/UI/Gameplay/coin_pill")], [
                _obj("Count", [_text("0", 40, "#8a5a12ff")], rect=_rect([130, 60], [30, 0])),
            ], rect=_rect([230, 78], [0, -30])),
            _obj("CoinMovePos", rect=_rect([10, 10], [-80, 110])),
            _button("X3Button", "Art/UI/Popup/button_x3", [380, 130], [0, -170], "win_x3", 40,
                    click={"target": "HUD/UIRoot/Screen/WinPopUp#WinPopUp", "method": "OnClickClaimX3Coin"}),
            _button("ClaimButton", "Art/UI/Popup/button_claim", [380, 130], [0, -320], "win_claim", 40),
            _obj("CoinPos", children=[
                _obj("Burst", [{"type": "SkeletonView", "receivesTouches": False, "asset": "Skeleton/Popup/Coin"}],
                     rect=_rect([10, 10]), active=False),
            ], rect=_rect([10, 10], [-80, 110])),
        ], rect=_rect([860, 900], [0, 0])),
    ], rect=_rect([860, 900], [0, 100]), active=False)
    return _obj("WinPopUp", [{
        "type": "WinPopUp", "container": at[:-1], "adsBtn": at + "Card/X3Button", "noTksBtn": at + "Card/ClaimButton#UIButton",
        "coinPos": at + "Card/CoinPos", "coinMovePos": at + "Card/CoinMovePos",
        "coinSkel": at + "Card/CoinPos/Burst#SkeletonView", "coinText": at + "Card/Balance/Count#Text",
        "rewardAmountLabel": at + "Card/Reward/Amount#Text",
    }], [panel], rect=_rect(stretch=True))


# The settings popup's rows, top down: three switches, the language, then the larger-text switch; the
# links and the developer button under them. A finger's height (TOUCH) apart, so no two rows' targets
# overlap.
SETTING_ROW_Y = [380, 240, 100, -40, -180]


def switch_row(name, y):
    switch = _image("Art/UI/Popup/switch_on", True)
    switch["preserveAspect"] = True
    return _obj(name + "Switch", [switch, {"type": "UIButton"}], rect=_rect([170, TOUCH], [240, y]))


def setting_popup():
    at = "HUD/UIRoot/Screen/SettingPopUp/Panel/Card/"
    rows = []
    switches = (("Music", "settings_music"), ("Sound", "settings_sound"), ("Haptics", "settings_haptics"))
    for y, (name, key) in zip(SETTING_ROW_Y, switches):
        rows.append(_obj(name + "Label", said(key, 48, INK, 0), rect=_rect([380, 80], [-170, y])))
        rows.append(switch_row(name, y))
    language_y = SETTING_ROW_Y[3]
    rows.append(_obj("LanguageLabel", said("settings_language", 48, INK, 0), rect=_rect([380, 80], [-170, language_y])))
    rows.append(_button("Language", "Art/UI/Popup/button_link", [260, 90], [190, language_y], "language_name", 36))
    large_y = SETTING_ROW_Y[4]
    rows.append(_obj("LargeTextLabel", said("settings_larger_text", 48, INK, 0),
                     rect=_rect([380, 80], [-170, large_y])))
    rows.append(switch_row("LargeText", large_y))
    card = _obj("Card", [_image("Art/UI/Popup/panel")], [
        _obj("Title", said("settings_title", 60, LABEL), rect=_rect([640, 100], [0, 520])),
        *rows,
        _button("Policy", "Art/UI/Popup/button_link", [400, 130], [-205, -330], "settings_privacy", 36),
        _button("Terms", "Art/UI/Popup/button_link", [400, 130], [205, -330], "settings_terms", 36),
        _button("Cheat", "Art/UI/Popup/button_link", [300, 100], [0, -480], "Developer", 34, active=False,
                click={"target": "HUD/UIRoot/Screen/CheatPanel#CheatController", "method": "Spawn"}),
        _button("Close", "Art/UI/Popup/close", [96, 96], [380, 540]),
    ], rect=_rect([860, 1180]))
    return _obj("SettingPopUp", [{
        "type": "SettingPopUp", "container": "HUD/UIRoot/Screen/SettingPopUp/Panel",
        "musicBtn": at + "MusicSwitch#UIButton", "hapticBtn": at + "HapticsSwitch#UIButton",
        "audioBtn": at + "SoundSwitch#UIButton", "policyBtn": at + "Policy#UIButton", "termBtn": at + "Terms#UIButton",
        "closeBtns": [at + "Close#UIButton", "HUD/UIRoot/Screen/SettingPopUp/Panel/Dim#UIButton"],
        "imgMusic": at + "MusicSwitch#Image", "sprMusicOn": "Art/UI/Popup/switch_on", "sprMusicOff": "Art/UI/Popup/switch_off",
        "imgHaptic": at + "HapticsSwitch#Image", "sprHapticOn": "Art/UI/Popup/switch_on",
        "sprHapticOff": "Art/UI/Popup/switch_off",
        "imgAudio": at + "SoundSwitch#Image", "sprAudioOn": "Art/UI/Popup/switch_on", "sprAudioOff": "Art/UI/Popup/switch_off",
        "largeTextBtn": at + "LargeTextSwitch#UIButton", "imgLargeText": at + "LargeTextSwitch#Image",
        "cheatBtn": at + "Cheat", "policyUrl": POLICY_URL, "languageBtn": at + "Language#UIButton",
    }], [
        # A tap beside the card closes it too.
        _obj("Panel", [], [_obj("Dim", [_image(None, True, "#3b1f3399"), {"type": "UIButton", "isFxz": False}],
                                rect=_rect([6000, 6000])), card], rect=_rect([860, 1180], [0, 60]), active=False),
    ], rect=_rect(stretch=True))


def cheat_panel():
    """The developer panel: the settings popup's developer button spawns a copy of it."""
    at = "HUD/UIRoot/Screen/CheatPanel/"
    card = at + "Card/"
    return _obj("CheatPanel", [{
        "type": "CheatController", "levelField": card + "Level#InputField", "speedSlider": card + "Speed#Slider",
        "adsToggle": card + "HideAds#Toggle",
    }], [
        _dim(),
        _obj("Card", [_image("Art/UI/Popup/panel")], [
            _obj("Title", [_text("Developer", 60, LABEL)], rect=_rect([600, 96], [0, 380])),
            _obj("LevelLabel", [_text("Level", 44, INK, 0)], rect=_rect([260, 70], [-250, 230])),
            _obj("Level", [_image(None, True, "#ffffffff"), {"type": "InputField", "content": 1,  # whole numbers
                                                            "characterLimit": 4, "label": card + "Level/Text#Text",
                                                            "placeholder": card + "Level/Hint"}], [
                _obj("Text", [_text("", 44, INK)], rect=_rect([200, 70])),
                _obj("Hint", [_text("1", 44, "#7d6577ff")], rect=_rect([200, 70])),
            ], rect=_rect([220, TOUCH], [20, 230])),
            _button("Load", "Art/UI/Popup/button_link", [220, 100], [270, 230], "Load", 40,
                    click={"target": at + "#CheatController", "method": "OnClickLoadLevel"}),
            _obj("SpeedLabel", [_text("Speed", 44, INK, 0)], rect=_rect([260, 70], [-250, 90])),
            # The finger's band is taller than the track it slides along.
            _obj("Speed", [_image(None, True, "#ffffff00"), {"type": "Slider", "minValue": 0, "maxValue": 4, "value": 1,
                                                            "fill": card + "Speed/Fill",
                                                            "handle": card + "Speed/Handle"}], [
                _obj("Track", [_image(None, False, "#e3d3dcff")], rect=_rect([460, 40])),
                _obj("Fill", [_image(None, False, "#d9609bff")], rect=_rect([0, 30], [0, 0], (0, 0.5))),
                _obj("Handle", [_image(None, False, "#8c2f5fff")], rect=_rect([44, 70], [0, 0], (0, 0.5))),
            ], rect=_rect([460, TOUCH], [110, 90])),
            _obj("AdsLabel", [_text("Hide ads", 44, INK, 0)], rect=_rect([300, 70], [-230, -50])),
            _obj("HideAds", [_image(None, True, "#ffffff00"), {"type": "Toggle", "checkmark": card + "HideAds/Check"}], [
                _obj("Box", [_image(None, False, "#ffffffff")], rect=_rect([80, 80])),
                _obj("Check", [_image(None, False, "#d9609bff")], rect=_rect([50, 50]), active=False),
            ], rect=_rect([TOUCH, TOUCH], [110, -50])),
            _button("Close", "Art/UI/Popup/close", [96, 96], [380, 400],
                    click={"target": at + "#CheatController", "method": "OnClickClose"}),
        ], rect=_rect([860, 900])),
    ], rect=_rect([860, 900], [0, 60]), active=False)


def internet_popup():
    at = "HUD/UIRoot/Screen/InternetPopUp/Panel/"
    return _obj("InternetPopUp", [{
        "type": "InternetPopUp", "container": at[:-1], "btnRetry": at + "Card/Retry#UIButton",
    }], [
        _obj("Panel", [], [
            _dim(),
            _obj("Card", [_image("Art/UI/Popup/panel")], [
                _obj("Title", said("offline_title", 60, LABEL), rect=_rect([760, 100], [0, 375])),
                _obj("Signal", [_image("Art/UI/Popup/no_signal")], rect=_rect([220, 180], [0, 170])),
                _obj("Say", said("offline_say", 38),
                     rect=_rect([700, 120], [0, -10])),
                _button("Retry", "Art/UI/Popup/button_link", [380, 130], [0, -230], "offline_retry", 48),
            ], rect=_rect([860, 900])),
        ], rect=_rect([860, 900], [0, 60]), scale=[0, 0, 1], active=False),
    ], rect=_rect(stretch=True))


def diary_screen():
    """The diary screen's own buttons and coins, shown while the book is."""
    top = (0.5, 1)
    # The next button's label shows only once the stories are played through, as "Play again".
    next_button = _button("DiaryNext", NEXT_SPRITE, [260, 140], [0, NEXT_Y], "diary_play_again", 40)
    next_button["children"][0]["active"] = False
    return [
        _obj("DiaryCoins", [_image("Art/UI/Gameplay/coin_pill")], [
            _obj("Count", [_text("0", 40, "#8a5a12ff")], rect=_rect([130, 60], [30, 0])),
        ], rect=_rect([230, 78], [405, -80], top)),
        _obj("DiarySettings", [dict(_image("Art/UI/Gameplay/settings_button", True), preserveAspect=True),
                                {"type": "UIButton"}], rect=_rect([TOUCH, TOUCH], [-460, -80], top)),
        next_button,
        # Shown with the diary's buttons; the button hides itself once ads are gone.
        _obj("DiaryExtras", children=[no_ads_button(), make_extras_content.gift_button(),
                                      make_extras_content.closet_button(), make_extras_content.diary_camera_button()],
             rect=_rect(stretch=True)),
    ]


def no_ads_button():
    at = "HUD/UIRoot/Screen/DiaryExtras/NoAds"
    button = _button("NoAds", "Art/UI/Popup/button_link", [260, 100], [-250, -80], "no_ads", 38, (0.5, 1))
    ui_button = next(c for c in button["components"] if c["type"] == "UIButton")
    # The store's own button opens its dialog; the controller remembers the tap and reports it.
    ui_button["ClickEvent"] = [{"target": at + "#PurchaseButton", "method": "Purchase"},
                               {"target": at + "#NoAdsController", "method": "OnClick"}]
    button["components"] += [{"type": "PurchaseButton", "productId": "com.dressup.stories.noads"},
                             {"type": "NoAdsController", "iapButton": at + "#PurchaseButton"}]
    return button


def root_links():
    ui = "HUD/UIRoot/Screen/"
    return {
        "settingPopUp": ui + "SettingPopUp#SettingPopUp", "internetPopUp": ui + "InternetPopUp#InternetPopUp",
        "winPopUp": ui + "WinPopUp#WinPopUp", "nextBtn": ui + "DiaryNext#UIButton",
        "settingbtn": ui + "DiarySettings#UIButton",
        "pageBackBtn": "World/Diary/Book/PageBack#UIButton", "pageOnBtn": "World/Diary/Book/PageOn#UIButton",
        "comingSoon": "World/Diary/Book/ComingSoon", "nextLabel": ui + "DiaryNext/Label#Text",
        "sprNext": NEXT_SPRITE, "sprPlayAgain": PLAY_AGAIN_SPRITE, "coinBox": ui + "DiaryCoins", "diaryExtras": [ui + "DiaryExtras"], "coinText": ui + "DiaryCoins/Count#Text",
        "bg1": "World/Diary/Book/PageLeft/Background#Image", "bg2": "World/Diary/Book/PageRight/Background#Image",
        "keepsakes": ["World/Diary/Book/PageLeft/Keepsake#Image", "World/Diary/Book/PageRight/Keepsake#Image"],
        "diaryBook": "World/Diary/Book", "originDiaryPos": "World/Diary/Away", "diaryBookPos": "World/Diary/Shown",
        "diaryBoxes": ["World/Diary/Book/BoxLeft#DiaryBox", "World/Diary/Book/BoxRight#DiaryBox"],
        "diaryBonePos": ["World/Diary/Book/PageLeft", "World/Diary/Book/PageRight"],
        "diaryMovePos": ["World/Diary/StopLeft", "World/Diary/StopRight"],
        "skediaryBook": "World/Diary/Book/Spread#SkeletonView", "assetBgs": PAGE_BACKGROUNDS,
        "storyMovePos": "World/Diary/StoryAnchor", "wideScaled": "HUD/UIRoot/Screen",
    }


def _child(o, name):
    return next(c for c in o["children"] if c["name"] == name)


def dress(scene):
    """Adds the diary and the popups to the "MainGame" scene built by make_play_content.py."""
    world = _child(scene, "World")
    # Over the level and the hand, under nothing: the book is what the player sees between levels.
    world["children"].append(diary())
    root = _child(_child(scene, "HUD"), "UIRoot")
    controller = next(c for c in root["components"] if c["type"] == "UIController")
    controller.update(root_links())
    # On a wide screen the diary screen and the popups are shrunk together.
    root["children"].append(_obj("Screen", children=diary_screen() + [win_popup(), setting_popup(), cheat_panel(),
                                                                   internet_popup()]
                                 + make_extras_content.extras("HUD/UIRoot/Screen/DiaryExtras"),
                                 rect=_rect(stretch=True)))
    next_button = _child(_child(root, "GamePlay"), "NextButton")
    root["children"].append(make_extras_content.camera(next_button["rect"]["anchoredPosition"]))
    return scene
