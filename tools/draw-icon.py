#!/usr/bin/env python3
"""Draws the program's icon "MAINICON": a round power button, 32 by 32 pixels in the 16 standard
Windows colours, written as a .ico file. Only the standard library is used, so the picture can be
redrawn on any machine with Python 3:

    python3 tools/draw-icon.py app/Marrowdene.ico          draw it
    python3 tools/draw-icon.py --check app/Marrowdene.ico  fail unless the file is what this draws
"""

import math
import struct
import sys

SIZE = 32
SUBSAMPLES = 4  # per pixel side: edges get an in-between colour instead of hard steps

# The 16 colours of the standard Windows palette, as (red, green, blue).
PALETTE = [
    (0x00, 0x00, 0x00), (0x80, 0x00, 0x00), (0x00, 0x80, 0x00), (0x80, 0x80, 0x00),
    (0x00, 0x00, 0x80), (0x80, 0x00, 0x80), (0x00, 0x80, 0x80), (0xC0, 0xC0, 0xC0),
    (0x80, 0x80, 0x80), (0xFF, 0x00, 0x00), (0x00, 0xFF, 0x00), (0xFF, 0xFF, 0x00),
    (0x00, 0x00, 0xFF), (0xFF, 0x00, 0xFF), (0x00, 0xFF, 0xFF), (0xFF, 0xFF, 0xFF),
]
BLACK, NAVY, SILVER, GRAY, BLUE, WHITE = 0, 4, 7, 8, 12, 15

CENTRE = SIZE / 2
BUTTON_RADIUS = 15.5
RIM_WIDTH = 1.3
RING_RADIUS = 8.2
STROKE = 2.8  # width of the ring and of the bar of the power symbol
GAP_HALF_ANGLE = math.radians(38)  # the ring's opening at the top, where the bar stands
BAR_TOP = 4.5
BAR_BOTTOM = 15.5


def in_button(x, y):
    return math.hypot(x - CENTRE, y - CENTRE) <= BUTTON_RADIUS


def in_rim(x, y):
    return math.hypot(x - CENTRE, y - CENTRE) > BUTTON_RADIUS - RIM_WIDTH


def in_symbol(x, y):
    dx, dy = x - CENTRE, y - CENTRE
    on_ring = abs(math.hypot(dx, dy) - RING_RADIUS) <= STROKE / 2
    # Angle from straight up, so the opening is symmetric about the bar.
    outside_gap = abs(math.atan2(dx, -dy)) >= GAP_HALF_ANGLE
    on_bar = abs(dx) <= STROKE / 2 and BAR_TOP <= y <= BAR_BOTTOM
    return (on_ring and outside_gap) or on_bar


def coverage(pixel_x, pixel_y, inside):
    """The share of the pixel's area for which inside(x, y) holds."""
    hits = 0
    for i in range(SUBSAMPLES):
        for j in range(SUBSAMPLES):
            x = pixel_x + (i + 0.5) / SUBSAMPLES
            y = pixel_y + (j + 0.5) / SUBSAMPLES
            hits += inside(x, y)
    return hits / SUBSAMPLES**2


def face_colour(x, y):
    """The button's face: navy, with a blue crescent of light along its top left edge."""
    shade_offset = 3.0
    in_shade = math.hypot(x - CENTRE - shade_offset, y - CENTRE - shade_offset) <= BUTTON_RADIUS
    return NAVY if in_shade else BLUE


def draw():
    """Returns rows of (colour index, transparent) from the top row down."""
    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            button = coverage(x, y, in_button)
            if button < 0.4:
                row.append((BLACK, True))
                continue
            symbol = coverage(x, y, lambda sx, sy: in_button(sx, sy) and in_symbol(sx, sy))
            if symbol >= 0.5:
                colour = WHITE
            elif symbol >= 0.2:
                colour = SILVER
            elif button < 0.9 or coverage(x, y, in_rim) >= 0.5:
                colour = BLACK
            else:
                colour = face_colour(x + 0.5, y + 0.5)
            row.append((colour, False))
        rows.append(row)
    return rows


def ico_bytes(rows):
    """One 4-bit image in a .ico file: header, directory entry, BITMAPINFOHEADER, palette, the
    colour bitmap and the transparency mask, both stored bottom row first."""
    colour_bits = bytearray()
    mask_bits = bytearray()
    for row in reversed(rows):
        for x in range(0, SIZE, 2):
            colour_bits.append(row[x][0] << 4 | row[x + 1][0])
        for x in range(0, SIZE, 8):
            byte = 0
            for bit in range(8):
                byte |= row[x + bit][1] << (7 - bit)
            mask_bits.append(byte)
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)
    # The bitmap's height counts the colour bitmap and the mask together.
    info = struct.pack("<IiiHHIIiiII", 40, SIZE, 2 * SIZE, 1, 4, 0,
                       len(colour_bits) + len(mask_bits), 0, 0, len(PALETTE), 0)
    image = info + palette + bytes(colour_bits) + bytes(mask_bits)
    header = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, len(PALETTE), 0, 1, 4, len(image), 6 + 16)
    return header + entry + image


def main():
    arguments = sys.argv[1:]
    if arguments[:1] == ["--check"] and len(arguments) == 2:
        with open(arguments[1], "rb") as committed:
            if committed.read() != ico_bytes(draw()):
                sys.exit(f"{arguments[1]} is not what tools/draw-icon.py draws: redraw it")
    elif len(arguments) == 1:
        with open(arguments[0], "wb") as out:
            out.write(ico_bytes(draw()))
    else:
        sys.exit("usage: draw-icon.py [--check] FILE.ico")


if __name__ == "__main__":
    main()
