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


# The interface's own lines: key -> (English, a note for the translator). The English table
# content/Localization/en/ui.po is written from here; the other languages' tables are translated
# by hand, entry for entry (the validator names a key missing from one).
UI_LINES = {
    "language_name": ("English", "The language's own name, shown on the settings popup's language button"),
    "settings_title": ("Settings", "Title of the settings popup"),
    "settings_music": ("Music", "Settings: the music switch"),
    "settings_sound": ("Sound", "Settings: the sound effects switch"),
    "settings_haptics": ("Haptics", "Settings: the vibration switch"),
    "settings_larger_text": ("Larger text", "Settings: the larger text switch"),
    "settings_language": ("Language", "Settings: the language switch"),
    "settings_privacy": ("Privacy", "Settings: opens the privacy policy"),
    "settings_terms": ("Terms", "Settings: opens the terms of use"),
    "win_title": ("Level complete!", "Title of the win popup"),
    "win_say": ("Your story is in the diary. Take your coins:", "Win popup, above the reward"),
    "win_x3": ("x3  Watch ad", "Win popup: three times the coins after an ad"),
    "win_claim": ("Claim 100", "Win popup: take the 100 coins"),
    "no_ads": ("No ads", "Diary: the button that buys the removal of ads"),
    "offline_title": ("No connection", "Title of the connectivity popup"),
    "offline_say": ("Check your internet connection and try again.", "Connectivity popup"),
    "offline_retry": ("Retry", "Connectivity popup: try again"),
    "hint_hold_item": ("Hold an item to choose it", "Dressing: the first hint"),
    "hint_drag_item": ("Drag it onto Mia", "Dressing: once an item is in the hand"),
    "hint_hold_tool": ("Hold a tool to choose it", "Make-up: the first hint"),
    "hint_drag_tool": ("Take it to her face", "Make-up: once a tool is in the hand"),
    "boot_who": ("Who are you?", "Intro: above the heroine's cards"),
    "boot_loading": ("Loading...", "Under the loading bar"),
    "pick_who": ("Who will you meet?", "Partner pick: above the partner's cards"),
    "theme_Casual": ("Casual", "A page caption of the cloth book"),
    "theme_Cleaning": ("Cleaning", "A page caption of the cloth book"),
    "theme_SchoolUniform": ("Uniform", "A page caption of the cloth book"),
    "theme_Party": ("Party", "A page caption of the cloth book"),
    "theme_Model": ("Model", "A page caption of the cloth book"),
    "theme_Cosplay": ("Cosplay", "A page caption of the cloth book"),
    "theme_SpecialDay": ("SpecialDay", "A page caption of the cloth book"),
    "theme_Pijama": ("Pijama", "A page caption of the cloth book"),
    "theme_Stylized": ("Stylized", "A page caption of the cloth book"),
    "theme_Bikini": ("Bikini", "A page caption of the cloth book"),
    # Lines with "{name}" places are filled in by the game; a translation keeps every place.
    "diary_play_again": ("Play again", "Diary, after the last level: plays the stories again"),
    "diary_coming_soon": ("New stories are coming soon!", "Diary, after the last level"),
    "gift_button": ("Gift", "Diary: opens the daily gift"),
    "gift_title": ("Daily gift", "Title of the daily gift popup"),
    "gift_day": ("Day {day} of {days}", "Daily gift: the day of the streak; {day} and {days} are numbers"),
    "gift_coins": ("+{coins} coins", "Daily gift: what it pays; {coins} is a number"),
    "gift_coins_item": ("+{coins} coins and a new item", "Daily gift: what the last day of the streak pays"),
    "gift_claim": ("Claim", "Daily gift: takes the gift"),
    "gift_claimed": ("{day}: {reward}", "A toast once the gift is taken: the gift's day and what it paid"),
    "gift_none_title": ("See you tomorrow!", "Daily gift, once today's is taken"),
    "gift_none_say": ("Your next gift comes tomorrow.", "Daily gift, once today's is taken"),
    "closet": ("Closet", "The closet: its title, the diary's button and the cloth book's tab that open it"),
    "closet_count": ("{type}  {have} of {all}",
                     "Closet: a kind of clothes, with how many the player has of how many there are"),
    "closet_ad": ("AD", "Closet: the badge of an item that a video ad unlocks"),
    "closet_Hair": ("Hair", "Closet: a kind of clothes"),
    "closet_Coat": ("Coats", "Closet: a kind of clothes"),
    "closet_Earings": ("Earrings", "Closet: a kind of clothes"),
    "closet_Necklace": ("Necklaces", "Closet: a kind of clothes"),
    "closet_Dress": ("Dresses", "Closet: a kind of clothes"),
    "closet_Skirt": ("Skirts", "Closet: a kind of clothes"),
    "closet_Shirt": ("Tops", "Closet: a kind of clothes"),
    "closet_Shoes": ("Shoes", "Closet: a kind of clothes"),
    "closet_Eyes": ("Eyes", "Closet: a kind of make-up"),
    "closet_Pupil": ("Eye colours", "Closet: a kind of make-up (lenses)"),
    "closet_Mouth": ("Lips", "Closet: a kind of make-up"),
    "closet_More": ("More", "Closet: any other kind of item"),
    "photo_level": ("Level {level}", "Under a photo, for a level with no line of its own; {level} is a number"),
    "photo_diary": ("My story diary", "Under a photo of the diary"),
    "photo_saved": ("Photo saved in {folder}", "A toast: where the photo went; {folder} is a folder's path"),
    "photo_downloaded": ("Photo saved in your downloads", "A toast: the browser downloaded the photo"),
    "photo_failed": ("The photo could not be saved: {why}", "A toast; {why} is the device's reason, in English"),
}

# Every table's header: the fields translators' tools and the validator look for.
PO_HEADER = """msgid ""
msgstr ""
"Project-Id-Version: Dress-Up Stories 1.0\\n"
"Last-Translator: Dress-Up Stories writers <writers@dressup-stories.example.com>\\n"
"Language-Team: %(team)s\\n"
"Language: %(language)s\\n"
"MIME-Version: 1.0\\n"
"Content-Type: text/plain; charset=UTF-8\\n"
"Content-Transfer-Encoding: 8bit\\n"
"Plural-Forms: %(plurals)s\\n"
"""
ENGLISH_HEADER = PO_HEADER % {"team": "English", "language": "en", "plurals": "nplurals=2; plural=(n != 1);"}


def ui_table():
    """The English interface table."""
    out = ["# The interface's own lines (tools/content/builders.py writes this file).", ENGLISH_HEADER]
    for key, (english, note) in UI_LINES.items():
        out.append('#. %s\nmsgctxt "%s"\nmsgid "%s"\nmsgstr ""\n' % (note, key, english.replace('"', '\\"')))
    return "\n".join(out)


def said(key, size, color="#6b3b5eff", align=None):
    """A label showing the interface line `key`: the English text, replaced by the chosen language's."""
    return [text(UI_LINES[key][0], size, color, align), {"type": "LocalizedText", "key": key}]


def obj(name, components=(), children=(), **keys):
    o = {"name": name}
    o.update(keys)
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o
