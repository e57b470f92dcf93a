"""CALC in DOSBox: RESULT reaches the next line of the same batch file."""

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


if __name__ == "__main__":
    unittest.main()
