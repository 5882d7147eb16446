#!/usr/bin/env python3
"""Draws the framework's own glyphs of the two font families as text art.

Run by a developer, not by the build:

    python3 tools/draw_framework_glyphs.py

It writes data/fonts/block-16.txt, block-8.txt, 8pix-16.txt and 8pix-8.txt:
the glyphs that the graphic shape tables name (frame pieces, title-bar
buttons, scroll-bar pieces, check boxes, radio buttons, pictures, the
wallpaper unit), plus the six codes of the graphic mouse pointer left blank.
data/fonts/fonts.txt lays them over a code page 437 face to make each .FNT
file; the data generator checks that the pieces join.

The look: light edges top and left (thin lines), dark shadows bottom and
right (heavier lines). The block family (STD_, shown in 8-dot cells) draws
frames as solid bands and buttons as solid blocks with the symbol cut out;
the 8-pixel family (8PIX_, shown in 9-dot cells, where only codes C0-DF
repeat their last column) draws them as outlines. Two-cell pieces are drawn
on one 16-pixel canvas and cut in two, symmetric about the cut where the
generator checks that the halves join.
"""

import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent

# Codes by family: frame (top-left, top, top-right, right, bottom-right,
# bottom, bottom-left, left), the pairs, the single cells, the pointer.
CODES = {
    "block": {
        "frame": [0x0E, 0x1A, 0x1E, 0x1F, 0xAE, 0xAF, 0xEF, 0xF5],
        "close": (0x00, 0x01), "minimise": (0x02, 0x03), "maximise": (0x04, 0x05),
        "restore": (0x06, 0x08), "resize": (0x09, 0x0A),
        "up": (0xF1, 0xF2), "down": (0xF3, 0xF4), "left": (0xE9, 0xEA), "right": (0xEB, 0xEC),
        "vtrack": (0xE2, 0xE3), "vthumb": (0xE5, 0xE6), "hthumb": (0xE7, 0xE8), "htrack": 0xE4,
        "checked": (0x16, 0x17), "unchecked": (0x18, 0x19),
        "radio": (0x12, 0x13), "radio-on": (0x14, 0x15),
        "pointer": [0x0B, 0x0C, 0x0D, 0x1B, 0x1C, 0x1D],
    },
    "8pix": {
        "frame": [0xD4, 0xD5, 0x1E, 0xC2, 0xAE, 0xD6, 0xD7, 0xF5],
        "close": (0xC3, 0x01), "minimise": (0xC5, 0x03), "maximise": (0xC6, 0x05),
        "restore": (0xC7, 0x08), "resize": (0xC8, 0x0A),
        "up": (0xD2, 0xF2), "down": (0xD3, 0xF4), "left": (0xD0, 0xEA), "right": (0xD1, 0xEC),
        "vtrack": (0xC1, 0xE3), "vthumb": (0xCE, 0xE6), "hthumb": (0xCF, 0xE8), "htrack": 0xCD,
        "checked": (0xCB, 0x17), "unchecked": (0xCC, 0x19),
        "radio": (0xC9, 0x13), "radio-on": (0xCA, 0x15),
        "pointer": [0xD8, 0xDB, 0xDC, 0xDD, 0xDE, 0xDF],
    },
}
# The same in both families.
PICTURES = {"icon": (0xED, 0xEE), "file": (0x16, 0xF7), "disk": (0xFC, 0xFF), "exit": (0xA9, 0xAA),
            "printer": (0x7F, 0xE0), "magnifier": (0xF8, 0xF6)}
WALLPAPER = (0x07, 0x0F)


class Canvas:
    def __init__(self, width, height):
        self.w, self.h = width, height
        self.px = [[False] * width for _ in range(height)]

    def set(self, x, y, on=True):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = on

    def fill(self, x0, y0, x1, y1, on=True):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.set(x, y, on)

    def hline(self, y, x0, x1, on=True):
        self.fill(x0, y, x1, y, on)

    def vline(self, x, y0, y1, on=True):
        self.fill(x, y0, x, y1, on)

    def art(self, rows, x0=0, y0=0, on=True):
        for dy, row in enumerate(rows):
            for dx, c in enumerate(row):
                if c == "#":
                    self.set(x0 + dx, y0 + dy, on)

    def cells(self):
        """The canvas cut into 8-pixel glyphs, left to right: rows as bytes."""
        out = []
        for cx in range(0, self.w, 8):
            out.append([sum(0x80 >> i for i in range(8) if self.px[y][cx + i]) for y in range(self.h)])
        return out


# --- frame pieces ------------------------------------------------------------

