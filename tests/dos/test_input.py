"""GETKEY, GETSTRING and HOLD in DOSBox with real keys: PUSHKEYS puts key
words into the BIOS keyboard buffer before ZOLV runs, TICKS reads the
BIOS tick count around a wait, KBPROBE finds which DOS console
functions go through the INT 16h vector."""

import struct
import unittest

import dosbox

# Key words as the BIOS stores them: scan code high, character low.
SCANS = {"a": 0x1E, "d": 0x20, "i": 0x17, "x": 0x2D, "y": 0x15, "z": 0x2C,
         "7": 0x08, " ": 0x39, "\r": 0x1C, "\b": 0x0E, "\n": 0x24}


def words(text):
    """PUSHKEYS arguments for typing `text`."""
    return " ".join("%02X%02X" % (SCANS[c.lower()], ord(c)) for c in text)


# (key words, KEY afterwards); KEY starts as "old" in every case.
GETKEY_CASES = [
    ("1579", "Y "),           # y
    ("1559", "Y "),           # Y
    ("0837", "7 "),           # 7
    ("1C0D", " "),            # Enter
    ("240A", ""),             # Ctrl+J: removed
    ("3B00", ""),             # F1: removed
    ("48E0", ""),             # grey cursor up: removed
]

# (typed text, NAME afterwards); NAME starts as "old".
GETSTRING_CASES = [
    ("Ada\r", "Ada"),
    ("  \r", "  "),
    ("\r", ""),
    ("Adx\bz\r", "Adz"),
]

TICKS_PER_SECOND = 18.2065


def ticks(run, before, after):
    first = struct.unpack("<I", run.bytes(before))[0]
    return struct.unpack("<I", run.bytes(after))[0] - first


class GetKeyAndGetStringInDosbox(unittest.TestCase):

    def test_keys_lines_and_redirection(self):
        lines = []
        for i, (keys, _) in enumerate(GETKEY_CASES):
            lines += ["SET KEY=old", "PUSHKEYS " + keys,
                      "ZOLV GETKEY > K%d.TXT" % i, "ECHO [%%KEY%%]> V%d.TXT" % i]
        for i, (text, _) in enumerate(GETSTRING_CASES):
            lines += ["SET NAME=old", "PUSHKEYS " + words(text),
                      "ZOLV GETSTRING name Your name: > S%d.TXT" % i,
                      "ECHO [%%NAME%%]> N%d.TXT" % i]
        lines += [
            # One key per GETKEY: the next one is left for the next reader.
            "PUSHKEYS " + words("ay"),
            "ZOLV GETKEY first", "ZOLV GETKEY second",
            "ECHO [%FIRST%][%SECOND%]> T.TXT",
            "PUSHKEYS " + words("y"),
            "ZOLV GETKEY answer Continue (Y/N)? > Q.TXT",
            "ECHO [%ANSWER%]> A.TXT",
            # The message goes where standard output goes; the key is
            # stored all the same.
            "PUSHKEYS " + words("z"),
            "ZOLV GETKEY nul Press a key > NUL",
            "ECHO [%NUL%]> Z.TXT",
            # Standard input from a file feeds 08h and 0Ah.
            "ZOLV GETSTRING from Name? < LINE.TXT > F.TXT",
            "ECHO [%FROM%]> G.TXT",
            "ZOLV GETKEY one < LINE.TXT",
            "ECHO [%ONE%]> H.TXT",
        ]
        run = dosbox.run("\n".join(lines) + "\n", programs=["pushkeys"],
                         files={"LINE.TXT": "Grace Hopper\r\nnext\r\n",
                                "TMP": "the user's own file\r\n"})
        for i, (keys, value) in enumerate(GETKEY_CASES):
            with self.subTest(keys=keys):
                self.assertEqual(run.bytes("K%d.TXT" % i), b"")
                self.assertEqual(run.text("V%d.TXT" % i), "[%s]\r\n" % value)
        for i, (text, value) in enumerate(GETSTRING_CASES):
            with self.subTest(text=text):
                self.assertEqual(run.text("N%d.TXT" % i), "[%s]\r\n" % value)
        # DOS echoes the line, its editing and the CR; ZOLV adds the LF.
        self.assertEqual(run.text("S0.TXT"), "Your name: Ada\r\n")
        self.assertEqual(run.text("S3.TXT"), "Your name: Adx\b \bz\r\n")
        self.assertEqual(run.text("T.TXT"), "[A ][Y ]\r\n")
        self.assertEqual(run.text("Q.TXT"), "Continue (Y/N)? ")
        self.assertEqual(run.text("A.TXT"), "[Y ]\r\n")
        self.assertEqual(run.text("Z.TXT"), "[Z ]\r\n")
        self.assertEqual(run.text("F.TXT"), "Name? Grace Hopper\r\n")
        self.assertEqual(run.text("G.TXT"), "[Grace Hopper]\r\n")
        self.assertEqual(run.text("H.TXT"), "[G ]\r\n")
        # GETKEY touches no file: a file named TMP is left as it was.
        self.assertEqual(run.text("TMP"), "the user's own file\r\n")

    def test_console_functions_and_the_int16_vector(self):
        # 08h and 0Ah read through the INT 16h vector; keys that 05h put
        # into the buffer reach all of them. 0Bh looks at the BIOS buffer
        # itself under DOSBox 0.74, and asks INT 16h under DOSBox-X, where
        # it sees the keys only the hook has.
        probe = dosbox.run("KBPROBE\n", programs=["kbprobe"]).bytes("PROBE.BIN")
        if dosbox.PLATFORM == dosbox.DOSBOX_X:
            self.assertEqual(probe[0], 0xFF, "0Bh did not see the hook's keys")
            self.assertEqual(probe[1], 1, "0Bh did not call INT 16h")
        else:
            self.assertEqual(probe[0], 0x00, "0Bh saw keys only the hook had")
            self.assertEqual(probe[1], 0, "0Bh called INT 16h")
        self.assertEqual(chr(probe[2]), "Q", "08h read through the hook")
        self.assertEqual((probe[4], probe[5:7]), (2, b"hi"), "0Ah through the hook")
        self.assertEqual(probe[7], 0xFF, "0Bh saw the key in the buffer")
        self.assertEqual(chr(probe[8]), "a", "08h read the key in the buffer")


