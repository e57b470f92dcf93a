"""BOX in DOSBox: the bytes with output redirected, and what the console
shows on a screen filled with a pattern first."""

import unittest

import dosbox
import screens

OUT_OF_RANGE = (b"Your values are out of range.\n\r"
                b"The biggest box I can draw is\n\r"
                b"80 columns across by 25 lines down.\n\r")

# (options, bytes written)
BYTE_CASES = [
    ("5 10 1 1 1", b"\x1b[5;10H\xDA\xBF\x1b[6;10H\xC0\xD9"),
    ("5 10 1 10 2", screens.frame_bytes(5, 10, 1, 10, "2")),
    ("5 10 3 4 1", screens.frame_bytes(5, 10, 3, 4, "1")),
    ("05 010 3 4 3", screens.frame_bytes(5, 10, 3, 4, "3")),
    ("5 10 3 4 4", screens.frame_bytes(5, 10, 3, 4, "4")),
    ("1 1 24 79 1", screens.frame_bytes(1, 1, 24, 79, "1")),
    ("2 2 23 78 2", screens.frame_bytes(2, 2, 23, 78, "2")),
    ("1 1 25 79 1", OUT_OF_RANGE),
    ("1 2 24 79 1", OUT_OF_RANGE),
    ("1 1 30 10 9", OUT_OF_RANGE),
    ("2147483647 1 1 1 1", OUT_OF_RANGE),
    ("5 10 0 4 1", b""),
    ("5 10 3 0 1", b""),
    ("5 10 -3 4 1", b""),
]

# Options that run the usage screen.
USAGE_CASES = [("1 1 5 5", b"BOX needs a type"), ("1 1 5 5 5", b"BOX does not know the word 5"),
               ("1 1 5 5 01", b"BOX does not know the word 01"),
               ("1 1 5 5 +1", b"BOX does not know the word +1"), ("", b"BOX needs a type")]

# Frames checked on the screen: (top, left, rows, columns, type). None of
# them reaches the last cell, so the console does not scroll.
SCREEN_CASES = [
    (5, 10, 3, 4, "1"),
    (2, 2, 23, 77, "2"),
    (1, 1, 24, 78, "3"),
    (5, 10, 1, 1, "4"),
    (10, 30, 1, 10, "2"),
    (12, 70, 6, 10, "1"),
]


class BoxInDosbox(unittest.TestCase):

    def test_bytes(self):
        lines = ["@ECHO OFF", "ZOLV > USAGE.TXT"]
        for i, (options, _) in enumerate(BYTE_CASES):
            lines.append("ZOLV BOX %s > B%d.TXT" % (options, i))
        for i, (options, _) in enumerate(USAGE_CASES):
            lines.append("ZOLV BOX %s > U%d.TXT" % (options, i))
        run = dosbox.run("\n".join(lines) + "\n")
        for i, (options, expected) in enumerate(BYTE_CASES):
            with self.subTest(options=options):
                self.assertEqual(run.bytes("B%d.TXT" % i), expected)
        # The screen as ZOLV alone shows it, with the line that names the
        # mistake right after its clear.
        usage = run.bytes("USAGE.TXT")
        self.assertTrue(usage.startswith(b"\x1b[2J"))
        for i, (options, line) in enumerate(USAGE_CASES):
            with self.subTest(options=options):
                self.assertEqual(run.bytes("U%d.TXT" % i),
                                 usage[:4] + b"ZOLV: " + line + b"\n\r" + usage[4:])

    def check_screen(self, screen, chars, cursor):
        for row in range(1, 26):
            with self.subTest(row=row):
                self.assertEqual(bytes(screen.char(row, c) for c in range(1, 81)),
                                 bytes(chars[(row - 1) * 80:row * 80]))
                self.assertEqual({screen.attribute(row, c) for c in range(1, 81)},
                                 {screens.PATTERN_ATTRIBUTE})
        self.assertEqual(screen.cursor, cursor)

    def test_frames_on_the_screen(self):
        lines = ["@ECHO OFF"]
        for i, (top, left, rows, columns, kind) in enumerate(SCREEN_CASES):
            lines += ["SCRFILL", "ZOLV BOX %d %d %d %d %s" % (top, left, rows, columns, kind),
                      "SCRDUMP S%d.DMP" % i]
        # Edge distances below 1 and a wrong type leave the screen as it was.
        lines += ["SCRFILL", "ZOLV LOCATE 3 4", "ZOLV BOX 5 10 0 4 1",
                  "ZOLV BOX 5 10 4 -1 2", "SCRDUMP N.DMP"]
        run = dosbox.run("\n".join(lines) + "\n", programs=["scrfill", "scrdump"])
        for i, frame in enumerate(SCREEN_CASES):
            with self.subTest(frame=frame):
                top, left, rows, columns, _ = frame
                # The cursor stands after the bottom-right corner, at the
                # start of the next row after column 80.
                right = left + columns
                cursor = (top + rows, 0) if right == 80 else (top + rows - 1, right)
                self.check_screen(dosbox.Screen(run.bytes("S%d.DMP" % i)),
                                  screens.framed_pattern(frame), cursor)
        self.check_screen(dosbox.Screen(run.bytes("N.DMP")), screens.pattern(), (2, 3))

    def test_frame_in_the_last_cell_scrolls_the_console(self):
        # A bottom-right corner written into the last cell of the screen,
        # row 25, column 80, moves the cursor to a new line below it: the
        # console scrolls the screen up by one line. The frame's top row
        # leaves the screen, the other rows move up by one, and row 25 is
        # blank.
        frames = [(1, 1, 24, 79, "1"), (2, 2, 23, 78, "2")]
        lines = ["@ECHO OFF"]
        for i, frame in enumerate(frames):
            lines += ["SCRFILL", "ZOLV BOX %d %d %d %d %s" % frame, "SCRDUMP S%d.DMP" % i]
        run = dosbox.run("\n".join(lines) + "\n", programs=["scrfill", "scrdump"])
        for i, frame in enumerate(frames):
            with self.subTest(frame=frame):
                screen = dosbox.Screen(run.bytes("S%d.DMP" % i))
                drawn = screens.framed_pattern(frame)
                for row in range(1, 25):
                    self.assertEqual(bytes(screen.char(row, c) for c in range(1, 81)),
                                     bytes(drawn[row * 80:(row + 1) * 80]), row)
                self.assertEqual(screen.row_text(25), " " * 80)
                self.assertEqual({screen.attribute(25, c) for c in range(1, 81)}, {0x07})
                self.assertEqual(screen.cursor, (24, 0))


if __name__ == "__main__":
    unittest.main()
