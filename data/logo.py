#!/usr/bin/env python3
"""Draws morvane-proto.png, the 100 x 50 logo xboard shows beside the engine.

A corner of a chess board with a knight's move marked on it, and the name in a
small block font. Run it to make the file again: python3 data/logo.py OUT.png
"""
import struct
import sys
import zlib

W, H = 100, 50
LIGHT, DARK, MARK = (238, 226, 196), (118, 86, 58), (196, 48, 40)
BACK, INK = (30, 46, 40), (240, 236, 224)

# 5 x 7 letters, one string of five columns per row.
FONT = {
    "M": ["X...X", "XX.XX", "X.X.X", "X.X.X", "X...X", "X...X", "X...X"],
    "O": [".XXX.", "X...X", "X...X", "X...X", "X...X", "X...X", ".XXX."],
    "R": ["XXXX.", "X...X", "X...X", "XXXX.", "X.X..", "X..X.", "X...X"],
    "V": ["X...X", "X...X", "X...X", "X...X", "X...X", ".X.X.", "..X.."],
    "A": [".XXX.", "X...X", "X...X", "XXXXX", "X...X", "X...X", "X...X"],
    "N": ["X...X", "XX..X", "X.X.X", "X..XX", "X...X", "X...X", "X...X"],
    "E": ["XXXXX", "X....", "X....", "XXXX.", "X....", "X....", "XXXXX"],
}


def draw():
    px = [[BACK] * W for _ in range(H)]
    # Four by four squares of 11 pixels, a light square at the bottom right as
    # on a real board; a knight's move from the corner is marked.
    for y in range(44):
        for x in range(44):
            r, c = y // 11, x // 11
            px[y + 3][x + 3] = LIGHT if (r + c) % 2 == 0 else DARK
    for r, c in ((3, 0), (1, 1)):
        for y in range(3, 8):
            for x in range(3, 8):
                px[3 + r * 11 + y][3 + c * 11 + x] = MARK
    for row, word in enumerate(("MOR", "VANE")):
        for i, ch in enumerate(word):
            for y, bits in enumerate(FONT[ch]):
                for x, bit in enumerate(bits):
                    if bit == "X":
                        for dy in range(2):
                            for dx in range(2):
                                px[8 + row * 19 + 2 * y + dy][51 + i * 12 + 2 * x + dx] = INK
    return px


def png(px):
    raw = b"".join(b"\0" + bytes(v for p in line for v in p) for line in px)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


if __name__ == "__main__":
    with open(sys.argv[1] if len(sys.argv) > 1 else "morvane-proto.png", "wb") as f:
        f.write(png(draw()))
