#!/usr/bin/env python3
"""Writes the make-up step's art as SVG from the tables below (standard library only).

    tools/art/make_makeup_art.py content

What it writes (the build cooks every SVG to PNG at the same resource path):
  Art/Character/<view>/<skin>.svg   the face layers, 600 x 1200 like every character layer, drawn on
                                    the face of body1 (head x 196..404, y 80..320, eyes centred at
                                    (253, 222) and (347, 222), mouth at (300, 276)):
                                    face_dirty (dirt and the cream mask), eyes (lash styles), pupil
                                    (lenses), mouth (lipsticks), mascara, contouring
  _Icons/01.Character/<folder>/<skin>.svg   one 256 x 256 picture per skin, named like the skin
  Art/Makeup/Tools/*.svg            the tools the hand carries and the stands they rest on; a
                                    lipstick stand is lipstick_up-N drawn behind lipstick_case, the
                                    bullet showing over the case and the gold sleeve too once it rises
  Art/Makeup/Swatch/<skin>.svg      the pen's colour swatches; a swatch's sprite name is the skin it
                                    applies, so the swatch can take its record's name from its picture
  Art/Makeup/UI/*.svg               the kit case, its pages, the cleaning tools' shelf, a sparkle
  Art/Makeup/backdrop.svg           the vanity behind the made-up heroine, 1080 x 1920

Colours and shapes are the parameters at the top: change a colour there and rerun; then rerun
tools/art/make_rig.py so the touch boxes follow. The output is stable, so files only change when a
parameter does. The "nothing" skins (dirty-0, mascara-0, contouring-0) have no art: make_rig.py
writes them as empty skins.
"""
import math
import os
import sys

# ---------------------------------------------------------------------------------------------
# The face every layer is drawn on (body1's head; the other bodies share its outline).
EYE_L = (253, 222)          # pupil centres; the right eye mirrors the left about x = 300
MIRROR = "matrix(-1 0 0 1 600 0)"
# The upper lid of the left eye as eyes-0 draws it: two cubic pieces from the outer to the inner corner.
LID = [((221, 214), (222, 194), (236, 182), (253, 182)), ((253, 182), (270, 182), (282, 194), (283, 212))]
LASH_DARK = "#4a2f3f"
BROW = "#8b5e4a"

# Dirt at the start of the step; the cream mask that washes it off.
DIRT = {
    # "dust" is the dried haze round each splash, which keeps the dirt readable on the darker skins
    "dirty-1": {"label": "mud splashes", "fill": "#8a5a3c", "dark": "#6b4330", "dust": "#e6d2b4", "opacity": 0.6},
    "dirty-2": {"label": "soot smudges", "fill": "#6e6470", "dark": "#4b4350", "dust": "#d9d3dc", "opacity": 0.5},
}
CREAM = {"fill": "#fffaf3", "stroke": "#eadbcc", "shine": "#ffffff"}

# Lash styles of the eyes view (the eyelash page).
LASHES = {
    "eyes-1": {"label": "long curled lashes", "count": 5, "length": 20, "curl": 0.55, "lower": 0},
    "eyes-2": {"label": "doll lashes, upper and lower", "count": 7, "length": 15, "curl": 0.35, "lower": 4},
    "eyes-3": {"label": "winged liner with a flick", "count": 3, "length": 14, "curl": 0.4, "lower": 0, "wing": True},
}

# Lenses: iris colour, ring, light inner ring, pupil.
LENSES = {
    "pupil-1": {"label": "sky blue", "iris": "#5b9be6", "ring": "#2d5fa8", "inner": "#9cc7f5"},
    "pupil-2": {"label": "mint green", "iris": "#4fb07a", "ring": "#2e7a50", "inner": "#93d9b0"},
    "pupil-3": {"label": "violet", "iris": "#9a6ad8", "ring": "#6a42a8", "inner": "#c9b2ee"},
    "pupil-4": {"label": "silver grey", "iris": "#8fa3b8", "ring": "#5d6f82", "inner": "#c7d3df"},
    "pupil-5": {"label": "rose pink", "iris": "#f07aa8", "ring": "#b84a78", "inner": "#fcc0d6"},
}
PUPIL_DARK = "#2e2230"

# Lipsticks: fill, outline, gloss.
LIPSTICKS = {
    "mouth-1": {"label": "cherry red", "fill": "#d8304a", "line": "#9e1f35", "gloss": "#ff8a96"},
    "mouth-2": {"label": "bubblegum pink", "fill": "#f27aa6", "line": "#c94f80", "gloss": "#ffc2d8"},
    "mouth-3": {"label": "coral", "fill": "#f58a6a", "line": "#c9604a", "gloss": "#ffc4ad"},
    "mouth-4": {"label": "berry", "fill": "#9c2f6a", "line": "#6e1f4b", "gloss": "#d77aa8"},
    "mouth-5": {"label": "lilac", "fill": "#b48ee0", "line": "#8a62c4", "gloss": "#e2d2f7"},
}
CHEEKS = "#ff9aa8"  # mouth-0's rosy cheeks, which every lipstick keeps

MASCARAS = {
    "mascara-1": {"label": "black", "color": "#2b1d2a", "tube": "#3a2d3a", "shine": "#6e5a6e"},
    "mascara-2": {"label": "brown", "color": "#6b3e26", "tube": "#8a5a3c", "shine": "#c08b68"},
    "mascara-3": {"label": "blue", "color": "#2f5fb8", "tube": "#4a7fd6", "shine": "#9cc0f2"},
    "mascara-4": {"label": "violet", "color": "#7a3fb0", "tube": "#9c6ad2", "shine": "#d2b8f0"},
}

