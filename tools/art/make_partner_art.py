#!/usr/bin/env python3
"""Draws the partner's three looks and their pick cards from one colour table (standard library only).

    tools/art/make_partner_art.py content

Writes content/Art/Partner/body1..3.svg (the full figure on the heroine's 600 x 1200 frame: same head,
feet at the bottom centre) and card1..3.svg (300 x 420, head and shoulders on a coloured card).
The figure is drawn outline pass first, then fills, like the heroine's body layers.
"""
import os
import sys

LOOKS = [
    {"name": "sunny blond hair, a sky-blue jacket over a white shirt, slate trousers",
     "skin": "#fad6be", "skin_line": "#d79f83", "skin_shade": "#f0bd9f",
     "hair": "#e6b862", "hair_line": "#b4843a", "hair_shine": "#f6d88e", "hair_style": "swept",
     "brow": "#a97a3c", "iris": "#5d86c4",
     "shirt": "#ffffff", "shirt_line": "#c9c3d6", "jacket": "#9fb8e6", "jacket_line": "#6f88bd",
     "accent": "#f7a8c4", "accent_line": "#d9719a", "neck": "tie",
     "trousers": "#7c84a8", "trousers_line": "#575e80", "shoes": "#9c6a4a", "shoes_line": "#6b4430",
     "card": "#dcebfb", "card_line": "#8fb0e0"},
    {"name": "soft brown hair with a spiky fringe, a lilac jacket, a cream shirt with a pink bow tie, plum trousers",
     "skin": "#dba27a", "skin_line": "#a86d49", "skin_shade": "#c98d65",
     "hair": "#7a4b34", "hair_line": "#4f2f20", "hair_shine": "#a8714f", "hair_style": "spiky",
     "brow": "#4f2f20", "iris": "#6b4a2e",
     "shirt": "#fff6e6", "shirt_line": "#d9c6a8", "jacket": "#c2abeb", "jacket_line": "#8f74c4",
     "accent": "#f48db4", "accent_line": "#c9648c", "neck": "bow",
     "trousers": "#6c5d86", "trousers_line": "#463b5c", "shoes": "#4a3b4f", "shoes_line": "#2e2433",
     "card": "#ece2fb", "card_line": "#b49ce0"},
    {"name": "short black curls, a coral zip jacket over a white tee, blue jeans, white sneakers",
     "skin": "#8f5b3e", "skin_line": "#5c3524", "skin_shade": "#7b4a31",
     "hair": "#2f2228", "hair_line": "#17100f", "hair_shine": "#5a4450", "hair_style": "curly",
     "brow": "#21171a", "iris": "#3e2a20",
     "shirt": "#ffffff", "shirt_line": "#cfc6d2", "jacket": "#f6a48c", "jacket_line": "#cc735c",
     "accent": "#ffe28a", "accent_line": "#d8ae3e", "neck": "none",
     "trousers": "#7fa3d4", "trousers_line": "#52739f", "shoes": "#ffffff", "shoes_line": "#9aa3b8",
     "card": "#fde3d9", "card_line": "#eea18a"},
]

HEAD = ("M300 80 C365 80 404 128 404 205 C404 262 360 318 300 320 "
        "C240 318 196 262 196 205 C196 128 235 80 300 80 Z")
LEG = ("M300 650 L214 650 C208 760 218 930 228 1112 L290 1112 C292 960 296 820 300 720 Z")
SLEEVE = ("M206 384 C180 392 166 414 164 448 C160 540 154 650 150 752 L196 756 "
          "C200 660 208 560 220 470 Z")
TORSO = ("M270 348 L330 348 C350 364 382 370 404 382 C422 392 430 412 428 440 L420 560 L414 676 "
         "C380 690 220 690 186 676 L180 560 L172 440 C170 412 178 392 196 382 C218 370 250 364 270 348 Z")
SHOE = "M224 1104 L294 1104 C298 1126 298 1148 292 1160 L206 1160 C190 1160 190 1138 206 1128 C214 1122 220 1114 224 1104 Z"
MIRROR = "matrix(-1 0 0 1 600 0)"

