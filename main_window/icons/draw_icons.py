#!/usr/bin/env python3
"""Draws the program's two icons and writes them as .ico files beside this script.

logo.ico   32 x 32, 16 colours (4 bits per pixel): the splash window's picture.
window.ico 32 x 32, 256 colours (8 bits per pixel): the main window's icon.

Both show a page of a note with a folded corner, lines of text and a graduation
cap. Run it again after changing the drawing; the .ico files are committed.
"""
import os
import struct

SIZE = 32

# The standard 16-colour palette (RGB).
VGA16 = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, DARK_RED, DARK_GREEN, OLIVE, NAVY, PURPLE, TEAL, SILVER = range(8)
GREY, RED, GREEN, YELLOW, BLUE, MAGENTA, CYAN, WHITE = range(8, 16)
CLEAR = None


def draw_page():
    """The picture as palette indices of VGA16, top row first; None is transparent."""
    px = [[CLEAR] * SIZE for _ in range(SIZE)]

    def put(x, y, c):
        if 0 <= x < SIZE and 0 <= y < SIZE:
            px[y][x] = c

    # Page 4..25 wide, 1..30 high, with the top-right corner folded.
    left, right, top, bottom, fold = 4, 25, 1, 30, 6
    for y in range(top, bottom + 1):
        for x in range(left, right + 1):
            if x - (right - fold) > y - top:  # cut off by the fold
                continue
            edge = x in (left, right) or y in (top, bottom) or x - (right - fold) == y - top
            put(x, y, BLACK if edge else WHITE)
    # The fold itself.
    for i in range(fold + 1):
        put(right - fold + i, top + i, BLACK)
        put(right - fold, top + i, BLACK)
        put(right - fold + i, top + fold, BLACK)
        for x in range(right - fold + 1, right - fold + i):
            put(x, top + i, SILVER)
    # A heading and lines of text.
    for x in range(7, 17):
        put(x, 5, NAVY)
        put(x, 6, NAVY)
    for y in (10, 13, 16, 19):
        for x in range(7, 23 if y != 19 else 18):
            put(x, y, BLUE if y != 10 else TEAL)
    # The graduation cap over the page's lower right corner: the board seen at
    # an angle, the cap under it and a red tassel from the board's button.
    cap = [
        "       KK       ",
        "     KKNNKK     ",
        "   KKNNNNNNKK   ",
        " KKNNNNYNNNNNKK ",
        "KNNNNNNNRRNNNNNK",
        " KKNNNNNNNRRNKK ",
        "  KKKNNNNNNKKR  ",
        "   KNKKKKKKNKR  ",
        "   KNNNNNNNNKR  ",
        "   KNNNNNNNNKR  ",
        "    KKKKKKKK YR ",
    ]
    colour = {"K": BLACK, "N": NAVY, "R": RED, "Y": YELLOW}
    for dy, row in enumerate(cap):
        for dx, ch in enumerate(row):
            if ch != " ":
                put(15 + dx, 20 + dy, colour[ch])
    return px


def ico(pixels, bits, palette):
    """An .ico with one 32 x 32 image of `bits` bits per pixel over `palette`."""
    colours = 1 << bits
    pal = list(palette) + [(0, 0, 0)] * (colours - len(palette))
    row_bytes = (SIZE * bits + 31) // 32 * 4
    xor = bytearray()
    for y in reversed(range(SIZE)):  # bottom-up
        row = [(c if c is not None else 0) for c in pixels[y]]
        if bits == 4:
            packed = bytearray((row[i] << 4) | row[i + 1] for i in range(0, SIZE, 2))
        else:
            packed = bytearray(row)
        xor += packed + bytes(row_bytes - len(packed))
    mask_row = (SIZE + 31) // 32 * 4
    mask = bytearray()
    for y in reversed(range(SIZE)):
        bitsrow = 0
        for x in range(SIZE):
            if pixels[y][x] is None:
                bitsrow |= 1 << (SIZE - 1 - x)
        mask += bitsrow.to_bytes(SIZE // 8, "big") + bytes(mask_row - SIZE // 8)
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, bits, 0, len(xor) + len(mask), 0, 0,
                         colours if bits < 8 else 0, 0)
    pal_bytes = b"".join(struct.pack("BBBB", b, g, r, 0) for (r, g, b) in pal)
    image = header + pal_bytes + bytes(xor) + bytes(mask)
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, colours if bits < 8 else 0, 0, 1, bits, len(image), 6 + 16)
    return directory + entry + image


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    page = draw_page()
    with open(os.path.join(here, "logo.ico"), "wb") as f:
        f.write(ico(page, 4, VGA16))
    # The window icon uses the 256-colour format; its first 16 entries are the
    # same colours, and a soft shadow under the page uses two more greys.
    palette256 = VGA16 + [(224, 224, 224), (96, 96, 96)]
    shadowed = [row[:] for row in page]
    for y in range(3, 32):
        for x in range(6, 28):
            if shadowed[y][x] is None and page[y - 2][x - 2] is not None:
                shadowed[y][x] = 17 if x < 27 else 16
    with open(os.path.join(here, "window.ico"), "wb") as f:
        f.write(ico(shadowed, 8, palette256))


if __name__ == "__main__":
    main()