# Contouring: eyeshadow above the lid, a sweep under each cheekbone and blush on the cheeks.
CONTOURS = {
    "contouring-1": {"label": "peach", "shadow": "#f4a27a", "sweep": "#d98a66", "blush": "#ffb08a"},
    "contouring-2": {"label": "rose", "shadow": "#e77a9a", "sweep": "#c95f80", "blush": "#ff8fae"},
    "contouring-3": {"label": "bronze", "shadow": "#c08454", "sweep": "#9c6640", "blush": "#e09a6a"},
    "contouring-4": {"label": "lilac", "shadow": "#b48ee0", "sweep": "#8f68c4", "blush": "#d2a8f0"},
}

# Icon folders of the catalogue (resource paths under _Icons/01.Character/).
ICON_FOLDERS = {"eyes": "03.eyes", "pupil": "04.pupil", "mouth": "05.mouth", "face_dirty": "13.face dirty",
                "mascara": "15.mascara", "contouring": "16.contouring"}

SKIN = {"fill": "#fad6be", "line": "#d79f83"}       # body1, behind the icons
GOLD = {"fill": "#ffd66b", "line": "#e0a935", "shine": "#fff1b8"}
PINK = {"fill": "#f7a8c4", "line": "#d9719a", "deep": "#e85d8f", "dark": "#c23a6b"}
LILAC = {"fill": "#c9b2ee", "line": "#9c82cf"}
MINT = {"fill": "#8fd3c1", "line": "#4fa886"}
CREAMY = "#fff8ec"
WALL = ("#fbe3ec", "#f8d8e6")


# ---------------------------------------------------------------------------------------------
def r1(v):
    return ("%.1f" % v).rstrip("0").rstrip(".")


def svg(width, height, comment, body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
            '  <!-- %s -->\n%s</svg>\n') % (width, height, width, height, comment, body)


def frame(comment, body):
    return svg(600, 1200, comment, body)


def both_eyes(inner, ident):
    """inner drawn for the left eye, then mirrored for the right one."""
    return ('  <defs><g id="%s">\n%s  </g></defs>\n  <use href="#%s"/>\n  <use href="#%s" transform="%s"/>\n'
            % (ident, inner, ident, ident, MIRROR))


def bezier(seg, t):
    (x0, y0), (x1, y1), (x2, y2), (x3, y3) = seg
    u = 1 - t
    x = u ** 3 * x0 + 3 * u * u * t * x1 + 3 * u * t * t * x2 + t ** 3 * x3
    y = u ** 3 * y0 + 3 * u * u * t * y1 + 3 * u * t * t * y2 + t ** 3 * y3
    return x, y


def lid_point(s):
    """A point on the left upper lid, s = 0 at the outer corner to 1 at the inner one."""
    return bezier(LID[0], s * 2) if s < 0.5 else bezier(LID[1], s * 2 - 1)


def lash(s, length, curl, width, color):
    """One lash growing out of the lid at s, away from the eye's centre, curling towards the outside."""
    x, y = lid_point(s)
    cx, cy = EYE_L[0], EYE_L[1] - 4
    dx, dy = x - cx, y - cy
    n = math.hypot(dx, dy)
    dx, dy = dx / n, dy / n
    # lean outwards (towards the outer corner, -x) more near the outer corner
    lean = 0.6 * (1 - s)
    ex, ey = x + (dx - lean) * length, y + dy * length
    qx, qy = x + dx * length * 0.6, y + dy * length * 0.6 - curl * 4
    return '<path d="M%s %s Q%s %s %s %s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round"/>' % (
        r1(x), r1(y), r1(qx), r1(qy), r1(ex), r1(ey), color, r1(width))


LID_D = "M221 214 C222 194 236 182 253 182 C270 182 282 194 283 212"
WHITE_D = ("M224 220 C222 198 236 186 252 186 C270 186 282 198 280 220 C279 238 268 248 252 248 "
           "C236 248 225 238 224 220 Z")


# ---------------------------------------------------------------------------------------------
# Face layers
def dirt_layer(p):
    o = p["opacity"]
    spots = [  # (cx, cy, rx, ry, angle): splashes on the cheeks, the chin, the nose and the brow
        (222, 276, 22, 12, -20), (380, 270, 18, 11, 25), (300, 306, 16, 8, 0), (302, 246, 7, 10, 0),
        (356, 150, 20, 9, -8), (248, 300, 9, 6, 30)]
    body = '  <g fill="%s" opacity="0.45">\n' % p["dust"]
    for cx, cy, rx, ry, a in spots:
        body += ('    <ellipse cx="%d" cy="%d" rx="%d" ry="%d" transform="rotate(%d %d %d)"/>\n'
                 % (cx + 2, cy + 1, rx + 6, ry + 5, a, cx, cy))
    body += '  </g>\n  <g fill="%s" opacity="%s">\n' % (p["fill"], o)
    for cx, cy, rx, ry, a in spots:
        body += ('    <ellipse cx="%d" cy="%d" rx="%d" ry="%d" transform="rotate(%d %d %d)"/>\n'
                 % (cx, cy, rx, ry, a, cx, cy))
    body += '  </g>\n  <g fill="%s" opacity="%s">\n' % (p["dark"], min(1, o + 0.25))
    for cx, cy, r in [(212, 270, 4), (232, 284, 3), (226, 262, 2.5), (388, 262, 3.5), (372, 280, 2.5),
                      (292, 310, 3), (310, 302, 2), (364, 146, 3), (346, 156, 2)]:
        body += '    <circle cx="%d" cy="%d" r="%s"/>\n' % (cx, cy, r)
    body += '  </g>\n  <g fill="%s" opacity="0.8">\n' % p["dust"]
    for cx, cy, r in [(218, 282, 2), (240, 270, 1.5), (384, 276, 2), (296, 300, 1.5), (352, 150, 2)]:
        body += '    <circle cx="%d" cy="%d" r="%s"/>\n' % (cx, cy, r)
    body += '  </g>\n'
    # a wiped streak across the right cheek
    body += ('  <path d="M352 292 C366 286 384 284 396 276" fill="none" stroke="%s" stroke-width="7" '
             'stroke-linecap="round" opacity="%s"/>\n' % (p["fill"], o))
    return body