HAIR = {
    "swept": ("M192 222 C176 132 220 60 304 58 C386 58 428 122 410 220 C404 226 398 222 398 212 "
              "C396 180 388 150 370 128 C344 156 300 168 256 160 C236 158 222 150 212 140 "
              "C206 160 202 190 202 216 C200 226 194 228 192 222 Z",
              ["M232 100 C270 78 330 76 364 96", "M370 128 C330 140 290 144 250 138"],
              "M228 96 C250 80 280 72 306 72"),
    "spiky": ("M190 220 C174 128 226 56 302 56 C378 56 428 120 410 220 C404 226 398 222 398 212 "
              "C396 194 392 176 386 160 L366 178 L352 146 L326 172 L306 140 L282 170 L262 142 L240 174 "
              "L222 150 C210 170 204 192 202 214 C200 226 192 228 190 220 Z",
              ["M250 90 C282 76 326 76 356 92", "M306 140 L300 110 M262 142 L262 116 M352 146 L344 118"],
              "M232 92 C254 76 282 68 306 68"),
    "curly": (None, [], None),
}
CURLS = [(206, 182, 24), (214, 146, 28), (238, 114, 30), (272, 94, 32), (308, 88, 32), (342, 98, 30),
         (370, 118, 30), (390, 150, 27), (396, 186, 22), (300, 120, 30), (254, 142, 24), (346, 142, 24)]


def face(l):
    eye = (f'<g id="eye"><path d="M228 222 C228 202 240 192 254 192 C268 192 280 202 280 222 C280 238 268 246 254 246 '
           f'C240 246 228 238 228 222 Z" fill="#ffffff" stroke="#c9b3c6" stroke-width="3"/>'
           f'<circle cx="254" cy="224" r="17" fill="{l["iris"]}"/><circle cx="254" cy="226" r="8" fill="#2b2030"/>'
           f'<circle cx="260" cy="216" r="5" fill="#ffffff"/><circle cx="248" cy="232" r="2.5" fill="#ffffff"/>'
           f'<path d="M226 214 C232 196 246 188 256 188 C268 188 280 196 283 212" fill="none" stroke="#3a2a33" '
           f'stroke-width="6" stroke-linecap="round"/>'
           f'<path d="M224 170 Q250 160 278 166" fill="none" stroke="{l["brow"]}" stroke-width="10" '
           f'stroke-linecap="round"/></g>')
    return (f'<defs>{eye}</defs><use href="#eye"/><use href="#eye" transform="{MIRROR}"/>\n'
            f'  <path d="M296 244 Q292 256 302 258" fill="none" stroke="{l["skin_line"]}" stroke-width="4" stroke-linecap="round"/>\n'
            f'  <g fill="#ff9aa8" opacity="0.4"><ellipse cx="228" cy="258" rx="18" ry="9"/><ellipse cx="372" cy="258" rx="18" ry="9"/></g>\n'
            f'  <path d="M280 276 Q300 292 320 276" fill="none" stroke="#9e4b4f" stroke-width="5" stroke-linecap="round"/>')


def hair(l):
    style = l["hair_style"]
    if style == "curly":
        outline = "".join(f'<circle cx="{x}" cy="{y}" r="{r}"/>' for x, y, r in CURLS)
        shine = "".join(f'<path d="M{x - r * 0.5:.0f} {y - r * 0.2:.0f} q{r * 0.3:.0f} {-r * 0.5:.0f} {r * 0.7:.0f} {-r * 0.4:.0f}"/>'
                        for x, y, r in CURLS[1:9:2])
        return (f'<g stroke="{l["hair_line"]}" stroke-width="10" fill="{l["hair"]}">{outline}</g>\n'
                f'  <g fill="{l["hair"]}">{outline}</g>\n'
                f'  <g fill="none" stroke="{l["hair_shine"]}" stroke-width="5" stroke-linecap="round">{shine}</g>')
    shape, strands, shine = HAIR[style]
    lines = "".join(f'<path d="{d}"/>' for d in strands)
    return (f'<path d="{shape}" fill="{l["hair"]}" stroke="{l["hair_line"]}" stroke-width="5" stroke-linejoin="round"/>\n'
            f'  <g fill="none" stroke="{l["hair_line"]}" stroke-width="4" stroke-linecap="round" opacity="0.6">{lines}</g>\n'
            f'  <path d="{shine}" fill="none" stroke="{l["hair_shine"]}" stroke-width="9" stroke-linecap="round"/>')


