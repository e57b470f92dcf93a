"""The limits a batch file can reach, in DOSBox: the longest command tail,
the most arguments, the longest lines and entries GETSTRING and SAY
take, CALC at and past its range, BOX far off the screen, the longest
SENDKEY key text, a long PATH, and a shell environment filled to one byte
short and to exactly full. Every run must end, change nothing in the
shell's environment it should not (SET before and after, and the whole
block with the header after it through ENVDUMP) and leave it well
formed."""

import unittest

import dosbox
from test_box import OUT_OF_RANGE
from test_environment import Block, fillers
from test_frame import usage_naming
from test_sendkey import READ, Probe
from screens import frame_bytes

ONE_CHARACTER = "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ!"

# (command line after ZOLV, bytes written); each line's tail, the blank
# after ZOLV included, is at most 126 characters.
TAIL_CASES = [
    # 126 characters: the longest tail DOS passes.
    ("SAY " + "x" * 121, b"x" * 121),
    # The longest quoted argument, with separators and quotes inside.
    ('SAY "' + "a, b;c\t'" * 14 + 'abcdefg"', ("a, b;c\t'" * 14 + "abcdefg").encode()),
    # 63 one-character arguments: no action, the usage screen.
    (" ".join(ONE_CHARACTER), usage_naming(b"unknown action a")),
    # SAY and 61 more: twenty slots, so nineteen are written.
    ("SAY" + " y" * 61, b"y" * 19),
    # An escape cut by the end of the tail.
    ("SAY " + "z" * 119 + "\\\\", b"z" * 119 + b"\\\\"),
]

# (CALC arguments, RESULT afterwards); RESULT starts as "old".
CALC_CASES = [
    ("1000000000 + 0", "1000000000"),
    ("-1000000000 + 0", "-1000000000"),
    ("1000000000 * 1000000000", "-1486618624"),
    ("-1000000000 - 1000000000", "-2000000000"),
    ("-1000000000 / -1", "1000000000"),
    ("-1000000000 a", "1000000000"),
    # Beyond 32 bits a number wraps as it is read, then the range holds.
    ("4294967296 + 1", "1"),
    ("-4294967297 + 0", "-1"),
    ("5000000000 + 0", "705032704"),
    # Out of range, directly or after wrapping: the error text, RESULT kept.
    ("1000000001 + 0", "old"),
    ("0 - -1000000001", "old"),
    ("2147483648 + 0", "old"),
    ("3000000000 + 0", "old"),
    ("99999999999999999999 + 0", "old"),
]


LETTERS = "abcdefghij" * 13
# The scan codes of their keys on a US keyboard, as SENDKEY hands them out.
SCAN_CODES = dict(zip("abcdefghij", [0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24]))

# (variable, characters of the line read from a file, stored?): the
# entry NAME=line holds at most 127 characters; DOS's line input at most
# 127 before the CR.
GETSTRING_CASES = [
    ("name", 122, True),    # NAME= and 122: exactly 127
    ("name", 123, False),
    ("v", 125, True),       # V= and 125: exactly 127
    ("v", 126, False),      # the longest argument a tail could hold
    ("v", 127, False),      # the longest line DOS takes
]


def at(row, column):
    return b"\x1b[%d;%dH" % (row, column)


# Far off the screen BOX draws at most the 23 side rows next to the
# bottom edge and 78 line characters an edge.
TALL = (at(-2000000000, 1) + b"\xDA" + b"\xC4" * 4 + b"\xBF"
        + b"".join(at(r, 1) + b"\xB3" + at(r, 6) + b"\xB3" for r in range(-3, 20))
        + at(20, 1) + b"\xC0" + b"\xC4" * 4 + b"\xD9")
WIDE = (at(1, -2000000000) + b"\xDA" + b"\xC4" * 78 + b"\xBF"
        + b"".join(at(r, -2000000000) + b"\xB3" + at(r, 50) + b"\xB3" for r in (2, 3))
        + at(4, -2000000000) + b"\xC0" + b"\xC4" * 78 + b"\xD9")

# (options, bytes written)
BOX_CASES = [
    ("0 0 0 0 1", b""),
    ("0 -3 2 2 1", frame_bytes(0, -3, 2, 2, "1")),
    ("-20 -30 24 79 2", frame_bytes(-20, -30, 24, 79, "2")),
    ("-2000000000 1 2000000020 5 1", TALL),
    ("1 -2000000000 3 2000000050 1", WIDE),
    ("5 10 -2147483648 4 1", OUT_OF_RANGE),
    ("2147483647 1 1 1 1", OUT_OF_RANGE),
    # Wraps modulo 2^32 to 1215752191: out of range.
    ("99999999999 1 1 1 1", OUT_OF_RANGE),
    ("-99999999999 -99999999999 -1 -1 4", b""),
]