def cream_layer():
    c = CREAM
    blobs = [  # dollops of cream over the forehead, cheeks, nose and chin; the eyes and mouth sit on top
        "M262 136 C276 120 326 120 340 134 C352 146 344 162 326 162 C312 168 290 168 276 162 C258 160 252 146 262 136 Z",
        "M204 254 C206 236 226 230 242 240 C258 246 262 268 250 282 C238 296 214 294 206 280 C200 272 202 262 204 254 Z",
        "M396 254 C394 236 374 230 358 240 C342 246 338 268 350 282 C362 296 386 294 394 280 C400 272 398 262 396 254 Z",
        "M292 232 C296 222 306 222 310 232 C314 244 312 256 300 258 C288 256 288 244 292 232 Z",
        "M280 298 C286 290 314 290 320 298 C326 308 316 316 300 316 C284 316 274 308 280 298 Z",
    ]
    body = '  <g fill="%s" stroke="%s" stroke-width="4" stroke-linejoin="round">\n' % (c["fill"], c["stroke"])
    body += "".join('    <path d="%s"/>\n' % d for d in blobs)
    body += '  </g>\n  <g fill="none" stroke="%s" stroke-width="3" stroke-linecap="round" opacity="0.9">\n' % c["stroke"]
    # the swirls the fingers leave
    for d in ["M284 144 Q300 136 316 146", "M216 262 Q228 252 240 262", "M384 262 Q372 252 360 262"]:
        body += '    <path d="%s"/>\n' % d
    body += '  </g>\n  <g fill="%s" opacity="0.9">\n' % c["shine"]
    for cx, cy, rx, ry in [(276, 138, 8, 4), (218, 250, 6, 3), (362, 248, 6, 3), (296, 230, 2.5, 4), (290, 300, 6, 2.5)]:
        body += '    <ellipse cx="%d" cy="%d" rx="%s" ry="%s"/>\n' % (cx, cy, rx, ry)
    body += '  </g>\n'
    return body


def eyes_layer(p):
    """eyes-0's whites and brow with another lash style."""
    inner = ('    <path d="%s" fill="#ffffff" stroke="#c9b3c6" stroke-width="3"/>\n' % WHITE_D +
             '    <path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round"/>\n'
             % (LID_D, LASH_DARK, 9 if p.get("wing") else 7))
    n = p["count"]
    for i in range(n):
        s = 0.04 + 0.5 * i / max(1, n - 1) if n > 3 else 0.04 + 0.14 * i
        inner += "    " + lash(s, p["length"] * (1.15 - 0.4 * s), p["curl"], 4.5, LASH_DARK) + "\n"
    if p.get("wing"):
        inner += ('    <path d="M223 210 Q210 206 200 196 Q214 204 226 216 Z" fill="%s" stroke="%s" stroke-width="3" '
                  'stroke-linejoin="round"/>\n' % (LASH_DARK, LASH_DARK))
    for i in range(p["lower"]):
        x = 236 + i * 10
        inner += ('    <path d="M%d 248 L%d 256" fill="none" stroke="%s" stroke-width="3" stroke-linecap="round"/>\n'
                  % (x, x - 2, LASH_DARK))
    inner += ('    <path d="M236 250 Q252 256 268 250" fill="none" stroke="#b89aa8" stroke-width="3" '
              'stroke-linecap="round"/>\n'
              '    <path d="M226 160 Q248 148 274 156" fill="none" stroke="%s" stroke-width="7" '
              'stroke-linecap="round"/>\n' % BROW)
    return inner


def pupil_layer(p):
    spokes = ""
    for i in range(0 if p.get("plain") else 12):
        a = 2 * math.pi * i / 12
        spokes += '<path d="M%s %s L%s %s"/>' % (r1(10 * math.cos(a)), r1(10 * math.sin(a)),
                                                 r1(16 * math.cos(a)), r1(16 * math.sin(a)))
    return ('    <circle cx="0" cy="0" r="19" fill="%s" stroke="%s" stroke-width="3"/>\n'
            '    <circle cx="0" cy="0" r="14" fill="none" stroke="%s" stroke-width="4" opacity="0.7"/>\n'
            '    <g stroke="%s" stroke-width="1.5" opacity="0.6">%s</g>\n'
            '    <circle cx="0" cy="0" r="8.5" fill="%s"/>\n'
            '    <circle cx="7" cy="-8" r="6" fill="#ffffff"/>\n'
            '    <circle cx="-7" cy="9" r="3" fill="#ffffff" opacity="0.85"/>\n'
            % (p["iris"], p["ring"], p["inner"], p["ring"], spokes, PUPIL_DARK))


def pupils(inner, ident):
    return ('  <defs>\n    <g id="%s">\n%s    </g>\n  </defs>\n  <use href="#%s" x="%d" y="%d"/>\n'
            '  <use href="#%s" x="%d" y="%d"/>\n' % (ident, inner, ident, EYE_L[0], EYE_L[1], ident,
                                                   600 - EYE_L[0], EYE_L[1]))


LIPS_D = ("M279 274 C285 266 292 263 300 268 C308 263 315 266 321 274 C314 286 307 291 300 291 "
          "C293 291 286 286 279 274 Z")


def mouth_layer(p):
    return ('  <g fill="%s" opacity="0.5">\n'
            '    <ellipse cx="228" cy="256" rx="20" ry="11"/>\n'
            '    <ellipse cx="372" cy="256" rx="20" ry="11"/>\n  </g>\n'
            '  <path d="%s" fill="%s" stroke="%s" stroke-width="4" stroke-linejoin="round"/>\n'
            '  <path d="M281 274 Q300 280 319 274" fill="none" stroke="%s" stroke-width="3" stroke-linecap="round"/>\n'
            '  <ellipse cx="306" cy="283" rx="6" ry="2.5" fill="%s" opacity="0.9"/>\n'
            '  <ellipse cx="292" cy="269.5" rx="3.5" ry="1.5" fill="%s" opacity="0.8"/>\n'
            % (CHEEKS, LIPS_D, p["fill"], p["line"], p["line"], p["gloss"], p["gloss"]))