def frame(family, h):
    """Eight pieces: light top/left edges, heavier bottom/right shadows.

    Block: solid bands at the cell edges. 8-pixel: lines set in from the
    edges, so that neighbouring windows keep a gap.
    """
    if family == "block":
        top = range(0, 2 if h == 16 else 1)
        bottom = range(h - 3 if h == 16 else h - 2, h)
        left, right = range(0, 2), range(5, 8)
    else:
        top = range(2, 3) if h == 16 else range(1, 2)
        bottom = range(h - 4, h - 2) if h == 16 else range(h - 3, h - 1)
        left, right = range(2, 3), range(4, 6)
    t0, t1, b0, b1 = top[0], top[-1], bottom[0], bottom[-1]
    l0, l1, r0, r1 = left[0], left[-1], right[0], right[-1]
    pieces = []
    for name in ("tl", "t", "tr", "r", "br", "b", "bl", "l"):
        c = Canvas(8, h)
        if name in ("tl", "t", "tr"):
            c.fill(l0 if name == "tl" else 0, t0, r1 if name == "tr" else 7, t1)
        if name in ("bl", "b", "br"):
            c.fill(l0 if name == "bl" else 0, b0, r1 if name == "br" else 7, b1)
        if name in ("tl", "l", "bl"):
            c.fill(l0, t0 if name == "tl" else 0, l1, b1 if name == "bl" else h - 1)
        if name in ("tr", "r", "br"):
            c.fill(r0, t0 if name == "tr" else 0, r1, b1 if name == "br" else h - 1)
        pieces.append(c.cells()[0])
    return pieces


# --- buttons -------------------------------------------------------------------

def button(family, h):
    """A raised two-cell button; returns (canvas, inner top row, inner bottom row)."""
    c = Canvas(16, h)
    top, bottom = (1, h - 2) if h == 16 else (0, h - 1)
    if family == "block":
        c.fill(1, top, 14, bottom)
        # A groove inside the bottom and right edges: a bevel in one colour.
        c.hline(bottom - 2, 2, 13, False)
        c.vline(13, top + 1, bottom - 2, False)
    else:
        c.hline(top, 1, 14)
        c.vline(1, top, bottom)
        c.fill(1, bottom - 1, 14, bottom)
        c.fill(13, top, 14, bottom)
    return c, top, bottom


def triangle(c, direction, cy, on, size):
    """A solid arrow head centred on the cut between the two cells.

    Up and down arrows are symmetric about the cut; left and right arrows
    keep their two middle columns equal, so the halves still join.
    """
    if direction in ("up", "down"):
        for i in range(size):
            y = cy - size // 2 + i if direction == "up" else cy + size // 2 - i
            c.hline(y, 7 - i, 8 + i, on)
    else:
        # Half-heights of the columns from the tip; the equal pair falls on
        # the cut (columns 7 and 8).
        halves, start = ([0, 1, 2, 2, 3, 4], 5) if size > 3 else ([0, 1, 1, 2], 6)
        for i, half in enumerate(halves):
            x = start + i if direction == "left" else 15 - (start + i)
            c.vline(x, cy - half, cy + half, on)


def title_button(family, h, symbol):
    c, top, bottom = button(family, h)
    on = family != "block"  # the block family cuts the symbol out of the solid button
    inner = bottom - 2 if family == "block" else bottom - 2
    cy = (top + inner) // 2 + (1 if h == 16 else 0)
    size = 5 if h == 16 else 3
    if symbol == "close":
        c.fill(4, cy - (1 if h == 16 else 0), 11, cy, on)
    elif symbol in ("up", "down", "left", "right"):
        triangle(c, symbol, cy, on, size)
    elif symbol == "minimise":
        triangle(c, "down", cy, on, size)
    elif symbol == "maximise":
        triangle(c, "up", cy, on, size)
    elif symbol == "restore":
        if h == 16:
            triangle(c, "up", cy - 3, on, 3)
            triangle(c, "down", cy + 2, on, 3)
        else:
            c.hline(cy - 1, 7, 8, on)
            c.hline(cy + 1, 7, 8, on)
            c.hline(cy, 5, 10, on)
    elif symbol == "resize":
        # Diagonal ridges rising to the right, in column pairs (1,2) (3,4) ...
        # so that the two columns at the cut stay equal.
        for base in ((cy + 3, cy + 6) if h == 16 else (cy + 1,)):
            for k in range(7):
                y = base - k
                if top < y < inner:
                    c.set(2 * k + 1, y, on)
                    c.set(2 * k + 2, y, on)
    return c.cells()


# --- scroll-bar tracks and thumbs ------------------------------------------

STIPPLE = (0x99, 0x66)  # its edge columns agree, so repeated cells join


def stipple_row(c, y, x0, x1, phase):
    pattern = STIPPLE[phase % 2]
    for x in range(x0, x1 + 1):
        if pattern & (0x80 >> (x % 8)):
            c.set(x, y)


