"""The console without an ANSI driver: DOSBox-X with its driver off
against the same batch with it on, and against DOSBox 0.74 (whose driver
is built in and does not answer the installation check). Each batch ends
in a screen dump; characters, attributes and cursor must be the same
cell for cell. Redirected output must be the same bytes, and ANSICHK
records what each platform answers."""

import struct
import unittest

import dosbox
import screens
from test_input import words

# (name, batch lines); each batch starts on a blank screen in 07h.
BATCHES = [
    ("color_clear", ["SCRFILL", "ZOLV LOCATE 12 40", "ZOLV COLOR bright yellow on blue clear",
                     "ZOLV SAY Hello"]),
    ("color_lines", ["ZOLV LOCATE 3 1", "ZOLV COLOR bright white on red", "ZOLV SAY Text1",
                     "ZOLV LOCATE 5 1", "ZOLV COLOR blinking green on magenta", "ZOLV SAY Text2",
                     "ZOLV LOCATE 7 1", "ZOLV COLOR reverse white on black", "ZOLV SAY Text3",
                     "ZOLV LOCATE 9 1", "ZOLV COLOR underline red", "ZOLV SAY Text4",
                     "ZOLV LOCATE 11 1", "ZOLV COLOR cyan", "ZOLV SAY Text5",
                     "ZOLV LOCATE 13 1", "ZOLV COLOR normal", "ZOLV SAY Text6"]),
    ("colour_carried", ["ZOLV COLOR bright white on magenta", "ZOLV SAY A", "ZOLV BOX 5 5 3 10 1",
                        "ZOLV LOCATE 6 7", "ZOLV SAY B", "ZOLV COLOR yellow on blue",
                        "ZOLV LOCATE 20 1", "ZOLV SAY C"]),
    ("locate_say", ["ZOLV LOCATE 10 20", "ZOLV SAY Hello", "ZOLV LOCATE 1 1",
                    'ZOLV SAY "\\#[5;5Hx"', "ZOLV LOCATE 99 99"]),
    ("say_cursor", ['ZOLV SAY "\\#[3;3HA\\#[10;20fB\\#[2AC\\#[3BD\\#[4CE\\#[2DF\\#[HG\\#[;9HH"',
                    'ZOLV SAY "\\#[12;70H\\#[99CI\\#[13;5H\\#[99DJ\\#[99AK\\#[24;2H\\#[99BL"']),
    ("say_save", ["ZOLV LOCATE 7 7", 'ZOLV SAY "\\#[sA\\#[20;20HB\\#[uC"',
                  'ZOLV SAY "\\#[20;30H\\#[uD"']),
    ("say_erase_line", ["SCRFILL", 'ZOLV SAY "\\#[0;33;41m\\#[5;10H\\#[KA\\#[6;80H\\#[K"']),
    ("say_erase", ["SCRFILL", 'ZOLV SAY "\\#[0;32;44m\\#[5;10H\\#[2J"', "ZOLV SAY X"]),
    ("say_rendition", ['ZOLV SAY "\\#[0;31;44mA\\#[1mB\\#[5mC\\#[0mD\\#[7mE\\#[0;7;37;40mF\\#[0;31;44m"',
                       'ZOLV SAY "\\#[7mG\\#[8mH\\#[4mI\\#[mJ\\#[0;32mK\\#[;33mL\\#[42;mM"',
                       'ZOLV SAY "\\#[0;1;5;36;41mN\\#[0mO\\#[30;40mP\\#[0;8;31mQ\\#[0m"']),
    ("say_unknown", ["SCRFILL",
                     'ZOLV SAY "\\#[0;32;44m\\#[3;3Ha\\#[5nb\\#[?7hc\\#Zd\\#[1;2;3Xe\\#[=3hf\\#7g"']),
    ("say_controls", ["SCRFILL", 'ZOLV SAY "\\#[0;32;44m\\#[3;3Ha\\\\9b\\#[4;8H\\\\9c\\#[5;77H\\\\9d"',
                      'ZOLV SAY "\\#[7;1H\\\\8a\\\\7\\\\8\\\\8b\\#[8;5Hcd\\\\8e\\\\1f\\\\13g"']),
    ("scroll_bottom", ["ZOLV COLOR white on red", "ZOLV LOCATE 25 1",
                       'ZOLV SAY "abc\\\\13\\\\10def\\\\13\\\\10"', "ZOLV SAY ghi"]),
    ("box_last_cell", ["SCRFILL", "ZOLV BOX 1 1 24 79 2"]),
    # Numbers as a sequence's parameters read them: past 255, and with a
    # sign, which ends the sequence (a frame above the screen).
    ("locate_far", ["SCRFILL", "ZOLV LOCATE 300 5", "ZOLV SAY a", "ZOLV LOCATE 257 258",
                    "ZOLV SAY b", "ZOLV LOCATE -3 5", "ZOLV SAY c", "ZOLV BOX -1 3 3 4 1"]),
    ("wrap", ["SCRFILL", 'ZOLV SAY "\\#[0;32;44m\\#[3;79Habc\\#[25;79Hxyz"']),
    ("usage", ["SCRFILL", "ZOLV"]),
    ("prompts", ["PUSHKEYS " + words("y"), "ZOLV GETKEY answer Continue (Y/N)?",
                 "ZOLV LOCATE 3 1", "PUSHKEYS " + words("Ada\r"), "ZOLV GETSTRING name Your name:",
                 "ZOLV HOLD 0 Ready", "ZOLV SAY [%ANSWER%][%NAME%]"]),
] + [("box_%s" % kind, ["SCRFILL", "ZOLV BOX 3 %d 6 12 %s" % (4 + 15 * int(kind), kind)])
     for kind in "1234"]