def mascara_layer(p):
    inner = ('    <path d="%s" fill="none" stroke="%s" stroke-width="9" stroke-linecap="round"/>\n'
             % (LID_D, p["color"]))
    for i in range(8):  # fullest at the outer corner, none over the inner one
        s = 0.02 + 0.62 * i / 7
        inner += "    " + lash(s, 17 * (1.2 - 0.7 * s), 0.5, 4, p["color"]) + "\n"
    for i in range(4):  # a touch on the lower lashes
        x = 238 + i * 9
        inner += ('    <path d="M%d 249 L%d 256" fill="none" stroke="%s" stroke-width="2.5" stroke-linecap="round"/>\n'
                  % (x, x - 2, p["color"]))
    return inner


def contour_layer(p):
    inner = ('    <path d="M222 208 C224 186 238 174 253 174 C270 174 282 186 284 206 C280 192 268 184 253 184 '
             'C238 184 226 194 222 208 Z" fill="%s" opacity="0.7"/>\n' % p["shadow"] +
             '    <ellipse cx="216" cy="250" rx="22" ry="6" fill="%s" opacity="0.4" transform="rotate(38 216 250)"/>\n'
             % p["sweep"] +
             '    <ellipse cx="232" cy="262" rx="17" ry="10" fill="%s" opacity="0.55"/>\n' % p["blush"])
    return inner


# ---------------------------------------------------------------------------------------------
# Icons: the layer over a patch of skin, framed on its part of the face.
def icon(comment, layer, view=(196, 140, 208), skin=True, under=""):
    x, y, size = view
    k = 256 / size
    body = ""
    if skin:
        body += ('  <circle cx="128" cy="128" r="120" fill="%s" stroke="%s" stroke-width="8"/>\n'
                 % (SKIN["fill"], SKIN["line"]))
        body += '  <clipPath id="icon-clip"><circle cx="128" cy="128" r="116"/></clipPath>\n'
        body += '  <g clip-path="url(#icon-clip)">\n'
    else:
        body += '  <g>\n'
    scale = ("%.4f" % k).rstrip("0")
    body += '  <g transform="scale(%s) translate(%s %s)">\n%s%s  </g>\n  </g>\n' % (scale, -x, -y, under, layer)
    return svg(256, 256, comment, body)


EYES0_INNER = ('    <path d="%s" fill="#ffffff" stroke="#c9b3c6" stroke-width="3"/>\n'
               '    <path d="%s" fill="none" stroke="%s" stroke-width="7" stroke-linecap="round"/>\n'
               '    <path d="M224 206 L210 198 M222 214 L208 212" fill="none" stroke="%s" stroke-width="5" '
               'stroke-linecap="round"/>\n'
               '    <path d="M226 160 Q248 148 274 156" fill="none" stroke="%s" stroke-width="7" stroke-linecap="round"/>\n'
               % (WHITE_D, LID_D, LASH_DARK, LASH_DARK, BROW))
BROWN_PUPIL = {"iris": "#8a5230", "ring": "#5c3420", "inner": "#a86a3e", "plain": True}  # pupil-0, no lens
EYE_VIEW = (185, 142, 120)      # one eye, brow and lower lashes included
LIPS_VIEW = (250, 226, 100)
CHEEK_VIEW = (200, 206, 124)    # the left cheek, the nose and the chin
SIDE_VIEW = (186, 150, 136)     # the left eye and cheek


def eye_with_pupil(eyes_inner=EYES0_INNER, pupil=None):
    iris = '  <g transform="translate(%d %d)">\n%s  </g>\n' % (EYE_L[0], EYE_L[1], pupil_layer(pupil or BROWN_PUPIL))
    return "  <g>\n" + eyes_inner + "  </g>\n" + iris


def left_eye_icon(comment, eyes_inner, over="", pupil=None):
    return icon(comment, eye_with_pupil(eyes_inner, pupil) + over, EYE_VIEW)


# ---------------------------------------------------------------------------------------------
# Tools
def cream_jar():
    return svg(200, 180, "Face cream: an open pink jar heaped with white cream, its lid leaning behind.", (
        '  <ellipse cx="136" cy="52" rx="54" ry="22" fill="%s" stroke="%s" stroke-width="6" transform="rotate(18 136 52)"/>\n'
        '  <path d="M28 86 L28 146 C28 164 60 172 100 172 C140 172 172 164 172 146 L172 86 Z" fill="%s" stroke="%s" '
        'stroke-width="6" stroke-linejoin="round"/>\n'
        '  <path d="M28 118 C60 130 140 130 172 118" fill="none" stroke="%s" stroke-width="5"/>\n'
        '  <ellipse cx="100" cy="86" rx="72" ry="20" fill="%s" stroke="%s" stroke-width="6"/>\n'
        '  <path d="M50 84 C52 62 80 52 100 56 C124 50 150 62 150 84 C132 92 70 92 50 84 Z" fill="%s" stroke="%s" '
        'stroke-width="4" stroke-linejoin="round"/>\n'
        '  <path d="M88 60 C96 46 112 46 112 58" fill="none" stroke="%s" stroke-width="4" stroke-linecap="round"/>\n'
        '  <path d="M70 78 Q100 70 130 78" fill="none" stroke="%s" stroke-width="3" stroke-linecap="round"/>\n'
        '  <ellipse cx="52" cy="140" rx="8" ry="16" fill="#ffffff" opacity="0.45"/>\n'
        '  <path d="M92 140 c-5 -7 -16 -3 -12 6 c2 5 12 11 12 11 c0 0 10 -6 12 -11 c4 -9 -7 -13 -12 -6 z" fill="#ffffff"/>\n'
        % (PINK["deep"], PINK["dark"], PINK["fill"], PINK["line"], PINK["line"], PINK["deep"], PINK["dark"],
           CREAM["fill"], CREAM["stroke"], CREAM["stroke"], CREAM["stroke"])))


