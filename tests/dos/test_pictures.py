"""screen_png on a real DOSBox screen: the PNG is read back and its
pixels checked against the cells they show."""

import pathlib
import struct
import tempfile
import unittest
import zlib

import pictures


def read_png(path):
    """(width, height, palette, rows of palette indices) of a 4-bit
    palette PNG."""
    data = pathlib.Path(path).read_bytes()
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    pos, idat, palette = 8, b"", []
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert (depth, colour) == (4, 3)
        elif kind == b"PLTE":
            palette = [tuple(body[i:i + 3]) for i in range(0, len(body), 3)]
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = (width + 1) // 2
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 1] if i else 0
            b = previous[i]
            c = previous[i - 1] if i else 0
            if kind == 1:
                line[i] = (line[i] + a) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + b) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 0xFF
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        previous = line
        rows.append([line[x // 2] >> 4 if x % 2 == 0 else line[x // 2] & 15 for x in range(width)])
    return width, height, palette, rows


class ScreenPicture(unittest.TestCase):

    def test_cells_colours_and_line_characters(self):
        with tempfile.TemporaryDirectory() as work:
            png = work + "/s.png"
            screen = pictures.screen_picture(
                "@ECHO OFF\nZOLV COLOR bright yellow on blue clear\nZOLV BOX 2 3 2 5 1\n"
                "ZOLV LOCATE 10 1\n", png)
            width, height, palette, rows = read_png(png)
        self.assertEqual((width, height), (720, 400))
        self.assertEqual(palette[1], (0x00, 0x00, 0xAA))
        self.assertEqual(palette[14], (0xFF, 0xFF, 0x55))
        self.assertEqual(screen.char(2, 4), 0xC4)

        def cell(row, column):
            return [line[(column - 1) * 9:column * 9] for line in rows[(row - 1) * 16:row * 16]]

        # A blank cell in the background colour.
        self.assertEqual({p for line in cell(5, 20) for p in line}, {1})
        # The horizontal line runs through all nine columns of its cell,
        # the ninth repeating the eighth, and joins its neighbours.
        line_rows = [y for y, line in enumerate(cell(2, 4)) if 14 in line]
        self.assertTrue(line_rows)
        for y in line_rows:
            self.assertEqual(cell(2, 4)[y], [14] * 9)
        # The vertical line's cell: the same dots in every pixel row.
        side = cell(3, 3)
        self.assertTrue(all(line == side[0] for line in side) and 14 in side[0])
        # The cursor: an underline in rows 14 and 15 of row 10, column 1.
        self.assertEqual(cell(10, 1)[14], [14] * 9)
        self.assertEqual(cell(10, 1)[13], [1] * 9)


if __name__ == "__main__":
    unittest.main()