def neckwear(l):
    if l["neck"] == "tie":
        return (f'<path d="M292 372 L308 372 L314 384 L308 394 L318 520 L300 540 L282 520 L292 394 L286 384 Z" '
                f'fill="{l["accent"]}" stroke="{l["accent_line"]}" stroke-width="4" stroke-linejoin="round"/>')
    if l["neck"] == "bow":
        return (f'<g fill="{l["accent"]}" stroke="{l["accent_line"]}" stroke-width="4" stroke-linejoin="round">'
                f'<path d="M300 380 L270 364 L270 396 Z"/><path d="M300 380 L330 364 L330 396 Z"/>'
                f'<circle cx="300" cy="380" r="8"/></g>')
    # an open collar: only a little star printed on the tee
    return (f'<path d="M300 446 L306 460 L321 461 L309 470 L313 485 L300 476 L287 485 L291 470 L279 461 L294 460 Z" '
            f'fill="{l["accent"]}" stroke="{l["accent_line"]}" stroke-width="3" stroke-linejoin="round"/>')


def figure(l, i):
    s, sl = l["skin"], l["skin_line"]
    hands = '<ellipse cx="172" cy="782" rx="24" ry="30"/><ellipse cx="428" cy="782" rx="24" ry="30"/>'
    ears = '<ellipse cx="199" cy="222" rx="15" ry="23"/><ellipse cx="401" cy="222" rx="15" ry="23"/>'
    return f'''<g id="partner{i}">
  <!-- outline pass, then fills -->
  <g stroke="{sl}" stroke-width="9" stroke-linejoin="round" fill="{s}">
    {hands}<rect x="276" y="290" width="48" height="80"/>{ears}<path d="{HEAD}"/>
  </g>
  <g stroke="{l["trousers_line"]}" stroke-width="8" stroke-linejoin="round" fill="{l["trousers"]}">
    <path d="{LEG}"/><path d="{LEG}" transform="{MIRROR}"/>
  </g>
  <g fill="{l["trousers"]}"><path d="{LEG}"/><path d="{LEG}" transform="{MIRROR}"/></g>
  <g fill="none" stroke="{l["trousers_line"]}" stroke-width="4" stroke-linecap="round" opacity="0.6">
    <path d="M254 720 C252 840 258 980 262 1100"/><path d="M346 720 C348 840 342 980 338 1100"/>
  </g>
  <g fill="{l["shoes"]}" stroke="{l["shoes_line"]}" stroke-width="6" stroke-linejoin="round">
    <path d="{SHOE}"/><path d="{SHOE}" transform="{MIRROR}"/>
  </g>
  <g fill="#ffffff" opacity="0.5"><ellipse cx="240" cy="1128" rx="14" ry="5"/><ellipse cx="360" cy="1128" rx="14" ry="5"/></g>
  <g fill="{s}">{hands}<rect x="276" y="290" width="48" height="80"/></g>
  <path d="M276 296 C286 330 314 330 324 296 L324 350 C310 360 290 360 276 350 Z" fill="{l["skin_shade"]}"/>
  <!-- shirt, then the open jacket over it -->
  <path d="{TORSO}" fill="{l["jacket"]}" stroke="{l["jacket_line"]}" stroke-width="7" stroke-linejoin="round"/>
  <path d="M272 352 L328 352 L322 684 L278 684 Z" fill="{l["shirt"]}" stroke="{l["shirt_line"]}" stroke-width="4" stroke-linejoin="round"/>
  <g fill="{l["jacket"]}" stroke="{l["jacket_line"]}" stroke-width="5" stroke-linejoin="round">
    <path d="M270 350 L292 470 L280 684 L238 684 L246 420 Z"/>
    <path d="M330 350 L308 470 L320 684 L362 684 L354 420 Z"/>
  </g>
  <path d="M270 352 L300 388 L330 352 L318 346 L300 366 L282 346 Z" fill="{l["shirt"]}" stroke="{l["shirt_line"]}" stroke-width="4" stroke-linejoin="round"/>
  {neckwear(l)}
  <g fill="{l["jacket"]}" stroke="{l["jacket_line"]}" stroke-width="7" stroke-linejoin="round">
    <path d="{SLEEVE}"/><path d="{SLEEVE}" transform="{MIRROR}"/>
  </g>
  <g fill="none" stroke="{l["shirt"]}" stroke-width="10" stroke-linecap="round">
    <path d="M152 746 L196 750"/><path d="M448 746 L404 750"/>
  </g>
  <g fill="none" stroke="{l["jacket_line"]}" stroke-width="4" stroke-linecap="round" opacity="0.6">
    <path d="M190 470 C192 520 190 600 186 660"/><path d="M410 470 C408 520 410 600 414 660"/>
  </g>
  <g fill="#ffffff" opacity="0.3"><path d="M214 404 C204 430 200 470 200 520" stroke="#ffffff" stroke-width="8" fill="none" stroke-linecap="round"/></g>
  <!-- head -->
  <g fill="{s}">{ears}<path d="{HEAD}"/></g>
  <g fill="none" stroke="{sl}" stroke-width="4" stroke-linecap="round">
    <path d="M204 210 Q192 214 196 228 Q202 234 200 240"/><path d="M396 210 Q408 214 404 228 Q398 234 400 240"/>
  </g>
  {face(l)}
  {hair(l)}
</g>'''