# Batches that scroll the screen: DOSBox 0.74's driver fills the row that
# comes in with 07h, DOSBox-X's and ZOLV with the current attribute.
SCROLLING = {"scroll_bottom", "box_last_cell", "wrap"}

# Measured differences, each shown by a batch of its own:
# - a LF on its own: DOSBox's console (with its driver or without) puts
#   the cursor in column 1 as well; DOS's console, and ZOLV, keep the
#   column;
# - text of other programs after COLOR without clear: with a driver ECHO
#   takes its colours, without one the colours of the cells it lands on.
DIFFERENCES = [
    ("bare_lf", ['ZOLV SAY "\\#[3;5Hab\\\\10c"']),
    ("echo_after_color", ["ZOLV COLOR bright yellow on blue", "ECHO Hello", "ZOLV COLOR normal"]),
]

REDIRECTED = ["BOX 5 10 3 4 1", "COLOR bright yellow on blue clear", "LOCATE 3 4", "",
              'SAY "\\#[2J\\#[0;1mx\\\\9y\\\\10"']


def batch(cases):
    lines = ["@ECHO OFF"]
    for name, body in cases:
        lines += ["ZOLV COLOR normal", "CLS"] + body + ["SCRDUMP %s.DMP" % name[:8].upper()]
    for i, options in enumerate(REDIRECTED):
        lines.append("ZOLV %s > R%d.TXT" % (options, i))
    lines += ["ANSICHK TOCON.OUT", "ANSICHK TONUL.OUT > NUL", "ANSICHK TOFILE.OUT > F.TXT",
              "ZOLV COLOR normal", "CLS"]
    return "\n".join(lines) + "\n"


def session(**platform):
    return dosbox.run(batch(BATCHES + DIFFERENCES), programs=["scrdump", "scrfill", "pushkeys",
                                                            "ansichk"], **platform)


def screen(run, name):
    return dosbox.Screen(run.bytes(name[:8].upper() + ".DMP"))


