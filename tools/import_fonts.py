#!/usr/bin/env python3
"""One-time import of the built-in code page 437 fonts as text art.

Run by a developer, not by the build:

    python3 tools/import_fonts.py [--check]

It writes data/fonts/cp437-8x16.txt from the 8x16 bold PCF font of the
xfonts-terminus package (converted with pcf2bdf) and data/fonts/cp437-8x8.txt
from the 8x8 table of libsdl2-gfx-dev, the faces of the customising lesson's
extra fonts (FACES below: other Terminus weights, the misc-fixed fonts of
xfonts-base), then checks the glyphs the framework depends on: box drawing lines must reach the cell edges so that frames join,
the block characters must fill what their names say, and the check mark at
FBh must be there. With --check it only checks the committed files.

Licences of the sources: LICENSES/README.md.
"""

import argparse
import gzip
import pathlib
import re
import subprocess
import sys
import tempfile
import unicodedata

ROOT = pathlib.Path(__file__).resolve().parent.parent
PCF_8X16 = pathlib.Path("/usr/share/fonts/X11/misc/ter-u16b_unicode.pcf.gz")
HEADER_8X8 = pathlib.Path("/usr/include/SDL2/SDL2_gfxPrimitives_font.h")
OUT_8X16 = ROOT / "data/fonts/cp437-8x16.txt"
OUT_8X8 = ROOT / "data/fonts/cp437-8x8.txt"

# Codes 1-31 and 127 show the PC's graphic characters, not control codes.
PC_GRAPHICS = "☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼"


def code_point(code):
    """Unicode code point that the glyph at a code page 437 code shows."""
    if code == 0:
        return 0
    if code < 32:
        return ord(PC_GRAPHICS[code - 1])
    if code == 127:
        return ord("⌂")
    return ord(bytes([code]).decode("cp437"))


# --- reading the sources -------------------------------------------------

def read_bdf(text):
    """Glyphs of a BDF font as {code point: [row bit masks, top to bottom]}."""
    ascent = height = None
    glyphs = {}
    lines = iter(text.splitlines())
    for line in lines:
        key, _, rest = line.partition(" ")
        if key == "FONTBOUNDINGBOX":
            _, height, _, descent = map(int, rest.split())
            ascent = height + descent
        elif key == "STARTCHAR":
            encoding, bbx, rows = None, None, []
            for line in lines:
                key, _, rest = line.partition(" ")
                if key == "ENCODING":
                    encoding = int(rest.split()[0])
                elif key == "BBX":
                    bbx = list(map(int, rest.split()))
                elif key == "BITMAP":
                    for line in lines:
                        if line == "ENDCHAR":
                            break
                        rows.append(line)
                    break
            glyphs[encoding] = place_glyph(rows, bbx, ascent, height)
    return glyphs


def place_glyph(rows, bbx, ascent, height):
    """Put a BDF bitmap with its bounding box into a full 8-wide cell."""
    width, bb_height, x_off, y_off = bbx
    if width + x_off > 8:
        raise ValueError(f"glyph wider than 8 pixels: {bbx}")
    top = ascent - (y_off + bb_height)
    cell = [0] * height
    for i, hexrow in enumerate(rows):
        bits = int(hexrow, 16) >> (len(hexrow) * 4 - width)
        cell[top + i] = (bits << (8 - width - x_off)) & 0xFF
    return cell


def load_8x16():
    font = read_bdf(read_pcf(PCF_8X16))
    glyphs = []
    for code in range(256):
        cp = code_point(code)
        if code == 0:
            glyphs.append([0] * 16)
        elif cp not in font:
            raise SystemExit(f"8x16 source has no glyph for {code:#04x} U+{cp:04X}")
        else:
            glyphs.append(font[cp])
    return glyphs


def read_pcf(path):
    with tempfile.NamedTemporaryFile(suffix=".pcf") as pcf:
        pcf.write(gzip.decompress(path.read_bytes()))
        pcf.flush()
        return subprocess.run(["pcf2bdf", pcf.name], check=True,
                              capture_output=True, text=True).stdout


# Codes whose lines must reach the cell edges (shades, box drawing, blocks):
# when a shorter face is padded to 16 lines they are stretched instead.
STRETCHED = range(0xB0, 0xE0)


def exact_blocks(height):
    full, half = 0xFF, height // 2
    return {0xDB: [full] * height,
            0xDC: [0] * half + [full] * half,
            0xDD: [0xF0] * height,
            0xDE: [0x0F] * height,
            0xDF: [full] * half + [0] * half}


