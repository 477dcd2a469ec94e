"""The pieces the content generators build templates from (standard library only): an object, its
rectangle on a canvas, an image and a text label, written as the game's template JSON reads them."""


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


def obj(name, components=(), children=(), **keys):
    o = {"name": name}
    o.update(keys)
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o
