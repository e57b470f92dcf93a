"""Expected screens for the DOS tests: the SCRFILL pattern and the cells
that BOX draws on it."""

# The six characters of each frame type: top-left, bottom-left,
# bottom-right, top-right, horizontal, vertical.
FRAME_TYPES = {
    "1": b"\xDA\xC0\xD9\xBF\xC4\xB3",
    "2": b"\xC9\xC8\xBC\xBB\xCD\xBA",
    "3": b"\xD6\xD3\xBD\xB7\xC4\xBA",
    "4": b"\xD5\xD4\xBE\xB8\xCD\xB3",
}

PATTERN_ATTRIBUTE = 0x07


def pattern():
    """The 2,000 character bytes SCRFILL writes, row by row."""
    return bytearray(0x21 + n % 94 for n in range(2000))


def frame_cells(top, left, rows, columns, frame_type):
    """{(row, column): character} of a frame, rows and columns from 1."""
    tl, bl, br, tr, h, v = FRAME_TYPES[frame_type]
    bottom, right = top + rows, left + columns
    cells = {(top, left): tl, (top, right): tr, (bottom, left): bl, (bottom, right): br}
    for c in range(left + 1, right):
        cells[(top, c)] = h
        cells[(bottom, c)] = h
    for r in range(top + 1, bottom):
        cells[(r, left)] = v
        cells[(r, right)] = v
    return cells


def frame_bytes(top, left, rows, columns, frame_type):
    """The bytes BOX writes for a frame, in the order it writes them."""
    tl, bl, br, tr, h, v = FRAME_TYPES[frame_type]

    def at(r, c):
        return b"\x1b[%d;%dH" % (r, c)

    out = at(top, left) + bytes([tl]) + bytes([h]) * (columns - 1) + bytes([tr])
    for r in range(top + 1, top + rows):
        out += at(r, left) + bytes([v]) + at(r, left + columns) + bytes([v])
    return out + at(top + rows, left) + bytes([bl]) + bytes([h]) * (columns - 1) + bytes([br])


def framed_pattern(*frames):
    """The pattern with the given frames drawn over it."""
    chars = pattern()
    for f in frames:
        for (r, c), ch in frame_cells(*f).items():
            chars[(r - 1) * 80 + c - 1] = ch
    return chars
