"""CALC in DOSBox: RESULT reaches the next line of the same batch file."""

import concurrent.futures
import unittest

import dosbox

RANGE_ERROR = ("\n\rI am sorry! You are too sophisticated for me!\n\r"
               "I can only handle integers within the range of \u00b1 1,000,000,000!\n\r"
               "\n\rYou had better try another program!\n\r")

# (arguments, RESULT afterwards); RESULT starts as "old" in every case.
CASES = [
    ("7 * 6", "42"),
    ("1000000000 + 1000000000", "2000000000"),
    ("-17 a", "17"),
    ("-7 / 2", "-3"),
    ("-7 m 2", "-1"),
    ("7 x 3", "10"),
    ("7 M 3", "10"),
    ("7 A 3", "10"),
    ("7", "7"),
    ("5 / 0", "-1"),
    ("-5 / 0", "1"),
    ("5 m 0", "0"),
    ("1000000000 * 3", "-1294967296"),
    ("5000000000 + 0", "705032704"),
    ("abc + 2", "2"),
    ("007 + 1", "8"),
    ("-1000000000 - 1000000000", "-2000000000"),
]

NEEDS_386 = "ZOLV needs a 386 or later.\r\n"

# DOSBox-X's CPU types below the 386 (all that this build accepts; an
# unknown value, such as 186, gives its default CPU), and a 386 to show
# that the setting takes effect.
CPU_CASES = [("8086", False), ("8086_prefetch", False), ("80186", False),
             ("80186_prefetch", False), ("286", False), ("286_prefetch", False),
             ("386", True)]

OUT_OF_RANGE = ["1000000001 - 1", "0 + -1000000001", "5 a 1000000001",
                "-1000000001 + 0", "1 + 1000000001"]


class CalcInDosbox(unittest.TestCase):

    def test_results_and_range_errors(self):
        lines = []
        for i, (args, _) in enumerate(CASES):
            lines += ["SET RESULT=old", "ZOLV CALC %s > O%d.TXT" % (args, i),
                      "ECHO [%%RESULT%%]> R%d.TXT" % i]
        for i, args in enumerate(OUT_OF_RANGE):
            lines += ["SET RESULT=old", "ZOLV CALC %s > E%d.TXT" % (args, i),
                      "ECHO [%%RESULT%%]> F%d.TXT" % i]
        run = dosbox.run("\n".join(lines) + "\n")
        for i, (args, expected) in enumerate(CASES):
            with self.subTest(args=args):
                self.assertEqual(run.text("R%d.TXT" % i), "[%s]\r\n" % expected)
                self.assertEqual(run.bytes("O%d.TXT" % i), b"")
        for i, args in enumerate(OUT_OF_RANGE):
            with self.subTest(args=args):
                self.assertEqual(run.text("E%d.TXT" % i), RANGE_ERROR)
                self.assertEqual(run.text("F%d.TXT" % i), "[old]\r\n")

    def test_result_read_by_next_line_and_exit_code(self):
        # DOSBox's shell opens a redirection before it tests the IF, so the
        # exit code is tested through GOTO.
        run = dosbox.run("ZOLV CALC 7 * 6\nECHO %RESULT%> R.TXT\n"
                         "IF ERRORLEVEL 1 GOTO end\nECHO zero> Z.TXT\n:end\n")
        self.assertEqual(run.text("R.TXT"), "42\r\n")
        self.assertTrue(run.exists("Z.TXT"))

    @unittest.skipUnless(dosbox.PLATFORM == dosbox.DOSBOX_X, "DOSBox 0.74 emulates no CPU before the 386")
    def test_processor_before_the_386(self):
        # The message, and nothing else: RESULT and the shell's block stay
        # as they were.
        batch = ("@ECHO OFF\nSET RESULT=old\nENVDUMP B.BIN\nZOLV CALC 1 + 1 > O.TXT\n"
                 "ENVDUMP A.BIN\nECHO [%RESULT%]> R.TXT\n")
        with concurrent.futures.ThreadPoolExecutor(len(CPU_CASES)) as pool:
            runs = list(pool.map(lambda case: dosbox.run(batch, programs=["envdump"], cputype=case[0]),
                                 CPU_CASES))
        for (cputype, runs_zolv), run in zip(CPU_CASES, runs):
            with self.subTest(cputype=cputype):
                if runs_zolv:
                    self.assertEqual(run.bytes("O.TXT"), b"")
                    self.assertEqual(run.text("R.TXT"), "[2]\r\n")
                else:
                    self.assertEqual(run.text("O.TXT"), NEEDS_386)
                    self.assertEqual(run.text("R.TXT"), "[old]\r\n")
                    self.assertEqual(run.bytes("A.BIN"), run.bytes("B.BIN"))


if __name__ == "__main__":
    unittest.main()
