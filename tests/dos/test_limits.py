"""The limits a batch file can reach, in DOSBox: the longest command tail,
the most arguments, CALC at and past its range, and a shell environment
filled to one byte short and to exactly full. Every run must end, change
nothing in the shell's environment it should not (SET before and after,
and the whole block with the header after it through ENVDUMP) and leave
it well formed."""

import unittest

import dosbox
from test_environment import Block, fillers
from test_frame import USAGE

ONE_CHARACTER = "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ!"

# (command line after ZOLV, bytes written); each line's tail, the blank
# after ZOLV included, is at most 126 characters.
TAIL_CASES = [
    # 126 characters: the longest tail DOS passes.
    ("SAY " + "x" * 121, b"x" * 121),
    # The longest quoted argument, with separators and quotes inside.
    ('SAY "' + "a, b;c\t'" * 14 + 'abcdefg"', ("a, b;c\t'" * 14 + "abcdefg").encode()),
    # 63 one-character arguments: no action, the usage screen.
    (" ".join(ONE_CHARACTER), USAGE),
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
        self.assertEqual(size, 1088)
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
