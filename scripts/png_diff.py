#!/usr/bin/env python3
"""Compares two PNG pictures pixel by pixel (no libraries beyond Python's own).

    scripts/png_diff.py A.png B.png [--tolerance N] [--most-share S]

Prints the size, the largest channel difference, and the share of pixels with a channel off by
more than N (default 3). Exits 1 when that share is above S (default 0: every pixel within N), 2
when the pictures cannot be compared (unreadable, another size).
"""
import argparse
import struct
import sys
import zlib


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    pos, idat, header = 8, [], None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    channels = {0: 1, 2: 3, 4: 2, 6: 4}.get(colour)
    if depth != 8 or channels is None or interlace:
        raise ValueError(f"{path}: only 8-bit grey, RGB and RGBA pictures without interlacing")
    raw = zlib.decompress(b"".join(idat))
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(line)
        previous = line
    # As RGBA, so pictures of different kinds compare.
    pixels = bytearray()
    for line in rows:
        for x in range(width):
            px = line[x * channels:(x + 1) * channels]
            if channels == 1:
                pixels += bytes((px[0], px[0], px[0], 255))
            elif channels == 2:
                pixels += bytes((px[0], px[0], px[0], px[1]))
            elif channels == 3:
                pixels += px + b"\xff"
            else:
                pixels += px
    return width, height, pixels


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