def load_face(face):
    """A face for the lesson fonts: 256 glyphs of 16 lines.

    A shorter face gets blank lines above and below, the line-drawing codes
    are stretched to the new edges, and codes the face lacks come from the
    built-in 8x16 font (their number goes into the file's notice); when it
    lacks any line-drawing code, all of them do, so that its lines still join.
    """
    font = read_bdf(read_pcf(face["pcf"]))
    builtin = read_art(OUT_8X16, 16)
    top, bottom = face["pad"]
    lines_missing = any(code_point(c) not in font for c in STRETCHED)
    glyphs, borrowed = [], 0
    for code in range(256):
        cp = code_point(code)
        if code == 0:
            glyphs.append([0] * 16)
            continue
        if cp not in font or (lines_missing and code in STRETCHED):
            glyphs.append(builtin[code])
            borrowed += 1
            continue
        rows = font[cp]
        if code in STRETCHED:
            rows = [rows[0]] * top + rows + [rows[-1]] * bottom
        else:
            rows = [0] * top + rows + [0] * bottom
        if len(rows) != 16:
            raise SystemExit(f"{face['pcf']}: {code:#04x} is not 16 lines after padding")
        glyphs.append(rows)
    for code, rows in exact_blocks(16).items():
        glyphs[code] = rows
    return glyphs, borrowed


def load_8x8():
    data = [int(m, 16) for m in
            re.findall(r"^\s*0x([0-9a-fA-F]{2}),", HEADER_8X8.read_text(encoding="latin-1"), re.M)]
    if len(data) != 256 * 8:
        raise SystemExit(f"{HEADER_8X8}: expected 2048 bytes, found {len(data)}")
    return [data[i * 8:(i + 1) * 8] for i in range(256)]


# --- text art --------------------------------------------------------------

def write_art(path, glyphs, notice):
    out = [f"// {line}" if line else "//" for line in notice]
    for code, rows in enumerate(glyphs):
        cp = code_point(code)
        out.append("")
        out.append(f"glyph 0x{code:02X} U+{cp:04X}")
        out.extend(format(r, "08b").replace("1", "#").replace("0", ".") for r in rows)
    path.write_text("\n".join(out) + "\n")


def read_art(path, height):
    glyphs = []
    for line in path.read_text().splitlines():
        if line.startswith("glyph "):
            glyphs.append([])
        elif line and not line.startswith("//"):
            glyphs[-1].append(int(line.replace("#", "1").replace(".", "0"), 2))
    if len(glyphs) != 256 or any(len(g) != height for g in glyphs):
        raise SystemExit(f"{path}: not 256 glyphs of {height} rows")
    return glyphs


NOTICE_8X16 = [
    "Built-in 8x16 code page 437 font: one block per glyph, '#' = pixel set.",
    "Derived from an 8x16 bold font under the SIL Open Font License 1.1,",
    "Copyright (c) 2010-2014 Dimitar Toshkov Zhekov; see LICENSES/README.md.",
    "Made by tools/import_fonts.py; the build turns it into C++ with tools/fontgen.cpp,",
    "and the data generator lays the framework's glyphs over it (data/fonts/fonts.txt).",
]
# The customising lesson's extra faces; data/fonts/fonts.txt makes each a
# .FNT file with the framework's glyphs over it.
FACES = [
    {"pcf": pathlib.Path("/usr/share/fonts/X11/misc/ter-u16n_unicode.pcf.gz"), "pad": (0, 0),
     "out": ROOT / "data/fonts/thin-8x16.txt",
     "notice": ["Thin 8x16 code page 437 face: one block per glyph, '#' = pixel set.",
                "Derived from an 8x16 normal-weight font under the SIL Open Font License 1.1,",
                "Copyright (c) 2010-2014 Dimitar Toshkov Zhekov; see LICENSES/README.md."]},
    {"pcf": pathlib.Path("/usr/share/fonts/X11/misc/ter-u14b_unicode.pcf.gz"), "pad": (1, 1),
     "out": ROOT / "data/fonts/narrow-8x16.txt",
     "notice": ["Short 8x14 bold code page 437 face set in 16 lines: one block per glyph, '#' = pixel set.",
                "Derived from an 8x14 bold font under the SIL Open Font License 1.1,",
                "Copyright (c) 2010-2014 Dimitar Toshkov Zhekov; see LICENSES/README.md."]},
    {"pcf": pathlib.Path("/usr/share/fonts/X11/misc/8x13.pcf.gz"), "pad": (1, 2),
     "out": ROOT / "data/fonts/fixed-8x16.txt",
     "notice": ["Fixed 8x13 code page 437 face set in 16 lines: one block per glyph, '#' = pixel set.",
                "From the public domain misc-fixed 8x13 font (Debian's xfonts-base); see LICENSES/README.md."]},
    {"pcf": pathlib.Path("/usr/share/fonts/X11/misc/8x13B.pcf.gz"), "pad": (1, 2),
     "out": ROOT / "data/fonts/heavy-8x16.txt",
     "notice": ["Heavy 8x13 bold code page 437 face set in 16 lines: one block per glyph, '#' = pixel set.",
                "From the public domain misc-fixed 8x13 bold font (Debian's xfonts-base); see LICENSES/README.md."]},
]

NOTICE_8X8 = [
    "Built-in 8x8 code page 437 font: one block per glyph, '#' = pixel set.",
    "Altered (converted to text art) from the 8x8 font table of the SDL2_gfx",
    "library, Copyright (C) 2012-2014 Andreas Schiffler, zlib licence;",
    "see LICENSES/README.md.",
    "Made by tools/import_fonts.py; the build turns it into C++ with tools/fontgen.cpp,",
    "and the data generator lays the framework's glyphs over it (data/fonts/fonts.txt).",
]