class HoldInDosbox(unittest.TestCase):

    def test_duration_and_keys_that_end_it(self):
        batch = "\n".join([
            "TICKS A1", "ZOLV HOLD 3 Please wait > W.TXT", "TICKS A2",
            "TICKS B1", "ZOLV HOLD", "ZOLV HOLD 0", "ZOLV HOLD 0 Ready > R.TXT",
            "ZOLV HOLD 65536", "TICKS B2",
            # A key typed before HOLD ends it at once and stays unread.
            "SET KEY=old", "PUSHKEYS " + words("x"),
            "TICKS C1", "ZOLV HOLD 20", "TICKS C2",
            "ZOLV GETKEY", "ECHO [%KEY%]> K.TXT",
        ]) + "\n"
        run = dosbox.run(batch, programs=["pushkeys", "ticks"])
        seconds = ticks(run, "A1", "A2") / TICKS_PER_SECOND
        # Between 2 and 3 seconds, with room for DOSBox's emulated timer.
        self.assertGreaterEqual(seconds, 1.8)
        self.assertLessEqual(seconds, 3.3)
        self.assertEqual(run.text("W.TXT"), "Please wait ")
        self.assertLess(ticks(run, "B1", "B2"), 6)
        self.assertEqual(run.text("R.TXT"), "Ready ")
        self.assertLess(ticks(run, "C1", "C2"), 6)
        self.assertEqual(run.text("K.TXT"), "[X ]\r\n")


def errorlevel_to(name):
    """Batch lines that write ANSWER and the exit code of the line before
    (0 to 3): they must follow it directly, as any program resets it."""
    return ["SET E=0"] + ["IF ERRORLEVEL %d SET E=%d" % (n, n) for n in (1, 2, 3)] + \
           ["ECHO [%%ANSWER%%][%%E%%]> %s" % name]


class ChooseInDosbox(unittest.TestCase):

    def test_default_after_the_time_and_a_key_pushed_before(self):
        batch = "\n".join(
            ["SET ANSWER=old", "TICKS A1",
             "ZOLV CHOOSE ANSWER YN 2 N Continue? > W.TXT"]
            + errorlevel_to("A.TXT")
            + ["TICKS A2", "PUSHKEYS " + words("y"), "TICKS B1",
               "ZOLV CHOOSE ANSWER YN 2 N Continue? > Y.TXT"]
            + errorlevel_to("B.TXT") + ["TICKS B2"]
            # A key outside the set beeps and waits on; a file's bytes
            # count as keys, and its end takes the default.
            + ["PUSHKEYS " + words("xy"), "ZOLV CHOOSE ANSWER YN 0 > X.TXT"]
            + errorlevel_to("C.TXT")
            + ["ZOLV CHOOSE ANSWER NY 0 N < LINE.TXT > F.TXT"]
            + errorlevel_to("D.TXT")
            + ["ZOLV CHOOSE ANSWER AB 0 B < NUL > N.TXT"]
            + errorlevel_to("E.TXT")
            + ["ZOLV CHOOSE ANSWER YN 5 Q > M.TXT"]
            + errorlevel_to("G.TXT")) + "\n"
        run = dosbox.run(batch, programs=["pushkeys", "ticks"],
                         files={"LINE.TXT": "quite yes\r\n"})
        seconds = ticks(run, "A1", "A2") / TICKS_PER_SECOND
        self.assertGreaterEqual(seconds, 1.0)
        self.assertLessEqual(seconds, 2.2)
        self.assertEqual(run.text("W.TXT"), "Continue? N\n\r")
        self.assertEqual(run.text("A.TXT"), "[N][2]\r\n")
        self.assertLess(ticks(run, "B1", "B2"), 6)
        self.assertEqual(run.text("Y.TXT"), "Continue? Y\n\r")
        self.assertEqual(run.text("B.TXT"), "[Y][1]\r\n")
        self.assertEqual(run.text("X.TXT"), "\aY\n\r")
        self.assertEqual(run.text("C.TXT"), "[Y][1]\r\n")
        self.assertEqual(run.text("F.TXT"), "\a" * 6 + "Y\n\r")
        self.assertEqual(run.text("D.TXT"), "[Y][2]\r\n")
        self.assertEqual(run.text("N.TXT"), "B\n\r")
        self.assertEqual(run.text("E.TXT"), "[B][2]\r\n")
        self.assertEqual(run.text("M.TXT"), "ZOLV: CHOOSE does not know the word Q\n\r")
        self.assertEqual(run.text("G.TXT"), "[B][0]\r\n")


if __name__ == "__main__":
    unittest.main()