def sponge():
    holes = "".join('<ellipse cx="%d" cy="%d" rx="%s" ry="%s"/>' % h for h in
                    [(50, 50, 7, 5), (92, 42, 5, 4), (130, 56, 8, 6), (66, 84, 5, 4), (112, 88, 7, 5), (148, 96, 4, 3),
                     (40, 100, 4, 3)])
    return svg(180, 140, "Cleaning sponge: a soft mint sponge with a foam of bubbles on its top.", (
        '  <path d="M18 40 C18 24 30 18 48 20 L140 20 C158 18 166 30 164 46 L162 108 C162 122 150 128 136 126 '
        'L42 126 C28 128 18 118 18 104 Z" fill="%s" stroke="%s" stroke-width="6" stroke-linejoin="round"/>\n'
        '  <g fill="%s" opacity="0.55">%s</g>\n'
        '  <path d="M26 108 C60 116 120 116 156 106" fill="none" stroke="%s" stroke-width="4" opacity="0.6"/>\n'
        '  <g fill="#ffffff" stroke="#d9e9f2" stroke-width="3">\n'
        '    <circle cx="60" cy="20" r="14"/><circle cx="84" cy="14" r="11"/><circle cx="106" cy="20" r="13"/>\n'
        '    <circle cx="128" cy="16" r="8"/>\n  </g>\n'
        '  <ellipse cx="56" cy="16" rx="4" ry="2.5" fill="#ffffff"/>\n'
        % (MINT["fill"], MINT["line"], MINT["line"], holes, MINT["line"])))


def mascara_wand(p):
    return svg(60, 260, "Mascara wand, %s: cap and handle in the colour, a bristled brush at the tip." % p["label"], (
        '  <path d="M30 10 L30 120" stroke="#a9a1ae" stroke-width="5" stroke-linecap="round"/>\n'
        '  <g stroke="%s" stroke-width="4" stroke-linecap="round">%s</g>\n'
        '  <rect x="16" y="112" width="28" height="22" rx="5" fill="%s" stroke="%s" stroke-width="4"/>\n'
        '  <rect x="12" y="132" width="36" height="118" rx="14" fill="%s" stroke="%s" stroke-width="5"/>\n'
        '  <rect x="20" y="142" width="6" height="92" rx="3" fill="%s" opacity="0.8"/>\n'
        '  <path d="M14 170 L46 170" stroke="%s" stroke-width="4"/>\n'
        % (p["color"], "".join('<path d="M%d %d L%d %d"/>' % (20, y, 40, y) for y in range(14, 60, 6)),
           GOLD["fill"], GOLD["line"], p["tube"], p["color"], p["shine"], GOLD["fill"])))


def contour_pen(p):
    return svg(50, 260, "Contouring pen, %s: a pink pen with a soft tip and a band in the colour." % p["label"], (
        '  <path d="M16 54 L25 12 L34 54 Z" fill="%s" stroke="%s" stroke-width="4" stroke-linejoin="round"/>\n'
        '  <rect x="12" y="52" width="26" height="22" rx="4" fill="%s" stroke="%s" stroke-width="4"/>\n'
        '  <rect x="10" y="72" width="30" height="176" rx="12" fill="#ffffff" stroke="%s" stroke-width="5"/>\n'
        '  <rect x="10" y="96" width="30" height="26" fill="%s" stroke="%s" stroke-width="4"/>\n'
        '  <rect x="17" y="134" width="5" height="100" rx="2.5" fill="%s" opacity="0.7"/>\n'
        % (p["shadow"], p["sweep"], GOLD["fill"], GOLD["line"], PINK["line"], p["shadow"], p["sweep"], PINK["fill"])))


def plain_pen():
    return svg(50, 260, "The make-up pen before a colour is chosen: white tip, pink body.", (
        '  <path d="M16 54 L25 12 L34 54 Z" fill="#ffffff" stroke="#d6c3d4" stroke-width="4" stroke-linejoin="round"/>\n'
        '  <rect x="12" y="52" width="26" height="22" rx="4" fill="%s" stroke="%s" stroke-width="4"/>\n'
        '  <rect x="10" y="72" width="30" height="176" rx="12" fill="%s" stroke="%s" stroke-width="5"/>\n'
        '  <rect x="17" y="86" width="5" height="140" rx="2.5" fill="#ffffff" opacity="0.6"/>\n'
        % (GOLD["fill"], GOLD["line"], PINK["fill"], PINK["line"])))


def lipstick_bullet(p, x=35, top=12):
    return ('  <path d="M%d %d L%d %d C%d %d %d %d %d %d L%d %d Z" fill="%s" stroke="%s" stroke-width="4" '
            'stroke-linejoin="round"/>\n'
            '  <path d="M%d %d L%d %d" stroke="%s" stroke-width="4" stroke-linecap="round" opacity="0.8"/>\n'
            % (x - 17, top + 70, x - 17, top + 22, x - 17, top + 6, x + 17, top - 4, x + 17, top + 8,
               x + 17, top + 70, p["fill"], p["line"], x - 9, top + 24, x - 9, top + 60, p["gloss"]))


def lipstick(p):
    return svg(70, 230, "Lipstick, %s, carried: the bullet out of its gold case." % p["label"], (
        lipstick_bullet(p) +
        '  <rect x="12" y="80" width="46" height="30" rx="4" fill="%s" stroke="%s" stroke-width="4"/>\n'
        '  <rect x="8" y="108" width="54" height="112" rx="8" fill="%s" stroke="%s" stroke-width="5"/>\n'
        '  <rect x="16" y="118" width="7" height="90" rx="3.5" fill="#ffffff" opacity="0.5"/>\n'
        % (GOLD["fill"], GOLD["line"], PINK["deep"], PINK["dark"])))


