#!/usr/bin/env python3
"""Writes a colour variant of an SVG by swapping palette colours.

    tools/art/recolor.py in.svg out.svg "#b48ee0=#8fd3c1" "#8f68c4=#5fae98" ...

Every pair replaces one colour with another wherever it appears in the file (fill, stroke, stop-color,
style), matched case-insensitively on the full #rrggbb value, all pairs at once so a swap chain such as
"#a=#b" "#b=#a" does what it says. Ids are left alone: a variant keeps the ids of its source, which is
fine because each cooked file stands alone. Standard library only, so it runs wherever Python 3 does.
"""
import re
import sys

HEX = re.compile(r"#[0-9a-fA-F]{6}\b")


def parse_pairs(args):
    pairs = {}
    for arg in args:
        old, sep, new = arg.partition("=")
        if not sep or not HEX.fullmatch(old) or not HEX.fullmatch(new):
            raise ValueError(f'bad colour pair "{arg}": expected "#rrggbb=#rrggbb"')
        pairs[old.lower()] = new.lower()
    return pairs


def recolor(text, pairs):
    used = set()

    def swap(match):
        colour = match.group(0).lower()
        if colour in pairs:
            used.add(colour)
            return pairs[colour]
        return match.group(0)

    return HEX.sub(swap, text), set(pairs) - used


def main(argv):
    if len(argv) < 4:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    src, dst = argv[1], argv[2]
    try:
        pairs = parse_pairs(argv[3:])
        with open(src, encoding="utf-8") as f:
            text, unused = recolor(f.read(), pairs)
    except (OSError, ValueError) as err:
        print(f"recolor: {err}", file=sys.stderr)
        return 1
    for colour in sorted(unused):
        # A colour that matched nothing is usually a typo in the palette: say so, but still write the file.
        print(f"recolor: {src}: {colour} does not occur", file=sys.stderr)
    with open(dst, "w", encoding="utf-8") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