def vertical_track(h):
    c = Canvas(16, h)
    c.vline(1, 0, h - 1)
    c.fill(13, 0, 14, h - 1)
    for y in range(1, h - 1, 2):
        stipple_row(c, y, 3, 12, y // 2)
    return c.cells()


def horizontal_track(h):
    c = Canvas(8, h)
    top, bottom = (1, h - 2) if h == 16 else (0, h - 1)
    c.hline(top, 0, 7)
    c.hline(bottom, 0, 7)
    for y in range(top + 2, bottom - 1, 2):
        stipple_row(c, y, 0, 7, y // 2)
    return c.cells()[0]


def vertical_thumb(family, h):
    c = Canvas(16, h)
    c.fill(1, 0, 14, h - 1)
    # Grip lines across the middle, a groove at the right for the shadow.
    mid = h // 2
    for y in ((mid - 3, mid - 1, mid + 1) if h == 16 else (mid - 1, mid + 1)):
        c.hline(y, 4, 11, False)
    c.vline(12, 0, h - 1, False)
    if family != "block":
        c.fill(3, 0, 11, h - 1, False)
        for y in ((mid - 3, mid - 1, mid + 1) if h == 16 else (mid - 1, mid + 1)):
            c.hline(y, 4, 11)
    return c.cells()


def horizontal_thumb(family, h):
    c, top, bottom = button(family, h)
    mid = (top + bottom) // 2
    for x in (5, 7, 8, 10):
        c.vline(x, mid - (2 if h == 16 else 1), mid + (1 if h == 16 else 0), family != "block")
    return c.cells()


# --- check boxes and radio buttons -------------------------------------------

def check_box(h, marked):
    """A sunken box: dark (heavy) top and left, light bottom and right."""
    c = Canvas(16, h)
    top, bottom = (3, 12) if h == 16 else (1, 6)
    c.fill(3, top, 12, top + 1)
    c.fill(3, top, 4, bottom)
    c.hline(bottom, 3, 12)
    c.vline(12, top, bottom)
    if marked:  # an X, mirror-symmetric about the cut
        n = bottom - top - 3
        for i in range(n):
            y = top + 2 + i
            x = 6 + (i * 3) // max(n - 1, 1)
            c.fill(x, y, x, y)
            c.fill(15 - x, y, 15 - x, y)
        c.fill(7, top + 2 + n // 2 - (1 if h == 16 else 0), 8, top + 2 + n // 2)
    return c.cells()


def radio(h, selected):
    c = Canvas(16, h)
    if h == 16:
        ring = ["....######....",
                "..##......##..",
                ".#..........#.",
                ".#..........#.",
                "#............#",
                "#............#",
                "#............#",
                "#............#",
                ".##.........##",
                ".###......####",
                "..###########.",
                "....######...."]
        dot = ["..####..", ".######.", ".######.", ".######.", "..####.."]
        c.art(ring, 1, 2)
        if selected:
            c.art(dot, 4, 5)
    else:
        ring = ["...########...",
                ".##........##.",
                "#............#",
                "#............#",
                ".###......####",
                "...########..."]
        c.art(ring, 1, 1)
        if selected:
            c.art(["..####..", ".######.", "..####.."], 4, 2)
    return c.cells()


# --- pictures and wallpaper ---------------------------------------------------

PICTURE_ART = {
    "icon": ["................",
             "................",
             "..############..",
             "..############..",
             "..#.########.#..",
             "..############..",
             "..#..........###",
             "..#..........###",
             "..#..........###",
             "..#..........###",
             "..############.#",
             "....############",
             "....############",
             "................",
             "................",
             "................"],
    "file": ["................",
             "....########....",
             "....#......##...",
             "....#......#.#..",
             "....#......####.",
             "....#.........#.",
             "....#.######..#.",
             "....#.........#.",
             "....#.######..#.",
             "....#.........#.",
             "....#.######..#.",
             "....#.........#.",
             "....###########.",
             "................",
             "................",
             "................"],
    "disk": ["................",
             "...###########..",
             "...#.##...#.###.",
             "...#.##...#.#.#.",
             "...#.##...#.#.#.",
             "...#.#######..#.",
             "...#..........#.",
             "...#.########.#.",
             "...#.#......#.#.",
             "...#.#......#.#.",
             "...#.#......#.#.",
             "...############.",
             "................",
             "................",
             "................",
             "................"],
    "exit": ["................",
             "..#########.....",
             "..#.......##....",
             "..#.......#.#...",
             "..#.......#.#...",
             "..#.......#.#...",
             "..#...#...#.#...",
             "..#...##..#.#...",
             "..#########..#..",
             "......###....###",
             "......##########",
             "......###....###",
             "......##........",
             "......#.........",
             "................",
             "................"],
    "printer": ["................",
                ".....######.....",
                ".....#....#.....",
                ".....#....#.....",
                "..############..",
                ".#............#.",
                ".#.........##.#.",
                ".#............#.",
                ".##############.",
                ".#.##########.#.",
                ".#.#........#.#.",
                "...#........#...",
                "...##########...",
                "................",
                "................",
                "................"],
    "magnifier": ["................",
                  "....#####.......",
                  "...#.....#......",
                  "..#..##...#.....",
                  "..#.#.....#.....",
                  "..#.......#.....",
                  "..#.......#.....",
                  "...#.....#......",
                  "....######......",
                  "........###.....",
                  ".........###....",
                  "..........###...",
                  "...........###..",
                  "............##..",
                  "................",
                  "................"],
}


def picture(name, h):
    c = Canvas(16, 16)
    c.art(PICTURE_ART[name])
    if h == 16:
        return c.cells()
    # 8 lines: every pair of lines folded into one.
    small = Canvas(16, 8)
    for y in range(8):
        for x in range(16):
            small.set(x, y, c.px[2 * y][x] or c.px[2 * y + 1][x])
    return small.cells()


def wallpaper(h):
    """A diamond lattice; 0F mirrors 07, so the pair tiles across and down."""
    c = Canvas(16, h)
    half = h // 2
    for y in range(h):
        x = y if y < half else h - 1 - y
        x = x * 8 // half
        c.set(x, y)
        c.set(15 - x, y)
    c.fill(7, half - 1, 8, half)  # a stud in each diamond
    return c.cells()


# --- writing -------------------------------------------------------------------

def glyph_set(family, h):
    """{code: (name, rows)} of one family at one height."""
    codes = CODES[family]
    out = {}

    def put_pair(name, pair, cells):
        for part, code, rows in zip(("left", "right"), pair, cells):
            if code in out:
                continue  # a code two roles share keeps the first (block 16: check box, not file)
            out[code] = (f"{name}-{part}", rows)

    names = ("top-left", "top", "top-right", "right", "bottom-right", "bottom", "bottom-left", "left")
    for name, code, rows in zip(names, codes["frame"], frame(family, h)):
        out[code] = (f"frame-{name}", rows)
    for name in ("close", "minimise", "maximise", "restore", "resize"):
        put_pair(name, codes[name], title_button(family, h, name))
    for name in ("up", "down", "left", "right"):
        put_pair(f"scroll-{name}", codes[name], title_button(family, h, name))
    put_pair("scroll-vertical-track", codes["vtrack"], vertical_track(h))
    out[codes["htrack"]] = ("scroll-horizontal-track", horizontal_track(h))
    put_pair("scroll-vertical-thumb", codes["vthumb"], vertical_thumb(family, h))
    put_pair("scroll-horizontal-thumb", codes["hthumb"], horizontal_thumb(family, h))
    put_pair("check-marked", codes["checked"], check_box(h, True))
    put_pair("check-clear", codes["unchecked"], check_box(h, False))
    put_pair("radio-clear", codes["radio"], radio(h, False))
    put_pair("radio-selected", codes["radio-on"], radio(h, True))
    for name, pair in PICTURES.items():
        put_pair(f"picture-{name}", pair, picture(name, h))
    put_pair("wallpaper", WALLPAPER, wallpaper(h))
    for code in codes["pointer"]:
        out[code] = ("pointer", [0] * h)
    return out


NOTICE = [
    "The framework's own glyphs of the {family} family, {h} scan lines: one block per",
    "glyph, '#' = pixel set, each headed by its code and what it draws. Glyphs named",
    "\"pointer\" stay blank for the graphic mouse pointer. data/fonts/fonts.txt lays",
    "this set over a code page 437 face; the data generator checks that the pieces join.",
    "Drawn for this project (MIT, as the project) by tools/draw_framework_glyphs.py.",
]


def write(family, h):
    path = ROOT / f"data/fonts/{family}-{h}.txt"
    lines = [f"// {line}".format(family="block" if family == "block" else "8-pixel", h=h) for line in NOTICE]
    for code, (name, rows) in sorted(glyph_set(family, h).items()):
        lines.append("")
        lines.append(f"glyph 0x{code:02X} {name}")
        lines.extend(format(r, "08b").replace("1", "#").replace("0", ".") for r in rows)
    path.write_text("\n".join(lines) + "\n")
    return path


def main():
    for family in ("block", "8pix"):
        for h in (16, 8):
            print(write(family, h).relative_to(ROOT))


if __name__ == "__main__":
    main()