def lipstick_up(p):
    return svg(70, 150, "Lipstick stand, %s: the part that rises out of the case when it is chosen." % p["label"], (
        lipstick_bullet(p) +
        '  <rect x="12" y="80" width="46" height="60" rx="4" fill="%s" stroke="%s" stroke-width="4"/>\n'
        '  <rect x="18" y="88" width="6" height="44" rx="3" fill="%s"/>\n'
        % (GOLD["fill"], GOLD["line"], GOLD["shine"])))


def lipstick_case():
    return svg(90, 140, "Lipstick stand: the case the chosen lipstick rises out of, with its little button.", (
        '  <rect x="8" y="10" width="74" height="118" rx="10" fill="%s" stroke="%s" stroke-width="5"/>\n'
        '  <rect x="4" y="4" width="82" height="16" rx="6" fill="%s" stroke="%s" stroke-width="4"/>\n'
        '  <rect x="18" y="30" width="8" height="84" rx="4" fill="#ffffff" opacity="0.45"/>\n'
        '  <path d="M45 72 c-5 -7 -16 -3 -12 6 c2 5 12 11 12 11 c0 0 10 -6 12 -11 c4 -9 -7 -13 -12 -6 z" fill="#ffffff"/>\n'
        % (PINK["deep"], PINK["dark"], GOLD["fill"], GOLD["line"])))


def lens_disc(p, cx, cy, r):
    spokes = "".join('<path d="M%s %s L%s %s"/>' % (
        r1(cx + r * 0.45 * math.cos(a)), r1(cy + r * 0.45 * math.sin(a)), r1(cx + r * 0.85 * math.cos(a)),
        r1(cy + r * 0.85 * math.sin(a))) for a in [2 * math.pi * i / 14 for i in range(14)])
    return ('  <circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="%s" opacity="0.92"/>\n'
            '  <g stroke="%s" stroke-width="%s" opacity="0.7">%s</g>\n'
            '  <circle cx="%s" cy="%s" r="%s" fill="%s" opacity="0.85"/>\n'
            '  <ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#ffffff" opacity="0.7" transform="rotate(-35 %s %s)"/>\n'
            % (cx, cy, r, p["iris"], p["ring"], r1(r * 0.12), p["inner"], r1(r * 0.06), spokes, cx, cy, r1(r * 0.38),
               "#ffffff", r1(cx - r * 0.4), r1(cy - r * 0.45), r1(r * 0.28), r1(r * 0.12), r1(cx - r * 0.4),
               r1(cy - r * 0.45)))


def lens(p):
    return svg(90, 90, "Coloured lens, %s, carried: a soft disc with its iris pattern." % p["label"],
               lens_disc(p, 45, 45, 38))


def lens_case(p):
    return svg(210, 130, "Lens case, %s: two wells with a lens in each, the lids in the lens colour." % p["label"], (
        '  <rect x="60" y="46" width="90" height="26" rx="8" fill="#ffffff" stroke="#d6c3d4" stroke-width="5"/>\n'
        '  <circle cx="52" cy="60" r="46" fill="%s" stroke="%s" stroke-width="6"/>\n'
        '  <circle cx="158" cy="60" r="46" fill="%s" stroke="%s" stroke-width="6"/>\n'
        '  <circle cx="52" cy="60" r="34" fill="#ffffff" stroke="%s" stroke-width="3"/>\n'
        '  <circle cx="158" cy="60" r="34" fill="#ffffff" stroke="%s" stroke-width="3"/>\n'
        % (p["iris"], p["ring"], p["iris"], p["ring"], p["inner"], p["inner"]) +
        lens_disc(p, 52, 60, 26) + lens_disc(p, 158, 60, 26) +
        '  <text x="52" y="124" font-family="DejaVu Sans" font-weight="bold" font-size="16" fill="%s" '
        'text-anchor="middle">L</text>\n'
        '  <text x="158" y="124" font-family="DejaVu Sans" font-weight="bold" font-size="16" fill="%s" '
        'text-anchor="middle">R</text>\n' % (p["ring"], p["ring"])))


def lash_strip(name, p):
    """A false-lash strip of one eyes-N style, drawn large."""
    lashes = ""
    n = p["count"] + 3
    for i in range(n):
        t = i / (n - 1)
        x = 20 + 100 * t
        y = 58 - 18 * math.sin(math.pi * t)
        ln = p["length"] * 1.8 * (1.2 - 0.4 * t)
        lashes += '<path d="M%s %s Q%s %s %s %s"/>' % (r1(x), r1(y), r1(x - 4), r1(y - ln * 0.6), r1(x - 10 * (1 - t) - 3),
                                                       r1(y - ln))
    return svg(140, 80, "False lashes for %s: %s." % (name, p["label"]), (
        '  <g fill="none" stroke="%s" stroke-width="4" stroke-linecap="round">%s</g>\n'
        '  <path d="M18 60 Q70 26 122 60" fill="none" stroke="%s" stroke-width="7" stroke-linecap="round"/>\n'
        % (LASH_DARK, lashes, LASH_DARK)))


def lashes_case():
    return svg(210, 120, "Eyelash case: a lilac tray with a clear lid, where a pair of lashes rests.", (
        '  <rect x="8" y="14" width="194" height="96" rx="22" fill="%s" stroke="%s" stroke-width="6"/>\n'
        '  <rect x="22" y="28" width="166" height="68" rx="14" fill="#ffffff" stroke="%s" stroke-width="3"/>\n'
        '  <path d="M30 40 Q60 32 90 40" fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round" opacity="0.8"/>\n'
        % (LILAC["fill"], LILAC["line"], LILAC["line"])))