def first_difference(a, b, characters_only=False):
    for i in range(0, 4000, 2):
        if a.cells[i] != b.cells[i] or (not characters_only and a.cells[i + 1] != b.cells[i + 1]):
            return "row %d column %d: %02X/%02X against %02X/%02X" % (
                i // 160 + 1, i // 2 % 80 + 1, a.cells[i], a.cells[i + 1], b.cells[i], b.cells[i + 1])
    if a.cursor != b.cursor:
        return "cursor %s against %s" % (a.cursor, b.cursor)
    return None


@unittest.skipUnless(dosbox.PLATFORM == dosbox.DOSBOX, "compares the platforms itself: runs once")
class ConsoleWithoutDriver(unittest.TestCase):

    @classmethod
    def setUpClass(cls):
        cls.without = session(platform=dosbox.DOSBOX_X, ansi=False)
        cls.with_driver = session(platform=dosbox.DOSBOX_X, ansi=True)
        cls.dosbox = session(platform=dosbox.DOSBOX)

    def test_same_screens_as_with_a_driver(self):
        for name, _ in BATCHES:
            with self.subTest(batch=name):
                self.assertIsNone(first_difference(screen(self.without, name),
                                                   screen(self.with_driver, name)))

    def test_same_screens_as_dosbox(self):
        for name, _ in BATCHES:
            with self.subTest(batch=name):
                mine, theirs = screen(self.without, name), screen(self.dosbox, name)
                self.assertIsNone(first_difference(mine, theirs, name in SCROLLING))

    def test_the_screens_show_what_the_batches_draw(self):
        # A few fixed points, so that two platforms that agree in error
        # do not pass.
        s = screen(self.without, "color_clear")
        self.assertEqual(s.row_text(1)[:5], "Hello")
        self.assertEqual(set(s.cells[1::2]), {0x1E})
        s = screen(self.without, "colour_carried")
        self.assertEqual(s.attribute(5, 5), 0x5F)
        self.assertEqual(s.char(6, 7), ord("B"))
        self.assertEqual(s.attribute(20, 1), 0x16)
        s = screen(self.without, "box_2")
        drawn = screens.framed_pattern((3, 34, 6, 12, "2"))
        self.assertEqual(bytes(s.cells[0::2]), bytes(drawn))
        s = screen(self.without, "scroll_bottom")
        self.assertEqual(s.row_text(23)[:3], "abc")
        self.assertEqual(s.row_text(24)[:3], "def")
        self.assertEqual(s.row_text(25)[:3], "ghi")
        self.assertEqual({s.attribute(25, c) for c in range(1, 81)}, {0x47})
        s = screen(self.without, "prompts")
        self.assertEqual(s.row_text(1).rstrip(), "Continue (Y/N)?")
        self.assertEqual(s.row_text(3).rstrip(), "Your name: Ada")
        self.assertEqual(s.row_text(4).rstrip(), "Ready [Y][Ada]")
        self.assertNotIn(0x1B, screen(self.without, "usage").cells[0::2])

    def test_measured_differences(self):
        lf = {run: screen(getattr(self, run), "bare_lf") for run in ("without", "with_driver", "dosbox")}
        self.assertEqual(lf["without"].char(4, 7), ord("c"))
        self.assertEqual(lf["with_driver"].char(4, 1), ord("c"))
        self.assertEqual(lf["dosbox"].char(4, 1), ord("c"))
        for run, attribute in (("without", 0x07), ("with_driver", 0x1E), ("dosbox", 0x1E)):
            with self.subTest(run=run):
                s = screen(getattr(self, run), "echo_after_color")
                self.assertEqual(s.row_text(2)[:5], "Hello")
                self.assertEqual(s.attribute(2, 1), attribute)

    def test_redirected_output_is_the_same_bytes(self):
        self.assertEqual(self.without.bytes("R0.TXT"), screens.frame_bytes(5, 10, 3, 4, "1"))
        for i, options in enumerate(REDIRECTED):
            with self.subTest(options=options):
                self.assertEqual(self.without.bytes("R%d.TXT" % i),
                                 self.with_driver.bytes("R%d.TXT" % i))
                self.assertEqual(self.without.bytes("R%d.TXT" % i), self.dosbox.bytes("R%d.TXT" % i))

    def test_what_each_platform_answers(self):
        # AL of the installation check; the device bits of handle 1.
        for run, answer in (("without", 0x00), ("with_driver", 0xFF), ("dosbox", 0x00)):
            with self.subTest(run=run):
                r = getattr(self, run)
                for name, console in (("TOCON.OUT", True), ("TONUL.OUT", False), ("TOFILE.OUT", False)):
                    ax, dx, flags = struct.unpack("<HHH", r.bytes(name))
                    self.assertEqual(ax & 0xFF, answer)
                    self.assertEqual(flags & 1, 0)
                    self.assertEqual(dx & 0x82 == 0x82, console, name)


if __name__ == "__main__":
    unittest.main()
