#!/usr/bin/env python3
"""Compares two PNG pictures pixel by pixel (no libraries beyond Python's own).

    scripts/png_diff.py A.png B.png [--tolerance N] [--most-share S]

Prints the size, the largest channel difference, and the share of pixels with a channel off by
more than N (default 3). Exits 1 when that share is above S (default 0: every pixel within N), 2
when the pictures cannot be compared (unreadable, another size).
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools", "art"))
from png_pixels import read_png  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("a")
    parser.add_argument("b")
    parser.add_argument("--tolerance", type=int, default=3)
    parser.add_argument("--most-share", type=float, default=0.0)
    args = parser.parse_args()
    try:
        wa, ha, pa = read_png(args.a)
        wb, hb, pb = read_png(args.b)
    except (OSError, ValueError, zlib.error) as e:
        print(f"png_diff: {e}", file=sys.stderr)
        return 2
    if (wa, ha) != (wb, hb):
        print(f"png_diff: {wa}x{ha} against {wb}x{hb}", file=sys.stderr)
        return 2
    worst, off = 0, 0
    for i in range(0, len(pa), 4):
        d = max(abs(pa[i + c] - pb[i + c]) for c in range(4))
        worst = max(worst, d)
        off += d > args.tolerance
    share = off / (wa * ha)
    print(f"{wa}x{ha}: largest channel difference {worst}; pixels off by more than {args.tolerance}: "
          f"{off} ({share:.4%})")
    return 1 if share > args.most_share else 0


if __name__ == "__main__":
    sys.exit(main())