def body_svg(l, i):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="600" height="1200" viewBox="0 0 600 1200">\n'
            f'  <!-- The partner, look {i}: a friendly young man with {l["name"]}, standing like the heroine. -->\n'
            f'  {figure(l, i)}\n</svg>\n')


def card_svg(l, i):
    s = 0.9
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="300" height="420" viewBox="0 0 300 420">
  <!-- The pick card of the partner's look {i}: his head and shoulders ({l["name"]}) on a soft card. -->
  <defs><clipPath id="card"><rect x="14" y="14" width="272" height="392" rx="30"/></clipPath></defs>
  <rect x="8" y="12" width="284" height="404" rx="34" fill="{l["card_line"]}" opacity="0.4"/>
  <rect x="8" y="6" width="284" height="404" rx="34" fill="#ffffff" stroke="{l["card_line"]}" stroke-width="6"/>
  <g clip-path="url(#card)">
    <rect width="300" height="420" fill="{l["card"]}"/>
    <circle cx="150" cy="190" r="118" fill="#ffffff" opacity="0.55"/>
    <g transform="translate({150 - 300 * s:.0f} {40 - 40 * s:.0f}) scale({s})">
      {figure(l, i)}
    </g>
  </g>
  <path d="M252 54 c-5 -7 -16 -3 -12 6 c2 5 12 11 12 11 c0 0 10 -6 12 -11 c4 -9 -7 -13 -12 -6 z"
        fill="{l["accent"]}" stroke="{l["accent_line"]}" stroke-width="3"/>
</svg>
'''


def main():
    content = sys.argv[1] if len(sys.argv) > 1 else "content"
    out = os.path.join(content, "Art", "Partner")
    os.makedirs(out, exist_ok=True)
    for i, look in enumerate(LOOKS, 1):
        with open(os.path.join(out, f"body{i}.svg"), "w") as f:
            f.write(body_svg(look, i))
        with open(os.path.join(out, f"card{i}.svg"), "w") as f:
            f.write(card_svg(look, i))


if __name__ == "__main__":
    main()