def swatch(p_fill, p_line, shine, comment):
    return svg(120, 120, comment, (
        '  <circle cx="60" cy="60" r="54" fill="%s" stroke="%s" stroke-width="6"/>\n'
        '  <circle cx="60" cy="60" r="40" fill="%s" stroke="%s" stroke-width="4"/>\n'
        '  <path d="M38 44 Q46 32 60 30" fill="none" stroke="%s" stroke-width="6" stroke-linecap="round" opacity="0.8"/>\n'
        % (GOLD["fill"], GOLD["line"], p_fill, p_line, shine)))


# ---------------------------------------------------------------------------------------------
# Kit, pages, shelf and backdrop
KIT_W, KIT_H = 1040, 640
PAGE_W, PAGE_H = 940, 440


def kit_case():
    return svg(KIT_W, KIT_H, "The make-up kit: an open pink case; its pages of tools lie in the tray.", (
        '  <rect x="10" y="10" width="1020" height="620" rx="60" fill="%s" stroke="%s" stroke-width="10"/>\n'
        '  <rect x="36" y="36" width="968" height="568" rx="44" fill="%s" stroke="%s" stroke-width="6"/>\n'
        '  <rect x="50" y="100" width="940" height="480" rx="34" fill="%s" opacity="0.35"/>\n'
        '  <g fill="%s" stroke="%s" stroke-width="5">\n'
        '    <rect x="460" y="14" width="120" height="30" rx="12"/>\n  </g>\n'
        '  <path d="M90 60 Q300 40 520 50" fill="none" stroke="#ffffff" stroke-width="10" stroke-linecap="round" opacity="0.6"/>\n'
        % (PINK["fill"], PINK["line"], "#fdeef4", PINK["line"], PINK["fill"], GOLD["fill"], GOLD["line"])))


def kit_page(comment):
    return svg(PAGE_W, PAGE_H, comment, (
        '  <rect x="6" y="6" width="928" height="428" rx="30" fill="%s" stroke="%s" stroke-width="6"/>\n'
        '  <g fill="%s" opacity="0.8">\n%s  </g>\n'
        % (CREAMY, "#e9c6da", WALL[1], "".join('    <ellipse cx="%d" cy="330" rx="90" ry="22"/>\n' % x
                                               for x in (130, 345, 595, 810)))))


def shelf():
    return svg(240, 80, "Shelf for the cream and the sponge: a white tray with a pink rim.", (
        '  <ellipse cx="120" cy="46" rx="112" ry="28" fill="%s" stroke="%s" stroke-width="6"/>\n'
        '  <ellipse cx="120" cy="38" rx="100" ry="20" fill="#ffffff" stroke="%s" stroke-width="3"/>\n'
        % (PINK["fill"], PINK["line"], "#e9c6da")))


def sparkle():
    return svg(64, 64, "One sparkle of the make-up effect: a four-point star, white with a gold heart.", (
        '  <path d="M32 2 C35 22 42 29 62 32 C42 35 35 42 32 62 C29 42 22 35 2 32 C22 29 29 22 32 2 Z" fill="#ffffff" '
        'stroke="%s" stroke-width="3" stroke-linejoin="round"/>\n'
        '  <circle cx="32" cy="32" r="6" fill="%s"/>\n' % (GOLD["line"], GOLD["fill"])))


def backdrop():
    bulbs = "".join('    <circle cx="%s" cy="%s" r="22"/>\n' % (r1(540 + 380 * math.cos(a)), r1(760 + 380 * math.sin(a)))
                    for a in [math.pi + math.pi * i / 8 for i in range(9)])
    return svg(1080, 1920, "The vanity where the heroine makes up: a striped wall, a round mirror ringed with "
               "bulbs behind her head, and the dressing table under the kit.", (
                   '  <defs>\n'
                   '    <pattern id="vanity-stripes" width="120" height="120" patternUnits="userSpaceOnUse">\n'
                   '      <rect width="120" height="120" fill="%s"/>\n'
                   '      <rect width="60" height="120" fill="%s"/>\n'
                   '      <circle cx="90" cy="60" r="5" fill="#ffffff" opacity="0.7"/>\n'
                   '    </pattern>\n'
                   '    <radialGradient id="vanity-glass" cx="0.4" cy="0.35" r="0.7">\n'
                   '      <stop offset="0" stop-color="#ffffff"/>\n'
                   '      <stop offset="1" stop-color="#e6f4fb"/>\n'
                   '    </radialGradient>\n'
                   '  </defs>\n'
                   '  <rect width="1080" height="1920" fill="url(#vanity-stripes)"/>\n'
                   '  <circle cx="540" cy="760" r="380" fill="%s" stroke="%s" stroke-width="12"/>\n'
                   '  <circle cx="540" cy="760" r="340" fill="url(#vanity-glass)" stroke="%s" stroke-width="8"/>\n'
                   '  <path d="M330 560 L420 470 M360 640 L500 500" stroke="#ffffff" stroke-width="18" stroke-linecap="round" opacity="0.8"/>\n'
                   '  <g fill="%s" stroke="%s" stroke-width="6">\n%s  </g>\n'
                   '  <rect x="0" y="1180" width="1080" height="740" fill="%s"/>\n'
                   '  <rect x="0" y="1160" width="1080" height="44" fill="%s" stroke="%s" stroke-width="6"/>\n'
                   '  <path d="M0 1240 L1080 1240" stroke="%s" stroke-width="6" opacity="0.6"/>\n'
                   % (WALL[0], WALL[1], GOLD["fill"], GOLD["line"], "#e9c6da", GOLD["shine"], GOLD["line"], bulbs,
                      "#f8e2d2", "#ffffff", "#e9c6da", "#f2d3be")))