# --- checks ------------------------------------------------------------------

DIRECTIONS = {"UP": "U", "DOWN": "D", "LEFT": "L", "RIGHT": "R",
              "VERTICAL": "UD", "HORIZONTAL": "LR"}


def box_arms(code):
    """{edge: 'single' or 'double'} for the lines of a box drawing glyph.

    Unicode names read "DOUBLE DOWN AND RIGHT", "LIGHT VERTICAL" or
    "DOWN SINGLE AND RIGHT DOUBLE": a leading weight applies to every arm,
    a trailing one to the arm before it.
    """
    words = unicodedata.name(chr(code_point(code))).split()[2:]
    default = "double" if words[0] == "DOUBLE" else "single"
    arms, last = {}, ""
    for word in words:
        if word in DIRECTIONS:
            last = DIRECTIONS[word]
            arms.update(dict.fromkeys(last, default))
        elif word in ("SINGLE", "DOUBLE") and last:
            arms.update(dict.fromkeys(last, word.lower()))
    return arms


def edge(rows, side):
    """The pixels of a glyph along one edge of its cell."""
    if side == "U":
        return (rows[0],)
    if side == "D":
        return (rows[-1],)
    mask = 0x80 if side == "L" else 0x01
    return tuple(r & mask for r in rows)


def box_problems(glyphs, label):
    """Box lines that do not reach their edge, or would not join a straight line.

    Every arm must meet the cell edge exactly where the straight glyph of its
    weight does (B3/BA vertical, C4/CD horizontal), so frames join up.
    """
    straight = {("U", "single"): 0xB3, ("D", "single"): 0xB3,
                ("U", "double"): 0xBA, ("D", "double"): 0xBA,
                ("L", "single"): 0xC4, ("R", "single"): 0xC4,
                ("L", "double"): 0xCD, ("R", "double"): 0xCD}
    problems = []
    for code in range(0xB3, 0xDB):
        arms = box_arms(code)
        for side in "UDLR":
            got = edge(glyphs[code], side)
            if side in arms:
                want = edge(glyphs[straight[side, arms[side]]], side)
                if got != want:
                    problems.append(f"{label} {code:#04x}: {arms[side]} arm {side} "
                                    "does not meet the edge like a straight line")
            elif any(got):
                problems.append(f"{label} {code:#04x}: edge {side} touched without an arm")
    return problems


def pixels(rows):
    return sum(bin(r).count("1") for r in rows)


def check(glyphs, label):
    """Problems with the glyphs the framework relies on, as messages."""
    problems = box_problems(glyphs, label)
    height = len(glyphs[0])
    for code, want in exact_blocks(height).items():
        if glyphs[code] != want:
            problems.append(f"{label} {code:#04x}: block is not as named")
    shades = [pixels(glyphs[c]) for c in (0xB0, 0xB1, 0xB2)]
    if not 0 < shades[0] < shades[1] < shades[2] < 8 * height:
        problems.append(f"{label} shades B0-B2 not in increasing density: {shades}")
    if pixels(glyphs[0]) or pixels(glyphs[0x20]):
        problems.append(f"{label} blank glyphs 00/20 are not empty")
    if pixels(glyphs[0xFB]) == 0:
        problems.append(f"{label} check mark FB is empty")
    return problems


def show(glyphs, codes):
    rows = len(glyphs[0])
    print("  ".join(f"{c:02X}      " for c in codes))
    for y in range(rows):
        print("  ".join(format(glyphs[c][y], "08b").replace("1", "#").replace("0", ".")
                        for c in codes))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true",
                        help="only check the committed text art")
    args = parser.parse_args()
    if args.check:
        big, small = read_art(OUT_8X16, 16), read_art(OUT_8X8, 8)
        faces = [read_art(face["out"], 16) for face in FACES]
    else:
        big, small = load_8x16(), load_8x8()
        write_art(OUT_8X16, big, NOTICE_8X16)
        write_art(OUT_8X8, small, NOTICE_8X8)
        faces = []
        for face in FACES:
            glyphs, borrowed = load_face(face)
            notice = face["notice"] + [
                f"{borrowed} codes the source lacks are the built-in 8x16 font's (SIL OFL 1.1, Copyright (c) 2010-2014 Dimitar Toshkov Zhekov)." if borrowed
                else "Every code is the source's own.",
                "Made by tools/import_fonts.py; the data generator builds .FNT files from it (data/fonts/fonts.txt)."]
            write_art(face["out"], glyphs, notice)
            faces.append(glyphs)
    for glyphs in [big, small] + faces:
        show(glyphs, [0xB0, 0xB1, 0xB2, 0xC9, 0xCD, 0xD1, 0xBB, 0xDA, 0xC4, 0xBF, 0xFB])
    problems = check(big, "8x16") + check(small, "8x8")
    for face, glyphs in zip(FACES, faces):
        problems += check(glyphs, face["out"].name)
    for p in problems:
        print(p, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