def entries_of(lines):
    """SET output as a list of entries (the last line end dropped)."""
    return [line for line in lines if line]


class LimitsInDosbox(unittest.TestCase):

    def test_longest_tails_and_most_arguments(self):
        batch = ["@ECHO OFF", "SET > B.TXT"]
        for i, (line, _) in enumerate(TAIL_CASES):
            self.assertLessEqual(len(" " + line), 126, line)
            batch.append("ZOLV %s> O%d.TXT" % (line, i))
        batch.append("SET > A.TXT")
        run = dosbox.run("\n".join(batch) + "\n")
        for i, (line, expected) in enumerate(TAIL_CASES):
            with self.subTest(line=line[:30]):
                self.assertEqual(run.bytes("O%d.TXT" % i), expected)
        self.assertEqual(run.text("A.TXT"), run.text("B.TXT"))

    def test_longest_lines_and_entries_of_getstring_and_say(self):
        files = {"L%d.TXT" % n: LETTERS[:n] + "\r\n" for _, n, _ in GETSTRING_CASES}
        batch = ["@ECHO OFF", "SET > B.TXT", "ENVDUMP B.BIN"]
        for i, (name, n, _) in enumerate(GETSTRING_CASES):
            batch += ["SET %s=old" % name, "ZOLV GETSTRING %s < L%d.TXT > G%d.TXT" % (name, n, i),
                      "SET > S%d.TXT" % i]
            if name == "v" and n == 125:
                # %V% makes a tail of 130 characters: DOSBox passes 126.
                batch.append("ZOLV SAY %%V%%> Y%d.TXT" % i)
        batch += ["SET NAME=", "SET V=", "SET > A.TXT", "ENVDUMP A.BIN"]
        run = dosbox.run("\n".join(batch) + "\n", files=files, programs=["envdump"])
        base = entries_of(run.lines("B.TXT"))
        for i, (name, n, stored) in enumerate(GETSTRING_CASES):
            with self.subTest(name=name, length=n):
                # DOS echoes the line and its CR; ZOLV adds the LF.
                self.assertEqual(run.text("G%d.TXT" % i), LETTERS[:n] + "\r\n")
                entry = "%s=%s" % (name.upper(), LETTERS[:n])
                self.assertEqual(entries_of(run.lines("S%d.TXT" % i)),
                                 base + ([entry] if stored else []))
                if stored:
                    self.assertEqual(len(entry), 127)
        self.assertEqual(run.bytes("Y2.TXT"), LETTERS[:121].encode())
        before, after = Block(run.bytes("B.BIN")), Block(run.bytes("A.BIN"))
        self.assertEqual(run.text("A.TXT"), run.text("B.TXT"))
        self.assertEqual(after.entries(), before.entries())
        self.assertEqual((after.header, after.next_header), (before.header, before.next_header))

    def test_box_at_zero_negative_and_huge_coordinates(self):
        batch = ["@ECHO OFF", "SET > B.TXT"]
        batch += ["ZOLV BOX %s > X%d.TXT" % (o, i) for i, (o, _) in enumerate(BOX_CASES)]
        batch += ["SET > A.TXT"]
        run = dosbox.run("\n".join(batch) + "\n")
        for i, (options, expected) in enumerate(BOX_CASES):
            with self.subTest(options=options):
                self.assertEqual(run.bytes("X%d.TXT" % i), expected)
        self.assertEqual(run.text("A.TXT"), run.text("B.TXT"))

    def test_longest_key_text_and_a_long_path(self):
        # Seven directories of 64 characters that do not exist, then one
        # whose P.COM makes a path of exactly 63 characters, the longest
        # a program path may have.
        far = ["C:\\" + "\\".join(["LONGDIR%d" % i] * 7)[:61] for i in range(7)]
        last = "C:\\" + "\\".join(["LASTDIR"] * 7)[:54]
        self.assertEqual(len(last + "\\P.COM"), 63)
        # " SENDKEY keys P": the longest key text a tail allows.
        keys = LETTERS[:126 - len(" SENDKEY  P")]
        image = (dosbox.PROGRAMS / "PROBE.COM").read_bytes()
        files = {(last[3:] + "\\P.COM").replace("\\", "/"): image,
                 "PROBE.IN": bytes([READ] * len(keys)),
                 "NONE.IN": b""}
        batch = ["@ECHO OFF", "SET PATH=" + far[0]]
        batch += ["SET PATH=%PATH%;" + d for d in far[1:] + [last]]
        batch += ["SET > B.TXT", "ENVDUMP B.BIN",
                  "ZOLV SENDKEY %s P > K.TXT" % keys, "REN PROBE.OUT KEYS.OUT",
                  "SET > A.TXT", "ENVDUMP A.BIN",
                  # The BIOS handler is back for the next program.
                  "COPY NONE.IN PROBE.IN > NUL", "P", "REN PROBE.OUT AFTER.OUT"]
        self.assertEqual(len(" SENDKEY %s P" % keys), 126)
        run = dosbox.run("\n".join(batch) + "\n", files=files, programs=["envdump"])
        self.assertIn("PATH=" + ";".join(far + [last]), run.lines("B.TXT"))
        self.assertEqual(run.bytes("K.TXT"), b"")
        probe = Probe(run.bytes("KEYS.OUT"))
        self.assertEqual([(f, ax, zf) for f, ax, zf, _, _ in probe.calls],
                         [(READ, SCAN_CODES[c] << 8 | ord(c), False) for c in keys])
        bios = Probe(run.bytes("AFTER.OUT")).vector_before
        self.assertEqual(bios[1], 0xF000)
        self.assertNotEqual(probe.vector_before, bios)
        self.assertEqual(probe.calls[-1][4], bios)
        self.assertEqual(run.text("A.TXT"), run.text("B.TXT"))
        before, after = Block(run.bytes("B.BIN")), Block(run.bytes("A.BIN"))
        self.assertEqual(after.header + after.data + after.next_header,
                         before.header + before.data + before.next_header)

    def test_calc_at_and_beyond_its_range(self):
        batch = ["@ECHO OFF"]
        for i, (args, _) in enumerate(CALC_CASES):
            batch += ["SET RESULT=old", "ZOLV CALC %s > O%d.TXT" % (args, i),
                      "ECHO [%%RESULT%%]> R%d.TXT" % i]
        run = dosbox.run("\n".join(batch) + "\n")
        for i, (args, expected) in enumerate(CALC_CASES):
            with self.subTest(args=args):
                self.assertEqual(run.text("R%d.TXT" % i), "[%s]\r\n" % expected)
                self.assertEqual(run.bytes("O%d.TXT" % i) == b"", expected != "old")

    def test_environment_one_byte_short_and_exactly_full(self):
        # DOSBox's SET keeps some room free, so SET fills the block to
        # just below the mark and ZOLV's own RESULT=42 takes the rest.
        base = Block(dosbox.run("@ECHO OFF\nENVDUMP E.BIN\n", programs=["envdump"]).bytes("E.BIN"))
        size, start = base.size, base.end()
        # The first shell's block: 1,088 bytes under DOSBox 0.74, 720
        # under DOSBox-X.
        self.assertEqual(size, 720 if dosbox.PLATFORM == dosbox.DOSBOX_X else 1088)
        entry = len("RESULT=42")
        # Runs that must leave the block as it is, byte for byte.
        quiet = ["ZOLV SAY " + "q" * 121, "ZOLV " + " ".join(ONE_CHARACTER), "ZOLV LOCATE 1 1",
                 "ZOLV CALC 1000000001 + 0", "ZOLV CALC 40 + 2"]
        for spare in (1, 0):
            with self.subTest(spare=spare):
                fill = size - 2 - entry - start - spare
                batch = (["@ECHO OFF"] + fillers(fill) + ["ZOLV CALC 6 * 7", "ENVDUMP B.BIN", "SET > B.TXT"]
                         + ["%s > NUL" % q for q in quiet]
                         + ["ENVDUMP A.BIN", "SET > A.TXT",
                            # RESULT=100 needs one byte more than RESULT=42.
                            "ZOLV CALC 100 + 0", "ENVDUMP C.BIN", "ECHO [%RESULT%]> C.TXT"])
                run = dosbox.run("\n".join(batch) + "\n", programs=["envdump"])
                before, after = Block(run.bytes("B.BIN")), Block(run.bytes("A.BIN"))
                # Terminator one byte before the last, or the last byte.
                self.assertEqual(before.end(), size - 1 - spare)
                self.assertEqual(before.entries()[-1], "RESULT=42")
                self.assertEqual(after.header + after.data + after.next_header,
                                 before.header + before.data + before.next_header)
                self.assertEqual(run.text("A.TXT"), run.text("B.TXT"))
                last = Block(run.bytes("C.BIN"))
                self.assertEqual(last.next_header, before.next_header)
                self.assertEqual(last.header, before.header)
                if spare:
                    self.assertEqual(last.entries(), before.entries()[:-1] + ["RESULT=100"])
                    self.assertEqual(last.end(), size - 1)
                    self.assertEqual(run.text("C.TXT"), "[100]\r\n")
                else:
                    # No room: the old value goes, the block stays well formed.
                    self.assertEqual(last.entries(), before.entries()[:-1])
                    self.assertEqual(run.text("C.TXT"), "[]\r\n")


if __name__ == "__main__":
    unittest.main()