# ---------------------------------------------------------------------------------------------
def write(root, rel, text):
    path = os.path.join(root, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def face_files():
    """(art folder, skin) -> (svg text, icon svg text)"""
    out = {}
    for name, p in DIRT.items():
        layer = dirt_layer(p)
        out[("face_dirty", name)] = (frame("Dirt on the face at the start of make-up: %s." % p["label"], layer),
                                     icon("Dirty face: %s." % p["label"], layer, CHEEK_VIEW))
    layer = cream_layer()
    out[("face_dirty", "face-cream")] = (
        frame("Cream on the face: dollops over the forehead, cheeks, nose and chin, eyes and mouth free.", layer),
        icon("Cream on the face.", layer, CHEEK_VIEW))
    for name, p in LASHES.items():
        inner = eyes_layer(p)
        out[("eyes", name)] = (frame("Eyes with %s; whites and brows as eyes-0." % p["label"], both_eyes(inner, name + "-eye")),
                               left_eye_icon("Lashes: %s." % p["label"], inner))
    out[("eyes", "eyes-0")] = (None, left_eye_icon("Lashes: the natural flick.", EYES0_INNER))
    out[("pupil", "pupil-0")] = (None, left_eye_icon("Lens: none, her own brown eyes.", EYES0_INNER))
    for name, p in LENSES.items():
        out[("pupil", name)] = (frame("Lenses, %s, sitting in the whites of the eyes." % p["label"],
                                      pupils(pupil_layer(p), name + "-iris")),
                                left_eye_icon("Lens: %s." % p["label"], EYES0_INNER, pupil=p))
    out[("mouth", "mouth-0")] = (None, None)
    for name, p in LIPSTICKS.items():
        layer = mouth_layer(p)
        out[("mouth", name)] = (frame("Lipstick, %s: full closed lips, glossed, with mouth-0's rosy cheeks." % p["label"],
                                      layer),
                                icon("Lipstick: %s." % p["label"], layer, LIPS_VIEW))
    for name, p in MASCARAS.items():
        inner = mascara_layer(p)
        out[("mascara", name)] = (frame("Mascara, %s: a thick line and full lashes on the upper lids." % p["label"],
                                        both_eyes(inner, name + "-eye")),
                                  left_eye_icon("Mascara: %s." % p["label"], EYES0_INNER, over=inner))
    for name, p in CONTOURS.items():
        inner = contour_layer(p)
        out[("contouring", name)] = (frame("Contouring, %s: shadow over the lids, a sweep under the cheekbones "
                                           "and blush." % p["label"], both_eyes(inner, name + "-side")),
                                     icon("Contouring: %s." % p["label"], "  <g>\n" + inner + "  </g>\n", SIDE_VIEW,
                                          under=eye_with_pupil()))
    return out


def base_mouth_icon(root):
    """mouth-0 is hand drawn: its icon frames the file's own drawing."""
    path = os.path.join(root, "Art", "Character", "mouth", "mouth-0.svg")
    with open(path, encoding="utf-8") as f:
        text = f.read()
    inner = text[text.index(">", text.index("<svg")) + 1:text.rindex("</svg>")]
    return icon("Lips: her own, no lipstick.", inner, LIPS_VIEW)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "content"
    for (folder, skin), (art, ico) in sorted(face_files().items()):
        if art:
            write(root, "Art/Character/%s/%s.svg" % (folder, skin), art)
        if folder == "mouth" and skin == "mouth-0":
            ico = base_mouth_icon(root)
        write(root, "_Icons/01.Character/%s/%s.svg" % (ICON_FOLDERS[folder], skin), ico)

    tools = "Art/Makeup/Tools/"
    write(root, tools + "cream.svg", cream_jar())
    write(root, tools + "sponge.svg", sponge())
    write(root, tools + "pen.svg", plain_pen())
    write(root, tools + "lipstick_case.svg", lipstick_case())
    write(root, tools + "lashes_case.svg", lashes_case())
    for i, (name, p) in enumerate(sorted(MASCARAS.items()), 1):
        write(root, tools + "mascara_wand-%d.svg" % i, mascara_wand(p))
        write(root, "Art/Makeup/Swatch/%s.svg" % name,
              swatch(p["tube"], p["color"], p["shine"], "Mascara swatch, %s; the sprite is named after its skin." % p["label"]))
    for i, (name, p) in enumerate(sorted(CONTOURS.items()), 1):
        write(root, tools + "contour_pen-%d.svg" % i, contour_pen(p))
        write(root, "Art/Makeup/Swatch/%s.svg" % name,
              swatch(p["shadow"], p["sweep"], "#ffffff", "Contouring swatch, %s; the sprite is named after its skin."
                     % p["label"]))
    for i, (name, p) in enumerate(sorted(LIPSTICKS.items()), 1):
        write(root, tools + "lipstick-%d.svg" % i, lipstick(p))
        write(root, tools + "lipstick_up-%d.svg" % i, lipstick_up(p))
    for i, (name, p) in enumerate(sorted(LENSES.items()), 1):
        write(root, tools + "lens-%d.svg" % i, lens(p))
        write(root, tools + "lens_case-%d.svg" % i, lens_case(p))
    for i, (name, p) in enumerate(sorted(LASHES.items()), 1):
        write(root, tools + "lashes-%d.svg" % i, lash_strip(name, p))

    ui = "Art/Makeup/UI/"
    write(root, ui + "kit_case.svg", kit_case())
    write(root, ui + "kit_page.svg", kit_page("A page of the kit: cream paper with a soft dent under each tool."))
    write(root, ui + "kit_page_turn.svg", svg(PAGE_W // 2, PAGE_H, "Half a kit page, seen while it turns.", (
        '  <rect x="6" y="6" width="458" height="428" rx="30" fill="%s" stroke="%s" stroke-width="6"/>\n'
        '  <rect x="6" y="6" width="458" height="428" rx="30" fill="#ffffff" opacity="0.4"/>\n' % (CREAMY, "#e9c6da"))))
    write(root, ui + "shelf.svg", shelf())
    write(root, ui + "sparkle.svg", sparkle())
    write(root, "Art/Makeup/backdrop.svg", backdrop())


if __name__ == "__main__":
    main()
