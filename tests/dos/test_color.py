"""COLOR in DOSBox: the bytes with output redirected, the attribute of
text written after it, and "clear"."""

import unittest

import dosbox

END = b"\n\r"
ERASE = b"\x1b[2J"

BYTE_CASES = [
    ("bright yellow on blue", b"\x1b[0;1;33;44m" + END),
    ("BRIGHT YELLOW ON BLUE", b"\x1b[0;1;33;44m" + END),
    ("Bright yelLow On bLue", b"\x1b[0;1;33;44m" + END),
    ("normal white on black clear", b"\x1b[0;37;40m" + END + ERASE),
    ("red", b"\x1b[0;31m" + END),
    ("normal", b"\x1b[0;37;40m" + END),
    ("blue white", b"\x1b[0;34;47m" + END),
    ("white clear", b"\x1b[0;37m" + END + ERASE),
    ("white on", b"\x1b[0;37m" + END),
    ("reverse white on black", b"\x1b[0;7;37;40m" + END),
    ("underline red clear", b"\x1b[0;4;31m" + END + ERASE),
    ("normal red on blue", b"\x1b[0;37;40m" + END),
    ("white on black bright", b"\x1b[0;37;40m" + END),
    ("red clear blue", b"\x1b[0;31m" + END + ERASE),
    ("blinking green on magenta", b"\x1b[0;5;32;45m" + END),
]

USAGE_CASES = [("", b"COLOR needs a colour"), ("bright", b"COLOR needs a colour"),
               ("clear", b"COLOR does not know the word clear"),
               ("on blue", b"COLOR does not know the word on"),
               ("bright on blue", b"COLOR does not know the word on"),
               ("red normal", b"COLOR does not know the word normal"),
               ("red bright", b"COLOR does not know the word bright"),
               ("white on on", b"COLOR does not know the word on"),
               ("purple", b"COLOR does not know the word purple"),
               ("red on purple", b"COLOR does not know the word purple"),
               ("bright blinking red", b"COLOR does not know the word blinking")]

# (options, attribute of the text written after them, as DOSBox's
# console sets it)
ATTRIBUTE_CASES = [
    ("bright yellow on blue", 0x1E),
    ("red", 0x04),
    ("blue white", 0x71),
    ("normal", 0x07),
    ("bright white on red", 0x4F),
    ("blinking green on magenta", 0xD2),
    ("cyan on black", 0x03),
    # DOSBox swaps the colours at parameter 7 and then sets both from the
    # colour parameters that follow, so reverse shows as the plain colours.
    ("reverse white on black", 0x07),
    # A colour display has no underline; DOSBox leaves the colours alone.
    ("underline red", 0x04),
]


class ColorInDosbox(unittest.TestCase):

    def test_bytes(self):
        lines = ["@ECHO OFF", "ZOLV > USAGE.TXT"]
        for i, (options, _) in enumerate(BYTE_CASES):
            lines.append("ZOLV COLOR %s > C%d.TXT" % (options, i))
        for i, (options, _) in enumerate(USAGE_CASES):
            lines.append("ZOLV COLOR %s > U%d.TXT" % (options, i))
        run = dosbox.run("\n".join(lines) + "\n")
        for i, (options, expected) in enumerate(BYTE_CASES):
            with self.subTest(options=options):
                self.assertEqual(run.bytes("C%d.TXT" % i), expected)
        # The screen as ZOLV alone shows it, with the line that names the
        # mistake right after its clear.
        usage = run.bytes("USAGE.TXT")
        self.assertTrue(usage.startswith(b"\x1b[2J"))
        for i, (options, line) in enumerate(USAGE_CASES):
            with self.subTest(options=options):
                self.assertEqual(run.bytes("U%d.TXT" % i),
                                 usage[:4] + b"ZOLV: " + line + b"\n\r" + usage[4:])

    def test_attribute_of_the_text_after_it(self):
        # Each case on a row of its own: COLOR's line end moves the cursor
        # to the start of the row below the one LOCATE chose.
        lines = ["@ECHO OFF", "CLS"]
        for i, (options, _) in enumerate(ATTRIBUTE_CASES):
            lines += ["ZOLV LOCATE %d 1" % (2 * i + 1), "ZOLV COLOR %s" % options,
                      "ZOLV SAY Text%d" % i]
        lines += ["ZOLV COLOR normal", "SCRDUMP S.DMP"]
        run = dosbox.run("\n".join(lines) + "\n", programs=["scrdump"])
        screen = dosbox.Screen(run.bytes("S.DMP"))
        for i, (options, attribute) in enumerate(ATTRIBUTE_CASES):
            with self.subTest(options=options):
                row = 2 * i + 2
                self.assertEqual(screen.row_text(row).rstrip(), "Text%d" % i)
                self.assertEqual({screen.attribute(row, c) for c in range(1, 6)}, {attribute})

    def test_clear_leaves_a_blank_screen_in_the_new_colours(self):
        run = dosbox.run("@ECHO OFF\nSCRFILL\nZOLV LOCATE 12 40\n"
                         "ZOLV COLOR bright yellow on blue clear\nSCRDUMP S.DMP\n",
                         programs=["scrfill", "scrdump"])
        screen = dosbox.Screen(run.bytes("S.DMP"))
        self.assertEqual(set(screen.cells[0::2]), {0x20})
        self.assertEqual(set(screen.cells[1::2]), {0x1E})
        self.assertEqual(screen.cursor, (0, 0))


if __name__ == "__main__":
    unittest.main()
