#!/usr/bin/env python3
"""make_app_icon.py OUT.ico: draws the program's icon (a blue disc with a
white arrow pointing down into a tray: an update arriving) at 16 and 32
pixels, 32-bit with alpha, and writes it as a Windows icon file."""
import struct
import sys

DISC = (0x1E, 0x5A, 0xC8)   # RGB
ARROW = (0xFF, 0xFF, 0xFF)
EDGE = (0x0C, 0x2C, 0x70)


def pixel(x, y, side):
    """Colour (r, g, b, a) at pixel centre (x, y), drawn on a 0..1 square."""
    u, v = (x + 0.5) / side, (y + 0.5) / side
    d = ((u - 0.5) ** 2 + (v - 0.5) ** 2) ** 0.5
    if d > 0.48:
        return (0, 0, 0, 0)
    if d > 0.43:
        return EDGE + (255,)
    shaft = abs(u - 0.5) < 0.08 and 0.18 < v < 0.55
    head = 0.5 <= v < 0.74 and abs(u - 0.5) < (0.74 - v) * 1.1
    tray = 0.78 < v < 0.84 and abs(u - 0.5) < 0.26
    return (ARROW if shaft or head or tray else DISC) + (255,)


def image(side):
    rows = []
    for y in reversed(range(side)):  # bitmaps are stored bottom row first
        row = b"".join(struct.pack("BBBB", b, g, r, a)
                       for r, g, b, a in (pixel(x, y, side) for x in range(side)))
        rows.append(row)
    mask_row = b"\0" * (((side + 31) // 32) * 4)
    header = struct.pack("<IiiHHIIiiII", 40, side, side * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    return header + b"".join(rows) + mask_row * side


def main():
    sides = (16, 32)
    images = [image(s) for s in sides]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for side, data in zip(sides, images):
        out += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(sys.argv[1], "wb") as f:
        f.write(out + b"".join(images))


if __name__ == "__main__":
    main()
